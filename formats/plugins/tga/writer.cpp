/*
 * Writes a TGA file line by line. Construction puts out the header and, for palette images, a map,
 * then notes where the pixels start. Each line is converted into one reused row buffer and goes
 * out either plain or as packets. The map is written twice, first as a gray ramp to hold its place
 * and at the end with the colours received meanwhile, so a palette may arrive after the first
 * lines.
 */
#include "formats/plugins/skeleton/packets.h"
#include "formats/plugins/tga/tga.h"

namespace qv::formats::tga {
namespace {

// RGB passes with 8 or 5 bits a sample, gray and palette images with 8 alone. The constructor and
// writeLine count on this, as they know just pixels of one, two and three bytes.
bool canWrite(const ImageFileDesc& desc)
{
    const bool indexed = desc.colorClass == IFFCL_GRAY || desc.colorClass == IFFCL_PALETTE;
    return isSimple(desc.compression) &&
           (desc.colorClass == IFFCL_RGB ? desc.bits == 8 || desc.bits == kHighColorBits
                                         : indexed && desc.bits == 8);
}

// Drops the low three bits of each sample and leaves the top bit of the word clear. Pure red,
// 255,0,0, becomes 0x7C00 and is stored as 00 7C.
void pack555(uint8_t* row, const uint8_t* line, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const int word = line[3 * i] >> 3 << 10 | line[3 * i + 1] >> 3 << 5 | line[3 * i + 2] >> 3;
        row[2 * i] = static_cast<uint8_t>(word);
        row[2 * i + 1] = static_cast<uint8_t>(word >> 8);
    }
}

class TgaWriter : public FileWriter {
public:
    // The members' order of declaration matters: row_ is sized from pixelBytes_. Three samples of
    // 5 bits take 15 bits and so two bytes.
    TgaWriter(const Location& location, ImageFileDesc& desc)
        : FileWriter(location, desc),
          coded_(desc.compression != IFFCOMP_NONE),
          pixelBytes_(desc.colorClass == IFFCL_RGB ? packedSize(3, desc.bits) : 1),
          row_(width() * pixelBytes_)
    {
        writeHeader();
        writeColorMap();
        // Taken after the map, so that seeking counts from the first pixel.
        pixelOffset_ = out_.position();
    }

    void seek(int line) override
    {
        // Packets make lines of unknown length, so a coded file accepts just the line that is due.
        // A plain one also accepts the height itself, the place after the last line.
        require(line == line_ || (!coded_ && line >= 0 && line <= image_.height), IFFERR_BADARG);
        if (!coded_)
            attempt([&] { out_.seek(pixelOffset_ + line * std::ssize(row_)); });
        line_ = line;
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_LASTERROR:
            return request.giveWord(lastError_);
        case IFFC_PALETTE:
            // The size may be asked for any image, but a palette is taken for a mapped one alone.
            require(request.asksSize() || isMapped(), IFFERR_BADHANDLE);
            return colors_.take(request, layout_);
        default:
            return FileWriter::control(request);
        }
    }

private:
    bool isMapped() const { return image_.colorClass == IFFCL_PALETTE; }

    void writeHeader()
    {
        const ImageType type = isMapped()                       ? kColorMapped
                               : image_.colorClass == IFFCL_RGB ? kTrueColor
                                                                : kGray;
        out_.byte(0); // no identification
        out_.byte(isMapped() ? 1 : 0);
        out_.byte(type + (coded_ ? kRunLengthCoded : 0));
        out_.little16(0); // the map's first entry
        // The header is not written again, so the map has to keep this length.
        out_.little16(isMapped() ? colors_.size() : 0);
        out_.byte(isMapped() ? kMapEntryBits : 0);
        out_.zeros(4); // the origin
        out_.little16(image_.width);
        out_.little16(image_.height);
        out_.byte(pixelBytes_ * 8);
        out_.byte(kTopLeftOrigin);
    }

    // Writes at the current position, which must be right behind the header both times. Other
    // images get nothing.
    void writeColorMap()
    {
        if (isMapped())
            swapRedAndBlue(out_.claim(colors_.bytes().size()).data(), colors_.bytes().data(), colors_.size());
    }

    void writeLine(ByteView line) override
    {
        if (pixelBytes_ == 1)
            std::ranges::copy(line, row_.begin());
        else if (pixelBytes_ == 2)
            pack555(row_.data(), line.data(), width());
        else
            swapRedAndBlue(row_.data(), line.data(), width());

        if (!coded_)
            return out_.bytes(row_);
        // Binds the flag first and leaves the count and pixels to the splitter. The count is
        // stored less one, so 127 pixels give 126 and stay clear of the run flag.
        const auto packet = [&](int flag) {
            return [this, flag](size_t count, ByteView pixels) {
                out_.byte(flag + count - 1);
                out_.bytes(pixels);
            };
        };
        // Splitting one row at a time keeps packets from crossing lines.
        splitIntoPackets(row_, {.shortestRun = 2, .longestPacket = 127, .pixelBytes = pixelBytes_},
                         packet(kRunFlag), packet(0));
    }

    // Pixels keep their place because the second map covers exactly the first.
    void finish() override
    {
        out_.seek(kHeaderSize);
        writeColorMap();
    }

    bool coded_;
    size_t pixelBytes_;
    std::vector<uint8_t> row_;
    ColorTable colors_ = ColorTable::grayRamp(8);
    int64_t pixelOffset_ = 0;
};

} // namespace
} // namespace qv::formats::tga

std::unique_ptr<qv::formats::ImageFile> qv::formats::openWriter(const Location& location, ImageFileDesc& desc,
                                                                bool /*append*/)
{
    require(tga::canWrite(desc), IFFERR_BADHANDLE);
    return std::make_unique<tga::TgaWriter>(location, desc);
}
