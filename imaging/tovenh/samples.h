// How the operations that work in 8 bits see deeper samples, and which pixels and channels they touch.
#pragma once

#include "common/image.h"

#include <type_traits>

namespace qv::enh {

constexpr uint8_t byteOf(uint8_t gray)
{
    return gray;
}

constexpr uint8_t byteOf(uint16_t word)
{
    return static_cast<uint8_t>(word >> 4);
}

/// The low 8 bits of the whole part.
constexpr uint8_t byteOf(float value)
{
    return static_cast<uint8_t>(truncateToInt(value));
}

template <class Sample>
constexpr Sample sampleOf(uint8_t byte)
{
    return static_cast<Sample>(std::is_same_v<Sample, uint16_t> ? byte << 4 : byte);
}

/// What one channel of a pixel is stored as.
template <class Pixel>
using SampleType = std::conditional_t<std::is_same_v<Pixel, Rgb>, uint8_t, Pixel>;

/// `IMG_OK` for an instance whose stored samples can be compared and averaged.
inline Status checkContinuousTone(const Instance& instance)
{
    if (!instance)
        return IMGERR_BADIMAGE;
    return instance.type() == IMT_BILEVEL || instance.type() == IMT_PALETTE ? IMGERR_BADTYPE : IMG_OK;
}

struct Channels {
    bool red;
    bool green;
    bool blue;

    /// The selected channels of `changed` and the others of `original`.
    constexpr Rgb mix(Rgb changed, Rgb original) const
    {
        return {red ? changed.red : original.red, green ? changed.green : original.green,
                blue ? changed.blue : original.blue};
    }
};

} // namespace qv::enh
