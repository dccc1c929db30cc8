// `DLGGRABDESK`: the acquire, averaging, multi-frame and timed dialogs, their live display and their snaps.

#include "acquisition/frontends/grabdesk/capture_dialog.h"

#include "acquisition/frontends/grabdesk/board.h"
#include "acquisition/frontends/grabdesk/camera_settings.h"
#include "acquisition/frontends/grabdesk/controls.h"
#include "acquisition/frontends/grabdesk/settings.h"
#include "acquisition/frontends/grabdesk/texts.h"
#include "extensions/kit/number_field.h"
#include "extensions/kit/statements.h"
#include "imaging/qvwdisp/qvwdisp.h"
#include "platform/user/menu.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"

namespace qv::grabdesk {
namespace {

constexpr uint16_t kLiveTimer = 0x2020;
// In milliseconds, as SetTimer takes it: a little over three software frames a second at best.
constexpr uint32_t kLivePeriod = 300;
// Zero-based position of Size in the standard system menu, after Restore and Move.
constexpr int kSizeItem = 2;

// Filled by open() and reset on WM_DESTROY. Its record belongs to the caller of the dialog.
CaptureDialog state;

RECT rectOf(int id)
{
    return rectInParent(GetDlgItem(state.window, id));
}

/// The room that the dialog keeps between its edges and what it shows.
int margin()
{
    return rectOf(kPanel).left;
}

POINT screenPointOf(int id)
{
    const RECT rect = rectOf(id);
    POINT corner{rect.left, rect.top};
    ClientToScreen(state.window, &corner);
    return corner;
}

/// The panel with the margin around it, as the client area of the compact dialog.
SIZE panelSize()
{
    const RECT panel = rectOf(kPanel);
    // The gap on the left and top is counted again on the right and bottom: a panel from 7 to 150
    // needs a client width of 157.
    return makeSize(panel.right + panel.left, panel.bottom + panel.top);
}

SIZE windowSizeFor(SIZE client)
{
    RECT rect{0, 0, client.width, client.height};
    AdjustWindowRect(&rect, windowStyle(state.window), false);
    return makeSize(widthOf(rect), heightOf(rect));
}

void setClientSize(SIZE client)
{
    // MoveWindow sends WM_SIZE before it returns. The flag makes resized() ignore that message,
    // which would otherwise call expand() or compact() and so come back here.
    state.layingOut = true;
    const RECT where = windowRect(state.window);
    const SIZE size = windowSizeFor(client);
    MoveWindow(state.window, where.left, where.top, size.width, size.height);
    state.layingOut = false;
}

SIZE expandedSize()
{
    const SIZE panel = panelSize();
    // Once openLiveDisplay() has run in hardware mode, liveWidth and liveHeight mean the whole
    // client area, so nothing is added to them; in the other modes they mean the picture alone.
    if (state.mode == LiveMode::Hardware)
        return makeSize(state.liveWidth, std::max<int>(panel.height, state.liveHeight));
    const RECT live = rectOf(kLiveArea);
    // A picture of 320 x 240 at (160, 7), with a margin of 7 and a panel size of 200 in height,
    // gives 160 + 320 + 7 = 487 by 7 + 240 + 7 = 254. A higher panel would set the height instead.
    return makeSize(live.left + state.liveWidth + margin(),
                    std::max<int>(panel.height, live.top + state.liveHeight + margin()));
}

/// A new frame changes the client area, which is no sizing by the user.
void changeStyle(uint32_t add, uint32_t remove)
{
    state.layingOut = true;
    SetWindowLong(state.window, GWL_STYLE,
                  static_cast<intptr_t>((windowStyle(state.window) | add) & ~remove));
    state.layingOut = false;
}

bool usesBoardMonitor()
{
    return state.settings().twoMonitorLive != 0;
}

bool hasHardwareLive()
{
    return state.mode == LiveMode::Hardware || state.mode == LiveMode::Overlay;
}

void refuseSizingUnlessHardware()
{
    // This only greys the menu entry; sizing commands that come another way are swallowed under
    // WM_SYSCOMMAND in handle().
    if (state.mode != LiveMode::Hardware)
        EnableMenuItem(GetSystemMenu(state.window, false), kSizeItem, MF_BYPOSITION | MF_GRAYED);
}

/// The camera and the switches that the board offers; what it does not offer is off.
void fitSettingsToBoard()
{
    AcqSettings& settings = state.settings();
    if (!offers(ACQCAP_EXTTRIGGER))
        settings.externalTrigger = 0;
    // Indexed by the Camera values, composite 0 to digital 3, so the order here must follow that
    // enum.
    constexpr uint16_t kCameraCapabilities[] = {ACQCAP_COMPOSITE, ACQCAP_RGB, ACQCAP_SVIDEO, ACQCAP_DIGITAL};
    // Guards the array index below. A camera number outside 0 to 3 is treated like one that the
    // board does not offer.
    const bool known = settings.camera >= 0 && settings.camera < 4;
    if (!known || !offers(kCameraCapabilities[settings.camera])) {
        const int16_t camera = current(ACQC_CAMERA);
        // A negative answer is no camera number, so the record then keeps what it had.
        if (camera >= 0)
            settings.camera = camera;
    }
    if (!offers(ACQCAP_TWOMONITOR))
        settings.twoMonitorLive = 0;
}

void checkDestination()
{
    // The destination is stored as the id of its radio button, which lets it be passed on here and
    // set from the id in command().
    CheckRadioButton(state.window, kCurrentButton, kNewButton, state.settings().destination);
}

void offerNewImageOnly()
{
    EnableWindow(GetDlgItem(state.window, kCurrentButton), false);
    state.settings().destination = kNewImage;
}

void setUpAcquire()
{
    AcqSettings& settings = state.settings();
    // A negative number means that there is no image to snap into, and it must not reach the Image
    // constructor below.
    if (settings.image < 0) {
        offerNewImageOnly();
    } else {
        const PixelClass image = classOf(Image(ImageId{settings.image}).type());
        if (image != boardClass())
            offerNewImageOnly();
        // With the gray setting on, a gray image can be chosen on a colour board too. This brings
        // back the button that the mismatch above disabled, but the destination stays on the new
        // image until the user picks the other.
        if (image == PixelClass::Gray && settings.gray)
            EnableWindow(GetDlgItem(state.window, kCurrentButton), true);
    }
    checkDestination();
    if (ask(ACQC_CAPS) == 0 && ask(ACQC_COLOR) == 0)
        EnableWindow(GetDlgItem(state.window, kOptions), false);
}

void setUpAveraging()
{
    AcqSettings& settings = state.settings();
    kit::setNumber(state.window, kAverageCount, settings.averageCount, 2, 256);
    kit::setNumber(state.window, kDivisor, settings.divisor, 1, 256);
    settings.externalTrigger = 0;
}

void open(HWND window, AcqSettings* record)
{
    // Starts from a clean state, then sets window and record before anything else, because the
    // helpers below read both without a test. The mode and the live size must be known before
    // expand() computes a layout from them, and the settings are pushed last, after the set-up has
    // adjusted them.
    state = CaptureDialog{};
    state.window = window;
    state.record = record;
    changeStyle(0, WS_THICKFRAME);
    fitSettingsToBoard();
    state.mode = static_cast<LiveMode>(ask(ACQC_PASSTHRU));
    refuseSizingUnlessHardware();
    // The placeholder's size serves until the driver's open functions, which get the addresses of
    // both fields, put in their own.
    const RECT live = rectOf(kLiveArea);
    state.liveWidth = static_cast<int16_t>(widthOf(live));
    state.liveHeight = static_cast<int16_t>(heightOf(live));
    switch (record->command) {
    case kAcquireCommand:
        setUpAcquire();
        break;
    case kTimedCommand:
        setUpTimed();
        break;
    case kVideoMathCommand:
        setUpAveraging();
        break;
    case kMultiFrameCommand:
        setUpBuffers();
        break;
    default:
        break;
    }
    if (state.isCommand(kMultiFrameCommand) && !usesBoardMonitor())
        expand();
    else
        compact();
    // The two placeholders only mark places. Hidden controls keep their rectangles, so rectOf()
    // goes on working with them.
    ShowWindow(GetDlgItem(window, kPanel), SW_HIDE);
    ShowWindow(GetDlgItem(window, kLiveArea), SW_HIDE);
    SETCAMERAOPTIONS(record);
}

void adoptImage(int16_t image)
{
    kit::request(SVC_ADOPTIMAGE, image);
}

void snap()
{
    AcqSettings& settings = state.settings();
    // Decides only whether to freeze before the snap. The restart at the end has a wider
    // condition: hardware live display without the trigger is not frozen here, yet is started
    // again there.
    const bool freezes = usesBoardMonitor() || (hasHardwareLive() && settings.externalTrigger);
    if (state.live && freezes)
        ACQFREEZE();
    setOption(ACQC_EXTTRIGGER, settings.externalTrigger);
    const bool intoNew = settings.destination == kNewImage;
    const int16_t result = snapInto(intoNew ? int16_t{-1} : settings.image);
    // A failed snap keeps the earlier number. After a snap into a new image the record names that
    // image, so a later snap into the current image overwrites it.
    if (result >= 0)
        settings.image = result;
    // The trigger is on for this one snap and goes off again whether or not the snap succeeded,
    // before live display restarts.
    setOption(ACQC_EXTTRIGGER, 0);
    if (intoNew && result >= 0) {
        DISPLAYSETWINDOWPALETTE(state.window, Image(ImageId{result}).type(), 0, ImageId{});
        adoptImage(result);
    }
    kit::record(intoNew ? "QvAcqSnap(ACQ_NEW)" : "QvAcqSnap(ACQ_CURRENT)");
    // There is now an image to snap into, so the choice that setUpAcquire() may have disabled
    // becomes available.
    if (state.isCommand(kAcquireCommand) && settings.image >= 0)
        EnableWindow(GetDlgItem(state.window, kCurrentButton), true);
    // The pixels changed in an image that a window may already be showing, so that window has to
    // repaint.
    if (!intoNew)
        InvalidateRect(kit::activeWindow(), nullptr, true);
    if (state.live && (hasHardwareLive() || usesBoardMonitor()))
        ACQSTART();
}

void average()
{
    // Averaging starts only with live display stopped. The command is posted again instead of
    // carrying on here, so it is handled after this message; the second pass finds live false and
    // goes on to ACQADD.
    if (state.live) {
        stopLive();
        PostMessage(state.window, WM_COMMAND, kAverageStart);
        return;
    }
    const AcqSettings& settings = state.settings();
    const ProgressBlock progress = kit::progressTitled(text(kAveragingTitle));
    const int16_t result = ACQADD(settings.averageCount, settings.divisor, &progress);
    if (result >= 0)
        adoptImage(result);
    kit::record(formatText("QvAcqAverage(%d, %d)", settings.averageCount, settings.divisor));
}

void takeNumber(int id)
{
    AcqSettings& settings = state.settings();
    const int16_t value = kit::wholeNumberIn(state.window, id);
    if (id == kAverageCount) {
        // A new count also becomes the divisor: entering 16 sums 16 frames and divides by 16. A
        // divisor entered afterwards leaves the count alone, so the two can differ.
        settings.averageCount = settings.divisor = value;
        kit::setNumber(state.window, kDivisor, value);
    } else {
        settings.divisor = value;
    }
}

void end(int result)
{
    if (state.live)
        stopLive();
    EndDialog(state.window, result);
}

void command(int id, LPARAM lParam)
{
    // The multi-frame and timed parts see each command first; true means that they have dealt with
    // it. The switch below gets the rest.
    if (bufferCommand(id, HIWORD(lParam)) || timedCommand(id, HIWORD(lParam)))
        return;
    switch (id) {
    case kLive:
        return state.live ? stopLive() : startLive();
    case kSnap:
        return snap();
    case kAverageStart:
        return average();
    case kAverageCount:
    case kDivisor:
        if (kit::isNewNumber(lParam))
            takeNumber(id);
        return;
    case kOptions:
        QVACQSETUP(state.window, state.record);
        return;
    case kCurrentButton:
    case kNewButton:
        if (IsDlgButtonChecked(state.window, id))
            state.settings().destination = static_cast<int16_t>(id);
        return;
    case kExit:
        return end(1);
    default:
        return;
    }
}

void tick()
{
    // One frame of software live display: the snap comes first, then the driver draws into the
    // window. The device context is released within the same tick, so none is held between timer
    // messages.
    const HDC dc = GetDC(state.window);
    ACQSNAP();
    ACQSOFTPASSTHRU(dc);
    ReleaseDC(state.window, dc);
}

void paint()
{
    PAINTSTRUCT painting;
    // BeginPaint and EndPaint run even when nothing is drawn, because they validate the window;
    // without them Windows would keep sending WM_PAINT.
    const HDC dc = BeginPaint(state.window, &painting);
    if (state.expanded) {
        const RECT live = rectOf(kLiveArea);
        const RECT client = clientRect(state.window);
        // While software live display runs, tick() draws the frames. Painting draws one only when
        // it is stopped but the dialog is still expanded, as the multi-frame dialog can be.
        if (state.mode == LiveMode::Software && !state.live)
            ACQSOFTPASSTHRU(dc);
        else if (state.mode == LiveMode::Hardware)
            // The key fills what the user sized, inside the margins that the panel keeps too.
            ACQHARDPASSTHRUPAINT(dc, static_cast<int16_t>(live.left), static_cast<int16_t>(live.top),
                                 static_cast<int16_t>(std::max<int>(client.right - margin() - live.left, 0)),
                                 static_cast<int16_t>(std::max<int>(client.bottom - margin() - live.top, 0)));
        else if (state.mode == LiveMode::Overlay)
            ACQHARDPASSTHRUPAINT(dc, static_cast<int16_t>(live.left), static_cast<int16_t>(live.top),
                                 state.liveWidth, state.liveHeight);
    }
    EndPaint(state.window, &painting);
}

void limitTracking(MINMAXINFO& limits)
{
    const SIZE panel = windowSizeFor(panelSize());
    SIZE least = panel;
    // Outside hardware mode the window may not become smaller than panel and picture together
    // while live display runs.
    if (state.live && state.mode != LiveMode::Hardware)
        least = windowSizeFor(expandedSize());
    limits.ptMinTrackSize = {least.width, least.height};
    if (state.live && state.mode == LiveMode::Hardware) {
        // The upper limit leaves room for a full frame beside the panel: a panel window of 200 x
        // 300 and a frame of 640 x 480 allow 840 x 480.
        const SIZE most =
            makeSize(panel.width + ask(ACQC_WIDTH), std::max<int>(ask(ACQC_HEIGHT), panel.height));
        limits.ptMaxTrackSize = {most.width, most.height};
    }
}

void resized(WPARAM kind, LPARAM size)
{
    // Leaves only sizing by the user: setClientSize() and changeStyle() raise layingOut around
    // their own changes, and the other modes have no sizing.
    if (state.layingOut || state.mode != LiveMode::Hardware || kind != SIZE_RESTORED)
        return;
    if (!state.live)
        return compact();
    // The new client size becomes the live size, and expand() applies it again with the panel's
    // height as the least. A client of 500 x 150 beside a panel height of 200 becomes 500 x 200.
    state.liveWidth = static_cast<int16_t>(LOWORD(size));
    state.liveHeight = static_cast<int16_t>(HIWORD(size));
    expand();
    const POINT live = screenPointOf(kLiveArea);
    ACQHARDPASSTHRUSETWINDOW(static_cast<int16_t>(live.x), static_cast<int16_t>(live.y));
}

void moved(LPARAM clientTop)
{
    if (state.live && state.mode == LiveMode::Overlay && !usesBoardMonitor())
        ACQHARDPASSTHRUSETWINDOW(static_cast<int16_t>(screenPointOf(kLiveArea).x),
                                 static_cast<int16_t>(HIWORD(clientTop)));
}

void activationChanged(bool active)
{
    // Live display stops when another application becomes active, and the flag remembers that it
    // was running. On return a posted kLive, which toggles, starts it again; a display that the
    // user had stopped stays off because the flag was never set.
    if (!active && state.live) {
        stopLive();
        state.stoppedByDeactivation = true;
    } else if (active && state.stoppedByDeactivation) {
        state.stoppedByDeactivation = false;
        PostMessage(state.window, WM_COMMAND, kLive);
    }
}

LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        command(wParam, lParam);
        return 1;
    case WM_TIMER:
        // KillTimer does not remove a timer message that is already queued, so the test of live
        // drops a late one.
        if (wParam == kLiveTimer && state.live)
            tick();
        return 1;
    case WM_PAINT:
        paint();
        return 1;
    case WM_MOVE:
        moved(lParam);
        return 0;
    case WM_SIZE:
        resized(wParam, lParam);
        return 0;
    case WM_GETMINMAXINFO:
        limitTracking(*pointerFrom<MINMAXINFO>(lParam));
        return 1;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of wParam itself, so they are masked off before the
        // comparison. A nonzero answer keeps the dialog manager from starting the sizing.
        return (wParam & 0xFFF0) == SC_SIZE && state.mode != LiveMode::Hardware;
    case WM_ACTIVATEAPP:
        activationChanged(wParam != 0);
        return 0;
    case WM_CLOSE:
    case WM_ENDSESSION:
        end(0);
        return 1;
    case WM_DESTROY:
        if (state.live || state.isCommand(kMultiFrameCommand))
            stopLive();
        // Comes last, since stopLive() still needs the window, the record and the mode.
        state = CaptureDialog{};
        return 0;
    case WM_DRAWITEM:
        drawBuffer(*pointerFrom<const DRAWITEMSTRUCT>(lParam));
        return 1;
    default:
        return 0;
    }
}

} // namespace

