// What the framework knows of the board's frame, asked through the driver's own exports.
#pragma once

#include "common/pixel.h"

#include <cstddef>

namespace qv::grabbers {

struct Frame {
    int width = 0;
    int height = 0;
    bool colour = false;
    int depth = 8;        ///< 8 under the gray-8 state, 24 for colour
    bool readable = true; ///< the board delivers lines of this depth

    int bytesPerPixel() const { return colour ? 3 : depth > 8 ? 2 : 1; }
    size_t lineBytes() const { return static_cast<size_t>(width) * bytesPerPixel(); }
    PixelType pixelType() const { return colour ? IMT_RGB : depth > 8 ? IMT_GRAY12 : IMT_GRAY; }
};

/// The frame of the open board as its lines cross the interface now, the gray-8 state counted.
Frame currentFrame();

bool driverOpen();

/// Software live display ends with the driver's close and before its next open.
void closeSoftLive();

} // namespace qv::grabbers
