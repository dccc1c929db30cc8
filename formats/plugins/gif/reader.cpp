/*
 * Reads the first image of a GIF line by line and looks up its comment on request. The constructor
 * goes through the header, the global color table and any extensions up to the first image
 * descriptor, which settles size, depth and colors and brings the decoder into being. Lines are
 * then decoded from unread_, a view into compressed_ that gatherSubBlocks() refills whenever the
 * decoder runs dry. The comment is sought in a pass of its own from firstBlock_, which must leave
 * the position among the image data as it was.
 */
#include "formats/plugins/gif/gif.h"

namespace qv::formats::gif {
namespace {

constexpr int kInterlaced = 0x40;

// The low three bits hold the depth less one: flags of 0x81 give 2 bits, so a table of four
// entries and 3 << 2 = 12 bytes.
int tableBits(int flags)
{
    return (flags & 7) + 1;
}

std::optional<ColorTable> readColorTable(Input& in, int flags)
{
    if (!(flags & kHasColorTable))
        return std::nullopt;
    return ColorTable::fromBytes(tableBits(flags), in.take(sizeof(Rgb) << tableBits(flags)));
}

void skipSubBlocks(Input& in)
{
    while (const size_t size = in.byte())
        in.take(size);
}

/// Passes over extensions and stray bytes. False when the trailer comes first.
bool findImage(Input& in)
{
    for (int block = in.byte(); block != kTrailer; block = in.byte()) {
        if (block == kImageBlock)
            return true;
        // The label and the sub-blocks are passed over as a unit, so a comma or semicolon inside
        // an extension is not taken for an image or the trailer.
        if (block == kExtensionBlock) {
            in.byte();
            skipSubBlocks(in);
        }
    }
    return false;
}

/// The first sub-block of the first comment, up to any zero in it.
std::optional<std::string> findComment(Input& in)
{
    std::optional<std::string> comment;
    // Runs on to the trailer even after a comment is found, so a file that breaks off later still
    // fails. Unlike findImage(), it refuses stray bytes.
    for (int block = in.byte(); block != kTrailer; block = in.byte()) {
        if (block == kImageBlock) {
            // The descriptor's last byte holds the flags; a local table has to be read to get past
            // it.
            readColorTable(in, in.take(kDescriptorSize).back());
            in.byte(); // the code size
        } else {
            require(block == kExtensionBlock, IFFERR_BADTYPE);
            if (in.byte() == kCommentLabel && !comment) {
                const std::string_view text = asText(in.take(in.byte()));
                // A length of zero was already the end of this extension, and skipSubBlocks()
                // would take the next block for data.
                if (text.empty())
                    continue;
                comment = text.substr(0, text.find('\0'));
            }
        }
        skipSubBlocks(in);
    }
    return comment;
}

class GifReader : public FileReader {
public:
    GifReader(const Location& location, ImageFileDesc& desc) : FileReader(location, desc)
    {
        constexpr size_t kScreenFlags = 10;
        const ByteView header = in_.take(kHeaderSize);
        mayHaveComment_ = asText(header).starts_with(kVersion89);
        require(mayHaveComment_ || asText(header).starts_with(kVersion87), IFFERR_NOTFORMAT);
        bits_ = tableBits(header[kScreenFlags]);
        colors_ = readColorTable(in_, header[kScreenFlags]);
        firstBlock_ = in_.position();

        // On success the input stands at the descriptor, and startImage() leaves it at the first
        // data sub-block, where decoding begins.
        if (findImage(in_))
            startImage();
        else
            describeNoImage();
    }

    void readLines(uint8_t* lines, int count) override
    {
        require(codec_ != nullptr, IFFERR_BADARG);
        FileReader::readLines(lines, count);
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_PALETTE:
            if (!request.answeredSize(sizeof(Palette768)) && colors_)
                colors_->give(request, IFFLAYOUT_RAW, ColorTable::formOf(image_.colorClass));
            return;
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        case IFFC_TITLE:
            return request.giveText(comment());
        default:
            return FileReader::control(request);
        }
    }

private:
    ColorClass colorClass() const
    {
        // One bit counts as bilevel whatever colors the table holds; otherwise a missing table
        // means gray.
        if (bits_ == 1)
            return IFFCL_BILEVEL;
        return !colors_ || colors_->isIdentity() ? IFFCL_GRAY : IFFCL_PALETTE;
    }

    // codec_ stays null here, which is how readLines() knows to refuse. The size becomes zero in
    // desc_ and image_ alike once the rest is described.
    void describeNoImage()
    {
        describe(1, 1, colorClass(), bits_, IFFCOMP_LZW);
        desc_.width = desc_.height = 0;
        image_ = desc_;
    }

