/*
 * Stretches, shrinks or zooms a line with a function chosen by pixel type. Both ways first have
 * the line start at a whole byte, which takes a shifted copy for some bilevel lines, and then skip
 * the transform if the size already fits. The result therefore points into the caller's line or
 * into one of the fitter's two buffers.
 */
#include "imaging/qvwdisp/line_fitter.h"

#include "common/tovxform.h"
#include "imaging/tovconv/tovconv.h"

namespace qv::disp {
namespace {

template <class Amount>
using Transform = void (*)(uint8_t* dst, const uint8_t* src, uint16_t count, Amount amount);

// Gives the functions for wider pixels the same byte signature as the others, so that one table
// can hold them all.
template <class Pixel, auto transform, class Amount>
void onBytes(uint8_t* dst, const uint8_t* src, uint16_t count, Amount amount)
{
    transform(reinterpret_cast<Pixel*>(dst), reinterpret_cast<const Pixel*>(src), count, amount);
}

// By pixel type.
constexpr std::array<Transform<uint16_t>, 6> kResamplers{XFRESAMPLE1,
                                                         XFRESAMPLE8,
                                                         XFRESAMPLE8,
                                                         onBytes<Rgb, XFRESAMPLERGB>,
                                                         onBytes<uint16_t, XFRESAMPLE16>,
                                                         onBytes<float, XFRESAMPLEFLOAT>};
// The pixel type is the index, so the order must match its values and that of the resamplers.
constexpr std::array<Transform<int16_t>, 6> kZoomers{XFZOOM1,
                                                     XFZOOM8,
                                                     XFZOOM8,
                                                     onBytes<Rgb, XFZOOMRGB>,
                                                     onBytes<uint16_t, XFZOOM16>,
                                                     onBytes<float, XFZOOMFLOAT>};

} // namespace

// Only bilevel lines can start within a byte and need the second buffer. It is sized for the
// longest image line rather than for the width, as a line to be shrunk is longer than its result.
LineFitter::LineFitter(PixelType type, int width)
    : type_(type),
      width_(width),
      fitted_(lineBytes(type, width)),
      shifted_(type == IMT_BILEVEL ? lineBytes(type, kMaxImageSide, 7) : 0)
{
}

const uint8_t* LineFitter::resampled(const uint8_t* line, int first, int sourceWidth)
{
    const uint8_t* source = aligned(line, first, sourceWidth);
    if (sourceWidth == width_)
        return source;
    kResamplers[type_](fitted_.data(), source, width_, sourceWidth);
    return fitted_.data();
}

const uint8_t* LineFitter::zoomed(const uint8_t* line, int first, int factor, int count)
{
    // Aligns no more than the zoom reads: 10 pixels take 9 / 3 + 1 = 4 source pixels at factor 3,
    // and 9 * 2 + 1 = 19 at factor -2.
    const uint8_t* source = aligned(line, first, sourceOfZoomed(count - 1, factor) + 1);
    if (factor == 1)
        return source;
    kZoomers[type_](fitted_.data(), source, count, factor);
    return fitted_.data();
}

const uint8_t* LineFitter::aligned(const uint8_t* line, int first, int count)
{
    // Bilevel pixel 13 lies in byte 1, 5 bits in, and needs shifting; RGB pixel 13 starts at byte
    // 39 and needs only a pointer.
    const int bits = first * bitsPerPixel(type_);
    if (bits % 8 == 0)
        return line + bits / 8;
    TOVSHIFTBITS(shifted_.data(), line + bits / 8, count, bits % 8);
    return shifted_.data();
}

} // namespace qv::disp
