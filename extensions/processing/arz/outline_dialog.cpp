/*
 * Runs the modeless dialog with the tracing settings of the outline tool. OUTLINEDLG receives its
 * messages: opening fills the number fields from the options, and an edit writes the clamped
 * number straight back, so there is no OK step. The tool reads the result through traceOptions and
 * tracesAutomatically.
 */
#include "extensions/processing/arz/outline_dialog.h"

#include "extensions/kit/number_field.h"
#include "extensions/kit/services.h"
#include "extensions/processing/arz/arz.h"

namespace qv::arz {
namespace {

using namespace ui;

enum Control { kAuto = 102, kThreshold = 108, kDepth = 110, kStep = 112, kSpeed = 114 };

// clang-format off
const Dialog declaration{"DLG_OUTLINE", "Outline", Column{
    Check{kAuto, "Auto."},
    Grid{2, Label{"Threhold:"}, kit::Number{kThreshold, 2},
            Label{"Depth:"},    kit::Number{kDepth, 2},
            Label{"Step:"},     kit::Number{kStep, 2},
            Label{"Speed:"},    kit::Number{kSpeed, 2}}}, Hidden};
// clang-format on

struct Field {
    Control id;
    int TraceOptions::*option;
    int minimum;
    int maximum;
};

// One row ties a control to its option and its range. Both the filling of the dialog and the
// reading of edits go through this table, so a further number needs a row here and a field in the
// declaration.
constexpr Field kFields[] = {{kThreshold, &TraceOptions::threshold, 1, 10},
                             {kDepth, &TraceOptions::depth, 2, 6},
                             {kStep, &TraceOptions::step, 1, 6},
                             {kSpeed, &TraceOptions::speed, 1, 5}};

// Lives outside the dialog, so the numbers survive its closing and are shown again at the next
// opening.
TraceOptions options;

void onInitDialog(HWND dialog)
{
    outlineDialog.onInitDialog(dialog);
    for (const Field& field : kFields)
        kit::setNumber(dialog, field.id, options.*field.option, field.minimum, field.maximum);
    // A main window that reaches beyond the left or top edge of the screen has negative
    // coordinates there; these become 0.
    const RECT owner = windowRect(kit::mainWindow());
    SetWindowPos(dialog, {}, std::max<int>(owner.left, 0), std::max<int>(owner.top, 0), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void onCommand(HWND dialog, int id, LPARAM notification)
{
    const Field* field = std::ranges::find(kFields, id, &Field::id);
    if (id == IDCANCEL)
        outlineDialog.destroy();
    else if (field != std::end(kFields) && kit::isNewNumber(notification))
        options.*field->option =
            std::clamp<int>(kit::wholeNumberIn(dialog, id), field->minimum, field->maximum);
}

} // namespace

kit::ModelessDialog outlineDialog;

void showOutlineDialog()
{
    if (outlineDialog.isOpen())
        CheckDlgButton(outlineDialog.window(), kAuto, false);
    else if (outlineDialog.open(declaration, OUTLINEDLG))
        ShowWindow(outlineDialog.window(), SW_SHOWNA);
}

bool tracesAutomatically()
{
    return IsDlgButtonChecked(outlineDialog.window(), kAuto);
}

const TraceOptions& traceOptions()
{
    return options;
}

} // namespace qv::arz

using namespace qv::arz;

LRESULT OUTLINEDLG(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Returning 0 here tells Windows not to give the keyboard to a control of the dialog.
    case WM_INITDIALOG:
        onInitDialog(window);
        return 0;
    case WM_ACTIVATE:
        outlineDialog.onActivate(wParam);
        return 0;
    case WM_COMMAND:
        onCommand(window, wParam, lParam);
        return 1;
    case WM_DESTROY:
        outlineDialog.onDestroy();
        return 0;
    default:
        return 0;
    }
}
