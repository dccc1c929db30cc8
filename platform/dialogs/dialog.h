// Running dialogs. A pop-up starts in the middle of its owner, and may move itself in WM_INITDIALOG.
#pragma once

#include "platform/kernel/resource.h"
#include "platform/user/messages.h"

namespace qv::ui {
struct Dialog;
}

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2; ///< also sent for Esc, and for a WM_CLOSE that the procedure leaves alone
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

/// For `GetWindowLong`: the result of a message that the procedure has handled, and a value of its own.
inline constexpr int DWL_MSGRESULT = 0;
inline constexpr int DWL_USER = sizeof(intptr_t);

/// Answers non-zero for a message that it has handled, and a brush for WM_CTLCOLOR. Its first message is
/// WM_INITDIALOG, with the parameter in lParam; to that it answers 0 if it has set the focus itself.
using DLGPROC = WNDPROC;

/// Runs a dialog with its owner, or else the active window, disabled. Answers what `EndDialog` was given;
/// -1 when the dialog or one of its controls cannot be made. When the program quits meanwhile, or has no
/// display, the dialog is sent IDCANCEL; the answer is 0 if that does not end it.
QV_PLATFORM int DialogBoxParam(HINSTANCE module, qv::ResourceId id, HWND owner, DLGPROC procedure,
                               LPARAM parameter = 0);
/// Ends a modal dialog once the current message is handled; hides a modeless one.
QV_PLATFORM void EndDialog(HWND dialog, int result);

/// A modeless dialog or a pane, ended with `DestroyWindow`. No handle when it cannot be made.
QV_PLATFORM HWND CreateDialogParam(HINSTANCE module, qv::ResourceId id, HWND owner, DLGPROC procedure,
                                   LPARAM parameter = 0);

/// Processes a message that is for the window or one inside it, with Tab, the arrows, mnemonics, Enter and
/// Esc working as in any dialog. False for other messages.
QV_PLATFORM bool IsDialogMessage(HWND dialog, MSG* message);
/// The tab stop after or before a control, panes included.
QV_PLATFORM HWND GetNextDlgTabItem(HWND dialog, HWND control, bool previous);

/// (width, height) in pixels of 4 by 8 dialog units.
QV_PLATFORM LRESULT GetDialogBaseUnits();

namespace qv {

inline constexpr const char* kDialogClass = "#32770";

/// The same for a declaration that is at hand, or was put together at run time.
QV_PLATFORM int runDialog(const ui::Dialog& declaration, HWND owner, DLGPROC procedure, LPARAM parameter = 0);
QV_PLATFORM HWND createDialog(const ui::Dialog& declaration, HWND owner, DLGPROC procedure,
                              LPARAM parameter = 0);

/// Creates a pane at the top left of a dialog's placeholder, and at its place in the order of Tab.
QV_PLATFORM HWND createPane(const ui::Dialog& declaration, HWND dialog, int placeholderId, DLGPROC procedure,
                            LPARAM parameter = 0);

/// `IsDialogMessage` for whichever dialog a key is meant for: a `MessageFilter` that serves all of them.
QV_PLATFORM bool handleDialogKey(MSG& message);

} // namespace qv
