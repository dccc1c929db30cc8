// Pixel types, their tables, and the rules by which one pixel becomes another.
#pragma once

#include "common/status.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

enum PixelType : int16_t {
    IMT_BILEVEL = 0, ///< a bit a pixel, the most significant first; 1 is white
    IMT_GRAY = 1,    ///< `uint8_t`
    IMT_PALETTE = 2, ///< `uint8_t`, an index into the palette
    IMT_RGB = 3,     ///< `Rgb`
    IMT_GRAY12 = 4,  ///< `uint16_t` holding 0 to 4095
    IMT_FLOAT = 5,   ///< `float`, shown over the image's `FloatRange`
};

enum ColorModel : int16_t { CM_RGB = 0, CM_HSI = 1, CM_HSV = 2, CM_YIQ = 3 };

struct Rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;

    constexpr bool operator==(const Rgb&) const = default;
};

struct FloatRange {
    double minimum = 0;
    double maximum = 255;

    constexpr bool operator==(const FloatRange&) const = default;
};

using Palette768 = std::array<Rgb, 256>;
using GrayLut = std::array<uint8_t, 256>;

/// A table for each channel; gray pixels go through the red one.
struct DisplayLut {
    GrayLut red;
    GrayLut green;
    GrayLut blue;

    constexpr bool operator==(const DisplayLut&) const = default;
    constexpr Rgb operator()(Rgb pixel) const
    {
        return {red[pixel.red], green[pixel.green], blue[pixel.blue]};
    }
};

static_assert(sizeof(Palette768) == 768 && sizeof(DisplayLut) == 768);

namespace qv {

inline constexpr int kMaxImageSide = 32767;
inline constexpr uint16_t kMaxGray12 = 4095;

inline constexpr GrayLut kIdentityLut = [] {
    GrayLut lut{};
    for (size_t level = 0; level < lut.size(); ++level)
        lut[level] = static_cast<uint8_t>(level);
    return lut;
}();

constexpr Rgb rgbOf(uint8_t gray)
{
    return {gray, gray, gray};
}

inline constexpr Palette768 kGrayPalette = [] {
    Palette768 palette{};
    std::ranges::transform(kIdentityLut, palette.begin(), rgbOf);
    return palette;
}();

constexpr bool isPixelType(int type)
{
    return type >= IMT_BILEVEL && type <= IMT_FLOAT;
}

constexpr int bitsPerPixel(PixelType type)
{
    constexpr std::array kBits{1, 8, 8, 24, 16, 32};
    return isPixelType(type) ? kBits[type] : 0;
}

/// The bytes that `width` pixels touch; only bilevel pixels can start inside a byte.
constexpr size_t lineBytes(PixelType type, int width, int firstBit = 0)
{
    return (static_cast<size_t>(width) * bitsPerPixel(type) + firstBit + 7) / 8;
}

constexpr bool bitAt(const uint8_t* bits, size_t index)
{
    return bits[index / 8] & (0x80 >> index % 8);
}

constexpr void setBit(uint8_t* bits, size_t index, bool value)
{
    const int mask = 0x80 >> index % 8;
    bits[index / 8] = static_cast<uint8_t>(value ? bits[index / 8] | mask : bits[index / 8] & ~mask);
}

/// The weighted gray of a colour, times 256 and ready for rounding.
constexpr uint16_t weightedSum(Rgb pixel)
{
    return static_cast<uint16_t>(77 * pixel.red + 151 * pixel.green + 28 * pixel.blue + 128);
}

constexpr uint8_t grayOf(Rgb pixel)
{
    return static_cast<uint8_t>(weightedSum(pixel) >> 8);
}

constexpr uint16_t gray12Of(Rgb pixel)
{
    return weightedSum(pixel) >> 4;
}

/// A word above 4095 counts as white.
constexpr uint8_t grayOfGray12(uint16_t word)
{
    return static_cast<uint8_t>(std::min(word, kMaxGray12) >> 4);
}

/// Truncates toward zero and saturates; NaN gives 0.
constexpr int32_t truncateToInt(double value)
{
    return value == value ? static_cast<int32_t>(std::clamp<double>(value, INT32_MIN, INT32_MAX)) : 0;
}

/// Maps a float range onto the levels 0 to `top`, truncating and clamping. NaN gives 0, and so does
/// every value when the range is empty.
class FloatToLevel {
public:
    constexpr FloatToLevel(FloatRange range, int top)
        : minimum_(range.minimum),
          maximum_(static_cast<float>(range.maximum)),
          top_(range.maximum == range.minimum ? 0 : top),
          scale_(top_ == 0 ? 0 : top_ / (range.maximum - range.minimum))
    {
    }

    constexpr int operator()(float value) const
    {
        // Rounding in the scale, or of the maximum to a float, can leave the maximum just short of the top.
        const double level = value == maximum_ ? top_ : scale_ * (value - minimum_);
        return static_cast<int>(level > 0 ? std::min(level, top_) : 0);
    }

private:
    double minimum_;
    float maximum_;
    double top_;
    double scale_;
};

/// Maps the levels 0 to `top` onto a float range.
class LevelToFloat {
public:
    constexpr LevelToFloat(FloatRange range, int top)
        : minimum_(range.minimum), step_((range.maximum - range.minimum) * (1.0 / top))
    {
    }

    constexpr float operator()(int level) const { return static_cast<float>(minimum_ + step_ * level); }

private:
    double minimum_;
    double step_;
};

/// The one switch on the pixel type: calls `operation.operator()<Pixel>()` with the C++ type of a pixel,
/// as in `withPixelType(type, [&]<class Pixel> { return invertLines<Pixel>(target); })`.
/// Bilevel pixels have no such type and answer `IMGERR_BADTYPE`.
template <class Operation>
Status withPixelType(PixelType type, Operation&& operation)
{
    switch (type) {
    case IMT_GRAY:
    case IMT_PALETTE:
        return operation.template operator()<uint8_t>();
    case IMT_RGB:
        return operation.template operator()<Rgb>();
    case IMT_GRAY12:
        return operation.template operator()<uint16_t>();
    case IMT_FLOAT:
        return operation.template operator()<float>();
    default:
        return IMGERR_BADTYPE;
    }
}

} // namespace qv
