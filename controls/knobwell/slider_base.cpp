/*
 * Turns mouse messages and the parent's commands into calls on the slider that derives from
 * SliderBase, and converts between values and pixels. A press goes to the derived class, which
 * calls beginDrag; while the drag lasts, moves arrive as `track` with a pixel already clamped to
 * the line, and a release or a cancelled mode ends in `drop`. Whether `drag_` is set decides how a
 * message is taken and whether the thumb is painted. Values are stored unreversed and reversed
 * only on their way to or from the parent.
 */
#include "controls/knobwell/slider_base.h"

#include "platform/kernel/arithmetic.h"

namespace qv::knobwell {

// The upper value gives the whole length, one past the last pixel: 200 in a range of 0 to 200 on
// 100 pixels gives 100. An empty range gives 0 and avoids dividing by zero.
int ValueRange::offsetOf(int value, int length) const
{
    return upper > lower ? MulDiv(value - lower, length, upper - lower) : 0;
}

// Dividing by length - 1 lets the last pixel reach the far end, so this does not exactly undo
// offsetOf.
int ValueRange::valuesBefore(int offset, int length) const
{
    return length > 1 ? MulDiv(std::clamp(offset, 0, length - 1), upper - lower, length - 1) : 0;
}

// The cursor is moved into its member before SetCursor runs, so `this->cursor` is needed: the
// parameter is empty by then.
SliderBase::Drag::Drag(HWND window, const RECT& limits, DragLine line, OwnedCursor cursor)
    : grab(window, limits),
      line(line),
      cursor(std::move(cursor)),
      previousCursor(SetCursor(this->cursor.get()))
{
}

LRESULT SliderBase::handle(uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint(PaintContext(window_));
        return 0;
    case WM_LBUTTONDOWN:
        if (range_.enabled && !drag_)
            press(MAKEPOINT(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (drag_)
            track(std::clamp(along(MAKEPOINT(lParam)), drag_->line.first, drag_->line.last));
        else
            notifyParent(window_, KNBN_HOVER);
        return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        if (drag_) {
            // Ended before `drop`, whose repaint would otherwise still leave the thumb out.
            drag_.reset();
            drop();
        }
        return 0;
    default:
        return message == message_ ? obey(wParam, lParam) : DefWindowProc(window_, message, wParam, lParam);
    }
}

LRESULT SliderBase::obey(uint16_t command, LPARAM lParam)
{
    const int value = static_cast<int16_t>(LOWORD(lParam));
    switch (command) {
    case KNBC_GETPOS:
        return position();
    case KNBC_SETPOS:
        setPosition(lParam);
        repaint();
        return 0;
    case KNBC_GETMAX:
        return MAKELONG(range_.upper, 0);
    case KNBC_SETMAX:
        setEnds(range_.lower, std::max(value, range_.lower));
        return 0;
    case KNBC_GETMIN:
        return MAKELONG(range_.lower, 0);
    case KNBC_SETMIN:
        setEnds(std::min(value, range_.upper), range_.upper);
        return 0;
    default:
        return 0;
    }
}

// The constructor clears `enabled` for an empty range, and the cleared flag is handed on at each
// later change: 0 to 0 and then 0 to 100 stays disabled.
void SliderBase::setEnds(int lower, int upper)
{
    range_ = {lower, upper, range_.reversed, range_.enabled};
    fitThumbs();
    repaint();
}

RECT SliderBase::rectBetween(int start, int end, int nearSide, int farSide) const
{
    const POINT first = pointAt(start, nearSide);
    const POINT last = pointAt(end, farSide);
    return {first.x, first.y, last.x, last.y};
}

int SliderBase::length() const
{
    const RECT client = clientRect(window_);
    return along({client.right, client.bottom});
}

int SliderBase::thickness() const
{
    const RECT client = clientRect(window_);
    return across({client.right, client.bottom});
}

int SliderBase::beginDrag(POINT pointer, DragLine line, OwnedCursor cursor)
{
    // std::clamp needs its bounds in order, and a very short track could put the last pixel before
    // the first.
    line.last = std::max(line.first, line.last);
    if (cursor) {
        drag_.emplace(window_, rectBetween(line.first, line.last + 1, line.across, line.across + 1), line,
                      std::move(cursor));
    }
    return std::clamp(along(pointer), line.first, line.last);
}

// UpdateWindow paints at once instead of waiting for the message queue to run empty, so the window
// is up to date before the parent is notified.
void SliderBase::repaintNow() const
{
    repaint();
    UpdateWindow(window_);
}

void SliderBase::notify(int code, int value) const
{
    SendMessage(GetParent(window_), WM_COMMAND, GetDlgCtrlID(window_),
                MAKELONG(range_.reported(value), code));
}

} // namespace qv::knobwell
