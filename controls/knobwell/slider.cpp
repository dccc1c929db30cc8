// The slider with one thumb.
#include "controls/knobwell/drag_cursor.h"
#include "controls/knobwell/slider_base.h"
#include "controls/knobwell/thumb_art.h"

namespace qv::knobwell {
namespace {

constexpr int kGrooveWidth = 4;
// The groove is drawn from 2 pixels before the track to 1 after it, which puts its edges 4 pixels
// from either end of the window.
constexpr int kRoomBeforeGroove = 6;
constexpr int kRoomAfterGroove = 5;

void drawLines(HDC dc, COLORREF colour, std::initializer_list<POINT> points)
{
    const ScopedPen pen(dc, colour);
    Polyline(dc, points);
}

// Gray on the upper and left inner edges and white on the lower and right ones make the groove
// look sunken. The gray comes last and so takes the corner it shares with the white.
void drawSunkenGroove(HDC dc, const RECT& groove)
{
    constexpr COLORREF kDarkGray = RGB(64, 64, 64);
    const auto [left, top, right, bottom] = groove;
    const RECT in = makeRect(left + 1, top + 1, right - 2, bottom - 2);
    drawLines(dc, kDarkGray, {{in.left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
    drawLines(dc, kWhite, {{in.right, in.top}, {in.right, in.bottom}, {left, in.bottom}});
    drawLines(dc, kGray, {{in.right, in.top}, {in.left, in.top}, {in.left, in.bottom}});
}

// During a drag only `dragged_` changes. `thumb_` keeps the earlier value, which is what
// KNBC_GETPOS answers, until drop copies the new one over.
class Slider : public SliderBase {
public:
    explicit Slider(HWND window) : SliderBase(window, KNBM_SLIDER) {}

    void setUp(bool vertical, const ValueRange& range, int position)
    {
        vertical_ = vertical;
        range_ = range;
        thumb_ = {range.clamped(position)};
        const int side = centreLine() - kGrooveWidth / 2;
        track_ = rectBetween(kRoomBeforeGroove, length() - kRoomAfterGroove, side, side + kGrooveWidth);
    }

private:
    int centreLine() const { return (thickness() + 1) / 2; }
    const BitmapArt& art() const { return vertical_ ? kVerticalThumb : kHorizontalThumb; }

    // Values grow along the axis in either orientation. With a range of 0 to 200 on a track of 101
    // pixels, the pixel at offset 50 gives 100 and the last one gives 200.
    Thumb thumbAt(int pixel) const
    {
        return {range_.lower + range_.valuesBefore(pixel - trackStart(), trackLength()), pixel};
    }

    void paint(HDC dc) const override
    {
        if (range_.enabled) {
            const int side = across({track_.left, track_.top});
            drawSunkenGroove(dc, rectBetween(trackStart() - 2, trackEnd() + 1, side, side + kGrooveWidth));
        } else {
            RoundRect(dc, track_.left, track_.top, track_.right, track_.bottom, kGrooveWidth, kGrooveWidth);
        }
        const int ofValue = trackStart() - (vertical_ ? 1 : 0) + range_.offsetOf(thumb_.value, trackLength());
        if (!isDragging())
            drawThumb(dc, art(), pointAt(thumb_.pixel.value_or(ofValue), centreLine()), SRCCOPY);
    }

    void press(POINT pointer) override
    {
        constexpr int kHotAlong = 9;
        constexpr int kHotAcross = 8;
        const POINT hotSpot = pointAt(kHotAlong, kHotAcross);
        // The drag holds the pointer on the centre line, so the place of the press is remembered
        // here. The arrow in the cursor is drawn at that distance, and drop puts the pointer back
        // there.
        pressedAcross_ = across(pointer);
        dragged_ =
            thumbAt(beginDrag(pointer, {trackStart(), trackEnd() - 1, centreLine()},
                              composeDragCursor(vertical_ ? DragThumb::Vertical : DragThumb::Horizontal,
                                                hotSpot, pointAt(kHotAlong, pressedAcross_))));
        repaintNow();
        notify(KNBN_PRESS, dragged_.value);
    }

    // Nothing is repainted here, since the window leaves the thumb out during a drag and the
    // cursor shows it.
    void track(int pixel) override
    {
        dragged_ = thumbAt(pixel);
        SendMessage(GetParent(window_), KNBM_SLIDER, KNBC_TRACKING,
                    MAKELONG(GetDlgCtrlID(window_), range_.reported(dragged_.value)));
        notify(KNBN_TRACK, dragged_.value);
    }

    // The base has already ended the drag, so the pointer is free to leave the centre line and the
    // repaint shows the thumb again. A press at 3 across with the centre line at 11 brings the
    // pointer back to 3, wherever it now is along the axis.
    void drop() override
    {
        thumb_ = dragged_;
        POINT pointer;
        GetCursorPos(&pointer);
        ScreenToClient(window_, &pointer);
        placePointer(window_, pointAt(along(pointer), pressedAcross_));
        repaintNow();
        notify(KNBN_RELEASE, thumb_.value);
    }

    LRESULT position() const override { return MAKELONG(range_.reported(thumb_.value), 0); }
    // A position set during a drag lasts only until the drop, which replaces it with `dragged_`.
    void setPosition(LPARAM position) override { thumb_ = {range_.stored(MAKEPOINT(position).x)}; }

    // The range can change during a drag, so the value waiting to be dropped is fitted too. Both
    // lose their pixel and are drawn by value from then on.
    void fitThumbs() override
    {
        thumb_ = {range_.clamped(thumb_.value)};
        dragged_ = {range_.clamped(dragged_.value)};
    }

    Thumb thumb_;
    /// What the thumb becomes when it is dropped.
    Thumb dragged_;
    int pressedAcross_ = 0;
};

} // namespace
} // namespace qv::knobwell

using namespace qv;
using namespace qv::knobwell;

HWND NEWSLIDECNTL(HWND parent, uint16_t id, int16_t x, int16_t y, int16_t width, int16_t height,
                  int16_t lower, int16_t upper, int16_t position, int16_t reversed, int16_t enabled)
{
    return createSlider<Slider>(kSliderClass, parent, id, rectAt(x, y, width, height),
                                ValueRange(lower, upper, reversed, enabled), position);
}

LRESULT SLIDCNTLWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return dispatchToControl<Slider>(window, message, wParam, lParam);
}
