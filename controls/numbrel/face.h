// Where the parts of the control lie, and how they look.
#pragma once

#include "controls/numbrel/numbrel.h"
#include "platform/gdi/types.h"

namespace qv::numbrel {

enum class Button { None, Ok, Cancel, Up, Down };

constexpr int portionOf(uint32_t style)
{
    return static_cast<int>((style & NUMS_PORTIONMASK) >> NUMS_PORTIONSHIFT);
}

constexpr int percentageOf(int portion)
{
    return 10 * portion + 10;
}

/// The control as it is at one moment.
class Face {
public:
    Face(HWND window, bool editing);

    RECT field() const;
    Button buttonAt(POINT point) const;
    /// All but the field.
    void paint(HDC dc, HFONT font, Button pressed) const;

private:
    /// Empty for a button that is not there.
    RECT rectOf(Button button) const;
    void paintCaption(HDC dc, HFONT font) const;

    HWND window_;
    uint32_t style_;
    RECT client_;
    int buttonSize_;
    int captionWidth_;
    bool hasOkAndCancel_;
    bool hasArrows_;
};

} // namespace qv::numbrel
