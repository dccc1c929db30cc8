#pragma once

#include "common/pixel.h"

#include <vector>

namespace qv::disp {

/// Brings lines of one pixel type to one width. A result holds until the next call, and is the source itself
/// where that fits as it is. `first` counts the pixels, also of a bilevel line, that are to be passed over.
class LineFitter {
public:
    LineFitter(PixelType type, int width);

    /// `sourceWidth` pixels, stretched or shrunk.
    const uint8_t* resampled(const uint8_t* line, int first, int sourceWidth);
    /// As much of the zoomed line as gives `count` pixels, no more than the width.
    const uint8_t* zoomed(const uint8_t* line, int first, int factor, int count);

private:
    /// The `count` pixels from `first` on, starting at a whole byte.
    const uint8_t* aligned(const uint8_t* line, int first, int count);

    PixelType type_;
    int width_;
    std::vector<uint8_t> fitted_;
    std::vector<uint8_t> shifted_;
};

/// A length under a zoom factor.
constexpr int zoomedLength(int length, int factor)
{
    return factor >= 0 ? length * factor : length / -factor;
}

/// The source pixel or line that a zoomed one shows.
constexpr int sourceOfZoomed(int position, int factor)
{
    return factor > 0 ? position / factor : position * -factor;
}

} // namespace qv::disp
