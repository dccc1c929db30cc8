// The numbers of the two builds. The transforms and filters are written once, against `Arithmetic`.
#pragma once

#include "common/pixel.h"
#include "platform/kernel/types.h"

#include <cmath>

namespace qv::fft {

struct FloatingPoint {
    using Value = float;  ///< a part of a complex value
    using Word = float;   ///< the same in a spectrum
    using Factor = float; ///< a part of a twiddle
    using Wide = float;   ///< a product of the two

    static constexpr PixelType kSpectrumType = IMT_FLOAT;

    static Factor factor(double value) { return static_cast<float>(value); }
    static Wide times(Value value, Factor factor) { return value * factor; }
    static Wide widen(Value value) { return value; }
    static Value narrow(Wide wide, bool halve) { return halve ? wide * 0.5F : wide; }

    static Value load(Word word) { return word; }
    static Word store(Value value) { return value; }
    static Word masked(Word word, float mask) { return word * mask; }

    static Value fromPixel(float pixel) { return pixel; }
    static float toPixel(Value value, PixelType /*type*/) { return std::abs(value); }
};

struct FixedPoint {
    using Value = int32_t;
    using Word = int16_t;
    using Factor = int16_t;
    using Wide = int64_t;

    static constexpr PixelType kSpectrumType = IMT_GRAY12;
    static constexpr int kFactorBits = 15;
    static constexpr int kFractionBits = 8;
    static constexpr int kGray12FractionBits = 4;

    /// Ties go to the even neighbour. The least bias would add up over a whole spectrum, in one pixel.
    static Wide roundedShift(Wide value, int bits)
    {
        return (value + (Wide{1} << (bits - 1)) - 1 + (value >> bits & 1)) >> bits;
    }

    static Factor factor(double value) { return static_cast<Factor>(value * INT16_MAX); }

    /// A factor of 1 falls one short of the power of two that products are shifted by; this makes it up.
    static Wide times(Value value, Factor factor)
    {
        const Wide product = Wide{value} * factor;
        return product + roundedShift(product, kFactorBits);
    }

    static Wide widen(Value value) { return Wide{value} << kFactorBits; }

    static Value narrow(Wide wide, bool halve)
    {
        return static_cast<Value>(
            std::clamp<Wide>(roundedShift(wide, kFactorBits + halve), -INT32_MAX, INT32_MAX));
    }

    static Value load(Word word) { return 2 * word; }
    static Word store(Value value) { return clampToShort(roundedShift(value, 1)); }
    static Word masked(Word word, float mask)
    {
        return clampToShort(static_cast<Value>(word * double{mask}));
    }

    static Value fromPixel(uint8_t pixel) { return pixel << kFractionBits; }

    static float toPixel(Value value, PixelType type)
    {
        return static_cast<float>(
            std::abs(value >> (type == IMT_GRAY12 ? kGray12FractionBits : kFractionBits)));
    }
};

#ifdef QV_FIXED_POINT_FFT
inline constexpr bool kFixedPoint = true;
#else
inline constexpr bool kFixedPoint = false;
#endif

using Arithmetic = std::conditional_t<kFixedPoint, FixedPoint, FloatingPoint>;
using Value = Arithmetic::Value;

template <class Part>
struct Complex {
    Part re;
    Part im;
};

/// Calls `take(x, value)` for each pixel of a line, unless the build does not take their type.
template <class Take>
Status forEachValue(PixelType type, const void* pixels, int count, Take take)
{
    return withPixelType(type, [&]<class Pixel> {
        if constexpr (std::is_same_v<Pixel, uint8_t> || (!kFixedPoint && std::is_arithmetic_v<Pixel>)) {
            for (int x = 0; x < count; ++x)
                take(x, Arithmetic::fromPixel(static_cast<const Pixel*>(pixels)[x]));
            return IMG_OK;
        } else {
            return IMGERR_BADTYPE;
        }
    });
}

} // namespace qv::fft