CaptureDialog& dialog()
{
    return state;
}

void openLiveDisplay()
{
    const RECT live = rectOf(kLiveArea);
    switch (state.mode) {
    case LiveMode::Software:
        ACQSOFTPASSTHRUOPEN(static_cast<int16_t>(live.left), static_cast<int16_t>(live.top), &state.liveWidth,
                            &state.liveHeight);
        break;
    case LiveMode::Hardware:
        ACQHARDPASSTHRUOPEN(&state.liveWidth, &state.liveHeight);
        // The whole client, which the user may size: the panel, the live area and the margins.
        state.liveWidth = static_cast<int16_t>(live.left + widthOf(live) + margin());
        state.liveHeight = static_cast<int16_t>(live.top + heightOf(live) + margin());
        // Gives the user the sizing frame only while hardware live display runs; stopLive() takes
        // the same two styles away.
        changeStyle(WS_THICKFRAME | WS_MAXIMIZEBOX, 0);
        break;
    case LiveMode::Overlay: {
        ACQHARDPASSTHRUOPEN(&state.liveWidth, &state.liveHeight);
        const POINT corner = screenPointOf(kLiveArea);
        ACQHARDPASSTHRUSETWINDOW(static_cast<int16_t>(corner.x), static_cast<int16_t>(corner.y));
        break;
    }
    }
}

