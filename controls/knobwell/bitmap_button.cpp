/*
 * Implements a child window that shows one of two bitmaps for its on or off state and tells its
 * parent about clicks. A press changes the state at once and captures the mouse. While the button
 * is held, moving out of the window brings back the former state, and releasing inside keeps the
 * new one and counts as a click. NEWBUTTONCNTL gathers the bitmaps and creates the window, whose
 * messages BUTTONCNTLWNDPROC passes to handle.
 */
#include "controls/knobwell/classes.h"
#include "platform/kernel/text.h"

#include <optional>

namespace qv::knobwell {
namespace {

class BitmapButton {
public:
    explicit BitmapButton(HWND window) : window_(window) {}

    void setUp(bool state, OwnedBitmap first, OwnedBitmap second)
    {
        state_ = state;
        first_ = std::move(first);
        second_ = std::move(second);
    }

    LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case KNBM_ENABLE:
            EnableWindow(window_, wParam);
            InvalidateRect(window_, nullptr, false);
            return 0;
        case KNBM_GETSTATE:
            return state_;
        case KNBM_SETSTATE:
            setState(wParam);
            return 0;
        case KNBM_SETID:
            // Answers with the former id, as SetWindowWord does.
            return SetWindowWord(window_, GWW_ID, wParam);
        case WM_PAINT:
            drawBitmap(PaintContext(window_), 0, 0, (state_ ? first_ : second_).get());
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            // A left press toggles the state; a right press turns it on.
            press(message == WM_RBUTTONDOWN || !state_);
            return 0;
        case WM_MOUSEMOVE:
            notifyParent(window_, KNBN_MOUSEOVER);
            follow(PtInRect(clientRect(window_), MAKEPOINT(lParam)));
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            // The press is over and the capture freed before the parent is told, so the parent may
            // open a window of its own.
            if (letGo())
                notifyParent(window_, message == WM_LBUTTONUP ? KNBN_CLICK : KNBN_RIGHTCLICK);
            return 0;
        case WM_LBUTTONDBLCLK:
            // The second press of a double click comes as this message, not as WM_LBUTTONDOWN, so
            // it does not toggle. The release after it finds no press and sends no click.
            letGo();
            notifyParent(window_, KNBN_DOUBLECLICK);
            return 0;
        case WM_CANCELMODE:
            // Has to come before letGo, which forgets the state to go back to.
            follow(false);
            letGo();
            return 0;
        default:
            return DefWindowProc(window_, message, wParam, lParam);
        }
    }

private:
    struct Press {
        bool stateBefore;
        bool inside;
    };

    void setState(bool state)
    {
        if (std::exchange(state_, state) != state)
            InvalidateRect(window_, nullptr, false);
    }

    void press(bool newState)
    {
        // A second button pressed meanwhile must not overwrite stateBefore.
        if (press_)
            return;
        press_ = {state_, true};
        SetCapture(window_);
        setState(newState);
        UpdateWindow(window_);
    }

    void follow(bool inside)
    {
        // Acts only when the pointer crosses the border.
        if (press_ && std::exchange(press_->inside, inside) != inside)
            setState(inside ? !state_ : press_->stateBefore);
    }

    /// Answers whether that was a click.
    bool letGo()
    {
        // Emptied here, so a further release answers false.
        const std::optional<Press> press = std::exchange(press_, std::nullopt);
        if (GetCapture() == window_)
            ReleaseCapture();
        return press && press->inside;
    }

    const HWND window_;
    OwnedBitmap first_;
    OwnedBitmap second_;
    bool state_ = false;
    std::optional<Press> press_;
};

OwnedBitmap givenOrLoaded(HBITMAP given, HINSTANCE module, const char* name)
{
    constexpr size_t kLongestName = 30;
    char shortened[kLongestName + 1];
    copyText(shortened, textOrEmpty(name));
    // A given bitmap wins over the name. With neither, the result is empty and NEWBUTTONCNTL gives
    // up.
    return OwnedBitmap(given || !*shortened ? given : LoadBitmap(module, shortened));
}

} // namespace
} // namespace qv::knobwell

using namespace qv;
using namespace qv::knobwell;

HWND NEWBUTTONCNTL(HINSTANCE module, HWND parent, uint16_t id, int16_t x, int16_t y, int16_t state,
                   const char* firstName, const char* secondName, HBITMAP first, HBITMAP second)
{
    OwnedBitmap ownedFirst = givenOrLoaded(first, module, firstName);
    OwnedBitmap ownedSecond = givenOrLoaded(second, module, secondName);
    if (!ownedFirst || !ownedSecond)
        return {};
    // The first bitmap alone sets the size of the window.
    const SIZE size = bitmapSize(ownedFirst.get());
    return createControl<BitmapButton>(kButtonClass, " ", parent, id, rectAt(x, y, size.width, size.height),
                                       state != 0, std::move(ownedFirst), std::move(ownedSecond));
}

LRESULT BUTTONCNTLWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return dispatchToControl<BitmapButton>(window, message, wParam, lParam);
}
