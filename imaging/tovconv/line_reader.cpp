/*
 * Copies lines of bytes, or just the first byte of each RGB pixel, with the width and the choice
 * fixed when the reader is opened. The reader lives in a movable global block, so it is locked for
 * each line; if that fails, dst stays untouched.
 */
#include "common/image.h"
#include "imaging/tovconv/tovconv.h"

using namespace qv;

namespace {

struct LineReader {
    int16_t width;
    uint16_t value;
    int16_t redOnly;
};

} // namespace

HGLOBAL TOVRCOLOROPEN(InstanceId instance, int16_t redOnly, int16_t /*unused*/, int32_t value)
{
    const HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, sizeof(LineReader));
    if (const Locked<LineReader> reader{handle})
        *reader = {Instance(instance).ask<SIZE>(IMC_IMAGESIZE).width, LOWORD(value), redOnly};
    return handle;
}

void TOVRCOLORLINE(HGLOBAL handle, uint8_t* dst, const uint8_t* src)
{
    const Locked<LineReader> reader(handle);
    if (!reader)
        return;
    const int stride = reader->redOnly ? sizeof(Rgb) : 1;
    for (int i = 0; i < reader->width; ++i)
        dst[i] = src[i * stride];
}

void TOVRCOLORCLOSE(HGLOBAL handle)
{
    GlobalFree(handle);
}
