/*
 * Places dialogs beside the host's main window and tracks one modeless dialog's window from open
 * to onDestroy. placeInTheClear starts from the place at the right edge and searches for another
 * only when a visible window overlaps it. onActivate and onDestroy tell the host through
 * SVC_SETDIALOG which dialog is current, so they count on being called as the window is activated
 * and destroyed.
 */
#include "extensions/kit/modeless_dialog.h"

#include "extensions/kit/services.h"

namespace qv::kit {

void placeAtRightEdge(HWND dialog, int captionsDown)
{
    const RECT main = windowRect(mainWindow());
    const RECT own = windowRect(dialog);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const int left = std::min<int>(main.right, GetSystemMetrics(SM_CXFULLSCREEN)) - caption - widthOf(own);
    const int top =
        std::min(main.top + captionsDown * caption, GetSystemMetrics(SM_CYSCREEN) - heightOf(own));
    // Zero is applied last, so a dialog larger than the screen still shows its top left corner.
    SetWindowPos(dialog, {}, std::max(left, 0), std::max(top, 0), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

/// The other top-level windows that are shown, but the main window, and the active image's window.
std::vector<RECT> obstaclesFor(HWND dialog)
{
    std::vector<RECT> obstacles;
    for (const HWND window : childrenOf(GetDesktopWindow())) {
        if (window != dialog && window != mainWindow() && IsWindowVisible(window))
            obstacles.push_back(windowRect(window));
    }
    if (const HWND image = activeWindow())
        obstacles.push_back(windowRect(image));
    return obstacles;
}

bool isClear(const RECT& place, std::span<const RECT> obstacles)
{
    return std::ranges::none_of(
        obstacles, [&](const RECT& obstacle) { return !IsRectEmpty(intersection(place, obstacle)); });
}

} // namespace

void placeInTheClear(HWND dialog, int captionsDown)
{
    // The dialog is moved first because the search measures its distances from where it then
    // stands.
    placeAtRightEdge(dialog, captionsDown);
    const RECT first = windowRect(dialog);
    const std::vector<RECT> obstacles = obstaclesFor(dialog);
    if (isClear(first, obstacles))
        return;

    // Beside or below an obstacle, or where the first place was in the other direction.
    const int gap = GetSystemMetrics(SM_CYCAPTION) / 2;
    std::vector<int> lefts{first.left}, tops{first.top};
    for (const RECT& obstacle : obstacles) {
        // With a gap of 10, a dialog 200 wide goes to 290 beside an obstacle whose left is 500,
        // and so ends at 490.
        lefts.push_back(obstacle.left - widthOf(first) - gap);
        lefts.push_back(obstacle.right + gap);
        tops.push_back(obstacle.bottom + gap);
    }
    const RECT screen = rectAt(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    std::optional<RECT> best;
    const auto distance = [&](const RECT& place) {
        return std::abs(place.left - first.left) + std::abs(place.top - first.top);
    };
    for (const int left : lefts) {
        for (const int top : tops) {
            const RECT place = rectAt(left, top, widthOf(first), heightOf(first));
            // A place must lie wholly on the screen, and on equal distances the earlier candidate
            // stays. If none qualifies, the dialog keeps its place at the right edge.
            if (intersection(place, screen) == place && isClear(place, obstacles) &&
                (!best || distance(place) < distance(*best)))
                best = place;
        }
    }
    if (best)
        SetWindowPos(dialog, {}, best->left, best->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string undoTitleIn(HWND dialog, int control, const char* fallback)
{
    constexpr size_t kLongest = 32;
    return dialog ? GetDlgItemText(dialog, control).substr(0, kLongest) : fallback;
}

bool ModelessDialog::open(const ui::Dialog& declaration, DLGPROC procedure, LPARAM parameter)
{
    // Messages handled while the dialog is being created still find the old window_.
    window_ = createDialog(declaration, mainWindow(), procedure, parameter);
    return isOpen();
}

bool ModelessDialog::activate() const
{
    if (isOpen())
        SetActiveWindow(window_);
    return isOpen();
}

void ModelessDialog::stepAside() const
{
    enable(false);
    ShowWindow(window_, SW_HIDE);
}

void ModelessDialog::comeBack() const
{
    enable(true);
    ShowWindow(window_, SW_SHOW);
}

void ModelessDialog::onActivate(WPARAM state) const
{
    // Losing the activation sends nothing; only onDestroy withdraws the dialog.
    if (state != WA_INACTIVE)
        request(SVC_SETDIALOG, window_.value);
}

void ModelessDialog::onDestroy()
{
    // Without this, stepAside and comeBack would act on the handle of a destroyed window.
    window_ = {};
    request(SVC_SETDIALOG, 0);
}

} // namespace qv::kit
