#include "formats/plugins/pict/band.h"
#include "formats/plugins/pict/opcodes.h"

namespace qv::formats::pict {
namespace {

/// Reads what precedes the opcodes, and answers the frame in points.
Extent readFrame(Input& in)
{
    in.seek(kPreambleSize);
    in.big16(); // the picture's size, of which only 16 bits are left
    return readRectangle(in);
}

Band readBand(Input& in, int version, IffError ifNone)
{
    const std::optional<Opcode> opcode = findPixelData(in, version);
    if (!opcode)
        fail(ifNone);
    return {in, *opcode};
}

class PictReader : public FileReader {
public:
    PictReader(const Location& location, ImageFileDesc& desc)
        : FileReader(location, desc),
          frame_(readFrame(in_)),
          version_(readVersion(in_)),
          first_(readBand(in_, version_, IFFERR_UNSUPPORTED)),
          firstRow_(in_.position()),
          band_(first_)
    {
        describe(first_.extent().width, measureHeight(), first_.colorClass(), first_.componentBits(),
                 desc.compression);
        PictReader::rewind();
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_PALETTE:
            if (const std::optional<ColorTable>& colors = first_.colors())
                return colors->give(request, layout_);
            fail(IFFERR_UNSUPPORTED);
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        case IFFC_RESOLUTION:
            return request.giveResolution(first_.resolution());
        default:
            return FileReader::control(request);
        }
    }

private:
    size_t lineBytes() const override { return lineBytesOf(image_, layout_); }

    /// The frame is rounded to points and may take in drawing, so it only tells whether to look for more
    /// bands. Where the search meets damage the image has more rows, and reading them will fail.
    int64_t measureHeight()
    {
        const int64_t resolution = first_.resolution().y;
        int64_t height = first_.extent().height;
        const auto hasRoom = [&] {
            return resolution > 0 && (height + 1) * kPointsPerInch / resolution <= frame_.height;
        };
        const IffError error = errorOf([&] {
            while (height <= kMaxImageSide && hasRoom() && skipToNextBand())
                height += band_.extent().height;
        });
        require(error != IFFERR_NOMEMORY && error != IFFERR_SEEK, error);
        return error == IFF_OK ? height : std::max(height, frame_.height * resolution / kPointsPerInch);
    }

    /// From the first row of a band. False when no band follows that continues the image.
    bool skipToNextBand()
    {
        for (int row = 0; row < band_.extent().height; ++row)
            band_.skipRow(in_);
        const std::optional<Opcode> opcode = findPixelData(in_, version_);
        if (opcode)
            band_ = Band(in_, *opcode);
        return opcode && band_.continues(first_);
    }

    void readLine(ByteSpan line) override
    {
        if (line_ == bandEnd_) {
            band_ = readBand(in_, version_, IFFERR_READ);
            require(band_.continues(first_), IFFERR_READ);
            bandEnd_ += band_.extent().height;
        }
        band_.readRow(in_, line, layout_);
    }

    bool rewind() override
    {
        in_.seek(firstRow_);
        band_ = first_;
        bandEnd_ = first_.extent().height;
        return true;
    }

    Extent frame_;
    int version_;
    Band first_;
    int64_t firstRow_;
    Band band_;
    int bandEnd_ = 0;
};

} // namespace
} // namespace qv::formats::pict

std::unique_ptr<qv::formats::ImageFile> qv::formats::openReader(const Location& location, ImageFileDesc& desc)
{
    return std::make_unique<pict::PictReader>(location, desc);
}
