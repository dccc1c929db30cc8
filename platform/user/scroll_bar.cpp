/*
 * Keeps the state of scroll bars, draws them and turns a press into scroll messages. Track
 * computes where the parts lie from a bar's state and rectangle, and both painting and pressing
 * use it, so what is drawn is what can be hit. trackScrollBar starts a ScrollPress, which receives
 * input until the button is released, while a timer repeats the request. A press does not move the
 * bar itself: the window that gets the messages has to call SetScrollPos, usually with what
 * scrollTarget answers.
 */
#include "platform/kernel/arithmetic.h"
#include "platform/user/internal/events.h"
#include "platform/user/internal/frame.h"

using namespace qv;
using namespace qv::user;

namespace {

ScrollBar* findBar(HWND handle, int bar)
{
    Window* window = findWindow(handle);
    // SB_BOTH names no single bar, so it gives null like any other value out of range.
    return window && bar >= SB_HORZ && bar <= SB_CTL ? &window->scrollBars[bar] : nullptr;
}

bool isUpright(const Window& window, int bar)
{
    return bar == SB_CTL ? window.has(SBS_VERT) : bar == SB_VERT;
}

void repaint(HWND handle, int bar)
{
    // A control's bar is its client area and is repainted as such; a bar of the frame only marks
    // the frame to be drawn again.
    if (bar == SB_CTL)
        InvalidateRect(handle, nullptr, false);
    else if (Window* window = findWindow(handle))
        window->frameInvalid = true;
}

/// Where the parts of a bar lie, measured along it.
class Track {
public:
    Track(const ScrollBar& bar, const RECT& rect, bool upright)
        : rect_(rect),
          upright_(upright),
          minimum_(bar.minimum),
          range_(bar.maximum - bar.minimum),
          length_(upright ? heightOf(rect) : widthOf(rect)),
          arrow_(std::min(kScrollBarWidth, length_ / 2))
    {
        constexpr int kShortestThumb = 20;
        const int room = length_ - 2 * arrow_;
        // The thumb takes the share of the room that the page has of range plus page: room 160,
        // range 100 and page 25 give 160 * 25 / 125 = 32. It is at least 20 long unless the room
        // is shorter.
        thumb_ = std::min(std::max(MulDiv(room, bar.page, range_ + bar.page), kShortestThumb), room);
        travel_ = room - thumb_;
        // During a drag the thumb follows `draggedTo`, while `position` stays as the program set
        // it. With arrows of 20, a travel of 128 and position 50 in 0 to 100, the thumb starts at
        // 20 + 64 = 84.
        thumbStart_ = arrow_ + MulDiv(travel_, bar.draggedTo.value_or(bar.position) - minimum_, range_);
    }

    RECT firstArrow() const { return section(0, arrow_); }
    RECT lastArrow() const { return section(length_ - arrow_, arrow_); }
    RECT thumb() const { return section(thumbStart_, thumb_); }

    /// The request that a press there makes.
    std::optional<uint16_t> partAt(POINT point) const
    {
        if (!PtInRect(rect_, point))
            return std::nullopt;
        const int at = along(point);
        if (at < arrow_ || at >= length_ - arrow_)
            return at < arrow_ ? SB_LINEUP : SB_LINEDOWN;
        // Each part includes its start and excludes its end: a thumb at 84 of length 32 covers 84
        // to 115, so 83 pages up and 116 pages down.
        return at < thumbStart_ ? SB_PAGEUP : at < thumbStart_ + thumb_ ? SB_THUMBTRACK : SB_PAGEDOWN;
    }

    /// The position once the thumb has been dragged from one point to another.
    int positionAfter(POINT from, POINT to, int start) const
    {
        // The distance counts from the press and not from the last move, so rounding does not add
        // up. With a travel of 128 and a range of 100, 32 pixels from position 50 lead to 75.
        const int moved = std::clamp(along(to) - along(from), -travel_, travel_);
        return std::clamp(start + MulDiv(moved, range_, travel_), minimum_, minimum_ + range_);
    }

private:
    int along(POINT point) const { return upright_ ? point.y - rect_.top : point.x - rect_.left; }

    RECT section(int start, int size) const
    {
        return upright_ ? rectAt(rect_.left, rect_.top + start, widthOf(rect_), size)
                        : rectAt(rect_.left + start, rect_.top, size, heightOf(rect_));
    }

