/*
 * Opens an image as a spectrum and works out its geometry from its size in pixels alone. A
 * constructor that fails leaves its reason in the status, and the row cache stays empty, so that
 * `row` then returns nothing.
 */
#include "analysis/vexfft/spectrum.h"

#include <bit>
#include <new>

namespace qv::fft {
namespace {

bool isTransformLength(int value)
{
    return value >= 2 && std::has_single_bit<unsigned>(value);
}

} // namespace

Spectrum::Spectrum(ImageId image, AccessMode mode) : instance_(image, mode)
{
    if (!instance_)
        status_ = IMGERR_NOACCESS;
    else if (instance_.type() != Arithmetic::kSpectrumType)
        status_ = IMGERR_BADTYPE;
    else
        status_ = FFTGETSIZE(image, &geometry_.width, &geometry_.height, &geometry_.stored);
    if (status_ != IMG_OK)
        return;
    try {
        rows_.resize(instance_.height());
    } catch (const std::bad_alloc&) {
        status_ = IMGERR_NOMEMORY;
    }
}

} // namespace qv::fft

using namespace qv::fft;

Status FFTGETSIZE(ImageId spectrum, int16_t* width, int16_t* height, int16_t* stored)
{
    *width = *height = *stored = 0;
    SIZE size;
    if (const Status status = IMCONTROL(spectrum, IMC_IMAGESIZE, 0, 0, &size))
        return status;

    // An element takes two pixels. A width of 258 is no power of two but 256 is, so it is a half
    // form of width 256 with 129 stored; a width of 256 is a full form of 128.
    const bool full = isTransformLength(size.width);
    if (!isTransformLength(size.height) || !(full || isTransformLength(size.width - 2)))
        return IMGERR_BADSIZE;
    *stored = static_cast<int16_t>(size.width / 2);
    *width = full ? *stored : static_cast<int16_t>(size.width - 2);
    *height = size.height;
    return IMG_OK;
}
