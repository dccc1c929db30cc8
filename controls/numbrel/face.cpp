/*
 * Works out where the caption, the field and the buttons lie, finds the button under a point, and
 * paints what surrounds the field. The constructor reads the window's style and size once, and
 * `field` and `rectOf` derive their rectangles from that. Painting and hit testing both go through
 * `rectOf`, so a button answers exactly where it is drawn.
 */
#include "controls/numbrel/face.h"

#include "platform/user/user.h"

namespace qv::numbrel {
namespace {

// Also the painting order: Cancel and Down come after the neighbour whose border they share and
// draw over it.
constexpr Button kButtons[] = {Button::Ok, Button::Cancel, Button::Up, Button::Down};
constexpr int kSmallestButton = 12;
constexpr int kLargestButton = 32;

// clang-format off
const BitmapArt ditherMask{"DITHERMASK", {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#",
                                          "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"}};
const BitmapArt dither{"DITHER",         {" # # # #", "# # # # ", " # # # #", "# # # # ",
                                          " # # # #", "# # # # ", " # # # #", "# # # # "}};
// clang-format on

void applyPattern(HDC dc, const RECT& rect, const BitmapArt& art, uint32_t operation)
{
    const OwnedBitmap pattern(LoadBitmap(thisModule(), art.id()));
    const OwnedBrush brush(CreatePatternBrush(pattern.get()));
    const Selected selected(dc, brush.get());
    PatBlt(dc, rect.left, rect.top, widthOf(rect), heightOf(rect), operation);
}

/// Gives every other pixel the face colour.
void fade(HDC dc, const RECT& rect)
{
    // The top byte of a raster operation is its truth table: A0 combines pattern and destination
    // with AND, FA with OR.
    constexpr uint32_t kAndPattern = 0xA00000;
    constexpr uint32_t kOrPattern = 0xFA0000;
    // The AND turns every other pixel black and keeps the rest. The OR then puts the face colour
    // into the black ones, and its own black pixels leave the others alone, so the order matters.
    applyPattern(dc, rect, ditherMask, kAndPattern);
    applyPattern(dc, rect, dither, kOrPattern);
}

void drawSymbol(HDC dc, const RECT& rect, Button button)
{
    constexpr double kStroke = 1.6;
    constexpr COLORREF kOkColour = RGB(16, 124, 16);
    constexpr COLORREF kCancelColour = RGB(196, 43, 28);
    const double x = (rect.left + rect.right) / 2.0;
    const double y = (rect.top + rect.bottom) / 2.0;
    const double arm = widthOf(rect) / 6.0;
    if (button == Button::Ok) {
        drawSmoothLine(dc, {{x - 1.25 * arm, y}, {x - arm / 3, y + arm}, {x + 1.25 * arm, y - arm}}, kStroke,
                       kOkColour);
    } else if (button == Button::Cancel) {
        drawSmoothLine(dc, {{x - arm, y - arm}, {x + arm, y + arm}}, kStroke, kCancelColour);
        drawSmoothLine(dc, {{x - arm, y + arm}, {x + arm, y - arm}}, kStroke, kCancelColour);
    } else {
        // y grows downwards, so a negative tip puts the point of the arrow above its ends.
        const double tip = button == Button::Up ? -arm / 2 : arm / 2;
        drawSmoothLine(dc, {{x - arm, y - tip}, {x, y + tip}, {x + arm, y - tip}}, kStroke, kBlack);
    }
}

/// A button shares its left border with what lies before it, and the lower arrow its top.
void drawButton(HDC dc, RECT rect, Button button, bool pressed)
{
    --rect.left;
    if (button == Button::Down)
        --rect.top;
    fillRect(dc, rect, GetSysColor(pressed ? COLOR_ACTIVECAPTION : COLOR_MENU));
    frameRect(dc, rect, GetSysColor(COLOR_BTNSHADOW));
    drawSymbol(dc, rect, button);
}

} // namespace

// The members are initialized in the order of their declaration, and the later ones read style_,
// client_ and hasOkAndCancel_. The button size is rounded down to an even number so that the two
// arrows share it equally: a height of 25 gives 24, and 12 for each. While editing, Ok and Cancel
// take the place of the arrows unless NUMS_NOBUT is set.
Face::Face(HWND window, bool editing)
    : window_(window),
      style_(windowStyle(window)),
      client_(clientRect(window)),
      buttonSize_(std::clamp(client_.bottom / 2 * 2, kSmallestButton, kLargestButton)),
      captionWidth_(client_.right * percentageOf(portionOf(style_)) / 100),
      hasOkAndCancel_(editing && !(style_ & NUMS_NOBUT)),
      hasArrows_(!hasOkAndCancel_ && !(style_ & NUMS_NOSPIN))
{
    // Portion 0 means 10 percent, so a control without a caption needs this to give that space to
    // the field.
    if (portionOf(style_) == 0 && GetWindowText(window).empty())
        captionWidth_ = 0;
}

RECT Face::field() const
{
    // With a width of 200, a caption of 80 and two buttons of 24, the field runs from 80 to 152.
    // In a narrow control the maximum keeps its width from turning negative.
    const int columns = hasOkAndCancel_ ? 2 : hasArrows_ ? 1 : 0;
    return makeRect(captionWidth_, 0, std::max(client_.right - columns * buttonSize_, captionWidth_),
                    client_.bottom);
}

RECT Face::rectOf(Button button) const
{
    const int size = buttonSize_;
    const int left = client_.right - size;
    if (button == Button::Ok || button == Button::Cancel)
        return hasOkAndCancel_ ? rectAt(button == Button::Ok ? left - size : left, 0, size, size) : RECT{};
    // An absent button gets an empty rectangle, which contains no point and which `paint` skips.
    return hasArrows_ ? rectAt(left, button == Button::Up ? 0 : size / 2, size, size / 2) : RECT{};
}

Button Face::buttonAt(POINT point) const
{
    const auto* found =
        std::ranges::find_if(kButtons, [&](Button each) { return PtInRect(rectOf(each), point); });
    return found != std::end(kButtons) ? *found : Button::None;
}

void Face::paint(HDC dc, HFONT font, Button pressed) const
{
    const RECT edit = field();
    // Keeps the background and the buttons off the field. The exclusion remains in `dc` after the
    // return.
    ExcludeClipRect(dc, edit.left, edit.top, edit.right, edit.bottom);
    // White steps in when the parent's class has no brush that can fill the background.
    if (!FillRect(dc, client_, handleFrom<HBRUSH>(GetClassWord(GetParent(window_), GCW_HBRBACKGROUND))))
        fillRect(dc, client_, kWhite);
    paintCaption(dc, font);

    for (const Button button : kButtons) {
        const RECT rect = rectOf(button);
        if (IsRectEmpty(rect))
            continue;
        drawButton(dc, rect, button, button == pressed);
        // Faded after it is drawn, one pixel inside, so that the border keeps its full colour.
        if (!IsWindowEnabled(window_))
            fade(dc, inflated(rect, -1, -1));
    }
}

void Face::paintCaption(HDC dc, HFONT font) const
{
    const SavedContext saved(dc);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(window_) ? kBlack : kLightGray);
    DrawText(dc, GetWindowText(window_), rectAt(0, 0, captionWidth_, client_.bottom),
             DT_SINGLELINE | DT_VCENTER | (style_ & NUMS_CAPRIGHT ? DT_RIGHT : DT_LEFT));
}

} // namespace qv::numbrel
