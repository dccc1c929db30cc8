#include "formats/plugins/skeleton/packets.h"
#include "standins/formats/ras/ras.h"

namespace qv::formats::ras {
namespace {

bool canWrite(const ImageFileDesc& desc)
{
    return isSimple(desc.compression) && (hasOneSample(desc.colorClass) || desc.colorClass == IFFCL_RGB) &&
           desc.bits == (desc.colorClass == IFFCL_BILEVEL ? 1 : 8);
}

class RasWriter : public FileWriter {
public:
    RasWriter(const Location& location, ImageFileDesc& desc)
        : FileWriter(location, desc),
          depth_(desc.colorClass == IFFCL_RGB ? kTrueColorDepth : desc.bits),
          type_(desc.compression == IFFCOMP_NONE ? kStandard : kRunLengthCoded),
          row_(rowBytes(width(), depth_))
    {
        writeHeader(0);
        pixelOffset_ = out_.position();
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_PALETTE:
            require(depth_ == 8, IFFERR_BADARG);
            return colors_.take(request, layout_);
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        default:
            return FileWriter::control(request);
        }
    }

private:
    void writeHeader(int64_t pixelBytes)
    {
        const size_t mapSize = depth_ == 8 ? sizeof(Palette768) : 0;
        for (const int64_t number : std::initializer_list<int64_t>{kSignature, image_.width, image_.height,
                                                                   depth_, pixelBytes, type_})
            out_.big32(number);
        out_.big32(mapSize > 0 ? kPlanarMap : kNoMap);
        out_.big32(mapSize);
        if (mapSize > 0)
            separatePlanes(out_.claim(mapSize).data(), colors_.bytes().data(), colors_.size(),
                           colors_.size());
    }

    void writeLine(ByteView line) override
    {
        if (depth_ == kTrueColorDepth) {
            swapRedAndBlue(row_.data(), line.data(), width());
        } else {
            const size_t size = packSamples(row_.data(), line.data(), width(), depth_, layout_);
            if (depth_ == 1)
                complement({row_.data(), size});
        }
        if (type_ == kStandard)
            out_.bytes(row_);
        else
            encodeRow();
    }

    void encodeRow()
    {
        const auto run = [&](size_t count, ByteView value) {
            out_.byte(kEscape);
            out_.byte(count - 1);
            out_.byte(value[0]);
        };
        splitIntoPackets(row_, {.shortestRun = 3, .longestPacket = kLongestRun}, run,
                         [&](size_t, ByteView values) {
                             for (const uint8_t value : values) {
                                 out_.byte(value);
                                 if (value == kEscape)
                                     out_.byte(0);
                             }
                         });
    }

    void finish() override
    {
        const int64_t pixelBytes = out_.position() - pixelOffset_;
        out_.seek(0);
        writeHeader(pixelBytes);
    }

    int depth_;
    FileType type_;
    std::vector<uint8_t> row_;
    ColorTable colors_ = ColorTable::grayRamp(8);
    int64_t pixelOffset_ = 0;
};

} // namespace
} // namespace qv::formats::ras

std::unique_ptr<qv::formats::ImageFile> qv::formats::openWriter(const Location& location, ImageFileDesc& desc,
                                                                bool /*append*/)
{
    require(ras::canWrite(desc), IFFERR_BADHANDLE);
    return std::make_unique<ras::RasWriter>(location, desc);
}
