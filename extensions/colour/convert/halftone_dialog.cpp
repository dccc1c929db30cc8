/*
 * Asks for the type and the screen of a halftone. The dialog procedure edits the parked options
 * directly as the selections change, so after Cancel the caller must not use them. The choice of
 * screens depends on the type, and the second list is filled again whenever the type changes.
 */
#include "common/utility.h"
#include "extensions/colour/convert/dialogs.h"
#include "platform/controls/combo_box.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"

namespace qv::convert {
namespace {

using namespace ui;

// These are control ids; options.cpp uses the same two names for counts.
enum Control { kStyles = 1000, kScreens = 1001 };

// clang-format off
const Dialog declaration{"SELECTDITHERBOX", "Select Halftone Pattern", Column{
    Grid{2, Label{"&Type:"}, Combo{kStyles, Chars{22}},
            Label{"&Screen:"}, Combo{kScreens, Chars{22}}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

void fillScreens(HWND dialog, const ConversionOptions& options)
{
    UTLHTSCREENS(GetDlgItem(dialog, kScreens), options.style, options.screen, options.imageDpi);
}

int16_t selection(HWND dialog, int id)
{
    return static_cast<int16_t>(SendDlgItemMessage(dialog, id, CB_GETCURSEL));
}

void take(HWND dialog, int id, ConversionOptions& options)
{
    if (id == kStyles) {
        options.style = selection(dialog, kStyles);
        // The old screen number belongs to the previous type's list. It goes back to the first
        // entry before the refill, which is given the number to select.
        options.screen = 0;
        fillScreens(dialog, options);
    } else if (id == kScreens) {
        options.screen = selection(dialog, kScreens);
    }
}

} // namespace

bool askHalftone()
{
    return runDialog(declaration, kit::mainWindow(), SELECTDITHER) == 1;
}

} // namespace qv::convert

using namespace qv::convert;

LRESULT SELECTDITHER(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const ConversionOptions& options = parkedOptions(dialog);
        UTLHTTYPES(GetDlgItem(dialog, kStyles), options.style);
        fillScreens(dialog, options);
        return 1;
    }
    if (message != WM_COMMAND)
        return 0;
    ConversionOptions& options = parkedOptions(dialog);
    if (wParam == IDOK) {
        // The halftone keeps the image's size, so the resolution that it is printed at changes nothing.
        options.outputDpi = options.imageDpi;
        EndDialog(dialog, 1);
    } else if (wParam == IDCANCEL) {
        EndDialog(dialog, 0);
    } else if (HIWORD(lParam) == CBN_SELCHANGE) {
        // Here `wParam` is the bare control id, and the notification code sits in the high word of
        // `lParam`.
        take(dialog, wParam, options);
    }
    return 1;
}
