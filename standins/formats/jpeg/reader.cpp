#include "platform/kernel/arithmetic.h"
#include "standins/formats/jpeg/codec.h"

namespace qv::formats::jpeg {
namespace {

// A progressive file is held whole and gone through once for each scan, so both are limited.
constexpr long kMostMemory = 1L << 30;
constexpr int kMostScans = 256;

Input& inputOf(j_decompress_ptr info)
{
    return *static_cast<Input*>(info->client_data);
}

boolean fillSource(j_decompress_ptr info)
{
    const ByteView bytes = inputOf(info).takeSome();
    info->src->next_input_byte = bytes.data();
    info->src->bytes_in_buffer = bytes.size();
    return TRUE;
}

void skipSource(j_decompress_ptr info, long count)
{
    const size_t buffered = std::min<size_t>(std::max(count, 0L), info->src->bytes_in_buffer);
    info->src->next_input_byte += buffered;
    info->src->bytes_in_buffer -= buffered;
    if (count > 0)
        inputOf(info).skip(static_cast<uint32_t>(count - buffered));
}

void limitScans(j_common_ptr info)
{
    require(reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMostScans, IFFERR_READ);
}

/// The decoder makes up the pixels of damaged data, and merely warns.
void failOnWarning(j_common_ptr /*info*/, int level)
{
    require(level >= 0, IFFERR_READ);
}

class JpegReader : public FileReader {
public:
    JpegReader(const Location& location, ImageFileDesc& desc) : FileReader(location, desc)
    {
        jpeg_create_decompress(&codec_);
        codec_.client_data = &in_;
        codec_.src = &source_;
        codec_.progress = &progress_;
        codec_.mem->max_memory_to_use = kMostMemory;

        jpeg_read_header(&codec_, TRUE);
        require(codec_.out_color_space == JCS_GRAYSCALE || codec_.out_color_space == JCS_RGB, IFFERR_BADTYPE);
        describe(codec_.image_width, codec_.image_height,
                 codec_.out_color_space == JCS_RGB ? IFFCL_RGB : IFFCL_GRAY, 8, IFFCOMP_JPEG);
        codec_.err->emit_message = failOnWarning;
    }

    void control(const Request& request) override
    {
        switch (request.code()) {
        case IFFC_SAMPLELAYOUT:
            return chooseLayout(request);
        case IFFC_RESOLUTION:
            return request.giveResolution({dotsPerInch(codec_.X_density), dotsPerInch(codec_.Y_density)});
        default:
            return FileReader::control(request);
        }
    }

private:
    int32_t dotsPerInch(int density) const
    {
        require(codec_.density_unit == kPerInch || codec_.density_unit == kPerCentimetre, IFFERR_UNSUPPORTED);
        return codec_.density_unit == kPerInch ? density : MulDiv(density, 254, 100);
    }

    void readLine(ByteSpan line) override
    {
        if (line_ == 0)
            jpeg_start_decompress(&codec_);
        JSAMPROW row = line.data();
        require(jpeg_read_scanlines(&codec_, &row, 1) == 1, IFFERR_READ);
    }

    jpeg_source_mgr source_{.init_source = [](j_decompress_ptr) {},
                            .fill_input_buffer = fillSource,
                            .skip_input_data = skipSource,
                            .resync_to_restart = jpeg_resync_to_restart,
                            .term_source = [](j_decompress_ptr) {}};
    jpeg_progress_mgr progress_{.progress_monitor = limitScans};
    Codec<jpeg_decompress_struct, IFFERR_READ> codec_;
};

} // namespace
} // namespace qv::formats::jpeg

std::unique_ptr<qv::formats::ImageFile> qv::formats::openReader(const Location& location, ImageFileDesc& desc)
{
    return std::make_unique<jpeg::JpegReader>(location, desc);
}
