/*
 * Reads PCX files, and DCX files that hold several PCX pages behind a table of their starts.
 * Opening fills the list of starts and selects the first page, which parses its header and
 * describes the picture to the caller. Rows are then decoded one after another from the input's
 * position, and what a packet brings beyond a row is carried over to the next. So going back, or
 * to another page, must move the input and drop the carried bytes together. Palettes are looked up
 * only on request, from the header, a fixed table or the end of the page.
 */
#include "formats/plugins/pcx/pcx.h"
#include "formats/plugins/pcx/run_lengths.h"
#include "formats/plugins/skeleton/spilling_row.h"

namespace qv::formats::pcx {
namespace {

constexpr uint32_t kDcxSignature = 987654321;

struct Page {
    int64_t start = 0;
    int64_t end = 0;
    int version = 0;
    int planeBits = 0;
    int planes = 0;
    int width = 0;
    int height = 0;
    size_t planeBytes = 0;
    bool isGray = false;
    DotsPerInch resolution;
    ColorTable map;

    int depth() const { return planes * planeBits; }
    bool isTrueColor() const { return planes == 3 && planeBits == 8; }

    bool hasKnownPlanes() const
    {
        if (planes == 1)
            return planeBits == 1 || planeBits == 2 || planeBits == 4 || planeBits == 8;
        return isTrueColor() || (planeBits == 1 && planes >= 2 && planes <= 4);
    }

    ColorClass colorClass() const
    {
        // One bit in all is bilevel and three planes of 8 bits are RGB, whatever the header says
        // about gray; that flag decides only between gray and palette.
        if (depth() == 1)
            return IFFCL_BILEVEL;
        return isTrueColor() ? IFFCL_RGB : isGray ? IFFCL_GRAY : IFFCL_PALETTE;
    }
};

/// The window's edges may be signed or not; their distance is the same.
int extent(ByteView header, size_t minimum, size_t maximum)
{
    // The cast wraps the difference to 16 bits: edges 0xFFFF and 0 give 1, so an extent of 2. The
    // result lies between 1 and 65,536, the latter when the maximum is one less than the minimum.
    return static_cast<uint16_t>(little16(header, maximum) - little16(header, minimum)) + 1;
}

Page readPage(Input& in, int64_t start, int64_t end)
{
    require(start < INT32_MAX, IFFERR_READ);
    const ByteView header = in.takeAt(start, kHeaderSize);
    const Page page{.start = start,
                    .end = end,
                    .version = header[1],
                    .planeBits = header[3],
                    .planes = header[65],
                    .width = extent(header, 4, 8),
                    .height = extent(header, 6, 10),
                    .planeBytes = little16(header, 66),
                    .isGray = little16(header, 68) == kGrayScale,
                    .resolution = {little16(header, 12), little16(header, 14)},
                    .map = ColorTable::fromBytes(kMapBits, header.subspan(16))};
    require(header[0] == kManufacturer && page.version >= kOldestVersion && page.version <= kNewestVersion,
            IFFERR_NOTFORMAT);
    require(page.hasKnownPlanes(), IFFERR_BADTYPE);
    // `readLine` takes a whole width from each plane without checking again, so a plane must hold
    // it: 3 pixels of 8 bits need at least 3 bytes.
    require(page.planeBytes >= packedSize(page.width, page.planeBits), IFFERR_NOTFORMAT);
    return page;
}

/// The colours of three bit planes in the versions that store none.
ColorTable primaryColors()
{
    constexpr int kLevel = 192;
    const auto level = [](size_t isOn) { return static_cast<uint8_t>(isOn ? kLevel : 0); };
    ColorTable colors(3);
    // Bit 2 of the index is red, bit 1 green and bit 0 blue, so index 5 becomes {192, 0, 192}.
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = {level(i & 4), level(i & 2), level(i & 1)};
    return colors;
}

class PcxReader : public FileReader {
public:
    PcxReader(const Location& location, ImageFileDesc& desc) : FileReader(location, desc)
    {
        if (in_.little32() == kDcxSignature)
            readPageTable();
        else
            starts_.push_back(0);
        selectPage(0);
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_LASTERROR:
            return request.giveWord(lastError_);
        case IFFC_PALETTE:
            return givePalette(request);
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        case IFFC_RESOLUTION:
            return request.giveResolution(page_.resolution);
        case IFFC_PAGECOUNT:
            return request.giveWord(starts_.size());
        case IFFC_SELECTPAGE:
            require(request.value() == 0, IFFERR_BADARG);
            // A file of one page accepts whatever number is asked for.
            if (starts_.size() == 1)
                return;
            require(request.number() >= 0 && request.number() < std::ssize(starts_), IFFERR_BADARG);
            // The number is checked before this, so one out of range leaves the current page and
            // `failure_` as they were. The outcome of an attempted selection replaces `failure_`,
            // also when it succeeds.
            failure_ = errorOf([&] { selectPage(request.number()); });
            return repeatFailure();
        default:
            return FileReader::control(request);
        }
    }

private:
    void readPageTable()
    {
        while (const uint32_t start = in_.little32()) {
            // Checked before the entry is added, so the list holds at most 32,767 starts.
            require(starts_.size() < INT16_MAX, IFFERR_NOTFORMAT);
            starts_.push_back(start);
        }
        require(!starts_.empty(), IFFERR_NOTFORMAT);
    }

