#include "standins/host/window/preferences.h"

#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"
#include "standins/host/application.h"
#include "standins/host/protocol/modules.h"

namespace qv::host {
namespace {

enum Control { kPage = 100 };

/// Creates the page inside its owner, answers it and hands it out, with the page's own procedure.
using PageEntry = HWND(HWND owner, DLGPROC* procedure, HWND* page);

using namespace ui;
const Dialog preferencesDialog{"PREFERENCES", "Preferences",
                               Column{Label{"Gallery"}, Placeholder{kPage, Pixels{200, 100}},
                                      Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};

/// Puts the page where the placeholder is, and makes room for it by moving what lies below.
void fitPage(HWND dialog, HWND page)
{
    const RECT place = rectInParent(GetDlgItem(dialog, kPage));
    const RECT size = windowRect(page);
    const int wider = std::max(0, widthOf(size) - widthOf(place));
    const int taller = std::max(0, heightOf(size) - heightOf(place));
    MoveWindow(page, place.left, place.top, widthOf(size), heightOf(size));
    for (const HWND control : childrenOf(dialog)) {
        const RECT at = rectInParent(control);
        if (control != page && at.top >= place.bottom)
            MoveWindow(control, at.left + wider, at.top + taller, widthOf(at), heightOf(at));
    }
    const RECT frame = windowRect(dialog);
    MoveWindow(dialog, frame.left, frame.top, widthOf(frame) + wider, heightOf(frame) + taller);
}

LRESULT preferencesProc(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        DLGPROC procedure = nullptr;
        HWND page;
        const HWND made = pointerFrom<PageEntry>(lParam)(dialog, &procedure, &page);
        page = page ? page : made;
        SetWindowLong(dialog, DWL_USER, page.value);
        if (page)
            fitPage(dialog, page);
        return 1;
    }
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        // The page takes the host's OK and Cancel as its own commands 1 and 2.
        const HWND page = handleFrom<HWND>(GetWindowLong(dialog, DWL_USER));
        if (page) {
            SendMessage(page, WM_COMMAND, wParam);
            DestroyWindow(page);
        }
        EndDialog(dialog, static_cast<int>(wParam));
        return 1;
    }
    return 0;
}

} // namespace

void showPreferences()
{
    PageEntry* page = app().extensions.entry<PageEntry>(kGalleryModule, "GETPREFDIALOG");
    runDialog(preferencesDialog, app().frame, preferencesProc, reinterpret_cast<LPARAM>(page));
}

} // namespace qv::host
