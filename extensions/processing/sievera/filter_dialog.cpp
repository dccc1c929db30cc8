/*
 * Runs the modeless filter dialog, whose controls are redrawn from the shared options whenever a
 * click or a statement changes the choice. Opening it joins the client and reads the profile;
 * destroying it removes the pane, writes the options back and leaves. Apply runs whatever the
 * options hold at that moment. Both Apply and the end of the dialog also end a wait for the user,
 * which an interactive macro step relies on.
 */
#include "extensions/processing/sievera/filter_dialog.h"

#include "extensions/kit/client.h"
#include "extensions/kit/statements.h"
#include "extensions/processing/sievera/option_panes.h"

namespace qv::sievera {
namespace {

using namespace ui;

constexpr int kApply = IDOK;
constexpr int kSelectKernel = 127;
constexpr int kCaptionsDown = 4;

// clang-format off
const Dialog declaration{"DLG_FILTER", "Filter", Column{
    Grid{4, Radio{kLoPass, "LoPass"},     Radio{kHiPass, "HiPass"},       Radio{kMedian, "Median"},   Radio{kSharpen, "Sharpen"},
            Radio{kSobel, "Sobel"},       Radio{kRoberts, "Roberts"},     Radio{kPhase, "Phase"},     Radio{kLaplacian, "Laplacian"},
            Radio{kErode, "Erode"},       Radio{kDilate, "Dilate"},       Radio{kOpen, "Open"},       Radio{kClose, "Close"},
            Radio{kThinning, "Thinning"}, Radio{kWatershed, "Watershed"}, Radio{kFlatten, "Flatten"}, Radio{kBackground, "Background"}},
    Row{Radio{kOther, "Other", Stretch}, Button{kSelectKernel, "Select..."}},
    Separator{},
    Placeholder{kPanePlace, Panes{kSizePane, kElementPane, kThresholdPane, kBackgroundPane}},
    Buttons{Button{kApply, "Apply", Default}, Button{IDCANCEL, "Close"}}}};
// clang-format on

kit::Client client{FILTERCLIENTPROC};
OptionPane pane;

void showChoice()
{
    const HWND window = dialog.window();
    SetDlgItemText(window, kOther, options.kernel.name.empty() ? "<none>" : options.kernel.name);
    enableItem(window, kSelectKernel, options.filterId == kOther);
    for (const Filter& filter : allFilters())
        CheckDlgButton(window, filter.id, filter.id == options.filterId);
    // The keys go on from the filter that is chosen, not from one that a statement has unchosen.
    const HWND focus = GetFocus();
    // The focus moves only when it already rests on a filter button; in a number field or on Apply
    // it stays where it is.
    if (focus && GetParent(focus) == window && filterWithId(GetDlgCtrlID(focus)) &&
        filterWithId(options.filterId))
        SetFocus(GetDlgItem(window, options.filterId));
    pane.showFor(filterWithId(options.filterId), window);
}

void selectKernel()
{
    // The file dialog is given the main window and not this one, so this one is disabled by hand
    // while the user chooses.
    dialog.enable(false);
    const bool chosen = options.kernel.askToOpen(kit::mainWindow(), "Select Filter", "Kernel Files (*.?x?)");
    dialog.enable(true);
    dialog.activate();
    if (chosen) {
        options.filterId = kOther;
        showChoice();
    } else {
        enableItem(dialog.window(), kSelectKernel, false);
    }
}

void onCommand(int id)
{
    if (id == kApply) {
        apply();
        kit::endWaitForUser();
    } else if (id == IDCANCEL) {
        dialog.destroy();
    } else if (id == kSelectKernel) {
        selectKernel();
    } else if (const Filter* filter = filterWithId(id); filter && IsDlgButtonChecked(dialog.window(), id)) {
        // Only a button that is checked by now counts, so a notification from one that lost its
        // mark leaves the options alone.
        options.filterId = filter->id;
        showChoice();
    }
}

void onDestroy()
{
    // The pane object outlives the window. Clearing it here keeps showFor from taking the old pane
    // for one that is still there when the dialog is next opened.
    pane.remove();
    writeOptions();
    dialog.onDestroy();
    client.leave();
    kit::endWaitForUser();
}

} // namespace

kit::ModelessDialog dialog;

void showDialog()
{
    client.join();
    // A dialog that is already open is only activated: reading the profile again would overwrite
    // choices that are not written until it closes.
    if (dialog.activate())
        return;
    readOptions();
    dialog.open(declaration, DLGFILTER);
}

void refreshDialog()
{
    if (!dialog.isOpen())
        return;
    // showFor keeps a pane of the same kind and does not refill its fields, so the pane is removed
    // first to make new option values appear.
    pane.remove();
    showChoice();
}

void apply()
{
    applyFilter(kit::undoTitleIn(dialog.window(), options.filterId, "Filter"));
}

} // namespace qv::sievera

using namespace qv::sievera;

LRESULT DLGFILTER(HWND window, uint16_t message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        // This comes first because refreshDialog does nothing unless the dialog counts as open.
        dialog.onInitDialog(window);
        refreshDialog();
        qv::kit::placeInTheClear(window, kCaptionsDown);
        return 1;
    case WM_ACTIVATE:
        dialog.onActivate(wParam);
        return 0;
    case WM_COMMAND:
        onCommand(wParam);
        return 1;
    case WM_DESTROY:
        onDestroy();
        return 0;
    default:
        return 0;
    }
}

LRESULT FILTERCLIENTPROC(HWND /*window*/, int16_t /*clientId*/, int16_t /*stage*/, uint16_t message,
                         WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_ENABLE) {
        dialog.enable(wParam != 0);
    } else if (message == HOSTN_UNREGISTERED) {
        client.forget();
    } else if (message == HOSTN_CLOSING) {
        dialog.destroy();
        client.leave();
    }
    return 0;
}
