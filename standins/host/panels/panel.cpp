/*
 * Creates the panels' windows and passes their messages to the objects behind them. The
 * constructor makes the window and enters the panel in the list that `alive()` holds, where the
 * window procedure finds it by its handle, until the destructor takes it out. Painting is shared:
 * the procedure fills the background and the derived kind draws over it.
 */
#include "standins/host/panels/panel.h"

#include "standins/host/application.h"

#include <algorithm>
#include <vector>

namespace qv::host {
namespace {

constexpr const char* kClassName = "QvPanel";
constexpr uint32_t kStyle = WS_POPUP | WS_OVERLAPPEDWINDOW;
constexpr int kFirstCorner = 60;
constexpr int kCascadeStep = 24;
constexpr int kCascadeSteps = 10;

/// The panels that are alive, for their windows' procedure to find them by.
std::vector<Panel*>& alive()
{
    static std::vector<Panel*> panels;
    return panels;
}

// Null for messages that arrive while `CreateWindow` is still running, as the panel is listed only
// afterwards; they get the default handling.
Panel* panelOf(HWND window)
{
    const auto found = std::ranges::find(alive(), window, &Panel::window);
    return found == alive().end() ? nullptr : *found;
}

} // namespace

LRESULT Panel::procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    Panel* panel = panelOf(window);
    if (!panel)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        const PaintContext dc(window);
        const RECT client = clientRect(window);
        fillRect(dc, client, GetSysColor(COLOR_WINDOW));
        panel->paint(dc, client);
        return 0;
    }
    case WM_CLOSE:
        // The call may destroy the panel, so nothing of it is used afterwards. The default
        // handling is left out because it would destroy the window by itself, behind the owner's
        // back.
        if (panel->closed)
            panel->closed();
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

Panel::Panel(const std::string& title, SIZE client)
{
    // Once is enough; later calls find the name taken.
    const WNDCLASS description{
        .style = CS_HREDRAW | CS_VREDRAW, .lpfnWndProc = procedure, .lpszClassName = kClassName};
    RegisterClass(&description);
    RECT frame = makeRect(0, 0, client.width, client.height);
    AdjustWindowRect(&frame, kStyle, false);
    // Each new one a step further down and right, so that none hides another entirely.
    const int step = kCascadeStep * static_cast<int>(alive().size() % kCascadeSteps);
    window_ = CreateWindow(kClassName, title, kStyle, kFirstCorner + step, kFirstCorner + step,
                           widthOf(frame), heightOf(frame), app().frame, 0, {});
    // Listed before it is shown, so that messages caused by showing it find the panel.
    alive().push_back(this);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
}

Panel::~Panel()
{
    // The derived part is already gone here, so the panel leaves the list first; messages sent
    // during `DestroyWindow` then cannot reach `paint`.
    std::erase(alive(), this);
    DestroyWindow(window_);
}

void Panel::repaint() const
{
    InvalidateRect(window_, nullptr, true);
}

void Panel::moveTo(POINT corner) const
{
    const RECT now = windowRect(window_);
    MoveWindow(window_, corner.x, corner.y, widthOf(now), heightOf(now));
}

void Panel::resize(SIZE size) const
{
    if (size.width <= 0 || size.height <= 0)
        throw UserError("A window's width and height are at least 1.");
    const RECT now = windowRect(window_);
    MoveWindow(window_, now.left, now.top, size.width, size.height);
}

void Panel::show(int how) const
{
    ShowWindow(window_, how);
}

} // namespace qv::host
