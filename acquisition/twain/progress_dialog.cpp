// The progress window of the transfers: a text, a bar and Cancel, which keeps the program answering by
// handing the waiting messages on between steps.
#include "acquisition/twain/pellway.h"
#include "common/qvstdfil.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/dde.h"
#include "platform/user/paint.h"

QV_EXPORT int16_t TRACKERPROC(int16_t code, int16_t a, int16_t b, const char* text);
QV_EXPORT LRESULT TRACKDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::pellway {
namespace {

using namespace ui;

enum TrackControl { kText = 1301, kBar = 1302 };

const Dialog kTrack{"TRACK", "",
                    Column{Label{kText, "", Chars{30}, Centred},
                           Custom{kBar, "BUTTON", Style{BS_OWNERDRAW}, Pixels{240, 16}},
                           Row{Spacer{}, Button{IDCANCEL, "Cancel"}, Spacer{}}},
                    Style{WS_DLGFRAME, WS_CAPTION | WS_SYSMENU | WS_VISIBLE}};

// In milliseconds, as GetTickCount counts.
constexpr uint32_t kRedrawInterval = 200;

// The one state behind the exported procedure, the dialog procedure and the pump. It outlives the
// window, so what a transfer leaves here is still present at the next opening unless something
// resets it.
struct Tracker {
    // Null while no progress window is open.
    HWND window;
    std::string text;
    int lines = 1;
    int16_t low = 0, high = 100, current = 0;
    // The distance between low and high without its sign; zero is possible and makes drawBar fill
    // the whole bar.
    int span = 100;
    uint32_t lastRedraw = 0;
    // Set by Cancel, by a quit or by a terminate, and cleared by layOut when the next window is
    // set up.
    bool cancelled = false;
    bool terminateWaiting = false; ///< a terminate that came during the pump, posted again at the close
    // The exit code of a WM_QUIT that the pump took from the queue, empty if there was none.
    std::optional<int> quit;
};

Tracker& tracker()
{
    static Tracker instance;
    return instance;
}

// Drops the ampersands that mark a shortcut key, counts the lines for layOut and cuts a final
// ellipsis: "Reading &File..." becomes "Reading File". A doubled ampersand leaves one, a single
// one at the very end is dropped, and a null text gives an empty text of one line.
void copyTextOf(const char* text)
{
    Tracker& t = tracker();
    t.text.clear();
    t.lines = 1;
    for (const char* c = text; c && *c; ++c) {
        if (*c == '&') {
            if (!*++c)
                break;
        } else if (*c == '\n') {
            ++t.lines;
        }
        t.text += *c;
    }
    if (t.text.ends_with("..."))
        t.text.resize(t.text.size() - 3);
}

// Stacks text, bar and button by the height of a text line and centres the dialog on the screen.
// With one line of 16 pixels, a bar of 16 and a button of 24, the bar starts at 2 * 16 = 32, the
// button at 4 * 16 = 64, and the dialog is 16 + 16 + 1 + 24 + 1 + 48 = 106 high.
void layOut(HWND dialog)
{
    Tracker& t = tracker();
    // Without this, a transfer cancelled earlier would cancel the new one at its first step.
    t.cancelled = false;
    int lineHeight = 16;
    {
        const WindowContext context(dialog);
        const TEXTMETRIC metrics = GetTextMetrics(context);
        lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    }
    const RECT text = rectInParent(GetDlgItem(dialog, kText));
    const RECT bar = rectInParent(GetDlgItem(dialog, kBar));
    const RECT button = rectInParent(GetDlgItem(dialog, IDCANCEL));
    const int barHeight = bar.bottom - bar.top, buttonHeight = button.bottom - button.top;
    const int height = t.lines * lineHeight + barHeight + 1 + buttonHeight + 1 + 3 * lineHeight;
    MoveWindow(GetDlgItem(dialog, kText), text.left, text.top, text.right - text.left + 1,
               t.lines * lineHeight);
    SetDlgItemText(dialog, kText, t.text);
    MoveWindow(GetDlgItem(dialog, kBar), bar.left, (t.lines + 1) * lineHeight, bar.right - bar.left,
               barHeight);
    MoveWindow(GetDlgItem(dialog, IDCANCEL), button.left, (t.lines + 3) * lineHeight,
               button.right - button.left, buttonHeight);
    const RECT frame = windowRect(dialog);
    const int width = frame.right - frame.left;
    MoveWindow(dialog, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width + 1, height);
}

void drawBar(const DRAWITEMSTRUCT& item)
{
    const Tracker& t = tracker();
    const RECT& area = item.rcItem;
    fillRect(item.hDC, area, RGB(255, 255, 255));
    frameRect(item.hDC, area, RGB(0, 0, 0));
    const int width = area.right - area.left;
    // The filled part is in proportion to the way from low: at 50 in a range of 0 to 100, a bar
    // 240 wide is filled for 50 * 240 / 100 = 120. An empty range would divide by zero and counts
    // as done.
    const int filled =
        t.span > 0 ? static_cast<int>(int64_t{std::abs(t.current - t.low)} * width / t.span) : width;
    FillRect(item.hDC, {area.left, area.top, static_cast<int16_t>(area.left + filled), area.bottom},
             GetStockObject(BLACK_BRUSH));
}

/// Hands on what waits, the progress window's own messages through its dialog handling. A terminate or a
/// quit is kept for after the transfer, which it cancels.
void pump()
{
    Tracker& t = tracker();
    MSG message;
    // Stops at the first message that cancels, so what is still queued stays for the main loop.
    while (!t.cancelled && PeekMessage(&message, {}, 0, 0, PM_REMOVE)) {
        // PeekMessage has removed the quit from the queue, so its exit code must be kept or the
        // main loop would never learn of it.
        if (message.message == WM_QUIT) {
            t.quit = static_cast<int>(message.wParam);
            t.cancelled = true;
            return;
        }
        // Dispatched now, the terminate would close the session and destroy the main window in the
        // middle of the transfer.
        if (message.message == WM_DDE_TERMINATE && message.hwnd == program().main) {
            t.terminateWaiting = true;
            t.cancelled = true;
            return;
        }
        if (t.window && IsDialogMessage(t.window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

LRESULT trackProcedure(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        layOut(dialog);
        return 1;
    case WM_DRAWITEM:
        drawBar(*pointerFrom<DRAWITEMSTRUCT>(lParam));
        return 1;
    case WM_COMMAND:
        if (wParam == IDCANCEL)
            tracker().cancelled = true;
        return 1;
    default:
        return 0;
    }
}

} // namespace

void openProgress(const char* text)
{
    Tracker& t = tracker();
    if (t.window)
        return;
    // The text must be in place before the dialog is created, because layOut reads it during
    // WM_INITDIALOG.
    copyTextOf(text);
    setProgressRange(0, 100);
    // Asked for before the dialog exists, since the new window may become the active one itself.
    const HWND owner = GetActiveWindow();
    t.window = CreateDialogParam(thisModule(), "TRACK", owner, TRACKDLG);
    if (!t.window)
        return;
    // The dialog is modeless, so disabling the owner is what keeps the user from working in it
    // during the transfer.
    EnableWindow(owner, false);
    ShowWindow(t.window, SW_SHOW);
    UpdateWindow(t.window);
    MSG message;
    // Takes nothing from the queue; under cooperative Windows the call gives other tasks a turn.
    PeekMessage(&message, {}, 0, 0, PM_NOREMOVE);
}

void closeProgress()
{
    Tracker& t = tracker();
    if (t.window) {
        // The owner is enabled before the dialog goes, since a disabled window could not take over
        // the activation.
        EnableWindow(GetWindow(t.window, GW_OWNER), true);
        DestroyWindow(std::exchange(t.window, HWND{}));
    }
    // Exchanging clears the note, so that a second close does not post the terminate again. This
    // and the quit are handed on even if no window was open.
    if (std::exchange(t.terminateWaiting, false))
        PostMessage(program().main, WM_DDE_TERMINATE, program().client.value);
    if (const std::optional<int> quit = std::exchange(t.quit, std::nullopt))
        PostQuitMessage(*quit);
}

void setProgressRange(int16_t low, int16_t high)
{
    Tracker& t = tracker();
    t.low = low;
    t.high = high;
    t.current = low;
    t.span = std::abs(high - low);
    // The interval counts from here, so steps in the first 200 milliseconds leave the bar as it
    // is, unless they reach the end.
    t.lastRedraw = GetTickCount();
}

// Returns true once the transfer is cancelled, and goes on doing so until a new window is opened.
bool stepProgress(int16_t value)
{
    Tracker& t = tracker();
    if (t.cancelled)
        return true;
    t.current = value;
    // Limits both the drawing and the pumping: after a redraw at tick 1000, a step at 1100 returns
    // at once and one at 1200 goes on. A Cancel is therefore noticed with the next step that
    // passes here. The final value passes at any time, so the bar can end full. The unsigned
    // difference stays right when the tick count wraps.
    if (GetTickCount() - t.lastRedraw < kRedrawInterval && t.current != t.high)
        return false;
    t.lastRedraw = GetTickCount();
    if (t.current >= t.high)
        t.current = t.high;
    if (t.window)
        InvalidateRect(GetDlgItem(t.window, kBar), nullptr, false);
    // Pumping after the invalidation also delivers the paint message that draws the bar.
    pump();
    return t.cancelled;
}

} // namespace qv::pellway

// The callback for whoever runs the transfer. Only a step's answer carries meaning: 1 asks the
// caller to stop, 0 to go on. The other codes, known or not, answer 1.
int16_t TRACKERPROC(int16_t code, int16_t a, int16_t b, const char*)
{
    using namespace qv::pellway;
    switch (code) {
    case TRACK_OPEN:
        openProgress("Transferring");
        return 1;
    case TRACK_CLOSE:
        closeProgress();
        return 1;
    case TRACK_RANGE:
        setProgressRange(a, b);
        return 1;
    case TRACK_STEP:
        return stepProgress(a) ? 1 : 0;
    default:
        return 1;
    }
}

LRESULT TRACKDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::pellway::trackProcedure(dialog, message, wParam, lParam);
}
