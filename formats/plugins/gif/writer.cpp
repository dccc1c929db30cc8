/*
 * Writes a GIF with one image, whose header is filled in last. The constructor reserves zeros for
 * the header, the color table and the start of the image, because the palette and the comment may
 * still change while lines come in. writeLine() encodes each line into codes_, which goes out as
 * sub-blocks strip by strip. finish() closes the data, adds the comment and the trailer, and then
 * returns to the beginning to fill the reserved space.
 */
#include "formats/plugins/gif/gif.h"

namespace qv::formats::gif {
namespace {

/// The codes of about so many pixels are collected, and then written as sub-blocks.
constexpr size_t kStripPixels = 9000;
/// The block's introducer, the descriptor and the code size.
constexpr int kImageStartSize = 1 + kDescriptorSize + 1;

// A bilevel image has one bit whatever depth the caller gives.
int bitsOf(const ImageFileDesc& desc)
{
    return desc.colorClass == IFFCL_BILEVEL ? 1 : desc.bits;
}

bool canWrite(const ImageFileDesc& desc)
{
    return hasOneSample(desc.colorClass) && desc.bits >= 1 && desc.bits <= 8 &&
           (desc.compression == IFFCOMP_DEFAULT || desc.compression == IFFCOMP_LZW);
}

// Splits 300 bytes into 255 and 45. The closing zero is left to the callers, since one image's
// data takes several calls.
void writeSubBlocks(Output& out, ByteView data)
{
    while (!data.empty()) {
        const size_t size = std::min<size_t>(data.size(), UINT8_MAX);
        out.byte(size);
        out.bytes(data.first(size));
        data = data.subspan(size);
    }
}

class GifWriter : public FileWriter {
public:
    GifWriter(const Location& location, ImageFileDesc& desc, std::unique_ptr<LzwSlot> codec)
        : FileWriter(location, desc),
          colors_(ColorTable::grayRamp(bitsOf(desc))),
          codec_(std::move(codec)),
          indices_(width())
    {
        image_.bits = static_cast<int16_t>(bitsOf(desc));
        out_.zeros(kHeaderSize + colors_.bytes().size() + kImageStartSize);
    }

    void seek(int /*line*/) override { fail(IFFERR_BADARG); }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_PALETTE:
            if (!request.answeredSize(sizeof(Palette768)))
                colors_.take(request, IFFLAYOUT_RAW);
            return;
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        case IFFC_TITLE:
            request.takeText(comment_);
            // A query for the size alone does not count as setting a comment, which would change
            // the version and add a block.
            hasComment_ = hasComment_ || !request.asksSize();
            return;
        default:
            return FileWriter::control(request);
        }
    }

private:
    void writeLine(ByteView line) override
    {
        // A width of 301 gives strips of 29 lines; one of 12000 gives 0, raised to 1 to avoid
        // dividing by zero. Codes are written before the new line is encoded, so the last strip is
        // left for endImage().
        if (line_ % std::max<size_t>(kStripPixels / width(), 1) == 0) {
            writeSubBlocks(out_, codes_);
            codes_.clear();
        }
        gatherSamples(indices_, line.data(), image_.bits, layout_);
        LzwEncode(codec_->get(), codes_, indices_, false);
    }

    void finish() override
    {
        if (line_ > 0)
            endImage();
        else
            out_.seek(out_.position() - kImageStartSize);
        if (hasComment_)
            writeComment();
        out_.byte(kTrailer);

        out_.seek(0);
        writeHeader();
        // Continues where writeHeader() stops and must write exactly kImageStartSize bytes, 1 + 4
        // + 2 + 2 + 1 + 1 = 11, or it would miss the first sub-block.
        if (line_ > 0)
            startImage();
    }

    void endImage()
    {
        // The empty final call brings out the pending string, the end code and the padding.
        LzwEncode(codec_->get(), codes_, {}, true);
        writeSubBlocks(out_, codes_);
        out_.byte(0);
    }

    void writeComment()
    {
        out_.byte(kExtensionBlock);
        out_.byte(kCommentLabel);
        writeSubBlocks(out_, asBytes(comment_ + '\0'));
        out_.byte(0);
    }

    void writeHeader()
    {
        const int exponent = image_.bits - 1;
        out_.text(hasComment_ ? kVersion89 : kVersion87);
        out_.little16(image_.width);
        out_.little16(image_.height);
        out_.byte(kHasColorTable | exponent << 4 | exponent);
        out_.zeros(2); // the background and the aspect ratio
        out_.bytes(colors_.bytes());
    }

    void startImage()
    {
        out_.byte(kImageBlock);
        out_.zeros(4); // the place on the screen
        out_.little16(image_.width);
        out_.little16(image_.height);
        out_.byte(0); // no table of its own, not interlaced
        // One-bit images also use a code size of 2, and the encoder then clears with code 4 to
        // match.
        out_.byte(std::max<int>(image_.bits, 2));
    }

    ColorTable colors_;
    bool hasComment_ = false;
    std::string comment_;
    std::unique_ptr<LzwSlot> codec_;
    std::vector<uint8_t> indices_;
    std::vector<uint8_t> codes_;
};

} // namespace
} // namespace qv::formats::gif

std::unique_ptr<qv::formats::ImageFile> qv::formats::openWriter(const Location& location, ImageFileDesc& desc,
                                                                bool /*append*/)
{
    using namespace gif;
    require(canWrite(desc), IFFERR_BADHANDLE);
    return std::make_unique<GifWriter>(location, desc,
                                       std::make_unique<LzwSlot>(LZW_ENCODE | LZW_LSBFIRST, bitsOf(desc)));
}
