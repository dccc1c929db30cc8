/*
 * Reads BMP files with Windows or OS/2 headers, uncoded or run-length coded, and OS/2 arrays of
 * several images. The constructor checks the first bytes, lists the pages and selects the first.
 * `selectPage` parses a page's headers, leaves the input at its pixels and fills in the caller's
 * descriptor. Lines then come one by one through `readLine` or in bulk through `readLines`, and
 * both rely on that input position. `header_` and `decoder_` belong to the selected page and must
 * change together.
 */
#include "formats/plugins/bmp/bmp.h"
#include "formats/plugins/bmp/run_lengths.h"

namespace qv::formats::bmp {
namespace {

struct Header {
    bool isColorIcon = false;
    uint32_t statedSize = 0;
    uint32_t pixelOffset = 0;
    uint32_t infoSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    int depth = 0;
    // Kept as the plain number from the file, since it may be no `Coding` until `readHeader` has
    // checked it.
    uint32_t coding = kUncoded;
    DotsPerInch resolution;
    ColorTable colors;
};

// An inch is 0.0254 metres, and the 5000 rounds to the nearest: 2835 gives (720090 + 5000) / 10000
// = 72. The product needs 64 bits, as it leaves the range of `int32_t` above 8,454,660 dots per
// metre.
int32_t dotsPerInch(int32_t perMetre)
{
    return static_cast<int32_t>((int64_t{perMetre} * 254 + 5000) / 10000);
}

/// Answers how many colours the header says are used.
uint32_t readInfo(Input& in, Header& header)
{
    // The size field has been read already, so offsets here are 4 less than from the header's
    // start. Taking the whole header, even the parts not used, leaves the input at the palette.
    const ByteView info = in.take(header.infoSize - sizeof header.infoSize);
    if (header.infoSize == kCoreHeaderSize) {
        header.width = little16(info, 0);
        header.height = little16(info, 2);
        header.depth = little16(info, 6);
        // The short header has no count of colours; 0 makes `readColors` read the full table.
        return 0;
    }
    header.width = static_cast<int32_t>(little32(info, 0));
    header.height = static_cast<int32_t>(little32(info, 4));
    header.depth = little16(info, 10);
    header.coding = little32(info, 12);
    header.resolution = {dotsPerInch(static_cast<int32_t>(little32(info, 20))),
                         dotsPerInch(static_cast<int32_t>(little32(info, 24)))};
    return little32(info, 28);
}

ColorTable readColors(Input& in, const Header& header, size_t used)
{
    ColorTable colors(header.depth);
    // A count of 0 means the full table, and a count beyond the table is cut to its size, so that
    // no entry is stored outside it.
    for (size_t i = 0; i < (used == 0 ? colors.size() : std::min(used, colors.size())); ++i) {
        const ByteView entry = in.take(paletteEntrySize(header.infoSize));
        // The file stores blue, green, red. Entries of four bytes have one more, which is passed
        // over.
        colors[i] = {entry[2], entry[1], entry[0]};
    }
    return colors;
}

/// Reads a file header, the information header and the palette.
Header readHeader(Input& in)
{
    Header header;
    const ByteView file = in.take(kFileHeaderSize);
    header.isColorIcon = asText(file).starts_with("CI") || asText(file).starts_with("CP");
    header.statedSize = little32(file, 2);
    header.pixelOffset = little32(file, 10);
    header.infoSize = in.little32();
    // Checked before `readInfo`, which subtracts 4 from the size and reads at fixed offsets that a
    // shorter header would not have.
    require(header.infoSize == kCoreHeaderSize || header.infoSize == kWindowsHeaderSize ||
                header.infoSize == kOs2HeaderSize || header.infoSize == kColorSpaceHeaderSize ||
                header.infoSize == kProfileHeaderSize,
            IFFERR_NOTFORMAT);

    const uint32_t colorsUsed = readInfo(in, header);
    const bool indexed = header.depth == 1 || header.depth == 4 || header.depth == 8;
    require(indexed || header.depth == kTrueColorDepth, IFFERR_BADTYPE);
    // Run lengths must suit the depth: `kRle8` passes only with 8 bits and `kRle4` only with 4. At
    // 1 or 24 bits only uncoded pixels pass.
    require(header.coding == kUncoded || header.coding == runLengthCodingOf(header.depth), IFFERR_BADTYPE);
    if (indexed)
        header.colors = readColors(in, header, colorsUsed);
    return header;
}

ColorClass classOf(const Header& header)
{
    if (header.depth == kTrueColorDepth)
        return IFFCL_RGB;
    // One-bit images count as bilevel whatever their two colours are; the palette tells these from
    // the table.
    if (header.depth == 1)
        return IFFCL_BILEVEL;
    return header.colors.isIdentity() ? IFFCL_GRAY : IFFCL_PALETTE;
}

class BmpReader : public FileReader {
public:
    BmpReader(const Location& location, ImageFileDesc& desc) : FileReader(location, desc)
    {
        constexpr size_t kShortestStart = 20;
        const std::string_view start = asText(in_.take(kShortestStart));
        isArray_ = start.starts_with("BA");
        require(isArray_ || start.starts_with("BM"), IFFERR_NOTFORMAT);
        if (isArray_)
            findPages();
        selectPage(0);
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_PALETTE:
            // A size query is answered before the check below, so it succeeds for RGB images too.
            if (request.answeredSize(paletteSize(header_.depth, header_.colors, layout_)))
                return;
            require(image_.colorClass != IFFCL_RGB, IFFERR_BADARG);
            return header_.colors.give(request, layout_);
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        case IFFC_RESOLUTION:
            require(hasResolution(), IFFERR_UNSUPPORTED);
            return request.giveResolution(header_.resolution);
        case IFFC_PAGECOUNT:
            return request.giveWord(request.value() == 0 ? pages_.size() : 0);
        case IFFC_SELECTPAGE:
            // A file with the variant `BMPV_WINDOWS3` refuses even page 0.
            require(variant() != BMPV_WINDOWS3 && (request.value() == 0 || request.value() == 1),
                    IFFERR_BADARG);
            require(request.number() >= 0 && request.number() < std::ssize(pages_), IFFERR_BADARG);
            // The outcome is kept in `failure_`, so `readLines` sees that a page could not be
            // selected, and a later selection that succeeds replaces the old error.
            failure_ = errorOf([&] { selectPage(request.number()); });
            return repeatFailure();
        case IFFC_BMPVARIANT:
            return request.giveWord(variant());
        default:
            return FileReader::control(request);
        }
    }

private:
    void findPages()
    {
        constexpr int kNextOffset = 6;
        for (;;) {
            const uint32_t next = little32(in_.takeAt(int64_t{pages_.back()} + kNextOffset, 4));
            if (next == 0)
                return;
            // Offsets must rise, which keeps a chain that points back from looping for ever. The
            // limit on the count keeps it within the `int16_t` that `IFFC_PAGECOUNT` gives out.
            require(next > pages_.back() && pages_.size() < INT16_MAX, IFFERR_NOTFORMAT);
            pages_.push_back(next);
        }
    }

