/*
 * Runs the "Color Segmentation" window and the "Select Color" window that stands in for it while
 * the user marks an area. A command from a control or the menu reaches `onCommand`, which either
 * stores a setting in the shared `state` or looks up a function in the table of `act`. Once such a
 * function has run, `refreshDialog` sets the controls anew from `state` and the active image, so
 * the window can always be closed and rebuilt without loss. The picker ends in `selectColours`,
 * unless it is cancelled, and then gives way to the main window again.
 */
#include "extensions/processing/huemask/dialogs.h"

#include "analysis/vexarz/vexarz.h"
#include "common/overlays.h"
#include "extensions/kit/number_field.h"
#include "extensions/kit/pointer_turn.h"
#include "extensions/kit/statements.h"
#include "extensions/kit/wait_cursor.h"
#include "extensions/processing/huemask/segmentation.h"

namespace qv::huemask {
namespace {

using namespace ui;

// The three radio buttons must stay consecutive and in the order of `SelectMode`, because the mode
// is computed from the id and back: `kSubtract` - `kNew` = 103 - 101 = 2 = `SelectMode::Subtract`.
// `kRightClick` belongs to no control; `finishPick` posts it.
enum Command {
    kNew = 101,
    kAdd = 102,
    kSubtract = 103,
    kReset = 105,
    kPreview = 106,
    kRestore = 107,
    kMakeMask = 108,
    kSelect = 109,
    kSensitivity = 110,
    kMaskMode = 113,
    kSave = 117,
    kLoad = 118,
    kMerge = 119,
    kRgbFiles = 120,
    kHsiFiles = 121,
    kRightClick = 201,
};

constexpr int kCaptionsDown = 13;
// In the order of `MaskMode`, since the index in the combo box is cast to the mode: entry 2,
// "Background", is `MaskMode::Background`.
constexpr std::array kMaskModeNames{"Bilevel New", "Foreground", "Background", "Bilevel Inplace"};

// clang-format off
const Menu fileMenu{"FILEMENU", {{"&File", {
    {"&Load Color Ranges...", kLoad}, {"&Merge Color Ranges...", kMerge}, {"&Save Color Ranges...", kSave}, {},
    {"File Format: RGB", kRgbFiles}, {"File Format: HSI", kHsiFiles}, {},
    {"&Close", IDCANCEL}}}}};

// The combo box is declared without entries; `onInitDialog` fills it.
const Dialog declaration{"HUEMASKMENT", "Color Segmentation", Column{
    Group{"Colors",
        Row{Radio{kNew, "New"}, Radio{kAdd, "Add "}, Radio{kSubtract, "Subtract"}},
        Row{Label{"Sensitivity:"}, kit::Number{kSensitivity, 2}},
        Grid{2, Button{kSelect, "Select...", Default, Stretch}, Button{kReset, "Reset ", Stretch},
                Button{kPreview, "Preview", Stretch},           Button{kRestore, "Restore", Stretch}}},
    Group{"Mask", Row{Combo{kMaskMode, Chars{17}, Stretch}, Button{kMakeMask, "Make Mask"}}},
    Buttons{Button{IDOK, "Close"}}}, MenuBar{"FILEMENU"}};

const Dialog selectDeclaration{200, "Select Color", Column{
    Column{Label{"Select Area Of Desired Color and"}, Label{"Press OK or Right Mouse Button"}, Gap{2}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

/// The image that is closing is still the active one, but no longer listed.
Image imageToWorkOn()
{
    // An image that is no longer listed is replaced by the empty id, so that `refreshDialog` greys
    // what needs an RGB image instead of offering work on one that is going away.
    const ImageId active = kit::activeImage();
    return Image(std::ranges::count(kit::shownImages(), active, &kit::ShownImage::image) ? active
                                                                                         : ImageId{});
}

// Loading needs no table, because it can make the first one. Saving and merging are offered only
// when there is one.
void refreshMenu(HMENU menu, bool isRgb, bool hasColours)
{
    CheckMenuItem(menu, kRgbFiles, state.fileModel == CM_RGB ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(menu, kHsiFiles, state.fileModel == CM_HSI ? MF_CHECKED : MF_UNCHECKED);
    EnableMenuItem(menu, kLoad, isRgb ? MF_ENABLED : MF_GRAYED);
    for (const Command item : {kSave, kMerge})
        EnableMenuItem(menu, item, hasColours ? MF_ENABLED : MF_GRAYED);
}

// Other ids are ignored. The colours are taken before the window goes, and the refresh comes last,
// when the main dialog is back and the table is the new one.
void onSelectCommand(int id)
{
    if (id != IDOK && id != kRightClick && id != IDCANCEL)
        return;
    if (id != IDCANCEL)
        selectColours();
    selectDialog.destroy();
    refreshDialog();
}

// What `WM_INITDIALOG` begins, `WM_DESTROY` ends: the pointer turn, and the main dialog's stepping
// aside. Keeping the second half here rather than in `onSelectCommand` means that the main dialog
// also returns when the picker is destroyed by another route.
LRESULT selectDialogProc(HWND window, uint16_t message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        selectDialog.onInitDialog(window);
        kit::beginPointerTurn(window);
        kit::placeAtRightEdge(window, kCaptionsDown);
        dialog.stepAside();
        return 1;
    case WM_ACTIVATE:
        selectDialog.onActivate(wParam);
        return 0;
    case WM_COMMAND:
        onSelectCommand(wParam);
        return 1;
    case WM_DESTROY:
        kit::endPointerTurn();
        selectDialog.onDestroy();
        dialog.comeBack();
        return 0;
    default:
        return 0;
    }
}

// With an area already marked, its colours are taken at once and the picker never opens. The area
// is synchronised first, so that the question whether there is one is put to its present state.
void selectOrAskForArea()
{
    const ImageId image = kit::activeImage();
    if (!image)
        return;
    kit::syncArea();
    if (ARZGETHANDLE(image))
        selectColours();
    else
        selectDialog.open(selectDeclaration, selectDialogProc);
}

// `makeMask` records nothing itself, as playback calls it too, so the button's statement is
// written here. It carries the number of the mode: Foreground gives `QvSegCreateMask(1)`.
void makeMaskAndRecord()
{
    const kit::WaitCursor waiting;
    makeMask();
    kit::record(formatText("QvSegCreateMask(%d)", static_cast<int>(state.maskMode)));
}

/// False for an id that is no action.
bool act(int id)
{
    struct Action {
        Command id;
        void (*run)();
    };
    // Lambdas without captures convert to plain function pointers, which lets the commands that
    // need an argument or an assignment share the table with the others.
    static constexpr Action kActions[] = {{kSelect, selectOrAskForArea},
                                          {kReset, reset},
                                          {kPreview, showPreview},
                                          {kRestore, endPreview},
                                          {kMakeMask, makeMaskAndRecord},
                                          {kSave, askAndSaveRanges},
                                          {kLoad, [] { askAndLoadRanges(Loading::Replace); }},
                                          {kMerge, [] { askAndLoadRanges(Loading::Merge); }},
                                          {kRgbFiles, [] { state.fileModel = CM_RGB; }},
                                          {kHsiFiles, [] { state.fileModel = CM_HSI; }}};
    const Action* action = std::ranges::find(kActions, id, &Action::id);
    if (action == std::end(kActions))
        return false;
    action->run();
    return true;
}

// Radio buttons, the number and the combo box already show what the user did, so these branches
// just store it. Only an action from the table is followed by a refresh, as it may change the
// table, the preview or the file format.
void onCommand(HWND window, int id, LPARAM notification)
{
    if (id == IDOK || id == IDCANCEL) {
        kit::record("QvSegShow(0)");
        dialog.destroy();
    } else if (id >= kNew && id <= kSubtract) {
        state.selectMode = static_cast<SelectMode>(id - kNew);
    } else if (id == kSensitivity && kit::isNewNumber(notification)) {
        // The stored value stays within 1 to 5 whatever is typed, as `divisions()` uses it as an
        // index: 9 becomes 5, and 0 becomes 1.
        state.sensitivity = std::clamp<int>(kit::wholeNumberIn(window, id), 1, kDivisions.size());
    } else if (id == kMaskMode && HIWORD(notification) == CBN_SELCHANGE) {
        state.maskMode = static_cast<MaskMode>(SendDlgItemMessage(window, id, CB_GETCURSEL));
    } else if (act(id)) {
        refreshDialog();
    }
}

// The names must be in the combo box before `refreshDialog` selects one by its index; an empty
// list has nothing to select.
void onInitDialog(HWND window)
{
    dialog.onInitDialog(window);
    kit::placeInTheClear(window, kCaptionsDown);
    kit::record("QvSegShow(1)");
    for (const char* name : kMaskModeNames)
        SendDlgItemMessage(window, kMaskMode, CB_ADDSTRING, 0, toParam(name));
    refreshDialog();
}

LRESULT dialogProc(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        onInitDialog(window);
        return 1;
    case WM_ACTIVATE:
        dialog.onActivate(wParam);
        return 0;
    case WM_COMMAND:
        onCommand(window, wParam, lParam);
        return 1;
    case WM_DESTROY:
        // The main dialog signs off first, because destroying the picker runs its own
        // `WM_DESTROY`, which calls `dialog.comeBack()`. The mask goes with the window, but
        // `state.table` stays, so a dialog opened later still has the selection.
        dialog.onDestroy();
        selectDialog.destroy();
        dropMask();
        return 0;
    default:
        return 0;
    }
}

} // namespace

kit::ModelessDialog dialog;
kit::ModelessDialog selectDialog;

// The picker is asked first, since the main dialog is hidden while it is open. A new window is
// made only if neither could be activated.
bool showDialog()
{
    return selectDialog.activate() || dialog.activate() || dialog.open(declaration, dialogProc);
}

void refreshDialog()
{
    const HWND window = dialog.window();
    if (!window)
        return;
    const Image image = imageToWorkOn();
    const bool isRgb = image.type() == IMT_RGB;
    const bool hasColours = isRgb && state.table;

    refreshMenu(GetMenu(window), isRgb, hasColours);
    enableItem(window, kSelect, isRgb);
    for (const Command button : {kMakeMask, kReset, kPreview})
        enableItem(window, button, hasColours);
    // Restore needs a preview that is showing, which the overlay property on the image tells.
    enableItem(window, kRestore, hasColours && maskOverlayOf(image));
    CheckRadioButton(window, kNew, kSubtract, kNew + static_cast<int>(state.selectMode));
    SendDlgItemMessage(window, kMaskMode, CB_SETCURSEL, static_cast<WPARAM>(state.maskMode));
    kit::setNumber(window, kSensitivity, state.sensitivity, 1, kDivisions.size());
}

void finishPick()
{
    // Posting puts the command behind the click that is still being handled, where sending would
    // take the area too early. In `selectDialogProc` it then has the effect of OK.
    if (selectDialog.isOpen())
        PostMessage(selectDialog.window(), WM_COMMAND, kRightClick);
}

} // namespace qv::huemask
