// The hot-key dialog and the options dialog, which is a file dialog of the capture directory whose file
// types are the formats.

#include "platform/dialogs/dialogs.h"
#include "acquisition/frontends/shotbox/capture.h"
#include "acquisition/frontends/shotbox/hot_key.h"
#include "acquisition/frontends/shotbox/recording.h"
#include "acquisition/frontends/shotbox/shotbox.h"
#include "common/utility.h"
#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/user/input.h"
#include "platform/user/window.h"

#include <new>

namespace qv::shotbox {
namespace {

using namespace ui;

enum Control : int {
    kArea = 103,
    kHotKeyShown = 107,
    kTemplate = 109,
    kSetHotKey = 110,
    kCursor = 114,
};

// clang-format off
const Dialog hotKeys{"HOTKEYSBOX", "Hot Key", Column{
    Label{"Press the key, with Alt, Ctrl or Shift if you like, that is to capture the screen.", Chars{30, 2}},
    Label{kHotKeyText, "", Chars{24}},
    Buttons{Button{IDOK, "OK"}, Button{IDCANCEL, "Cancel"}}}};

const Dialog options{"CAPTUREOPT", "Capture Options", Column{
    Row{Column{Label{"File &name:"}, Edit{kFileNameId, Chars{16}},
               List{kFileListId, Chars{16, 6}, Style{LBS_SORT}}},
        Column{Label{"&Folders:"}, Label{kFileDirectoryId, "", Chars{24}},
               List{kFileFoldersId, Chars{24, 6}, Style{LBS_SORT}}}},
    Grid{2, Label{"&Format:"}, Combo{kFileTypeId, Chars{24}},
            Label{"&Drive:"}, Combo{kFileDriveId, Chars{6}},
            Label{"&Selection:"}, Combo{kArea, Chars{10}},
            Label{"&Template:"}, Edit{kTemplate, Chars{6}}},
    Check{kCursor, "&Capture Cursor"},
    Row{Label{"Hot key:"}, Label{kHotKeyShown, "", Chars{20}}, Button{kSetHotKey, "S&et..."}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

WNDPROC fileListProcedure = nullptr;

/// The folder as the files' names are made from it, at most 127 characters.
std::string withoutTrailingSeparator(std::string folder)
{
    // "C:\SHOTS\" becomes "C:\SHOTS", but "C:\" stays whole, because "C:" alone means the current
    // directory of the drive. A lone separator stays too, as it is the root.
    if (folder.size() > 1 && (folder.ends_with('/') || folder.ends_with('\\')) && !folder.ends_with(":\\"))
        folder.pop_back();
    return folder.substr(0, kLongestPath);
}
// The last accepted template, which is also the text to return to when typing is refused.
std::string shownTemplate;

void setUpOptions(HWND dialog)
{
    const Settings& settings = state().settings;
    SetDlgItemText(dialog, kHotKeyShown, hotKeyText());
    // The previous procedure is kept because LISTBOXPROC hands it every message it does not handle
    // itself.
    fileListProcedure = subclassWindow(GetDlgItem(dialog, kFileListId), LISTBOXPROC);
    EnableWindow(GetDlgItem(dialog, kFileNameId), false);
    UTLCOMBOSETUP(GetDlgItem(dialog, kFileTypeId));
    for (const char* area : {"Screen", "Window", "Client", "Area"})
        SendDlgItemMessage(dialog, kArea, CB_ADDSTRING, 0, toParam(area));
    // The position in the list is stored as saveArea and later cast to Area, so the order of the
    // strings must follow the values of that enum.
    SendDlgItemMessage(dialog, kArea, CB_SETCURSEL, static_cast<WPARAM>(settings.saveArea));
    CheckDlgButton(dialog, kCursor, settings.captureCursor != 0);
    SendDlgItemMessage(dialog, kTemplate, EM_LIMITTEXT, kLongestTemplate);
    // Set before the text goes into the edit control, so that the change notification this causes
    // finds equal texts and takeTemplate() returns at once.
    shownTemplate = settings.nameTemplate;
    SetDlgItemText(dialog, kTemplate, shownTemplate);
}

/// A template that is refused beeps and keeps what was shown before.
void takeTemplate(HWND dialog)
{
    const HWND edit = GetDlgItem(dialog, kTemplate);
    const std::string typed = GetWindowText(edit);
    if (typed == shownTemplate)
        return;
    if (isTemplate(typed)) {
        shownTemplate = typed;
        state().settings.nameTemplate = typed;
        return;
    }
    MessageBeep();
    // The high word is the end of the selection, where the caret stands after typing. If "*" is
    // typed into "AB" after the A, the caret is at 2 in "A*B", and it goes back to 1 once "AB" is
    // restored.
    const auto caret = static_cast<int>(HIWORD(SendMessage(edit, EM_GETSEL)));
    // This raises another change notification, which ends at the comparison above because the text
    // is shownTemplate again.
    SetWindowText(edit, shownTemplate);
    const int back = std::clamp(caret - 1, 0, static_cast<int>(shownTemplate.size()));
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(back, back));
}

// Returns true for a command that is dealt with here and false for one the file dialog is to
// process as well. Choices go straight into the live settings, which is why SCSETCAPTOPTS keeps a
// copy to restore on Cancel.
bool optionsCommand(HWND dialog, int id, int code)
{
    Settings& settings = state().settings;
    switch (id) {
    case kArea:
        if (code == CBN_SELCHANGE)
            settings.saveArea = static_cast<int16_t>(SendDlgItemMessage(dialog, kArea, CB_GETCURSEL));
        return true;
    case kCursor:
        settings.captureCursor = IsDlgButtonChecked(dialog, kCursor) ? 1 : 0;
        return true;
    case kFileTypeId:
        if (code == CBN_SELCHANGE)
            settings.fileFormat = static_cast<int16_t>(SendDlgItemMessage(dialog, kFileTypeId, CB_GETCURSEL));
        // Although the index has been stored, the command is passed on, since the file dialog has
        // its own work to do when the file type changes.
        return false;
    case kTemplate:
        if (code == EN_CHANGE)
            takeTemplate(dialog);
        return true;
    case kSetHotKey:
        SCSETHOTKEYS(dialog);
        SetDlgItemText(dialog, kHotKeyShown, hotKeyText());
        return true;
    case IDOK:
        // The folder is taken only here, on OK, so Cancel has no path to restore.
        settings.path = withoutTrailingSeparator(GetWindowText(GetDlgItem(dialog, kFileDirectoryId)));
        EndDialog(dialog, IDOK);
        return true;
    default:
        return false;
    }
}

} // namespace
} // namespace qv::shotbox

using namespace qv;
using namespace qv::shotbox;

int16_t SCSETHOTKEYS(HWND owner)
{
    // The box is modal. While it is open, the keyboard hook writes the chosen key into the
    // settings and into the label kHotKeyText.
    DialogBoxParam(thisModule(), "HOTKEYSBOX", owner, SETHOTKEYSPROC);
    return 0;
}

LRESULT SETHOTKEYSPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_INITDIALOG) {
        // From here on KEYBDFILTERFUNC takes keys as candidates for the hot key and swallows them,
        // so they neither start a capture nor reach the dialog.
        state().settingUp = dialog;
        SetDlgItemText(dialog, kHotKeyText, hotKeyText());
        return 1;
    }
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        // Cleared before the dialog ends, so that the next key is an ordinary one again.
        state().settingUp = {};
        EndDialog(dialog, wParam);
        return 1;
    }
    // Covers a dialog that is destroyed without either button. The comparison leaves the state
    // alone if it belongs to another dialog.
    if (message == WM_DESTROY && state().settingUp == dialog)
        state().settingUp = {};
    return 0;
}

