// "BrennSpin": a pair of arrows beside a field. It only tells its parent of the steps, which change the
// field.
#include "common/utility.h"
#include "controls/ctlkit/control_window.h"
#include "controls/ctlkit/mouse.h"
#include "platform/controls/controls.h"
#include "platform/gdi/shapes.h"
#include "platform/kernel/scope.h"
#include "platform/user/paint.h"
#include "platform/user/theme.h"
#include "platform/user/user.h"

namespace {

// None stands only for the state in which no arrow is held.
enum class Arrow { None, Up, Down };

class SpinControl {
public:
    explicit SpinControl(HWND window) : window_(window) {}

    LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_PAINT:
            paint(qv::PaintContext(window_));
            // The temporary paint context lasts until paint returns.
            return 0;
        case WM_LBUTTONDOWN:
            // This does not return until the button is released, so the whole series runs within
            // one message.
            hold(arrowAt(MAKEPOINT(lParam)));
            return 0;
        case WM_GETDLGCODE:
            // Without this a dialog would take the arrow keys to move the focus, and they would
            // not arrive here.
            return DLGC_WANTARROWS;
        case WM_KEYDOWN:
        case WM_KEYUP:
            // Other keys are swallowed without a notification.
            if (wParam == VK_UP || wParam == VK_DOWN)
                key(wParam == VK_UP ? Arrow::Up : Arrow::Down, message == WM_KEYDOWN);
            return 0;
        case WM_ENABLE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Ink and focus frame depend on these states, so the control is drawn anew.
            InvalidateRect(window_, nullptr, true);
            return 0;
        default:
            return DefWindowProc(window_, message, wParam, lParam);
        }
    }

private:
    RECT rectOf(Arrow arrow) const
    {
        const RECT client = qv::clientRect(window_);
        // Both halves share this border, so no row is left out. An odd height gives the extra row
        // to the lower arrow.
        const int middle = client.bottom / 2;
        return arrow == Arrow::Up ? qv::makeRect(0, 0, client.right, middle)
                                  : qv::makeRect(0, middle, client.right, client.bottom);
    }

    Arrow arrowAt(POINT point) const { return point.y < rectOf(Arrow::Down).top ? Arrow::Up : Arrow::Down; }

    void paint(HDC dc) const
    {
        const COLORREF ink = GetSysColor(IsWindowEnabled(window_) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
        for (const Arrow arrow : {Arrow::Up, Arrow::Down}) {
            const RECT rect = rectOf(arrow);
            qv::fillRect(dc, rect, GetSysColor(arrow == held_ ? COLOR_BTNSHADOW : COLOR_BTNFACE));
            qv::frameRect(dc, rect, GetSysColor(COLOR_WINDOWFRAME));
            qv::drawArrow(dc, rect, arrow == Arrow::Up ? qv::Direction::Up : qv::Direction::Down, ink);
        }
        if (GetFocus() == window_)
            DrawFocusRect(dc, qv::inflated(qv::clientRect(window_), -2, -2));
    }

    /// A key held down repeats by itself; its release ends the series.
    void key(Arrow arrow, bool down)
    {
        showHeld(down ? arrow : Arrow::None);
        // Each repeated WM_KEYDOWN sends another step: down, down, release gives SPIN_DOWN,
        // SPIN_DOWN, SPIN_ENDED.
        qv::notifyParent(window_, !down ? SPIN_ENDED : arrow == Arrow::Up ? SPIN_UP : SPIN_DOWN);
    }

    /// One step at the press, more while the arrow is held, and the end of the series at the release.
    void hold(Arrow arrow)
    {
        constexpr int kFirstRepeat = 400;
        constexpr int kInterval = 80;
        // With the capture, the release is noticed even when the mouse has left the control.
        SetCapture(window_);
        showHeld(arrow);
        // Runs on leaving the function, after the last repeat, so SPIN_ENDED comes last.
        const qv::AtScopeEnd letGo([this] {
            showHeld(Arrow::None);
            // The parent's handler may have moved the capture to another window, which must then
            // keep it.
            if (GetCapture() == window_)
                ReleaseCapture();
            qv::notifyParent(window_, SPIN_ENDED);
        });
        const int code = arrow == Arrow::Up ? SPIN_UP : SPIN_DOWN;
        qv::notifyParent(window_, code);
        // The delay of 320 and the first interval of 80 together make up the 400 before the first
        // repeat.
        qv::repeatWhileHeld(
            window_, kFirstRepeat - kInterval, [](int64_t) { return kInterval; },
            [&] { qv::notifyParent(window_, code); });
    }

    void showHeld(Arrow arrow)
    {
        held_ = arrow;
        // No erasing is needed, because paint fills both halves completely.
        InvalidateRect(window_, nullptr, false);
        // Draws at once, so the arrow already looks pressed while the parent handles the step.
        UpdateWindow(window_);
    }

    HWND window_;
    Arrow held_ = Arrow::None;
};

LRESULT spinProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::dispatchToControl<SpinControl>(window, message, wParam, lParam);
}

} // namespace

QV_EXPORT int16_t LIBMAIN(HINSTANCE module)
{
    // CS_GLOBALCLASS lets other modules create the control by its class name. The redraw styles
    // are needed because the halves depend on the size. CS_DBLCLKS is absent, so a quick second
    // click arrives as another WM_LBUTTONDOWN and steps again.
    const WNDCLASS description{.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW,
                               .lpfnWndProc = spinProcedure,
                               .hInstance = module,
                               .lpszClassName = SPIN_CLASS};
    // RegisterClass returns zero on failure, which is passed on as the library's own failure.
    return RegisterClass(&description);
}
