/*
 * Runs three modal dialogs on one window procedure. The caller's Parameters travel as the initial
 * lParam, are stored in the dialog window on WM_INITDIALOG and are fetched from there for each
 * command. Clicks change them at once, and OK does the work before the dialog closes. The
 * operations record statements that can be played back, and a new image is left in `result` for
 * the caller to show. The list of merge targets is filled when the merge dialog opens and emptied
 * after any dialog has closed.
 */
#include "extensions/colour/chanmix/dialogs.h"

#include "analysis/vexarz/area.h"
#include "common/utility.h"
#include "common/vexop.h"
#include "extensions/colour/chanmix/operations.h"
#include "extensions/kit/modeless_dialog.h"
#include "extensions/kit/statements.h"
#include "extensions/kit/undo.h"
#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/dialogs/message_box.h"

#include <algorithm>
#include <cstring>

namespace qv::chanmix {
namespace {

using namespace ui;

constexpr int kTargets = 110;
constexpr int kCaptionsDown = 8;
constexpr int kCurrentImage = 303, kNewImage = 304;
constexpr size_t kTargetTitleLength = 100;

// Each id is `first` plus the number of the model, so that Parameters gets the model back by
// subtraction: source button 202 less 200 is 2, which is HSV.
Item modelButtons(int first, const char* title)
{
    return Group{title, Radio{first + CM_RGB, "RGB"}, Radio{first + CM_HSI, "HSI"},
                 Radio{first + CM_HSV, "HSV"}, Radio{first + CM_YIQ, "YIQ"}};
}

// clang-format off
const Item channels{Group{"Channel", Grid{3,
    Radio{412, "Red"}, Radio{413, "Green"}, Radio{414, "Blue"},
    Radio{204, "Hue"}, Radio{205, "Saturation"}, Radio{206, "Intensity"},
    Spacer{0}, Spacer{0}, Radio{207, "Value"},
    Radio{208, "Y-Axis"}, Radio{209, "In-Phase"}, Radio{210, "Quad"}}}};

const Item okCancel{Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}};

const Dialog transformDeclaration{"DLG_CONVERT", "Color Conversion", Column{
    Row{modelButtons(kFirstSourceButton, "From"), modelButtons(kFirstDestinationButton, "To"),
        Group{"Result", Radio{kCurrentImage, "Current Image"}, Radio{kNewImage, "New Image"}}},
    okCancel}};

const Dialog extractDeclaration{"DLG_EXTRACT", "Extract Channel", Column{
    Row{modelButtons(kFirstSourceButton, "Image Model"), channels}, okCancel}};

const Dialog mergeDeclaration{"DLG_MERGE", "Merge Channel", Column{
    Row{Label{"&Into:"}, Combo{kTargets, Chars{30}, Stretch}}, channels, okCancel}};
// clang-format on

/// The colour images that a merge may go into, while its dialog is open.
std::vector<kit::ShownImage> targets;

// Works only once WM_INITDIALOG has stored the pointer. The Parameters belong to the caller of
// ask, which waits for the modal dialog, so they outlive it.
Parameters& parametersOf(HWND dialog)
{
    return *pointerFrom<Parameters>(GetWindowLong(dialog, DWL_USER));
}

void takeButton(HWND dialog, int id, Parameters& parameters)
{
    // Only the button that is now checked may set a choice. Ids that belong to no known group fall
    // through the branches below and change nothing.
    if (!IsDlgButtonChecked(dialog, id))
        return;
    if (id >= kFirstSourceButton && id < kFirstSourceButton + kModels)
        parameters.sourceButton = static_cast<int16_t>(id);
    else if (id >= kFirstDestinationButton && id < kFirstDestinationButton + kModels)
        parameters.destinationButton = static_cast<int16_t>(id);
    else if (id == kCurrentImage || id == kNewImage)
        parameters.destination = static_cast<int16_t>(id);
    else if (channelOfButton(id))
        parameters.channelButton = static_cast<int16_t>(id);
}

void checkStored(HWND dialog, const Parameters& parameters)
{
    // Parameters keeps the choices of all three dialogs, but each dialog has only some of the
    // groups; ids without a control are passed over.
    for (const int id : {parameters.sourceButton, parameters.destinationButton, parameters.destination,
                         parameters.channelButton})
        if (GetDlgItem(dialog, id))
            CheckDlgButton(dialog, id, true);
}

/// False when there is no colour image to merge into.
bool listTargets(HWND dialog, Parameters& parameters)
{
    targets = kit::shownImages();
    std::erase_if(targets, [](const kit::ShownImage& shown) { return Image(shown.image).type() != IMT_RGB; });
    if (targets.empty()) {
        std::array<char, kAppTitleSize> title{};
        kit::request(SVC_GETAPPTITLE, toParam(title.data()));
        MessageBox(dialog, "No Color Image To Merge Into", title.data(), MB_OK);
        return false;
    }
    // The entries are added in the order of `targets`, because chooseTarget uses the position in
    // the combo box as the index into that list. Sorting one without the other would merge into
    // the wrong window.
    for (const kit::ShownImage& shown : targets)
        SendDlgItemMessage(dialog, kTargets, CB_ADDSTRING, 0,
                           toParam(GetWindowText(shown.window).substr(0, kTargetTitleLength).c_str()));
    UTLCOMBOSETUP(GetDlgItem(dialog, kTargets));
    SendDlgItemMessage(dialog, kTargets, CB_SETCURSEL, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the first target is stored here; otherwise OK
    // without a new selection would have no window to merge into.
    parameters.mergeTarget = targets.front().window;
    return true;
}

void chooseTarget(HWND dialog, Parameters& parameters)
{
    const auto chosen = static_cast<size_t>(SendDlgItemMessage(dialog, kTargets, CB_GETCURSEL));
    // Without a selection CB_GETCURSEL returns -1, which turns into a huge size_t and fails this
    // test, so the earlier target stays.
    if (chosen < targets.size())
        parameters.mergeTarget = targets[chosen].window;
}

// Copies bytes whatever the pixel type, and no more per line than the shorter line holds. The
// height comes from `from` alone, so `to` must have at least as many lines.
void copyLines(const Instance& from, const Instance& to)
{
    for (int y = 0; y < from.height(); ++y) {
        const std::span<uint8_t> source = from.line<uint8_t>(y);
        const std::span<uint8_t> target = to.line<uint8_t>(y);
        std::copy_n(source.begin(), std::min(source.size(), target.size()), target.begin());
    }
}

// The destination comes before the source, the order in which transformPlayed reads the cells. RGB
// to HSI into a new image gives "QvCmTransform(CM_HSI, CM_RGB, 1)".
std::string transformStatement(const Parameters& parameters)
{
    return formatText("QvCmTransform(%s, %s, %d)", modelConstant(parameters.destinationModel()),
                      modelConstant(parameters.sourceModel()), parameters.intoNewImage() ? 1 : 0);
}

// Converts a copy, so the source keeps its pixels. If the image cannot be created, nothing is
// recorded and `result` stays as it was.
void transformIntoNewImage(const Instance& source, Parameters& parameters, const ProgressBlock* progress)
{
    OwnedImage created = createImage(source.width(), source.height(), IMT_RGB);
    if (!created)
        return;
    {
        // The inner block closes this instance before the image is handed over to `result`.
        const OpenInstance copy(created.get(), IMA_READWRITE);
        copyLines(source, copy);
        kit::record(transformStatement(parameters));
        transform(copy, parameters.sourceModel(), parameters.destinationModel(), progress);
        copy.send(IMC_SETMODIFIED, 1);
    }
    parameters.result = created.take();
}

void transformInPlace(const Instance& source, const Parameters& parameters, const ProgressBlock* progress)
{
    source.send(IMC_PREPAREWRITE, 2);
    // Taken once, so that the undo and the redisplay cover the same rectangle; the redisplay comes
    // after the undo object's scope has ended.
    const RECT rect = source.rect();
    {
        const kit::UndoableChange undo("Color Transf.", rect);
        kit::record(transformStatement(parameters));
        transform(source, parameters.sourceModel(), parameters.destinationModel(), progress);
        source.send(IMC_SETMODIFIED, 1);
    }
    kit::redisplay(kit::activeWindow(), rect);
}

void transformChosen(Parameters& parameters)
{
    const ProgressBlock progress = kit::progressTitled("Color convert");
    const Instance source(parameters.instance);
    if (parameters.intoNewImage())
        transformIntoNewImage(source, parameters, &progress);
    else
        transformInPlace(source, parameters, &progress);
}

void extractChosen(Parameters& parameters)
{
    const ProgressBlock progress = kit::progressTitled("Color extract");
    const Channel channel = parameters.channel();
    // The source button tells which model the image's channels hold, and the channel button which
    // model and index to take out: an RGB image can give its HSI saturation directly.
    parameters.result = OPCHANNELEXTRACT(parameters.instance, static_cast<int16_t>(parameters.sourceModel()),
                                         channel.model, channel.index, &progress);
    kit::record(formatText("QvCmChannelExtract(%s, %s, %d)", modelConstant(parameters.sourceModel()),
                           modelConstant(channel.model), channel.index));
}

void mergeChosen(const Parameters& parameters)
{
    const ProgressBlock progress = kit::progressTitled("Color merge");
    const Channel channel = parameters.channel();
    const HWND window = parameters.mergeTarget;
    // Declared outside the block because the redisplay needs it after the target has been closed.
    RECT rect{};
    {
        const AreaInstance target(kit::imageIn(window), IMA_READWRITE);
        // Leaves before the undo, the redisplay and the record, so a target that does not open
        // leaves no statement behind.
        if (!target)
            return;
        target.send(IMC_PREPAREWRITE, 2);
        rect = target.rect();
        const kit::UndoableChange undo("Merge Channel", rect, window);
        // Here the active image is the source, and the window chosen in the combo box receives the
        // channel.
        OPCHANNELMERGE(target.id(), 0, parameters.instance, channel.model, channel.index, &progress);
        target.send(IMC_SETMODIFIED, 1);
    }
    kit::redisplay(window, rect);
    // Records the number of the window, not its handle, since playback looks the window up by
    // number.
    kit::record(formatText("QvCmChannelMerge(%d, %s, %d)", kit::numberOf(window),
                           modelConstant(channel.model), channel.index));
}

void runChosen(Parameters& parameters)
{
    if (parameters.subCommand == kTransform)
        transformChosen(parameters);
    else if (parameters.subCommand == kExtract)
        extractChosen(parameters);
    else
        mergeChosen(parameters);
}

// Serves all three dialogs; where they differ, the sub-command in Parameters decides.
LRESULT procedure(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLong(dialog, DWL_USER, lParam);
        Parameters& parameters = parametersOf(dialog);
        kit::placeAtRightEdge(dialog, kCaptionsDown);
        checkStored(dialog, parameters);
        // Ending the dialog during WM_INITDIALOG closes it before it is shown, and the 0 makes ask
        // return false.
        if (parameters.subCommand == kMerge && !listTargets(dialog, parameters))
            EndDialog(dialog, 0);
        return 1;
    }
    if (message != WM_COMMAND)
        return 0;
    Parameters& parameters = parametersOf(dialog);
    // The id fills wParam and the notification code is the high word of lParam, the layout of
    // 16-bit Windows. That is why ids are compared without LOWORD.
    if (wParam == IDOK) {
        // Must come before EndDialog, as the choices are carried out while the dialog still
        // exists; ask then returns with the work done.
        runChosen(parameters);
        EndDialog(dialog, IDOK);
    } else if (wParam == IDCANCEL) {
        EndDialog(dialog, 0);
    } else if (wParam == kTargets) {
        if (HIWORD(lParam) == CBN_SELCHANGE)
            chooseTarget(dialog, parameters);
    } else {
        takeButton(dialog, static_cast<int>(wParam), parameters);
    }
    return 1;
}

} // namespace

// A sub-command other than kTransform and kExtract gets the merge dialog, matching the last branch
// of runChosen. The three choices of declaration, entry and operation have to agree.
bool ask(Parameters& parameters)
{
    const Dialog& declaration = parameters.subCommand == kTransform ? transformDeclaration
                                : parameters.subCommand == kExtract ? extractDeclaration
                                                                    : mergeDeclaration;
    const DLGPROC entry = parameters.subCommand == kTransform ? DLGCOLORTRANSFORM
                          : parameters.subCommand == kExtract ? DLGCOLOREXTRACT
                                                              : DLGCOLORMERGE;
    const bool confirmed = runDialog(declaration, kit::mainWindow(), entry, toParam(&parameters)) == IDOK;
    // The chosen window is already in `mergeTarget`; the list would go stale as windows open and
    // close.
    targets.clear();
    return confirmed;
}

} // namespace qv::chanmix

LRESULT DLGCOLORTRANSFORM(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::chanmix::procedure(dialog, message, wParam, lParam);
}

LRESULT DLGCOLOREXTRACT(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::chanmix::procedure(dialog, message, wParam, lParam);
}

LRESULT DLGCOLORMERGE(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::chanmix::procedure(dialog, message, wParam, lParam);
}