    void selectPage(size_t page)
    {
        in_.seek(int64_t{pages_[page]} + (isArray_ ? kArrayHeaderSize : 0));
        Header header = readHeader(in_);
        if (header.isColorIcon) // that was the mask
            header = readHeader(in_);
        requireImageSize(header.width, header.height);
        // Pixels cannot begin inside the headers: with a 40-byte information header the least
        // offset is 14 + 40 = 54.
        require(header.pixelOffset >= kFileHeaderSize + header.infoSize, IFFERR_NOTFORMAT);
        in_.seek(header.pixelOffset);

        // The checks come first, so a page refused by them leaves `decoder_` and `header_` as they
        // were. A decoder from the page before must not outlive it, as it was made for another
        // width and depth.
        decoder_.reset();
        if (header.coding != kUncoded)
            decoder_.emplace(header.width, header.depth);
        header_ = header;
        // The descriptor counts bits per sample, so a depth of 24 is reported as 8.
        describe(header.width, header.height, classOf(header), std::min(header.depth, 8),
                 decoder_ ? IFFCOMP_RLE : IFFCOMP_NONE, IFFORDER_BOTTOMUP);
    }

    BmpVariant variant() const
    {
        if (isArray_)
            return BMPV_OS2ARRAY;
        if (header_.infoSize == kCoreHeaderSize)
            return BMPV_OS2V1;
        return header_.infoSize == kOs2HeaderSize ? BMPV_OS2V2 : BMPV_WINDOWS3;
    }

