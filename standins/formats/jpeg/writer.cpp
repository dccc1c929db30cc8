#include "standins/formats/jpeg/codec.h"

#include <array>

namespace qv::formats::jpeg {
namespace {

constexpr int kQuality = 90;

bool canWrite(const ImageFileDesc& desc)
{
    return (desc.colorClass == IFFCL_GRAY || desc.colorClass == IFFCL_RGB) && desc.bits == 8 &&
           (desc.compression == IFFCOMP_DEFAULT || desc.compression == IFFCOMP_JPEG);
}

/// Hands what the library produces to an `Output`.
class Destination : public jpeg_destination_mgr {
public:
    explicit Destination(Output& out) : jpeg_destination_mgr{}, out_(out)
    {
        init_destination = [](j_compress_ptr info) { of(info).passOn(0); };
        empty_output_buffer = [](j_compress_ptr info) -> boolean {
            of(info).passOn(kSize);
            return TRUE;
        };
        term_destination = [](j_compress_ptr info) { of(info).passOn(kSize - info->dest->free_in_buffer); };
    }

private:
    static constexpr size_t kSize = 4096;

    static Destination& of(j_compress_ptr info) { return *static_cast<Destination*>(info->dest); }

    void passOn(size_t count)
    {
        out_.bytes({buffer_.data(), count});
        next_output_byte = buffer_.data();
        free_in_buffer = kSize;
    }

    Output& out_;
    std::array<uint8_t, kSize> buffer_{};
};

class JpegWriter : public FileWriter {
public:
    JpegWriter(const Location& location, ImageFileDesc& desc) : FileWriter(location, desc), destination_(out_)
    {
        jpeg_create_compress(&codec_);
        codec_.dest = &destination_;
        codec_.image_width = image_.width;
        codec_.image_height = image_.height;
        codec_.input_components = image_.colorClass == IFFCL_RGB ? 3 : 1;
        codec_.in_color_space = image_.colorClass == IFFCL_RGB ? JCS_RGB : JCS_GRAYSCALE;
        jpeg_set_defaults(&codec_);
        jpeg_set_quality(&codec_, kQuality, TRUE);
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        case IFFC_RESOLUTION:
            return takeResolution(request);
        default:
            return FileWriter::control(request);
        }
    }

private:
    void takeResolution(const Request& request)
    {
        const DotsPerInch given = request.takeResolution(resolution_);
        require(std::min(given.x, given.y) >= 0 && std::max(given.x, given.y) <= UINT16_MAX, IFFERR_BADARG);
        resolution_ = given;
    }

    /// An axis that was never given follows the other.
    void start()
    {
        if (resolution_.x > 0 || resolution_.y > 0) {
            codec_.density_unit = kPerInch;
            codec_.X_density = static_cast<UINT16>(resolution_.x > 0 ? resolution_.x : resolution_.y);
            codec_.Y_density = static_cast<UINT16>(resolution_.y > 0 ? resolution_.y : resolution_.x);
        }
        jpeg_start_compress(&codec_, TRUE);
    }

    void writeLine(ByteView line) override
    {
        if (line_ == 0)
            start();
        auto* row = const_cast<uint8_t*>(line.data());
        jpeg_write_scanlines(&codec_, &row, 1);
    }

    void finish() override
    {
        writeMissingLines();
        jpeg_finish_compress(&codec_);
    }

    DotsPerInch resolution_;
    Destination destination_;
    Codec<jpeg_compress_struct, IFFERR_WRITE> codec_;
};

} // namespace
} // namespace qv::formats::jpeg

std::unique_ptr<qv::formats::ImageFile> qv::formats::openWriter(const Location& location, ImageFileDesc& desc,
                                                                bool /*append*/)
{
    require(jpeg::canWrite(desc), IFFERR_BADHANDLE);
    return std::make_unique<jpeg::JpegWriter>(location, desc);
}
