#pragma once

#include "controls/corvane/corvane.h"
#include "platform/gdi/gdi.h"

namespace qv::corvane {

/// A caller's context, set up for a graph until the scope ends. Its unit is the twip and y grows upward, so
/// the top of a rectangle is greater than its bottom.
class Sheet {
public:
    struct Font {
        int height;
        int lineHeight;
        int characterWidth;
    };

    explicit Sheet(HDC dc);

    operator HDC() const { return dc_; }
    /// Just over a pixel, so that a step of this size always reaches the next one.
    SIZE pixel() const { return pixel_; }

    RECT toTwips(RECT pixels) const;
    POINT toTwips(POINT pixel) const;

    /// Selects the item's font and text colour.
    Font use(const GraphTextItem& item) const;
    void line(int fromX, int fromY, int toX, int toY) const;
    void clipTo(const RECT& area) const;

private:
    HDC dc_;
    OwnedFont defaultFont_;
    SavedContext saved_;
    SIZE pixel_;
};

/// The item's text, even if it fills the field and has no end.
std::string_view textOf(const GraphTextItem& item);

} // namespace qv::corvane
