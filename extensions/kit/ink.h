// The host's drawing colours written into single pixels of an image.
#pragma once

#include "common/host.h"
#include "common/image.h"

namespace qv::kit {

constexpr Rgb rgbOf(const ColorBlock& colour)
{
    return {static_cast<uint8_t>(colour.red), static_cast<uint8_t>(colour.green),
            static_cast<uint8_t>(colour.blue)};
}

/// Writes one colour into pixels of an instance by the rules of its pixel type: a bilevel pixel takes
/// `white`, a palette pixel the colour's index, RGB its three channels, gray its level, 12-bit the level
/// times 16 and float the level's share of the image's range. Pixels outside the instance, and lines that
/// it cannot give, are left alone.
class Ink {
public:
    Ink(const Instance& target, const ColorBlock& colour, bool white)
        : target_(target), colour_(colour), white_(white)
    {
    }

    /// At (x, y) of the instance.
    void put(int x, int y) const;

private:
    template <class Pixel>
    void write(int x, int y, Pixel value) const
    {
        const std::span<Pixel> line = target_.line<Pixel>(y);
        if (!line.empty())
            line[static_cast<size_t>(x)] = value;
    }

    Instance target_;
    ColorBlock colour_;
    bool white_;
};

} // namespace qv::kit