    RECT rect_;
    bool upright_;
    int minimum_;
    int range_;
    // Must stay declared before `arrow_`, whose initializer reads it.
    int length_;
    int arrow_;
    int thumb_;
    int travel_;
    int thumbStart_;
};

Track trackOnScreen(const Window& window, int bar)
{
    const RECT outer = windowOnScreen(window);
    const RECT rect = bar == SB_CTL ? window.client : layOutFrame(window).scrollBars[bar];
    // The rectangles are relative to the window's outer corner, and input points are on the
    // screen, so the corner is added.
    return {window.scrollBars[bar], translated(rect, outer.left, outer.top), isUpright(window, bar)};
}

// One press of the button, from begin() to finish(). A press on the thumb sends positions as the
// pointer moves; a press elsewhere sends its request at once, again after 350 ms and then every 50
// ms.
class ScrollPress : public Tracker {
public:
    ScrollPress(const Window& pressed, int bar, uint16_t part, POINT point)
        : Tracker(pressed.handle),
          pressed_(shareWindow(pressed.handle)),
          bar_(bar),
          part_(part),
          start_(point),
          point_(point),
          startPosition_(state().position)
    {
    }

    void begin()
    {
        constexpr uint32_t kFirstRepeat = 350;
        state().pressedPart = part_;
        repaint(window(), bar_);
        if (part_ != SB_THUMBTRACK)
            step(kFirstRepeat);
    }

    void handle(const InputEvent& event) override
    {
        // Kept for every event, so that the next repeat tests where the pointer is by then.
        point_ = event.point;
        if (event.message == WM_LBUTTONUP)
            endTracking();
        else if (event.message == WM_MOUSEMOVE && part_ == SB_THUMBTRACK)
            dragThumb();
    }

    void finish() override
    {
        KillTimer({}, timer_);
        state().pressedPart.reset();
        repaint(window(), bar_);
        // `draggedTo` is cleared before the message goes out, so a receiver that sets the position
        // sees the thumb there. A thumb that was never moved reports the position it started from.
        if (part_ == SB_THUMBTRACK)
            send(SB_THUMBPOSITION, std::exchange(state().draggedTo, std::nullopt).value_or(startPosition_));
        send(SB_ENDSCROLL);
    }

private:
    static void repeat(HWND /*window*/, uint16_t /*message*/, uint16_t /*id*/, uint32_t /*time*/)
    {
        constexpr uint32_t kRepeat = 50;
        // The timer passes nothing that leads to the press, so it is found as the current tracker.
        // A tick that finds another tracker, or none, does nothing.
        if (auto* press = dynamic_cast<ScrollPress*>(currentTracker()))
            press->step(kRepeat);
    }

    ScrollBar& state() const { return pressed_->scrollBars[bar_]; }

    /// Paging stops by itself once the thumb has reached the pointer.
    void step(uint32_t untilNext)
    {
        // The timer is set before the message is sent: if the receiver ends the tracking, finish()
        // stops this timer, whereas one set afterwards would go on ticking.
        timer_ = SetTimer({}, timer_, untilNext, repeat);
        // The layout is computed anew each time, since the receiver may have moved the thumb.
        // While the pointer is off the pressed part nothing is sent, but the timer runs on, so
        // coming back resumes the scrolling.
        if (trackOnScreen(*pressed_, bar_).partAt(point_) == part_)
            send(part_);
    }

    void dragThumb()
    {
        const int position = trackOnScreen(*pressed_, bar_).positionAfter(start_, point_, startPosition_);
        // Several pixels can stand for one position, and moves among them send nothing.
        if (position == state().draggedTo.value_or(startPosition_))
            return;
        state().draggedTo = position;
        repaint(window(), bar_);
        send(SB_THUMBTRACK, position);
    }

    void send(uint16_t code, int position = 0) const
    {
        const bool isControl = bar_ == SB_CTL;
        // The parent of a control is told, with the control's handle in the high word; a bar of
        // the frame tells its own window, with 0 there. The position is cut to 16 bits, so -1
        // travels as 65535.
        SendMessage(isControl ? GetParent(window()) : window(),
                    isUpright(*pressed_, bar_) ? WM_VSCROLL : WM_HSCROLL, code,
                    MAKELONG(position, isControl ? window().value : 0));
    }

    // Shared, so that state() stays valid even if a receiver destroys the window during the press.
    std::shared_ptr<Window> pressed_;
    int bar_;
    uint16_t part_;
    POINT start_;
    POINT point_;
    // Initialized through state(), so it must stay declared after `pressed_` and `bar_`.
    int startPosition_;
    uint16_t timer_ = 0;
};

bool canScroll(const Window& window, int bar)
{
    return window.scrollBars[bar].maximum > window.scrollBars[bar].minimum && !window.has(WS_DISABLED);
}

} // namespace

