/*
 * Turns a mouse press on the frame into dragging, sizing, a button press, scrolling or a menu.
 * pressFrame sends drags out as WM_SYSCOMMAND, whose default handling comes back through dragFrame
 * to start a FrameDrag. A caption button starts a ButtonPress at once, and its command is posted
 * on release. Both trackers handle input events until they call endTracking, and they reach their
 * window by handle, because it may go meanwhile.
 */
#include "platform/user/internal/events.h"
#include "platform/user/internal/frame.h"

namespace qv::user {
namespace {

/// Moves a window by its caption, or sizes it by its border. Esc puts it back.
class FrameDrag : public Tracker {
public:
    FrameDrag(const Window& dragged, int16_t part, POINT start)
        : Tracker(dragged.handle),
          part_(part),
          start_(start),
          original_(dragged.rect),
          room_(clientOnScreen(*dragged.parent))
    {
        // Only sizing is limited. limits_ already holds its defaults here, so the window may
        // change them or leave them as they are.
        if (part != HTCAPTION)
            SendMessage(window(), WM_GETMINMAXINFO, 0, toParam(&limits_));
    }

    void handle(const InputEvent& event) override
    {
        if (event.message == WM_MOUSEMOVE) {
            moveTo(rectFor(event.point));
        } else if (event.message == WM_LBUTTONUP) {
            endTracking();
        } else if (event.message == WM_KEYDOWN && event.wParam == VK_ESCAPE) {
            endTracking();
            moveTo(original_);
        }
    }

private:
    static int limited(int value, int least, int most) { return std::max(least, std::min(value, most)); }

    // Works from the original rectangle and the total movement, so a step cut short by a limit
    // does not shift later ones.
    RECT rectFor(POINT point) const
    {
        // Holding the pointer inside the parent's client area keeps the dragged caption or edge
        // within reach.
        const int dx = limited(point.x, room_.left, room_.right - 1) - start_.x;
        const int dy = limited(point.y, room_.top, room_.bottom - 1) - start_.y;
        if (part_ == HTCAPTION)
            return translated(original_, dx, dy);

        const bool left = part_ == HTLEFT || part_ == HTTOPLEFT || part_ == HTBOTTOMLEFT;
        const bool right = part_ == HTRIGHT || part_ == HTTOPRIGHT || part_ == HTBOTTOMRIGHT;
        // These two tests rely on the top parts being numbered together and the bottom parts
        // coming last.
        const bool top = part_ >= HTTOP && part_ <= HTTOPRIGHT;
        const bool bottom = part_ >= HTBOTTOM;
        const auto& [least, most] = limits_;
        // Dragging the left edge of a window from 100 to 300 by dx = -20 gives width 200 + 20 =
        // 220 and left 300 - 220 = 80. The right edge stays put, also when a limit cuts the width.
        const int width = limited(widthOf(original_) + (right - left) * dx, least.x, most.x);
        const int height = limited(heightOf(original_) + (bottom - top) * dy, least.y, most.y);
        return rectAt(left ? original_.right - width : original_.left,
                      top ? original_.bottom - height : original_.top, width, height);
    }

    void moveTo(const RECT& rect) const
    {
        MoveWindow(window(), rect.left, rect.top, widthOf(rect), heightOf(rect));
    }

    int16_t part_;
    POINT start_;
    RECT original_;
    RECT room_;
    MINMAXINFO limits_{{5 * kCaptionHeight, 2 * kCaptionHeight}, {INT16_MAX, INT16_MAX}};
};

/// A caption button, which acts if the mouse is released on it.
class ButtonPress : public Tracker {
public:
    ButtonPress(HWND window, int16_t part) : Tracker(window), part_(part) { show(true); }

    void handle(const InputEvent& event) override
    {
        const Window* pressed = findWindow(window());
        const bool over = pressed && hitTestFrame(*pressed, event.point) == part_;
        // The button comes up when the pointer leaves it and goes down again when it returns.
        show(over);
        if (event.message != WM_LBUTTONUP)
            return;
        endTracking();
        // Posted rather than sent, so the command runs after this handler has returned.
        if (over)
            PostMessage(window(), WM_SYSCOMMAND, command());
    }

    void finish() override { show(false); }

private:
    void show(bool down) const
    {
        if (Window* pressed = findWindow(window())) {
            pressed->pressedButton = down ? part_ : HTNOWHERE;
            pressed->frameInvalid = true;
        }
    }

    WPARAM command() const
    {
        if (part_ == HTMINBUTTON)
            return IsIconic(window()) ? SC_RESTORE : SC_MINIMIZE;
        if (part_ == HTMAXBUTTON)
            return IsZoomed(window()) ? SC_RESTORE : SC_MAXIMIZE;
        return SC_CLOSE;
    }

    int16_t part_;
};

} // namespace

void dragFrame(Window& window, int16_t part, POINT onScreen)
{
    const bool drags = part == HTCAPTION || (part >= HTLEFT && part <= HTBOTTOMRIGHT);
    // A maximised window stays where it is, and FrameDrag needs the parent to know its room.
    if (drags && window.parent && !window.has(WS_MAXIMIZE))
        beginTracking(std::make_shared<FrameDrag>(window, part, onScreen));
}

/// A drag goes through WM_SYSCOMMAND, so that the window may refuse it.
void pressFrame(Window& window, int16_t part, POINT onScreen)
{
    const LPARAM where = MAKELONG(onScreen.x, onScreen.y);
    if (part == HTCAPTION)
        SendMessage(window.handle, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, where);
    else if (part >= HTLEFT && part <= HTBOTTOMRIGHT)
        SendMessage(window.handle, WM_SYSCOMMAND, SC_SIZE + (part - HTLEFT + 1), where);
    else if (part == HTCLOSE || part == HTMINBUTTON || part == HTMAXBUTTON)
        beginTracking(std::make_shared<ButtonPress>(window.handle, part));
    else if (part == HTHSCROLL || part == HTVSCROLL)
        trackScrollBar(window, part == HTHSCROLL ? SB_HORZ : SB_VERT, onScreen);
    else if (part == HTMENU)
        openMenuAt(window, onScreen);
}

} // namespace qv::user
