/*
 * Runs the modal fill dialog on a working copy of the module's options and hands the copy back
 * only on OK. askForOptions fills the session and starts the dialog; FILLDLG then passes set-up to
 * start() and control messages to command(), which changes the session and refreshes the controls.
 * The image's pixel type decides which choices are enabled. A chosen pattern file is the exception
 * to the working copy: it goes to the profile at once, so Cancel does not take it back.
 */
#include "extensions/colour/flodwash/fill_dialog.h"

#include "common/utility.h"
#include "extensions/colour/flodwash/fill_options.h"
#include "extensions/kit/dialog_procedure.h"
#include "extensions/kit/number_field.h"
#include "extensions/kit/statements.h"
#include "platform/dialogs/dialogs.h"
#include "platform/kernel/path.h"

namespace qv::flodwash {
namespace {

using namespace ui;

// A radio button's id is its group's base plus the enum value, so command() gets the option back
// by subtraction: 102 - 100 is kTint. New enum values need free ids after the base.
constexpr int kTypeButtons = 100;
constexpr int kSourceButtons = 110;
constexpr int kSelect = 114;
constexpr int kPatternName = 115;
constexpr int kTransparency = 116;
constexpr int kTransparencySpin = 117;
constexpr size_t kTransparencyChars = 5;

// clang-format off
const Dialog declaration{"FILL", "Fill Options", Column{
    Row{Group{"Type", Radio{kTypeButtons + kColour, "&Color"}, Radio{kTypeButtons + kHue, "&Hue"},
                      Radio{kTypeButtons + kTint, "T&int"}, Radio{kTypeButtons + kPattern, "&Pattern"},
                      Radio{kTypeButtons + kTexture, "Te&xture"}, Stretch},
        Group{"Color", Radio{kSourceButtons + kForeground, "&Foreground Color"},
                       Radio{kSourceButtons + kBackground, "&Background Color"},
                       Radio{kSourceButtons + kWhite, "&White"}, Radio{kSourceButtons + kBlack, "Blac&k"}, Stretch}},
    Group{"Pattern/Texture", Row{Label{kPatternName, "", Chars{24}, Stretch}, Button{kSelect, "&Select..."}}},
    Row{Label{"T&ransparency:"}, Edit{kTransparency, Chars{3}}, Custom{kTransparencySpin, SPIN_CLASS, Pixels{16, 0}, NoTabStop}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

/// What the dialog works on until OK.
struct Session {
    PixelType type;
    FillOptions working;
};

// The dialog callbacks receive only the window, so they find their state here. That allows one
// dialog at a time.
Session session{};

void showStates(HWND dialog)
{
    const PixelType type = session.type;
    const FillOptions& working = session.working;
    // Pattern and texture fills take their values from the pattern image, so the colour sources
    // are switched off for them and the pattern controls on.
    const bool fillsWithPattern = working.type == kPattern || working.type == kTexture;
    // Bits and palette indices cannot be blended, so transparency and patterns are offered only
    // for the other pixel types.
    const bool levels = type != IMT_BILEVEL && type != IMT_PALETTE;
    for (int fill = kColour; fill < kFillTypes; ++fill)
        enableItem(dialog, kTypeButtons + fill, offersType(type, fill));
    for (int source = kForeground; source < kColourSources; ++source)
        enableItem(dialog, kSourceButtons + source, offersSource(type, source) && !fillsWithPattern);
    enableItem(dialog, kSelect, fillsWithPattern && levels);
    enableItem(dialog, kPatternName, fillsWithPattern && levels);
    enableItem(dialog, kTransparency, levels);
    enableItem(dialog, kTransparencySpin, levels);
    // CheckRadioButton takes the last id of the group inclusively, hence the - 1: the types run
    // from 100 to 104.
    CheckRadioButton(dialog, kTypeButtons, kTypeButtons + kFillTypes - 1, kTypeButtons + working.type);
    CheckRadioButton(dialog, kSourceButtons, kSourceButtons + kColourSources - 1,
                     kSourceButtons + working.source);
}

void start(HWND dialog)
{
    // Fits the stored options to this image before anything is shown. A stored hue fill opens as a
    // colour fill on a gray image, and OK then makes that the module's choice.
    session.working = allowedFor(options, session.type);
    SetDlgItemText(dialog, kPatternName, fileNameOf(patternPath()));
    SetDlgItemText(dialog, kTransparency, std::to_string(session.working.transparency));
    showStates(dialog);
    UTLCENTERDIALOG(dialog);
}

void step(HWND dialog, int notification)
{
    // The end of a spin carries no step; without this test it would count as a step down.
    if (notification == SPIN_ENDED)
        return;
    const int change = notification == SPIN_UP ? 1 : -1;
    // Clamping after the step makes the arrows stop at 0 and 100.
    session.working.transparency = clampedTransparency(session.working.transparency + change);
    SetFocus(GetDlgItem(dialog, kTransparency));
    SetDlgItemText(dialog, kTransparency, std::to_string(session.working.transparency));
}

void typing(HWND dialog, int notification)
{
    // Setting the text from code also sends edit notifications. Without the focus they are
    // ignored, so the set-up in start() does not feed back into the session.
    if (GetFocus() != GetDlgItem(dialog, kTransparency))
        return;
    const std::string text = GetDlgItemText(dialog, kTransparency).substr(0, kTransparencyChars);
    if (notification == EN_UPDATE) {
        kit::refuseBadTyping(dialog, kTransparency, UTLISINTEGER(text.c_str()));
    } else if (notification == EN_CHANGE) {
        // An empty field counts as 0, and 250 is kept as 100 while the field goes on showing what
        // was typed.
        session.working.transparency = clampedTransparency(std::atoi(text.c_str()));
    }
}

void selectPattern(HWND dialog)
{
    // Both windows are blocked while the host's own dialog is up, and both are released before the
    // answer is looked at, so a cancelled choice cannot leave them disabled.
    EnableWindow(kit::mainWindow(), false);
    EnableWindow(dialog, false);
    const auto answer = static_cast<int16_t>(kit::request(SVC_OPENIMAGEDLG));
    EnableWindow(kit::mainWindow(), true);
    EnableWindow(dialog, true);
    if (answer <= 0)
        return;
    // The opened image is owned only for the length of this function; what remains of it is its
    // path, in the recorded statement, the profile and the label.
    const OwnedImage opened(handleFrom<ImageId>(answer));
    const std::string path = Image(opened.get()).path();
    kit::record(formatText("QvWsFillPattern(\"%s\")", path.c_str()));
    setPatternPath(path);
    SetDlgItemText(dialog, kPatternName, fileNameOf(path));
}

void command(HWND dialog, int id, int notification)
{
    if (id >= kTypeButtons && id < kTypeButtons + kFillTypes) {
        session.working.type = static_cast<int16_t>(id - kTypeButtons);
        // The fill type decides which other controls are usable, so they are refreshed here. A
        // change of source affects no other control.
        showStates(dialog);
    } else if (id >= kSourceButtons && id < kSourceButtons + kColourSources) {
        session.working.source = static_cast<int16_t>(id - kSourceButtons);
    } else if (id == kTransparencySpin) {
        step(dialog, notification);
    } else if (id == kTransparency) {
        typing(dialog, notification);
    } else if (id == kSelect) {
        selectPattern(dialog);
    } else if (id == IDOK) {
        options = session.working;
        EndDialog(dialog, 1);
    } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
    }
}

} // namespace

bool askForOptions(PixelType type)
{
    // Must be set before the dialog runs, since start() reads the pixel type from it.
    session = {type, options};
    return runDialog(declaration, kit::mainWindow(), FILLDLG) == 1;
}

} // namespace qv::flodwash

LRESULT FILLDLG(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    using namespace qv::flodwash;
    return qv::kit::setUpAndCommand(window, message, wParam, lParam, start, command);
}