    bool hasResolution() const
    {
        // In an array, the resolution counts only if the file header states a size of 14 + 64 =
        // 78.
        return header_.infoSize != kCoreHeaderSize &&
               (!isArray_ || header_.statedSize == kFileHeaderSize + kOs2HeaderSize);
    }

    /// Rows of a file on disk that are the caller's lines as they stand come straight from the file, all
    /// in one read.
    void readLines(uint8_t* lines, int count) override
    {
        const bool isWhole = count >= 1 && count <= image_.height - line_;
        if (!lines || !in_.isOnDisk() || !rowsAreLines() || failure_ != IFF_OK || !isWhole)
            return FileReader::readLines(lines, count);
        const size_t bytes = static_cast<size_t>(count) * lineBytes();
        if (in_.position() + static_cast<int64_t>(bytes) > fileSize())
            return FileReader::readLines(lines, count); // so that the lines before the end are delivered
        attempt([&] { in_.read({lines, bytes}); });
        // This path goes round `readLine`, so it has to move the line count itself.
        line_ += count;
    }

    bool rowsAreLines() const
    {
        // 24-bit rows do not qualify, because red and blue have to change places.
        const bool isCopied = header_.depth == 8 || (header_.depth < 8 && layout_ == IFFLAYOUT_PACKED);
        // Rows are padded to 4 bytes: at 8 bits a width of 300 fits as it is, while 37 takes 40
        // bytes in the file and needs the slower way.
        return !decoder_ && isCopied && rowBytes(width(), header_.depth) == lineBytes();
    }

    int64_t fileSize()
    {
        if (!fileSize_)
            aside([&] { fileSize_ = in_.size(); });
        return *fileSize_;
    }

    void readLine(ByteSpan line) override
    {
        if (decoder_)
            return layOutSamples(line.data(), decoder_->decodeRow(in_), header_.depth, layout_);

        // Takes the padding too, so that the next row starts in the right place: 37 pixels of 24
        // bits are 111 bytes, stored as 112.
        const uint8_t* row = in_.take(rowBytes(width(), header_.depth)).data();
        if (header_.depth == kTrueColorDepth)
            swapRedAndBlue(line.data(), row, width());
        else
            unpackSamples(line.data(), row, width(), header_.depth, layout_);
    }

    std::optional<int> reposition(int line) override
    {
        // Coded rows differ in length, so the place of a line cannot be calculated.
        if (header_.coding != kUncoded)
            return std::nullopt;
        // Calculated in 64 bits, since 32,766 rows of 98,304 bytes already exceed an `int32_t`.
        in_.seek(header_.pixelOffset + line * static_cast<int64_t>(rowBytes(width(), header_.depth)));
        return line;
    }

    bool isArray_ = false;
    // A file that is not an array is one page at offset 0, so `selectPage(0)` serves both kinds.
    std::vector<uint32_t> pages_{0};
    Header header_;
    std::optional<RunLengthDecoder> decoder_;
    std::optional<int64_t> fileSize_;
};

} // namespace
} // namespace qv::formats::bmp

std::unique_ptr<qv::formats::ImageFile> qv::formats::openReader(const Location& location, ImageFileDesc& desc)
{
    // The constructor already parses the first page, so a file with unusable headers is refused
    // here and not at the first line.
    return std::make_unique<bmp::BmpReader>(location, desc);
}
