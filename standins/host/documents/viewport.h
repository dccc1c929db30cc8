#pragma once

#include "platform/kernel/types.h"

namespace qv::host {

/// Which part of an image a window shows, and how large. The part begins at the window's top left.
struct Viewport {
    static constexpr int kLargestMagnification = 16;
    static constexpr int kLargestReduction = 64;

    /// Window pixels per image pixel are `magnification / reduction`; one of the two is 1.
    int magnification = 1;
    int reduction = 1;
    POINT origin;
    /// The window pixels kept free along the top and left edges, where the rulers lie: the pixel at
    /// `origin` shows at (inset, inset).
    int inset = 0;

    /// The zoom as the display library takes it.
    int factor() const { return reduction > 1 ? -reduction : magnification; }

    int windowLength(int imagePixels) const { return imagePixels * magnification / reduction; }
    /// The whole image pixels that fit.
    int imageLength(int windowPixels) const { return windowPixels * reduction / magnification; }

    /// The middle of the pixel.
    POINT toWindow(POINT pixel) const;
    POINT toImage(POINT point) const;

    /// Doubles or halves the size, within the limits.
    void zoom(bool in);
};

} // namespace qv::host