    void startImage()
    {
        const ByteView descriptor = in_.take(kDescriptorSize);
        const int columns = little16(descriptor, 4), rows = little16(descriptor, 6),
                  flags = descriptor.back();
        requireImageSize(columns, rows);
        // A local table replaces the global one and its depth, so this must come before bits_ is
        // compared with the code size and described.
        if (flags & kHasColorTable) {
            colors_ = readColorTable(in_, flags);
            bits_ = tableBits(flags);
        }

        codeSize_ = std::max<int>(in_.byte(), 2);
        require(codeSize_ <= 8, IFFERR_READ);
        // Without a table the code size may show a greater depth. A size of 2 shows nothing, being
        // the least there is, even for one-bit images.
        if (!colors_ && codeSize_ > 2)
            bits_ = std::max(bits_, codeSize_);
        codec_ = std::make_unique<LzwSlot>(LZW_LSBFIRST, codeSize_);
        indices_.resize(columns);
        describe(columns, rows, colorClass(), bits_, IFFCOMP_LZW,
                 flags & kInterlaced ? IFFORDER_INTERLACED : IFFORDER_TOPDOWN);
    }

    const std::string& comment()
    {
        // A search that finds nothing clears mayHaveComment_, so it is not repeated; one that
        // fails leaves the flag set and runs again at the next request.
        if (mayHaveComment_ && !comment_) {
            aside([&] {
                in_.seek(firstBlock_);
                comment_ = findComment(in_);
            });
            mayHaveComment_ = comment_.has_value();
        }
        if (!comment_)
            fail(IFFERR_BADARG);
        return *comment_;
    }

    /// Indices come as they are in every layout but the packed one.
    void readLine(ByteSpan line) override
    {
        const ByteSpan indices = layout_ == IFFLAYOUT_PACKED ? ByteSpan(indices_) : line;
        decode(indices);
        // Codes wider than the depth can yield indices beyond the table: with 2 bits, index 4
        // gives 4 >> 2 = 1 and is refused. The test is skipped when the code size rules this out.
        require(codeSize_ <= bits_ || std::ranges::max(indices) >> bits_ == 0, IFFERR_READ);
        if (layout_ == IFFLAYOUT_PACKED)
            layOutSamples(line.data(), indices, bits_, layout_);
    }

    void decode(ByteSpan indices)
    {
        for (;;) {
            const LzwProgress progress = LzwDecode(codec_->get(), indices, unread_);
            indices = indices.subspan(progress.produced);
            unread_ = unread_.subspan(progress.consumed);
            // Tested before the state, so a stream that ends or breaks just after the line's last
            // index does not spoil the line.
            if (indices.empty())
                return;
            require(progress.state == LzwProgress::Running, IFFERR_READ);
            gatherSubBlocks();
        }
    }

    /// Puts the codes of as many data sub-blocks as fit behind those still unread, so that the decoder
    /// runs over long stretches. A read that fails, or the end of the data, is answered only when the
    /// decoder needs more than came before it.
    void gatherSubBlocks()
    {
        constexpr size_t kCompressedSize = 12000;
        compressed_.resize(kCompressedSize);
        std::ranges::copy(unread_, compressed_.begin());
        size_t held = unread_.size();
        const size_t before = held;
        // Room for the longest sub-block, 255 bytes, is required before its length is known.
        while (dataEnd_ == IFF_OK && held + UINT8_MAX < kCompressedSize) {
            dataEnd_ = errorOf([&] {
                const size_t size = in_.byte();
                require(size > 0, IFFERR_READ);
                std::ranges::copy(in_.take(size), compressed_.begin() + static_cast<ptrdiff_t>(held));
                // Counted after the copy, so a failed read leaves the earlier sub-blocks usable.
                // dataEnd_ then keeps later calls from reading past the end of the data.
                held += size;
            });
        }
        require(held > before, dataEnd_ == IFF_OK ? IFFERR_READ : dataEnd_);
        unread_ = {compressed_.data(), held};
    }

    int bits_ = 0;
    int codeSize_ = 0;
    std::optional<ColorTable> colors_;
    // Just behind the global table, where the search for a comment starts.
    int64_t firstBlock_ = 0;
    bool mayHaveComment_ = false;
    std::optional<std::string> comment_;

    std::unique_ptr<LzwSlot> codec_; ///< none for a file without an image
    std::vector<uint8_t> compressed_;
    // Points into compressed_, whose size stays the same after the first gathering, so the view
    // remains valid between calls.
    ByteView unread_;
    IffError dataEnd_ = IFF_OK; ///< why no more sub-blocks come
    std::vector<uint8_t> indices_;
};

} // namespace
} // namespace qv::formats::gif

std::unique_ptr<qv::formats::ImageFile> qv::formats::openReader(const Location& location, ImageFileDesc& desc)
{
    return std::make_unique<gif::GifReader>(location, desc);
}
