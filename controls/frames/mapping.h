#pragma once

#include "controls/frames/shape.h"

namespace qv::frames {

/// How a window shows its image. A magnified pixel is represented by its middle.
struct Mapping {
    RECT clip;
    POINT origin;
    int numerator = 1;
    int denominator = 1;

    Point toWindow(Point inImage) const;
    LongRect toWindow(const RECT& inImage) const;
    /// The answer is a whole pixel.
    Point toImage(Point inWindow) const;
    RECT toImage(const LongRect& inWindow) const;
    /// The middle of the magnified pixel under the pointer.
    POINT snapped(POINT pointer) const;
};

} // namespace qv::frames
