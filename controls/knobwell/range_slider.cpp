// What the range slider does with the mouse and with commands.
#include "controls/knobwell/range_slider.h"

#include "controls/knobwell/drag_cursor.h"

#include "controls/knobwell/thumb_art.h"

namespace qv::knobwell {

// The orientation comes first because areCrossed and layOut depend on it. On a horizontal slider,
// values given as 20 and 80 start out as 80 and 20.
void RangeSlider::setUp(bool vertical, const ValueRange& range, bool mayCross, int first, int second)
{
    vertical_ = vertical;
    range_ = range;
    mayCross_ = mayCross;
    thumbs_ = {Thumb{range.clamped(first)}, Thumb{range.clamped(second)}};
    if (!vertical && areCrossed())
        std::swap(thumbs_[kFirst], thumbs_[kSecond]);
    layOut();
}

// A new font changes the room the labels need and so one end of the track. fitThumbs then drops
// the thumbs' pixels, which were measured on the old track.
LRESULT RangeSlider::handle(uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETFONT) {
        font_ = handleFrom<HFONT>(wParam);
        makeRoomForLabel("HHHH");
        fitThumbs();
        repaint();
    }
    return SliderBase::handle(message, wParam, lParam);
}

// The first thumb belongs further along the axis, where a horizontal slider has its larger values
// and a vertical one its smaller. With first 30 and second 70, a horizontal slider is crossed and
// a vertical one is not. Equal values do not count as crossed.
bool RangeSlider::areCrossed() const
{
    const int excess = thumbs_[kFirst].value - thumbs_[kSecond].value;
    return vertical_ ? excess > 0 : excess < 0;
}

void RangeSlider::press(POINT pointer)
{
    for (const Which which : {kFirst, kSecond}) {
        const Side& side = sides_[which];
        // Set before the tests because holdButton and grab work on the active thumb.
        active_ = which;
        if (PtInRect(side.minus, pointer))
            return holdButton(side.minus, -1);
        if (PtInRect(side.plus, pointer))
            return holdButton(side.plus, 1);
        if (PtInRect(side.band, pointer))
            return grab(pointer);
    }
}

void RangeSlider::grab(POINT pointer)
{
    constexpr int kLineFromEdge = 4;
    constexpr int kHotAlong = 10;
    constexpr int kHotAcross = 5;
    constexpr int kFurthestArrow = 11;
    const bool first = active_ == kFirst;

    // The last pixel of the line is trackEnd() - 1, but pixelOf can answer trackEnd() for a thumb
    // at the far end, so a limit taken from the other thumb is cut to the line.
    DragLine line{trackStart(), trackEnd() - 1, first ? kLineFromEdge : thickness() - 1 - kLineFromEdge};
    if (!mayCross_ && first)
        line.first = std::min(pixelOf(kSecond), line.last);
    else if (!mayCross_)
        line.last = std::min(pixelOf(kFirst), line.last);

    const int arrow = first ? across(pointer) + 1 : kFurthestArrow - (thickness() - across(pointer));
    const DragThumb thumb = vertical_ ? (first ? DragThumb::Left : DragThumb::Right)
                                      : (first ? DragThumb::Top : DragThumb::Bottom);
    // beginDrag answers a pixel even without a cursor. The thumb then still moves to the press and
    // the parent is told, but no drag or release follows.
    moveTo(beginDrag(pointer, line,
                     composeDragCursor(thumb, pointAt(kHotAlong, kHotAcross),
                                       pointAt(kHotAlong, std::clamp(arrow, 0, kFurthestArrow)))));
    notify(first ? KNBN_FIRSTPRESS : KNBN_SECONDPRESS, thumbs_[active_].value);
}

