/*
 * Writes a picture as a PCX file of one page. The constructor derives the plane format from the
 * description and writes a first header to hold the place; each line is then split into planes and
 * run-length coded. Palette and resolution may arrive between the lines, so `finish` adds the
 * trailing palette and writes the header again with what is known by then. A colour picture of 4
 * or 8 bits that was never given a palette makes `close` fail.
 */
#include "formats/plugins/pcx/pcx.h"
#include "formats/plugins/skeleton/packets.h"

namespace qv::formats::pcx {
namespace {

bool canWrite(const ImageFileDesc& desc)
{
    const bool narrow = desc.bits == 1 || desc.bits == 4;
    return isSimple(desc.compression) &&
           (hasOneSample(desc.colorClass) ? narrow || desc.bits == 8
                                          : desc.colorClass == IFFCL_RGB && desc.bits == 8);
}

class PcxWriter : public FileWriter {
public:
    // Samples of 4 bits are stored as four planes of one bit, and 8 bits as one plane, or three
    // for RGB. Rows of a plane have an even size: 103 pixels of 8 bits take 104 bytes.
    PcxWriter(const Location& location, ImageFileDesc& desc)
        : FileWriter(location, desc),
          planeBits_(desc.bits == 8 ? 8 : 1),
          planes_(desc.colorClass == IFFCL_RGB ? 3 : desc.bits / planeBits_),
          planeBytes_(roundUp(packedSize(width(), planeBits_), 2)),
          row_(planes_ * planeBytes_),
          colors_(desc.colorClass == IFFCL_GRAY ? ColorTable::grayRamp(desc.bits) : ColorTable(desc.bits)),
          lacksPalette_(desc.colorClass != IFFCL_GRAY && (depth() == 4 || depth() == 8))
    {
        writeHeader();
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_LASTERROR:
            return request.giveWord(lastError_);
        case IFFC_PALETTE:
            return takePalette(request);
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        case IFFC_RESOLUTION:
            resolution_ = request.takeResolution(resolution_);
            return;
        case IFFC_PAGECOUNT:
        case IFFC_SELECTPAGE:
            fail(IFFERR_BADARG);
        default:
            return FileWriter::control(request);
        }
    }

    void close() override
    {
        FileWriter::close();
        // Checked after the base class has closed, so a missing palette does not keep that from
        // happening.
        require(!lacksPalette_, IFFERR_NOTFORMAT);
    }

private:
    int depth() const { return planes_ * planeBits_; }

    void takePalette(const Request& request)
    {
        require(depth() > 1, IFFERR_UNSUPPORTED);
        // RGB has no palette to store, so the request is answered with a size and nothing is kept.
        if (image_.colorClass == IFFCL_RGB) {
            request.answeredSize(layout_ < IFFLAYOUT_SHIFTED ? 0 : sizeof(Palette768));
            return;
        }
        colors_.take(request, layout_, ColorTable::formOf(image_.colorClass));
        // Asking for the size leaves the palette missing; once one has been taken, later requests
        // cannot make it missing again.
        lacksPalette_ = lacksPalette_ && request.asksSize();
    }

    void writeHeader()
    {
        constexpr int kRunLengthCoded = 1;
        out_.byte(kManufacturer);
        out_.byte(depth() == 1 ? kOldestVersion : kNewestVersion);
        out_.byte(kRunLengthCoded);
        out_.byte(planeBits_);
        for (const int number : {0, 0, image_.width - 1, image_.height - 1, resolution_.x, resolution_.y})
            out_.little16(number);
        // Only 16 colours fit here. For 8 bits the palette goes behind the pixels, and the header
        // gets an empty map.
        out_.bytes((depth() == kMapBits ? colors_ : ColorTable(kMapBits)).bytes());
        out_.byte(0); // reserved
        out_.byte(planes_);
        out_.little16(planeBytes_);
        out_.little16(image_.colorClass == IFFCL_GRAY ? kGrayScale : kColorPalette);
        // Counts from the output's position, so the header must begin at 0. The fields before take
        // 70 bytes, which leaves 58 zeros.
        out_.zeros(static_cast<size_t>(kHeaderSize - out_.position()));
    }

    void writeLine(ByteView line) override
    {
        if (image_.colorClass == IFFCL_RGB)
            separatePlanes(row_.data(), line.data(), planeBytes_, width());
        else if (planes_ == 1)
            packSamples(row_.data(), line.data(), width(), planeBits_, layout_);
        else
            splitBitPlanes(line);

        const auto run = [&](size_t count, ByteView value) {
            out_.byte(kRunFlags + count);
            out_.byte(value[0]);
        };
        // The whole row is coded at once, so a run may pass from one plane to the next but not
        // into the next line.
        splitIntoPackets(row_, {.shortestRun = 2, .longestPacket = kLongestRun}, run,
                         [&](size_t, ByteView values) {
                             for (const uint8_t value : values) {
                                 // A literal with both top bits set would be read as a count, so
                                 // 0xC0 is written as a run of one: 0xC1, 0xC0.
                                 if (value >= kRunFlags)
                                     out_.byte(kRunFlags + 1);
                                 out_.byte(value);
                             }
                         });
    }

    void splitBitPlanes(ByteView line)
    {
        samples_.resize(width());
        gatherSamples(samples_, line.data(), planes_, layout_);
        // The bits are set with OR, so those of the line before must go first. With planes of 2
        // bytes, the sample 5 at x = 2 sets 0x20 in bytes 0 and 4.
        std::ranges::fill(row_, 0);
        for (int plane = 0; plane < planes_; ++plane) {
            for (size_t x = 0; x < samples_.size(); ++x)
                row_[plane * planeBytes_ + x / 8] |= (samples_[x] >> plane & 1) << bitOf(x);
        }
    }

    void finish() override
    {
        if (depth() == 8 && !lacksPalette_) {
            constexpr size_t kFileSizeMultiple = 32;
            // The padding depends on where the pixels ended, so this comes before the seek to the
            // header.
            const size_t unpadded = out_.position() + kPaletteBlockSize;
            out_.zeros(roundUp(unpadded, kFileSizeMultiple) - unpadded);
            out_.byte(kPaletteMarker);
            out_.bytes(colors_.bytes());
        }
        out_.seek(0);
        writeHeader();
    }

    // The constructor's initializers use members declared earlier, so this order matters:
    // `planes_` needs `planeBits_`, and the row needs both and `planeBytes_`.
    int planeBits_;
    int planes_;
    size_t planeBytes_;
    std::vector<uint8_t> row_;
    ColorTable colors_;
    bool lacksPalette_;
    DotsPerInch resolution_{100, 100};
    std::vector<uint8_t> samples_;
};

} // namespace
} // namespace qv::formats::pcx

std::unique_ptr<qv::formats::ImageFile> qv::formats::openWriter(const Location& location, ImageFileDesc& desc,
                                                                bool /*append*/)
{
    // Must come before the writer is made, whose constructor already writes a header.
    require(pcx::canWrite(desc), IFFERR_BADHANDLE);
    return std::make_unique<pcx::PcxWriter>(location, desc);
}