int16_t SCSETCAPTOPTS(HWND owner)
{
    const Settings before = state().settings;
    FileRequest request{owner};
    request.title = "Capture Options";
    request.directory = captureDirectory();
    if (state().formats) {
        // The types are added in the order of the entries, because the chosen index is stored as
        // fileFormat and currentFormat() looks it up in the same list.
        for (const kit::FormatEntry& format : state().formats->entries())
            request.types.push_back({format.name, format.pattern});
    }
    request.typeIndex = before.fileFormat;
    request.flags =
        OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    request.templateModule = thisModule();
    request.templateName = "CAPTUREOPT";
    request.hook = SETCAPTOPTSPROC;
    if (GetSaveFileName(request)) {
        // Recorded only after OK, when optionsCommand() has already put the new values into the
        // settings that the statements are made from.
        recordFileAndHotKey();
        return 0;
    }
    // The dialog changed these values while it was open, so a cancelled dialog has to put them
    // back one by one.
    Settings& settings = state().settings;
    settings.fileFormat = before.fileFormat;
    settings.captureCursor = before.captureCursor;
    settings.saveArea = before.saveArea;
    settings.nameTemplate = before.nameTemplate;
    return 0;
}

LRESULT SETCAPTOPTSPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        setUpOptions(dialog);
        return 1;
    }
    // The control's id is the whole of wParam, and the notification code is in the high word of
    // lParam.
    if (message == WM_COMMAND)
        return optionsCommand(dialog, wParam, HIWORD(lParam)) ? 1 : 0;
    return 0;
}

// Makes the file list a mere display for the mouse: button messages are swallowed, so a click
// neither selects a file nor moves the focus there.
LRESULT LISTBOXPROC(HWND list, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_TAB) {
            const HWND dialog = GetParent(list);
            // Tab is handled here, moving to the next control, or to the previous one when Shift
            // is held, which makes GetKeyState() negative.
            SetFocus(GetNextDlgTabItem(dialog, list, GetKeyState(VK_SHIFT) < 0));
            return 0;
        }
        break;
    default:
        break;
    }
    return CallWindowProc(fileListProcedure, list, message, wParam, lParam);
}
