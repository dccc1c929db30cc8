// The program's start, its hidden main window and its message loop, which hands every message to the open
// source first.
#include "platform/kernel/program.h"
#include "acquisition/twain/pellway.h"
#include "common/host.h"
#include "platform/gdi/gdi.h"
#include "platform/user/clipboard.h"

QV_EXPORT LRESULT MAINWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::pellway {
namespace {

// RegisterClass and CreateWindow must be given the same name, so both take it from here.
constexpr const char* kClass = "Brenn TWAIN window";

void refuse(const char* text)
{
    MessageBox(GetActiveWindow(), text, "Quintavo Plus", MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
}

/// Offers the message to the source; true when it was the source's.
bool offerToSource(MSG& message)
{
    SourceSession& session = program().session;
    // Messages go to the source from its opening, before it is enabled, until its closing. Outside
    // that span they are the program's own.
    if (!session.sourceOpen())
        return false;
    TW_EVENT event{&message, MSG_NULL};
    const TW_UINT16 answer = session.toSource(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event);
    // The source's notice in TWMessage is read whether or not it claimed the message. MSG_NULL
    // beforehand means that a source which leaves the field alone starts nothing. The closing is
    // posted, so serve handles it in a later turn of the loop.
    if (event.TWMessage == MSG_XFERREADY)
        transfer(program().main);
    else if (event.TWMessage == MSG_CLOSEDSREQ)
        PostMessage(program().main, WM_SCANSOURCECLOSED);
    return answer == TWRC_DSEVENT;
}

// Returns 0 on a refusal or a failed start, otherwise the exit code that came with WM_QUIT.
int16_t run(HINSTANCE instance, HINSTANCE previous, int16_t show)
{
    if (previous) {
        refuse("Only one copy can be run.");
        return 0;
    }
    // Being started hidden is the sign that another program started this one; any other show value
    // ends it here.
    if (show != SW_HIDE) {
        refuse("This program cannot be run separately.\nUse Quintavo Plus.");
        return 0;
    }
    Program& state = program();
    state.instance = instance;
    const WNDCLASS description{.lpfnWndProc = MAINWNDPROC,
                               .hInstance = instance,
                               .hIcon = {},
                               .hCursor = LoadCursor({}, IDC_ARROW),
                               .hbrBackground = GetStockObject(WHITE_BRUSH),
                               .lpszClassName = kClass};
    state.requestFormat = RegisterClipboardFormat(scan::kRequestFormat);
    state.imageFormat = RegisterClipboardFormat(scan::kImageFormat);
    // Zero means a failed registration. It must not get past this point, because poked compares
    // the client's format with requestFormat.
    if (!RegisterClass(&description) || !state.requestFormat || !state.imageFormat)
        return 0;
    state.main = CreateWindow(kClass, "", WS_CAPTION | WS_SYSMENU, 0, 0, 434, 412, {}, {}, instance);
    if (!state.main)
        return 0;
    // Only SW_HIDE gets this far, so the window stays unseen and serves as the address for the DDE
    // messages.
    ShowWindow(state.main, show);
    UpdateWindow(state.main);
    MSG message;
    while (GetMessage(&message)) {
        // A message that the source claims must not be dispatched as well, or it would be handled
        // twice.
        if (offerToSource(message))
            continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<int16_t>(message.wParam);
}

} // namespace

Program& program()
{
    // Built at the first call and kept until the program ends, so the window procedure, the
    // session and the progress window share one state.
    static Program instance;
    return instance;
}

} // namespace qv::pellway

int16_t WINMAIN(HINSTANCE instance, HINSTANCE previous, const char*, int16_t show)
{
    return qv::guarded(int16_t{0}, [&] { return qv::pellway::run(instance, previous, show); });
}

LRESULT MAINWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::guarded(LRESULT{0}, [&] { return qv::pellway::serve(window, message, wParam, lParam); });
}