namespace qv::user {

void paintScrollBar(HDC context, const Window& window, int bar, const RECT& rect)
{
    constexpr COLORREF kGroove = RGB(230, 231, 233);
    constexpr int kThumbMargin = 3;
    const ScrollBar& state = window.scrollBars[bar];
    const bool upright = isUpright(window, bar);
    const Track track(state, rect, upright);
    const auto colourOf = [&](uint16_t part, int resting) {
        const bool focused = part == SB_THUMBTRACK && bar == SB_CTL && GetFocus() == window.handle;
        if (!canScroll(window, bar))
            return GetSysColor(COLOR_BTNSHADOW);
        return GetSysColor(state.pressedPart == part || focused ? COLOR_HIGHLIGHT : resting);
    };

    fillRect(context, rect, kGroove);
    drawArrow(context, track.firstArrow(), upright ? Direction::Up : Direction::Left,
              colourOf(SB_LINEUP, COLOR_INACTIVECAPTIONTEXT));
    drawArrow(context, track.lastArrow(), upright ? Direction::Down : Direction::Right,
              colourOf(SB_LINEDOWN, COLOR_INACTIVECAPTIONTEXT));
    // Narrowed by 3 on both sides across the bar, but as long as the part that takes presses.
    const RECT thumb = inflated(track.thumb(), upright ? -kThumbMargin : 0, upright ? 0 : -kThumbMargin);
    if (canScroll(window, bar) && !IsRectEmpty(thumb))
        drawSmoothBox(context, thumb, kThumbMargin + 1, colourOf(SB_THUMBTRACK, COLOR_BTNSHADOW),
                      CLR_INVALID);
}

void trackScrollBar(const Window& window, int bar, POINT onScreen)
{
    const std::optional<uint16_t> part = trackOnScreen(window, bar).partAt(onScreen);
    if (!part || !canScroll(window, bar))
        return;
    const auto press = std::make_shared<ScrollPress>(window, bar, *part, onScreen);
    // Tracking starts before begin(), because the repeats find the press through currentTracker().
    beginTracking(press);
    press->begin();
}

} // namespace qv::user

void SetScrollRange(HWND window, int bar, int minimum, int maximum, bool /*redraw*/)
{
    ScrollBar* state = findBar(window, bar);
    if (!state)
        return;
    state->minimum = minimum;
    // A maximum below the minimum leaves a range of one position. SetScrollPos relies on the ends
    // being in order, as std::clamp requires.
    state->maximum = std::max(minimum, maximum);
    // Brings the old position into the new range.
    SetScrollPos(window, bar, state->position);
    repaint(window, bar);
    if (bar != SB_CTL)
        ShowScrollBar(window, bar, maximum > minimum);
}

int SetScrollPos(HWND window, int bar, int position, bool /*redraw*/)
{
    ScrollBar* state = findBar(window, bar);
    if (!state)
        return 0;
    const int previous = std::exchange(state->position, std::clamp(position, state->minimum, state->maximum));
    if (previous != state->position)
        repaint(window, bar);
    return previous;
}

int GetScrollPos(HWND window, int bar)
{
    const ScrollBar* state = findBar(window, bar);
    return state ? state->position : 0;
}

void ShowScrollBar(HWND handle, int bar, bool show)
{
    if (bar == SB_CTL) {
        ShowWindow(handle, show ? SW_SHOW : SW_HIDE);
    } else if (const auto window = shareWindow(handle)) {
        // SB_HORZ changes only the first style, SB_VERT only the second, and SB_BOTH passes both
        // tests.
        window->setStyle((bar != SB_VERT ? WS_HSCROLL : 0) | (bar != SB_HORZ ? WS_VSCROLL : 0), show);
        // The same rectangle again, so that the frame is laid out with the new styles.
        place(*window, window->rect);
    }
}

namespace qv {

void setScrollPage(HWND window, int bar, int page)
{
    ScrollBar* state = findBar(window, bar);
    if (state && std::exchange(state->page, std::max(page, 0)) != page)
        repaint(window, bar);
}

int scrollTarget(HWND window, int bar, WPARAM code, LPARAM lParam, int line, int page)
{
    const ScrollBar* state = findBar(window, bar);
    if (!state)
        return 0;
    const int now = state->position;
    // The word is read as signed only for ranges that go below 0: with minimum -100, 65526 means
    // -10, while with minimum 0, 40000 stays 40000.
    const int thumb = state->minimum < 0 ? static_cast<int16_t>(LOWORD(lParam)) : LOWORD(lParam);
    // Indexed by the request, so the order must be that of SB_LINEUP to SB_BOTTOM. SB_ENDSCROLL is
    // 8, lies past the end and keeps the position.
    const std::array targetByCode{now - line, now + line, now - page,     now + page,
                                  thumb,      thumb,      state->minimum, state->maximum};
    return code < targetByCode.size() ? std::clamp(targetByCode[code], state->minimum, state->maximum) : now;
}

void paintScrollControl(HWND control, HDC context)
{
    if (const Window* window = findWindow(control))
        paintScrollBar(context, *window, SB_CTL, clientBounds(*window));
}

void trackScrollControl(HWND control, POINT point)
{
    ClientToScreen(control, &point);
    if (const Window* window = findWindow(control))
        trackScrollBar(*window, SB_CTL, point);
}

} // namespace qv