    void selectPage(size_t number)
    {
        // A page ends where the next begins, but only if the table names a later place for that
        // one; otherwise the end of the file is the limit.
        const bool isFollowed = number + 1 < starts_.size() && starts_[number + 1] > starts_[number];
        const Page page = readPage(in_, starts_[number], isFollowed ? starts_[number + 1] : in_.size());
        describe(page.width, page.height, page.colorClass(), page.isTrueColor() ? 8 : page.depth(),
                 desc_.compression);
        // Assigned only after parsing and describing have succeeded, so a bad header does not
        // replace the current page's data.
        page_ = page;
        decoded_ = {};
    }

    void givePalette(const Request& request)
    {
        require(page_.depth() > 1, IFFERR_UNSUPPORTED);
        const auto form = page_.isGray ? ColorTable::Form::Gray : ColorTable::Form::Color;
        if (page_.isTrueColor())
            return layout_ < IFFLAYOUT_SHIFTED ? request.give({}) : page_.map.give(request, layout_, form);

        ColorTable colors = ColorTable::fromBytes(page_.depth(), page_.map.bytes());
        // Only versions 3 and 4 take the fixed colours for three planes; 2 and 5 use the header's.
        // A request for the size alone does not touch the file. Reading the trailing palette moves
        // the input, from which the next row continues, hence `aside`.
        if (page_.depth() == 3 && page_.version > kOldestVersion && page_.version < kNewestVersion)
            colors = primaryColors();
        else if (page_.depth() == 8 && page_.version == kNewestVersion && !request.asksSize())
            aside([&] { readTrailingPalette(colors); });
        colors.give(request, layout_, form);
    }

    void readTrailingPalette(ColorTable& colors)
    {
        // The block is the marker and 768 bytes, so a page that ends at 915 has it at 146. A page
        // too short for it gives a negative start.
        const int64_t start = page_.end - kPaletteBlockSize;
        require(start >= 0 && start < in_.size(), IFFERR_BADARG);
        if (in_.takeAt(start, 1)[0] == kPaletteMarker)
            colors = ColorTable::fromBytes(8, in_.take(sizeof(Palette768)));
        else // a colour file with no colours in its header either has lost its end
            require(page_.isGray || std::ranges::max(colors.bytes()) > 0, IFFERR_READ);
    }

    void readLine(ByteSpan line) override
    {
        const ByteView row = decodeRow();
        // Single bytes are read without regard to the page's end, so a row that borrowed from the
        // next page is caught here.
        require(in_.position() <= page_.end, IFFERR_READ);
        if (page_.isTrueColor())
            interleavePlanes(line.data(), row.data(), page_.planeBytes, width());
        else if (page_.planes == 1)
            unpackSamples(line.data(), row.data(), width(), page_.planeBits, layout_);
        else // palette indices stay indices into the palette that repeats each colour
            layOutSamples(line.data(), mergeBitPlanes(row), page_.planes,
                          page_.isGray ? layout_ : std::min(layout_, IFFLAYOUT_SHIFTED));
    }

    ByteView decodeRow()
    {
        // Bytes carried over from the row before count towards this one, and may fill it without
        // any packet being read.
        uint8_t* next = decoded_.begin(page_.planes * page_.planeBytes, kRowSlack);
        for (const uint8_t* end = decoded_.end(); next < end;) {
            // Literals past the row's end start the next row, as the rest of a run does. The page's end is
            // never passed.
            const int64_t pageLeft = std::max<int64_t>(page_.end - in_.position(), 0);
            const ByteView codes = in_.buffered();
            in_.take(decodePackets(codes.first(std::min<size_t>(codes.size(), pageLeft)), next, end));

            // `decodePackets` leaves at least the last buffered byte alone, since its partner may
            // not be buffered yet. Reading one packet byte by byte gets across that gap, and keeps
            // the loop moving when the buffer is empty.
            if (next < end) {
                const uint8_t first = in_.byte();
                // The second byte is read only for a run. A literal just fills the place with
                // itself, which `decodePacket` does not use.
                const uint8_t packet[] = {first, first >= kRunFlags ? in_.byte() : first};
                decodePacket(packet, next);
            }
        }
        return decoded_.finish(next);
    }

    ByteView mergeBitPlanes(ByteView row)
    {
        // The planes are merged with OR, so the samples must start at zero. Plane 0 gives the
        // lowest bit: rows 0xA0, 0x40 and 0x20 hold the samples 1, 2 and 5.
        samples_.assign(width(), 0);
        for (int plane = 0; plane < page_.planes; ++plane) {
            const ByteView bits = row.subspan(plane * page_.planeBytes);
            for (size_t x = 0; x < samples_.size(); ++x)
                samples_[x] |= (bits[x / 8] >> bitOf(x) & 1) << plane;
        }
        return samples_;
    }

    bool rewind() override
    {
        in_.seek(page_.start + kHeaderSize);
        decoded_ = {};
        return true;
    }

    std::vector<uint32_t> starts_;
    Page page_;
    SpillingRow decoded_;
    std::vector<uint8_t> samples_;
};

} // namespace
} // namespace qv::formats::pcx

std::unique_ptr<qv::formats::ImageFile> qv::formats::openReader(const Location& location, ImageFileDesc& desc)
{
    return std::make_unique<pcx::PcxReader>(location, desc);
}
