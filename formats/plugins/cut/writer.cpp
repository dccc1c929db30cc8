/*
 * Writes gray and palette images of up to eight bits as length-prefixed, run-length coded lines
 * behind a small fixed header; the palette goes out separately through PaletteFile. The
 * constructor emits the header at once, so the image lines have to follow it in order. Each line
 * is brought to one byte a pixel, cut into packets in a reused buffer, and sent with its size in
 * front. Palette data arrives through control requests, where a size given first governs how much
 * the next one takes.
 */
#include "formats/plugins/cut/cut.h"
#include "formats/plugins/skeleton/packets.h"

namespace qv::formats::cut {
namespace {

bool canWrite(const Location& location, const ImageFileDesc& desc)
{
    // Gray images need no palette, so only the palette class depends on whether a palette file is
    // possible for this location.
    return (desc.colorClass == IFFCL_GRAY ||
            (desc.colorClass == IFFCL_PALETTE && PaletteFile(location).isPossible())) &&
           desc.bits >= 1 && desc.bits <= 8 &&
           (desc.compression == IFFCOMP_DEFAULT || desc.compression == IFFCOMP_RLE);
}

class CutWriter : public FileWriter {
public:
    CutWriter(const Location& location, ImageFileDesc& desc)
        : FileWriter(location, desc), palette_(location), samples_(width())
    {
        // Three 16-bit numbers make up the header: a 3 by 2 image starts with 03 00 02 00 00 00.
        for (const int number : {int{image_.width}, int{image_.height}, 0})
            out_.little16(number);
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_LASTERROR:
            return request.giveWord(lastError_);
        case IFFC_LINEBYTES:
            return FileWriter::control(request);
        case IFFC_PALETTE:
            return takePalette(request);
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        default:
            fail(IFFERR_BADARG);
        }
    }

private:
    size_t lineBytes() const override { return width(); }

    /// Here the size query does not ask for the size but tells it, in its value.
    void takePalette(const Request& request)
    {
        require(palette_.isPossible(), IFFERR_UNSUPPORTED);
        if (!request.asksSize())
            return palette_.write(request.data(paletteSize_));
        // The division drops a broken colour: a value of 50 counts as 16 entries, while 1 or 2
        // give none and are refused.
        const size_t size = request.value() / 3 * sizeof(Rgb);
        require(size > 0 && size <= sizeof(Palette768), IFFERR_BADARG);
        paletteSize_ = size;
    }

    void writeLine(ByteView line) override
    {
        if (layout_ == IFFLAYOUT_PACKED) {
            // From here on the line holds one byte a pixel whichever layout the caller chose, as
            // the packets count pixels in bytes.
            unpackSamples(samples_.data(), line.data(), width(), image_.bits,
                          image_.bits == 1 ? IFFLAYOUT_SCALED : IFFLAYOUT_RAW);
            line = samples_;
        }

        record_.clear();
        const auto packet = [&](int flag) {
            return [this, flag](size_t count, ByteView bytes) {
                record_.push_back(static_cast<uint8_t>(flag | count));
                record_.insert(record_.end(), bytes.begin(), bytes.end());
            };
        };
        // A length of at most 127 fits in seven bits of the leading byte and leaves the top one to
        // the flag.
        splitIntoPackets(line, {.shortestRun = 2, .longestPacket = 127}, packet(kRunFlag), packet(0));
        // Zero ends the line, since no packet has a count of zero. The prefix counts it too: a
        // literal packet of 7 and 9 gives 02 07 09 00 and a prefix of 4.
        record_.push_back(0);
        out_.little16(std::ssize(record_));
        out_.bytes(record_);
    }

    PaletteFile palette_;
    size_t paletteSize_ = sizeof(Palette768);
    std::vector<uint8_t> samples_;
    std::vector<uint8_t> record_;
};

} // namespace
} // namespace qv::formats::cut

std::unique_ptr<qv::formats::ImageFile> qv::formats::openWriter(const Location& location, ImageFileDesc& desc,
                                                                bool /*append*/)
{
    require(cut::canWrite(location, desc), IFFERR_UNSUPPORTED);
    return std::make_unique<cut::CutWriter>(location, desc);
}
