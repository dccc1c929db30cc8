/*
 * Writes BMP files line by line, bottom line first. Requests set the variant, palette, resolution
 * and sample layout; the first line then brings out the headers with a pixel size of 0, and each
 * line is packed and either padded or run-length coded. At the end the headers are written again
 * over the first ones, now with the true size. The variant fixes the headers' length and so where
 * the pixels begin.
 */
#include "formats/plugins/bmp/bmp.h"
#include "formats/plugins/bmp/run_lengths.h"

namespace qv::formats::bmp {
namespace {

bool canWrite(const ImageFileDesc& desc)
{
    const bool indexed = desc.colorClass == IFFCL_GRAY || desc.colorClass == IFFCL_PALETTE;
    return isSimple(desc.compression) && ((desc.colorClass == IFFCL_BILEVEL && desc.bits == 1) ||
                                          (indexed && (desc.bits == 4 || desc.bits == 8)) ||
                                          (desc.colorClass == IFFCL_RGB && desc.bits == 8));
}

// An inch is 0.0254 metres, and adding 127, half the divisor, rounds to the nearest: 72 gives
// 720127 / 254 = 2835. Only the low 16 bits count, so the result is at most 2580118 and fits its
// 32-bit field.
int64_t dotsPerMetre(int32_t perInch)
{
    return (int64_t{static_cast<uint16_t>(perInch)} * 10000 + 127) / 254;
}

class BmpWriter : public FileWriter {
public:
    BmpWriter(const Location& location, ImageFileDesc& desc)
        : FileWriter(location, desc),
          depth_(desc.colorClass == IFFCL_RGB ? kTrueColorDepth : desc.bits),
          coding_(desc.compression == IFFCOMP_NONE ? kUncoded : runLengthCodingOf(depth_)),
          colors_(ColorTable::grayRamp(desc.bits)),
          row_(packedSize(width(), depth_))
    {
        desc.lineOrder = IFFORDER_BOTTOMUP;
    }

    void seek(int /*line*/) override { fail(IFFERR_BADARG); }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_PALETTE:
            // The size is answered before the depth is checked, so asking for it is no error in
            // true colour, though setting a palette is.
            if (request.answeredSize(paletteSize(depth_, colors_, layout_)))
                return;
            require(depth_ != kTrueColorDepth, IFFERR_BADARG);
            return colors_.take(request, layout_);
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        case IFFC_RESOLUTION:
            // This variant's short header has no fields for a resolution.
            require(variant_ != BMPV_OS2V1, IFFERR_UNSUPPORTED);
            resolution_ = request.takeResolution(resolution_);
            return;
        case IFFC_PAGECOUNT:
            return request.giveWord(request.value() == 0 ? 1 : 0);
        case IFFC_SELECTPAGE:
            fail(IFFERR_BADARG);
        case IFFC_BMPVARIANT:
            return chooseVariant(static_cast<BmpVariant>(request.value()));
        default:
            return FileWriter::control(request);
        }
    }

private:
    void chooseVariant(BmpVariant variant)
    {
        // The headers go out with the first line, so a later change would move the pixel offset
        // away from the pixels already written.
        require(line_ == 0 && (variant == BMPV_WINDOWS3 || variant == BMPV_OS2V1 || variant == BMPV_OS2V2 ||
                               variant == BMPV_OS2ARRAY),
                IFFERR_BADARG);
        variant_ = variant;
        // The short header cannot name a coding, so its pixels must be plain.
        if (variant == BMPV_OS2V1)
            coding_ = kUncoded;
    }

    uint32_t infoSize() const
    {
        return variant_ == BMPV_WINDOWS3 ? kWindowsHeaderSize
               : variant_ == BMPV_OS2V1  ? kCoreHeaderSize
                                         : kOs2HeaderSize;
    }

    int64_t headersSize() const
    {
        return (variant_ == BMPV_OS2ARRAY ? kArrayHeaderSize : 0) + kFileHeaderSize + infoSize();
    }

    // Empty for true colour, so that neither the pixel offset nor the headers count any entries.
    std::span<const Rgb> palette() const { return colors_.entries().first(depth_ <= 8 ? colors_.size() : 0); }

