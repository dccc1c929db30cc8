/*
 * Lets the user drag a rectangle on the screen, then captures and records it. startSelection()
 * creates a window that takes the mouse capture; button down sets the anchor, each move redraws
 * the outline, and button up ends in finish(), which captures, tells the host and destroys the
 * window. All steps share one static Selection, so there is one selection at a time. Because the
 * outline is inverted pixels on the screen itself, it must be inverted once more before the corner
 * changes or the screen is captured.
 */
#include "acquisition/frontends/shotbox/selection.h"

#include "acquisition/frontends/shotbox/capture.h"
#include "acquisition/frontends/shotbox/recording.h"
#include "acquisition/frontends/shotbox/shotbox.h"
#include "common/host.h"
#include "platform/gdi/art.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/screen.h"
#include "platform/user/input.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"

#include <optional>

namespace qv::shotbox {
namespace {

// Sent by startSelection() once the window exists, to begin the selection.
constexpr uint16_t kStart = WM_USER + 1;

// clang-format off
const CursorArt selecting{"SELECTCUR", {7, 7}, {
    "       #",
    "       #",
    "       #",
    "       #",
    "       #",
    "       #",
    "",
    "######   ######",
    "",
    "       #",
    "       #",
    "       #",
    "       #",
    "       #",
    "       #"}};

const CursorArt capturing{"SCRNCAPTCUR", {7, 7}, {
    " ############# ",
    "#.............#",
    "#.##.......##.#",
    "#.#.........#.#",
    "#.............#",
    "#.....###.....#",
    "#....#...#....#",
    "#....#.#.#....#",
    "#....#...#....#",
    "#.....###.....#",
    "#.............#",
    "#.#.........#.#",
    "#.##.......##.#",
    "#.............#",
    " ############# "}};

const IconArt icon{"SCRNCAPT", {
    "################################",
    "#..............................#",
    "#.############################.#",
    "#.#bbbbbbbbbbbbbbbbbbbbbbbbbb#.#",
    "#.#bbbbbbbbbbbbbbbbbbbbbbbbbb#.#",
    "#.#bbbb..........bbbbbbbbbbbb#.#",
    "#.#bbbb.########.bbbbbbbbbbbb#.#",
    "#.#bbbb.########.bbbbbbbbbbbb#.#",
    "#.#bbbb..........bbbbbbbbbbbb#.#",
    "#.#bbbbbbbbbbbbbbbbbbbbbbbbbb#.#",
    "#.#bbbbbbbbbbbbbbbbbbbbbbbbbb#.#",
    "#.############################.#",
    "#..............................#",
    "################################"}};
// clang-format on

struct Selection {
    HWND window{};
    bool active = false;
    bool pressed = false;
    // The cursor to put back; null once that is done.
    HCURSOR previousCursor{};
    // Both points are in screen coordinates, and the corner may lie on any side of the anchor.
    POINT anchor{};
    POINT corner{};
};

Selection selection;

RECT ordered(POINT a, POINT b)
{
    // A drag from (200, 150) up to (120, 90) gives left 120, top 90, right 200 and bottom 150.
    return makeRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

/// The outline of the rectangle, inverted: drawing it twice leaves the screen as it was.
void invertBand()
{
    const RECT band = ordered(selection.anchor, selection.corner);
    // Right after the press both points are equal, so the first call from a move draws nothing and
    // there is nothing to erase.
    if (IsRectEmpty(band))
        return;
    const OwnedContext screen(createScreenContext());
    const int width = widthOf(band);
    const int height = heightOf(band);
    PatBlt(screen.get(), band.left, band.top, width, 1, DSTINVERT);
    // No pixel may be inverted twice in one pass, or it would vanish from the outline. A band of
    // 10 by 5 gets two rows of 10 and, between them, two columns of 3; a single row or column is
    // drawn once.
    if (height > 1)
        PatBlt(screen.get(), band.left, band.bottom - 1, width, 1, DSTINVERT);
    if (height > 2) {
        PatBlt(screen.get(), band.left, band.top + 1, 1, height - 2, DSTINVERT);
        if (width > 1)
            PatBlt(screen.get(), band.right - 1, band.top + 1, 1, height - 2, DSTINVERT);
    }
}

POINT onScreen(LPARAM position)
{
    POINT point = MAKEPOINT(position);
    // Mouse positions are relative to the window, wherever on the screen the mouse is, because the
    // window holds the capture.
    ClientToScreen(selection.window, &point);
    return point;
}

void begin()
{
    // Without the capture, moves and the release outside this window would go to other windows.
    SetCapture(selection.window);
    selection.previousCursor = SetCursor(LoadCursor(thisModule(), "SELECTCUR"));
    selection.active = true;
}

void restoreCursor()
{
    // The exchange clears the field, so a second call does nothing.
    if (selection.previousCursor)
        SetCursor(std::exchange(selection.previousCursor, HCURSOR{}));
}

void finish(LPARAM position)
{
    restoreCursor();
    // Erases the outline while corner still has the value it was drawn with, and before the
    // capture could pick it up.
    if (selection.pressed)
        invertBand();
    selection.corner = onScreen(position);
    const RECT rect = ordered(selection.anchor, selection.corner);
    // Cleared before the capture, so that a WM_DESTROY arriving in the meantime does not invert an
    // outline that is already gone.
    const bool pressed = std::exchange(selection.pressed, false);
    // A release without a press, or a click without a drag, captures nothing but still ends the
    // selection below.
    if (pressed && !IsRectEmpty(rect) && capture(Area::Dragged, &rect) == CAPTURE_DONE)
        recordAreaCapture(rect);
    ReleaseCapture();
    // Cleared before the window is destroyed, so WM_DESTROY only resets the state and does not
    // clean up again.
    selection.active = false;
    SendMessage(state().mainWindow, WM_HOSTINTERACTIVE, kEndInteractiveStep);
    DestroyWindow(selection.window);
}

} // namespace

bool registerSelectionClass()
{
    const WNDCLASS description{.lpfnWndProc = SHOTBOXWNDPROC,
                               .hInstance = thisModule(),
                               .hIcon = LoadIcon(thisModule(), "SCRNCAPT"),
                               .hCursor = LoadCursor(thisModule(), "SELECTCUR"),
                               .hbrBackground = GetStockObject(WHITE_BRUSH),
                               .lpszClassName = kSelectionClass};
    return RegisterClass(&description);
}

HWND startSelection()
{
    const HWND window = CreateWindow(kSelectionClass, "", WS_OVERLAPPEDWINDOW | WS_MINIMIZE, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, {}, {}, thisModule());
    // The message is handled before SendMessage() returns, so the selection is already active when
    // the caller gets the window.
    if (window)
        SendMessage(window, kStart);
    return window;
}

} // namespace qv::shotbox

using namespace qv::shotbox;

LRESULT SHOTBOXWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // Arrives during CreateWindow(), so selection.window is set before kStart needs it.
        selection = Selection{window};
        return 0;
    case kStart:
        begin();
        return 0;
    case WM_LBUTTONDOWN:
        if (selection.active) {
            selection.anchor = selection.corner = onScreen(lParam);
            selection.pressed = true;
        }
        return 0;
    case WM_MOUSEMOVE:
        if (selection.active && selection.pressed && (wParam & MK_LBUTTON)) {
            // The first call erases the old outline and the second draws the new one, with the
            // change of corner in between.
            invertBand();
            selection.corner = onScreen(lParam);
            invertBand();
        }
        return 0;
    case WM_LBUTTONUP:
        if (selection.active)
            finish(lParam);
        return 0;
    case WM_DESTROY:
        if (selection.window == window) {
            // The window went away in the middle of a selection: the cursor, the outline and the
            // mouse capture are undone here, since finish() did not run.
            if (selection.active) {
                restoreCursor();
                if (selection.pressed)
                    invertBand();
                ReleaseCapture();
            }
            selection = Selection{};
        }
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}