void startLive()
{
    SetDlgItemText(state.window, kLive, text(kStop));
    // Set before expand(), because limitTracking() reads it when the window asks for its size
    // limits during the move.
    state.live = true;
    if (usesBoardMonitor()) {
        ACQSTART();
        return;
    }
    // The multi-frame dialog was already expanded by open() when the board has no monitor of its
    // own in use, so here only the frames have to start.
    if (!state.isCommand(kMultiFrameCommand)) {
        openLiveDisplay();
        expand();
    }
    // Software display has nothing that runs by itself: the timer calls tick() for each frame. The
    // other modes are kept going by the driver after ACQSTART.
    if (state.mode == LiveMode::Software)
        SetTimer(state.window, kLiveTimer, kLivePeriod);
    else
        ACQSTART();
}

void stopLive()
{
    // Cleared before compact(): while it is set, limitTracking() demands the expanded size as the
    // least and would hold the window open.
    state.live = false;
    if (usesBoardMonitor()) {
        ACQFREEZE();
    } else if (state.isCommand(kMultiFrameCommand)) {
        // The display stays open with the dialog, showing the current buffer.
        KillTimer(state.window, kLiveTimer);
        ACQFREEZE();
    } else {
        switch (state.mode) {
        case LiveMode::Software:
            ACQSOFTPASSTHRUCLOSE();
            KillTimer(state.window, kLiveTimer);
            break;
        case LiveMode::Hardware:
            changeStyle(0, WS_THICKFRAME | WS_MAXIMIZEBOX);
            ACQFREEZE();
            ACQHARDPASSTHRUCLOSE();
            break;
        case LiveMode::Overlay:
            ACQFREEZE();
            ACQHARDPASSTHRUCLOSE();
            break;
        }
        compact();
    }
    SetDlgItemText(state.window, kLive, text(kLiveText));
}

void expand()
{
    // paint() draws in the live area only while this is set, so it precedes the repaint requested
    // below.
    state.expanded = true;
    setClientSize(expandedSize());
    InvalidateRect(state.window, nullptr, true);
}

void compact()
{
    state.expanded = false;
    setClientSize(panelSize());
}

void recordNewSnap()
{
    kit::record("QvAcqSnap(ACQ_NEW)");
}

} // namespace qv::grabdesk

using namespace qv::grabdesk;

LRESULT DLGGRABDESK(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // The record arrives through the lParam of DialogBoxParam and is kept by pointer, so it
        // must outlive the dialog. The controls' changes go straight into it.
        open(window, qv::pointerFrom<AcqSettings>(lParam));
        return 1;
    }
    // Handled before the window test, since state.window is not yet set when the list asks for its
    // item height.
    if (message == WM_MEASUREITEM) {
        measureBuffer(window, *qv::pointerFrom<MEASUREITEMSTRUCT>(lParam));
        return 1;
    }
    // Messages before WM_INITDIALOG or after WM_DESTROY find no matching window and are left to
    // the dialog manager. Passing them on would reach settings() with a null record.
    if (dialog().window != window)
        return 0;
    return handle(message, wParam, lParam);
}
