#pragma once

#include "controls/frames/shape.h"
#include "platform/gdi/objects.h"

namespace qv::frames {

/// The part of the bounds that can be drawn; empty when there is none.
RECT drawableBounds(const LongRect& bounds);

/// A frame as it was put on a window, with what is needed to take it off again.
class Drawing {
public:
    enum class Look {
        Outline,       ///< an inverted line
        MarkedOutline, ///< with inverted squares on the handles
        Solid,         ///< black and white, over saved pixels
    };

    /// Draws the frame.
    Drawing(HWND window, const RECT& clip, int16_t type, const Shape& shape, Look look);

    /// Gives the window back the pixels that it had.
    void erase() const;

private:
    struct SavedArea {
        RECT rect;
        OwnedBitmap pixels;
    };

    void invertOutline() const;
    void drawSolid();
    SavedArea save(HDC dc, const RECT& rect) const;

    HWND window_;
    RECT clip_;
    int16_t type_;
    Shape shape_;
    Look look_;
    /// Under the four edges and the four corner marks.
    std::array<SavedArea, 8> saved_;
};

} // namespace qv::frames