// Keeping the pixel beside the value draws the thumb exactly where it was left. With a range of 0
// to 100 on 51 pixels, a thumb of value 50 is drawn at offset 26, which reads back as 52; a
// horizontal slider's second thumb dragged there is set back to 50.
void RangeSlider::moveTo(int pixel)
{
    const int before = range_.valuesBefore(pixel - trackStart(), trackLength());
    thumbs_[active_] = {vertical_ ? range_.upper - before : range_.lower + before, pixel};
    // The other thumb's pixel may stand for a value just beyond its own.
    if (!mayCross_ && areCrossed())
        thumbs_[active_].value = thumbs_[active_ == kFirst ? kSecond : kFirst].value;
    repaintNow();
}

void RangeSlider::track(int pixel)
{
    moveTo(pixel);
    notify(active_ == kFirst ? KNBN_FIRSTTRACK : KNBN_SECONDTRACK, thumbs_[active_].value);
}

void RangeSlider::drop()
{
    repaintNow();
    notify(active_ == kFirst ? KNBN_FIRSTRELEASE : KNBN_SECONDRELEASE, thumbs_[active_].value);
}

void RangeSlider::holdButton(const RECT& button, int direction)
{
    constexpr int kFirstRepeat = 600;
    constexpr int kInterval = 100;
    SetCapture(window_);
    // The rectangle is emptied before the repaint so that the button is no longer inverted. The
    // capture may have passed to another window while the parent handled a notification, hence the
    // test.
    const AtScopeEnd letGo([this] {
        heldButton_ = {};
        repaintNow();
        if (GetCapture() == window_)
            ReleaseCapture();
    });
    heldButton_ = button;
    step(direction);
    repeatWhileHeld(
        window_, kFirstRepeat - kInterval, [](int64_t) { return kInterval; }, [&] { step(direction); });
}

// The new Thumb has no pixel, so it is drawn by its value. If a horizontal slider's thumbs both
// stand at 50 and may not cross, a step down of the first gives 49 and is set back to 50. The
// parent is notified even if the value stays the same.
void RangeSlider::step(int direction)
{
    constexpr int kCodes[2][2] = {{KNBN_FIRSTDOWN, KNBN_FIRSTUP}, {KNBN_SECONDDOWN, KNBN_SECONDUP}};
    Thumb& thumb = thumbs_[active_];
    thumb = {range_.clamped(thumb.value + direction)};
    const bool towardOther = (active_ == kFirst) == (direction < 0);
    if (!vertical_ && !mayCross_ && towardOther && areCrossed())
        thumb.value = thumbs_[active_ == kFirst ? kSecond : kFirst].value;
    repaintNow();
    notify(kCodes[active_][direction > 0], thumb.value);
}

LRESULT RangeSlider::position() const
{
    return MAKELONG(range_.reported(thumbs_[kSecond].value), range_.reported(thumbs_[kFirst].value));
}

// `stored` clamps before and after reversing: in a reversed range of 10 to 100, a position of 95
// becomes 5 and then 10.
void RangeSlider::setPosition(LPARAM position)
{
    const auto [second, first] = MAKEPOINT(position);
    thumbs_ = {Thumb{range_.stored(first)}, Thumb{range_.stored(second)}};
}

void RangeSlider::fitThumbs()
{
    for (Thumb& thumb : thumbs_)
        thumb = {range_.clamped(thumb.value)};
}

} // namespace qv::knobwell

using namespace qv;
using namespace qv::knobwell;

HWND NEW1DSLIDECNTL(HWND parent, uint16_t id, int16_t x, int16_t y, int16_t width, int16_t height,
                    int16_t mayCross, int16_t lower, int16_t upper, int16_t first, int16_t second,
                    int16_t reversed, int16_t enabled)
{
    return createSlider<RangeSlider>(kRangeSliderClass, parent, id, rectAt(x, y, width, height),
                                     ValueRange(lower, upper, reversed, enabled), mayCross != 0, first,
                                     second);
}

LRESULT SLIDCNTL1DWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return dispatchToControl<RangeSlider>(window, message, wParam, lParam);
}
