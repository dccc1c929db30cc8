/*
 * Reads CUT images, whose lines are records of a 16-bit length and run-length packets. Opening
 * looks for a palette file beside the image: its entry count decides between palette and gray,
 * while the colours are read only on request. Records differ in length, so a line is found by
 * going through those before it.
 */
#include "formats/plugins/cut/cut.h"

namespace qv::formats::cut {
namespace {

/// The packets must fill the line exactly.
void decodeRecord(ByteView record, ByteSpan line)
{
    // The low seven bits of a packet's first byte are its count and the high bit marks a run: 0x82
    // 5 1 7 0 gives 5, 5, 7. A count of 0 ends the record, as does its last byte.
    while (!record.empty()) {
        const size_t count = record[0] & ~kRunFlag;
        if (count == 0)
            break;
        const bool isRun = record[0] & kRunFlag;
        const size_t size = 1 + (isRun ? 1 : count);
        // Both sides are checked before copying, since the count comes from the file and may pass
        // the end of the record or of the line.
        require(size <= record.size() && count <= line.size(), IFFERR_READ);
        if (isRun)
            std::fill_n(line.begin(), count, record[1]);
        else
            std::copy_n(record.begin() + 1, count, line.begin());
        record = record.subspan(size);
        line = line.subspan(count);
    }
    require(line.empty(), IFFERR_READ);
}

class CutReader : public FileReader {
public:
    CutReader(const Location& location, ImageFileDesc& desc)
        : FileReader(location, desc), palette_(location), entryCount_(palette_.entryCount())
    {
        // The last two of the six bytes are not used, but must be taken to reach the first record.
        const ByteView header = in_.take(kHeaderSize);
        describe(little16(header), little16(header, 2), entryCount_ > 0 ? IFFCL_PALETTE : IFFCL_GRAY, 8,
                 IFFCOMP_RLE);
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_LASTERROR:
            return request.giveWord(lastError_);
        case IFFC_LINEBYTES:
            return FileReader::control(request);
        case IFFC_PALETTE:
            require(palette_.isPossible(), IFFERR_UNSUPPORTED);
            // The size given and the bytes read both use the count found on opening, so they agree
            // even if the palette file changes meanwhile.
            if (!request.answeredSize(entryCount_ * sizeof(Rgb)))
                palette_.read(request.data(entryCount_ * sizeof(Rgb)));
            return;
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        default:
            fail(IFFERR_BADARG);
        }
    }

    /// Handles of the large reading mode read straight through, as do those of the writing modes.
    void seek(int line) override
    {
        require(mode_ == IFFMODE_READ, IFFERR_BADHANDLE);
        FileReader::seek(line);
    }

private:
    void readLine(ByteSpan line) override { decodeRecord(in_.take(in_.little16()), line); }

    bool rewind() override
    {
        // The first record follows the header directly, so going back to any line starts from
        // here.
        in_.seek(kHeaderSize);
        return true;
    }

    PaletteFile palette_;
    // Stays after `palette_`, which its initialiser asks for the count.
    size_t entryCount_;
};

} // namespace
} // namespace qv::formats::cut

std::unique_ptr<qv::formats::ImageFile> qv::formats::openReader(const Location& location, ImageFileDesc& desc)
{
    return std::make_unique<cut::CutReader>(location, desc);
}
