/*
 * Turns the current page of a TIFF document into packed rows of one known shape. Construction
 * reads the tags, settles the delivered colour class and depth, and then derives the block
 * geometry from them, so the three steps depend on their order. After that, row() serves any line
 * out of a cached band, which is one strip or one full-width row of tiles, and decodes a new band
 * when the line falls outside it.
 */
#include "standins/formats/tiff/page.h"

#include "formats/plugins/skeleton/image_file.h"

namespace qv::formats::tiff {
namespace {

constexpr uint16_t kMostChannels = 8;
/// Tiles may overhang a small image, but not by so much that they decide how much memory is taken.
constexpr uint32_t kLargestOverhangingTile = 2048;
constexpr size_t kLargestBlock = size_t{1} << 30;

// The parameter doubles as the output, so the fallback survives when libtiff has neither a stored
// value nor a default for the tag.
uint16_t shortField(TIFF* tiff, uint32_t tag, uint16_t fallback)
{
    TIFFGetFieldDefaulted(tiff, tag, &fallback);
    return fallback;
}

} // namespace

Page::Page(Document& document) : document_(document)
{
    TIFFGetField(document.get(), TIFFTAG_IMAGEWIDTH, &width_);
    TIFFGetField(document.get(), TIFFTAG_IMAGELENGTH, &height_);
    requireImageSize(width_, height_);
    classify();
    measureBlocks();
}

void Page::classify()
{
    TIFF* tiff = document_.get();
    const uint16_t compression = shortField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    const uint16_t format = shortField(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
    uint16_t photometric = shortField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    storedBits_ = shortField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    storedChannels_ = shortField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    planar_ = shortField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) == PLANARCONFIG_SEPARATE;
    // The JPEG codec converts YCbCr to RGB itself once told to, so the page counts as RGB from
    // here on. Other YCbCr pages match no case below and are refused.
    if (photometric == PHOTOMETRIC_YCBCR && compression == COMPRESSION_JPEG && !planar_) {
        TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        photometric = PHOTOMETRIC_RGB;
    }

    const bool narrow = storedBits_ == 1 || storedBits_ == 2 || storedBits_ == 4;
    const bool whole = format == SAMPLEFORMAT_UINT && (narrow || storedBits_ == 8 || storedBits_ == 16);
    bool readable = false;
    switch (photometric) {
    case PHOTOMETRIC_MINISWHITE:
        polarity_ = Polarity::Inverted;
        [[fallthrough]];
    case PHOTOMETRIC_MINISBLACK:
        colorClass_ = storedBits_ == 1 ? IFFCL_BILEVEL : IFFCL_GRAY;
        // Inverted polarity is accepted for whole numbers but not for floating point samples.
        readable =
            whole || (format == SAMPLEFORMAT_IEEEFP && storedBits_ == 32 && polarity_ == Polarity::Normal);
        break;
    case PHOTOMETRIC_PALETTE:
        colorClass_ = IFFCL_PALETTE;
        readable = whole && storedBits_ <= 8;
        break;
    case PHOTOMETRIC_RGB:
        colorClass_ = IFFCL_RGB;
        readable = whole && !narrow;
        break;
    }
    // channels() depends on the colour class chosen above. Samples below 8 bits must stand alone
    // in their pixel, because copyBlockRow takes channels apart in whole bytes.
    require(readable && TIFFIsCODECConfigured(compression) && storedChannels_ >= channels() &&
                storedChannels_ <= (narrow ? 1 : kMostChannels),
            IFFERR_BADTYPE);
}

void Page::measureBlocks()
{
    TIFF* tiff = document_.get();
    if (TIFFIsTiled(tiff)) {
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &blockWidth_);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &blockHeight_);
        // A width divisible by 8 lets every tile start on a byte boundary of the packed row, even
        // at 1 bit per sample.
        require(blockWidth_ % 8 == 0 && blockWidth_ <= std::max(2 * width_, kLargestOverhangingTile) &&
                    blockHeight_ <= std::max(2 * height_, kLargestOverhangingTile),
                IFFERR_NOTFORMAT);
    } else {
        blockWidth_ = width_;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &blockHeight_);
        // One strip may claim more rows than the image has, so it is cut to the image height.
        blockHeight_ = std::min(blockHeight_, height_);
    }
    // row() divides by the block height and loadBand steps by the block width, so zero must not
    // get past here.
    require(blockWidth_ > 0 && blockHeight_ > 0, IFFERR_NOTFORMAT);
    blockRowBytes_ = packedSize(size_t{blockWidth_} * (planar_ ? 1 : storedChannels_), storedBits_);
    // The larger of the stored and the delivered row is used, so the limit holds for block_ and
    // band_ alike.
    require(std::max(blockRowBytes_, rowBytes()) * blockHeight_ <= kLargestBlock, IFFERR_NOMEMORY);
}

