/*
 * Lets the user edit the gallery's preferences on a page inside the host's dialog. The page works
 * on one module-wide copy, which show fills from the kept preferences and command changes click by
 * click. OK arrives as a command and writes the whole copy back, while Cancel drops it, so the
 * kept preferences change at one place only.
 */
#include "extensions/gallery/gallery/preferences.h"

#include "extensions/gallery/gallery/settings.h"
#include "extensions/kit/dialog_procedure.h"
#include "platform/controls/button.h"
#include "platform/dialogs/declaration.h"
#include "platform/kernel/module.h"

namespace qv::gallery {
namespace {

using namespace ui;

// The size buttons must keep consecutive ids, because CheckRadioButton clears the range from
// kSide64 to kSide128 before it checks one.
enum Control { kShowName = 100, kAutomaticUpdate = 101, kSide64 = 102, kSide96 = 103, kSide128 = 104 };

// clang-format off
const Dialog page{"PREFER", Column{
    Check{kShowName, "Show file name"},
    Check{kAutomaticUpdate, "Automatic gallery update"},
    Group{"Image Size", Radio{kSide64, "&64 by 64"}, Radio{kSide96, "&96 by 96"}, Radio{kSide128, "&128 by 128"}}}};
// clang-format on

Preferences edited;

int buttonOf(int side)
{
    // A side other than 64 or 96 selects the 128 button, so the group is not left without a
    // choice.
    return side == 64 ? kSide64 : side == 96 ? kSide96 : kSide128;
}

void show(HWND window)
{
    edited = preferences();
    CheckDlgButton(window, kShowName, edited.showFileName);
    CheckDlgButton(window, kAutomaticUpdate, edited.automaticUpdate);
    CheckRadioButton(window, kSide64, kSide128, buttonOf(edited.side));
}

void command(HWND window, int id)
{
    switch (id) {
    case IDOK:
        preferences() = edited;
        EndDialog(window, 1);
        return;
    case IDCANCEL:
        EndDialog(window, 0);
        return;
    case kShowName:
        edited.showFileName = IsDlgButtonChecked(window, kShowName);
        return;
    case kAutomaticUpdate:
        edited.automaticUpdate = IsDlgButtonChecked(window, kAutomaticUpdate);
        return;
    case kSide64:
    case kSide96:
    case kSide128:
        // The reverse of buttonOf: kSide96 gives 96, and kSide128 is what remains after the two
        // tests.
        edited.side = id == kSide64 ? 64 : id == kSide96 ? 96 : 128;
        return;
    default:
        return;
    }
}

} // namespace
} // namespace qv::gallery

using namespace qv;
using namespace qv::gallery;

HICON GETPREFICON()
{
    return LoadIcon(thisModule(), "GALLERYICON");
}

HWND GETPREFDIALOG(HWND owner, DLGPROC* procedure, HWND* made)
{
    const HWND window = createDialog(page, owner, DLGPREFPROC);
    if (procedure)
        *procedure = DLGPREFPROC;
    if (made)
        *made = window;
    return window;
}

LRESULT DLGPREFPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::kit::setUpAndCommand(
        window, message, wParam, lParam, show,
        [](HWND dialog, int id, uint16_t /*notification*/) { command(dialog, id); });
}
