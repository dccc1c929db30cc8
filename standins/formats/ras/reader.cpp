#include "formats/plugins/skeleton/spilling_row.h"
#include "standins/formats/ras/ras.h"

namespace qv::formats::ras {
namespace {

class RasReader : public FileReader {
public:
    RasReader(const Location& location, ImageFileDesc& desc) : FileReader(location, desc)
    {
        require(in_.big32() == kSignature, IFFERR_NOTFORMAT);
        const uint32_t columns = in_.big32(), rows = in_.big32(), depth = in_.big32();
        in_.big32(); // the length of the pixels, which old files leave out
        type_ = in_.big32();
        require((depth == 1 || depth == 8 || depth == kTrueColorDepth) && type_ <= kRedFirst, IFFERR_BADTYPE);
        depth_ = static_cast<int>(depth);
        readMap();
        pixelOffset_ = in_.position();
        describe(columns, rows, colorClass(), std::min(depth_, 8),
                 type_ == kRunLengthCoded ? IFFCOMP_RLE : IFFCOMP_NONE);
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_PALETTE:
            require(depth_ == 8, IFFERR_BADARG);
            return colors_.give(request, layout_);
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        default:
            return FileReader::control(request);
        }
    }

private:
    void readMap()
    {
        const uint32_t type = in_.big32(), size = in_.big32();
        if (type != kPlanarMap || size == 0)
            return in_.skip(size);
        require(size % sizeof(Rgb) == 0 && size <= sizeof(Palette768), IFFERR_BADTYPE);

        const ByteView planes = in_.take(size);
        const size_t count = size / sizeof(Rgb);
        for (size_t i = 0; i < count; ++i)
            colors_[i] = {planes[i], planes[count + i], planes[2 * count + i]};
        if (depth_ == 1 && colors_[0].green < colors_[1].green)
            polarity_ = Polarity::Normal;
    }

    ColorClass colorClass() const
    {
        if (depth_ == 8)
            return colors_.isIdentity() ? IFFCL_GRAY : IFFCL_PALETTE;
        return depth_ == 1 ? IFFCL_BILEVEL : IFFCL_RGB;
    }

    void readLine(ByteSpan line) override
    {
        const size_t size = rowBytes(width(), depth_);
        const uint8_t* row = (type_ == kRunLengthCoded ? decodeRow(size) : in_.take(size)).data();
        if (depth_ == 1)
            unpackSamples(line.data(), row, width(), 1, layout_, polarity_);
        else if (depth_ == kTrueColorDepth && type_ != kRedFirst)
            swapRedAndBlue(line.data(), row, width());
        else
            std::copy_n(row, line.size(), line.begin());
    }

    ByteView decodeRow(size_t size)
    {
        uint8_t* next = decoded_.begin(size, kLongestRun);
        while (next < decoded_.end()) {
            const uint8_t code = in_.byte();
            const size_t repeats = code == kEscape ? in_.byte() : 0;
            next = std::fill_n(next, 1 + repeats, repeats > 0 ? in_.byte() : code);
        }
        return decoded_.finish(next);
    }

    bool rewind() override
    {
        in_.seek(pixelOffset_);
        decoded_ = {};
        return true;
    }

    int depth_ = 0;
    uint32_t type_ = kStandard;
    ColorTable colors_ = ColorTable::grayRamp(8);
    Polarity polarity_ = Polarity::Inverted; ///< of single bits
    int64_t pixelOffset_ = 0;
    SpillingRow decoded_;
};

} // namespace
} // namespace qv::formats::ras

std::unique_ptr<qv::formats::ImageFile> qv::formats::openReader(const Location& location, ImageFileDesc& desc)
{
    return std::make_unique<ras::RasReader>(location, desc);
}