const uint8_t* Page::row(uint32_t y)
{
    const uint32_t top = y - y % blockHeight_;
    if (bandTop_ != top) {
        // The mark is cleared first, so a load that fails halfway is not taken for a valid band by
        // the next call.
        bandTop_.reset();
        loadBand(top);
        bandTop_ = top;
    }
    return &band_[(y - top) * rowBytes()];
}

void Page::loadBand(uint32_t top)
{
    TIFF* tiff = document_.get();
    const uint32_t rows = std::min(blockHeight_, height_ - top);
    // A tile is stored at full size even where it overhangs the image, while the last strip holds
    // just the rows that remain.
    block_.resize(blockRowBytes_ * (TIFFIsTiled(tiff) ? blockHeight_ : rows));
    band_.resize(rowBytes() * rows);

    // Separate planes past the delivered channels, such as alpha, are not read at all.
    for (int plane = 0; plane < (planar_ ? channels() : 1); ++plane) {
        for (uint32_t left = 0; left < width_; left += blockWidth_) {
            document_.run(IFFERR_READ, [&] {
                const auto size = static_cast<tmsize_t>(block_.size());
                if (TIFFIsTiled(tiff))
                    return TIFFReadEncodedTile(tiff, TIFFComputeTile(tiff, left, top, 0, plane),
                                               block_.data(), size) == size;
                return TIFFReadEncodedStrip(tiff, TIFFComputeStrip(tiff, top, plane), block_.data(), size) ==
                       size;
            });
            for (uint32_t y = 0; y < rows; ++y)
                copyBlockRow(&block_[y * blockRowBytes_], &band_[y * rowBytes()], left, plane);
        }
    }
}

void Page::copyBlockRow(const uint8_t* from, uint8_t* row, uint32_t left, uint16_t plane) const
{
    // The part of a tile beyond the right edge is dropped: at width 100, the tile starting at 96
    // gives 4 pixels.
    const size_t count = std::min(blockWidth_, width_ - left);
    const size_t blockChannels = planar_ ? 1 : storedChannels_;
    uint8_t* to = row + packedSize(size_t{left} * channels(), bits());
    if (blockChannels == channels() && storedBits_ == bits()) {
        std::copy_n(from, packedSize(count * channels(), bits()), to);
        return;
    }

    // Samples are in the machine's order, so the last bytes of one are its high ones.
    const size_t stored = storedBits_ / 8, kept = bits() / 8;
    // For 16-bit RGBA, pixel 1 and channel 2 read byte (4 + 2 + 1) * 2 - 1 = 13 and write byte 3 +
    // 2 = 5. In a planar file the block has one channel, and the plane number picks its place in
    // the pixel.
    for (size_t x = 0; x < count; ++x) {
        for (size_t channel = 0; channel < std::min<size_t>(blockChannels, channels()); ++channel)
            std::copy_n(from + (x * blockChannels + channel + 1) * stored - kept, kept,
                        to + (x * channels() + plane + channel) * kept);
    }
}

} // namespace qv::formats::tiff
