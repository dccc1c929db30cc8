#include "standins/host/window/preferences.h"

#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"
#include "platform/gdi/icon.h"
#include "standins/host/application.h"
#include "standins/host/protocol/modules.h"

namespace qv::host {
namespace {

enum Control { kIcon = 100, kPage };

/// Creates the page inside its owner, answers it and hands it out, with the page's own procedure.
using PageEntry = HWND(HWND owner, DLGPROC* procedure, HWND* page);

struct Page {
    PageEntry* create;
    HICON icon;
    HWND window;
};

using namespace ui;
const Dialog preferencesDialog{"PREFERENCES", "Preferences",
                               Column{Row{Placeholder{kIcon, Pixels{32, 32}}, Label{"Gallery"}},
                                      Placeholder{kPage, Pixels{200, 100}},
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
        Page& page = *pointerFrom<Page>(lParam);
        SetWindowLong(dialog, DWL_USER, lParam);
        DLGPROC procedure = nullptr;
        const HWND made = page.create(dialog, &procedure, &page.window);
        page.window = page.window ? page.window : made;
        if (page.window)
            fitPage(dialog, page.window);
        return 1;
    }
    Page* page = pointerFrom<Page>(GetWindowLong(dialog, DWL_USER));
    if (message == WM_PAINT && page) {
        const PaintContext dc(dialog);
        const RECT place = rectInParent(GetDlgItem(dialog, kIcon));
        DrawIcon(dc, place.left, place.top, page->icon);
        return 1;
    }
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL) && page) {
        // The page takes the host's OK and Cancel as its own commands 1 and 2.
        if (page->window) {
            SendMessage(page->window, WM_COMMAND, wParam);
            DestroyWindow(page->window);
        }
        EndDialog(dialog, static_cast<int>(wParam));
        return 1;
    }
    return 0;
}

} // namespace

void showPreferences()
{
    Page page{app().extensions.entry<PageEntry>(kGalleryModule, "GETPREFDIALOG"),
              app().extensions.entry<HICON()>(kGalleryModule, "GETPREFICON")(),
              {}};
    runDialog(preferencesDialog, app().frame, preferencesProc, toParam(&page));
}

} // namespace qv::host
