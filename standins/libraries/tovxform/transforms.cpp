/*
 * Stretches, shrinks and zooms single lines of pixels by taking the nearest source pixel, without
 * blending. Each exported function builds a Sampling from its counts or factor and hands it to
 * copyPixels, or to copyBits for packed bits. Sampling alone decides positions and order, so the
 * pixel types all behave alike, also when source and destination are the same line.
 */
#include "common/tovxform.h"

namespace {

/// Which source pixel each destination pixel takes. Positions are fixed-point numbers, fine enough to be
/// exact for every pair of 16-bit counts.
class Sampling {
public:
    static Sampling resampling(size_t dstCount, size_t srcCount)
    {
        // A count of zero copies nothing, which also keeps the division below from dividing by
        // zero.
        if (dstCount == 0 || srcCount == 0)
            return {0, 0, 0};
        // Half a step puts the first position at a pixel's centre. The division rounds down, so 1
        // is added to keep exact positions from falling just short: for 2 pixels to 3, x = 1 must
        // give 1, not 0. Over 16-bit counts the excess stays too small to reach the next pixel.
        const uint64_t halfStep = srcCount * kOne / (2 * dstCount) + 1;
        return {dstCount, halfStep, 2 * halfStep};
    }

    static Sampling zooming(size_t dstCount, int factor)
    {
        if (factor == 0)
            return {0, 0, 0};
        // A positive factor repeats pixels, a negative one skips them. With factor 3 the added 1
        // makes x = 3 reach source pixel 1 instead of staying at 0.
        return {dstCount, 0, factor > 0 ? kOne / factor + 1 : kOne * -factor};
    }

    /// Calls `copy(to, from)` in the order that never overwrites a pixel before it is read.
    template <class Copy>
    void forEach(Copy copy) const
    {
        // With a step of at least one, a source never lies before its destination, so going
        // upwards overwrites only pixels already used. Below one it never lies behind, and the
        // line is filled from its end.
        if (step_ >= kOne) {
            for (size_t x = 0; x < count_; ++x)
                copy(x, sourceOf(x));
        } else {
            // The test comes before the decrement because an unsigned x can't go below zero.
            for (size_t x = count_; x-- > 0;)
                copy(x, sourceOf(x));
        }
    }

private:
    static constexpr uint64_t kOne = uint64_t{1} << 40;

    Sampling(size_t count, uint64_t start, uint64_t step) : count_(count), start_(start), step_(step) {}
    size_t sourceOf(size_t x) const { return (start_ + x * step_) / kOne; }

    size_t count_;
    uint64_t start_;
    uint64_t step_;
};

template <class Pixel>
void copyPixels(Pixel* dst, const Pixel* src, Sampling sampling)
{
    sampling.forEach([=](size_t to, size_t from) { dst[to] = src[from]; });
}

void copyBits(uint8_t* dst, const uint8_t* src, Sampling sampling)
{
    // Bits are set one at a time, so the bits after the last pixel in its byte keep their value.
    sampling.forEach([=](size_t to, size_t from) { qv::setBit(dst, to, qv::bitAt(src, from)); });
}

} // namespace

void XFRESAMPLE1(uint8_t* dst, const uint8_t* src, uint16_t dstCount, uint16_t srcCount)
{
    copyBits(dst, src, Sampling::resampling(dstCount, srcCount));
}

void XFRESAMPLE8(uint8_t* dst, const uint8_t* src, uint16_t dstCount, uint16_t srcCount)
{
    copyPixels(dst, src, Sampling::resampling(dstCount, srcCount));
}

void XFRESAMPLE16(uint16_t* dst, const uint16_t* src, uint16_t dstCount, uint16_t srcCount)
{
    copyPixels(dst, src, Sampling::resampling(dstCount, srcCount));
}

void XFRESAMPLERGB(Rgb* dst, const Rgb* src, uint16_t dstCount, uint16_t srcCount)
{
    copyPixels(dst, src, Sampling::resampling(dstCount, srcCount));
}

void XFRESAMPLEFLOAT(float* dst, const float* src, uint16_t dstCount, uint16_t srcCount)
{
    copyPixels(dst, src, Sampling::resampling(dstCount, srcCount));
}

// Zooming gets no source count: the caller must supply all pixels reached. Seven pixels at factor
// 3 read three, at factor -3 they read 19.
void XFZOOM1(uint8_t* dst, const uint8_t* src, uint16_t dstCount, int16_t factor)
{
    copyBits(dst, src, Sampling::zooming(dstCount, factor));
}

void XFZOOM8(uint8_t* dst, const uint8_t* src, uint16_t dstCount, int16_t factor)
{
    copyPixels(dst, src, Sampling::zooming(dstCount, factor));
}

void XFZOOM16(uint16_t* dst, const uint16_t* src, uint16_t dstCount, int16_t factor)
{
    copyPixels(dst, src, Sampling::zooming(dstCount, factor));
}

void XFZOOMRGB(Rgb* dst, const Rgb* src, uint16_t dstCount, int16_t factor)
{
    copyPixels(dst, src, Sampling::zooming(dstCount, factor));
}

void XFZOOMFLOAT(float* dst, const float* src, uint16_t dstCount, int16_t factor)
{
    copyPixels(dst, src, Sampling::zooming(dstCount, factor));
}