    // For 256 colours this is 54 + 256 * 4 = 1078 in the default variant, and 26 + 256 * 3 = 794
    // with the short header.
    int64_t pixelOffset() const
    {
        return headersSize() + static_cast<int64_t>(palette().size() * paletteEntrySize(infoSize()));
    }

    // Runs before the first line and again at the end. Both runs must take the same number of
    // bytes, or the second would overwrite pixels or leave a gap.
    void writeHeaders(int64_t pixelBytes)
    {
        if (variant_ == BMPV_OS2ARRAY) {
            out_.text("BA");
            out_.little32(headersSize());
            out_.zeros(8); // no further image, for any display
        }
        const bool statesFileSize = variant_ == BMPV_WINDOWS3 || variant_ == BMPV_OS2V1;
        out_.text("BM");
        // The other two variants state the size of the file and info headers here, 14 + 64 = 78.
        out_.little32(statesFileSize ? pixelOffset() + pixelBytes : kFileHeaderSize + infoSize());
        out_.little32(0);
        out_.little32(pixelOffset());
        writeInfo(pixelBytes);
        for (const Rgb color : palette()) {
            const uint8_t entry[] = {color.blue, color.green, color.red, 0};
            // The short header's entries have three bytes, so the closing 0 is left out there.
            out_.bytes({entry, paletteEntrySize(infoSize())});
        }
    }

    void writeInfo(int64_t pixelBytes)
    {
        out_.little32(infoSize());
        for (const int side : {image_.width, image_.height})
            variant_ == BMPV_OS2V1 ? out_.little16(side) : out_.little32(side);
        out_.little16(1); // planes
        out_.little16(depth_);
        if (variant_ == BMPV_OS2V1)
            return;
        out_.little32(coding_);
        out_.little32(pixelBytes);
        out_.little32(dotsPerMetre(resolution_.x));
        out_.little32(dotsPerMetre(resolution_.y));
        // Fills the header up to its stated size: 32 bytes are written by now, so 8 zeros follow
        // in a header of 40 and 32 in one of 64. This counts on the headers starting at position
        // 0.
        out_.zeros(static_cast<size_t>(headersSize() - out_.position()));
    }

    void writeLine(ByteView line) override
    {
        if (line_ == 0)
            writeHeaders(0);

        // Plain rows are packed straight into the output. Coded ones need `row_` in between, since
        // their final size is not known yet.
        uint8_t* row = coding_ == kUncoded ? out_.claim(row_.size()).data() : row_.data();
        if (depth_ == kTrueColorDepth)
            swapRedAndBlue(row, line.data(), width());
        else
            packSamples(row, line.data(), width(), depth_, layout_);

        // Rows end on a multiple of four bytes: 301 pixels of 8 bits get 3 zeros.
        if (coding_ == kUncoded)
            out_.zeros(rowBytes(width(), depth_) - row_.size());
        else
            encodeRow(out_, row_, width(), depth_);
    }

    void finish() override
    {
        // The end mark must come before the size is taken, because its two bytes count as pixel
        // data.
        if (coding_ != kUncoded && line_ > 0)
            endBitmap(out_);
        // If no line was written, the position lies before the pixel offset and the difference is
        // negative.
        const int64_t pixelBytes = std::max<int64_t>(out_.position() - pixelOffset(), 0);
        out_.seek(0);
        writeHeaders(pixelBytes);
    }

    // Stays ahead of `coding_` and `row_`, whose initialisers read it; members are initialised in
    // the order of their declaration.
    int depth_;
    Coding coding_;
    BmpVariant variant_ = BMPV_WINDOWS3;
    DotsPerInch resolution_;
    ColorTable colors_;
    std::vector<uint8_t> row_;
};

} // namespace
} // namespace qv::formats::bmp

std::unique_ptr<qv::formats::ImageFile> qv::formats::openWriter(const Location& location, ImageFileDesc& desc,
                                                                bool /*append*/)
{
    require(bmp::canWrite(desc), IFFERR_BADHANDLE);
    return std::make_unique<bmp::BmpWriter>(location, desc);
}
