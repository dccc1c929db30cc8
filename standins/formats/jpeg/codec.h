// libjpeg, made to print nothing and to fail as the formats do.
#pragma once

#include "formats/plugins/skeleton/image_file.h"

#include <cstdio>

// Each of these needs what stands above it.
#include <jpeglib.h>

#include <jerror.h>

namespace qv::formats::jpeg {

/// The units of a JFIF header's density.
enum DensityUnit { kNoUnit = 0, kPerInch = 1, kPerCentimetre = 2 };

/// Owns a `jpeg_compress_struct` or a `jpeg_decompress_struct`, which the user creates. The library
/// wants its error procedure never to return, and holds nothing on its stack, so errors are thrown.
template <class Info, IffError kError>
class Codec : public Info {
public:
    Codec() : Info{}
    {
        this->err = jpeg_std_error(&errors_);
        errors_.output_message = [](j_common_ptr) {};
        errors_.error_exit = [](j_common_ptr info) { fail(errorFor(info->err->msg_code)); };
    }
    ~Codec() { jpeg_destroy(reinterpret_cast<j_common_ptr>(static_cast<Info*>(this))); }
    Codec(const Codec&) = delete;
    Codec& operator=(const Codec&) = delete;

private:
    static IffError errorFor(int message)
    {
        switch (message) {
        case JERR_NO_SOI:
        case JERR_EMPTY_IMAGE:
        case JERR_IMAGE_TOO_BIG:
            return IFFERR_NOTFORMAT;
        case JERR_BAD_PRECISION:
        case JERR_SOF_UNSUPPORTED:
            return IFFERR_BADTYPE;
        case JERR_OUT_OF_MEMORY:
        case JERR_NO_BACKING_STORE:
            return IFFERR_NOMEMORY;
        default:
            return kError;
        }
    }

    jpeg_error_mgr errors_{};
};

} // namespace qv::formats::jpeg
