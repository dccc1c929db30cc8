/*
 * Runs two modal dialogs that edit the shared `settings`. `editOptions` opens the inverse and
 * filter options when a spectrum's display is active, and the forward options otherwise. Both go
 * through the `procedure` template, which calls one function to fill the controls and another for
 * later commands. A change takes effect as soon as its control reports it, so the commands that
 * end a dialog only close it. The destination of the inverse is kept per display, in its record,
 * and not in `settings`.
 */
#include "extensions/processing/spectan/options_dialogs.h"

#include "analysis/vexfft/vexfft.h"
#include "common/utility.h"
#include "extensions/kit/number_field.h"
#include "extensions/kit/services.h"
#include "extensions/processing/spectan/record.h"

namespace qv::spectan {
namespace {

using namespace ui;

enum ForwardControl { kShowMagnitude = 102, kShowPhase = 105, kFullForm = 111, kHalfForm = 112 };

enum InverseControl {
    kDestination = 202,
    kPreserveData = 303,
    kTransition = 309,
    kSymmetrical = 310,
    kPreserveNil = 313,
    kRectangle = 402,
    kHanning = 403,
};

// clang-format off
const Dialog forwardOptions{200, "Forward FFT Options", Column{
    Row{Group{"Display:", Radio{kShowMagnitude, "Spectrum"}, Radio{kShowPhase, "Phase"}},
        Group{"Generate:", Radio{kFullForm, "Full FFT"}, Radio{kHalfForm, "Half FFT"}}},
    Buttons{Button{IDOK, "OK", Default}}}};

const Dialog inverseOptions{300, "Inverse FFT & Filter Options", Column{
    Label{"Write Inverse FFT Into:"},
    Combo{kDestination, Chars{36}},
    Check{kPreserveData, "Preserve Data"},
    Group{"Cross Section:",
        Row{Radio{kRectangle, "Rectangle"}, Radio{kHanning, "Hanning"}},
        Row{Label{"Transtion:"}, kit::Number{kTransition}, Label{"%"}}},
    Row{Check{kSymmetrical, "Symmetrical"}, Check{kPreserveNil, "Preserve Nil Freq."}},
    Buttons{Button{IDOK, "OK", Default}}}};
// clang-format on

constexpr std::pair<int, int16_t FftDisplayRecord::*> kCheckBoxes[] = {
    {kPreserveData, &FftDisplayRecord::preserveData},
    {kSymmetrical, &FftDisplayRecord::symmetrical},
    {kPreserveNil, &FftDisplayRecord::preserveNilFrequency},
};

void showForwardOptions(HWND dialog)
{
    CheckDlgButton(dialog, settings.displayKind == kPhase ? kShowPhase : kShowMagnitude, true);
    CheckDlgButton(dialog, settings.half ? kHalfForm : kFullForm, true);
}

// The two pairs of radio buttons are independent, so a click changes one setting and leaves the
// other.
void takeForwardOption(HWND /*dialog*/, int id, LPARAM /*notification*/)
{
    if (id == kShowMagnitude || id == kShowPhase)
        settings.displayKind = id == kShowPhase ? kPhase : kMagnitude;
    else if (id == kFullForm || id == kHalfForm)
        settings.half = id == kHalfForm ? 1 : 0;
}

/// Answers the destination that the list shows.
HWND listDestinations(HWND list, HWND chosen)
{
    constexpr size_t kLongestTitle = 100;
    bool found = false;
    // An entry carries its window handle as item data, and "New Image" carries an empty one, so
    // the choice can be read back without comparing titles.
    const auto add = [&](const std::string& title, HWND window) {
        const auto index = static_cast<WPARAM>(SendMessage(list, CB_ADDSTRING, 0, toParam(title.c_str())));
        SendMessage(list, CB_SETITEMDATA, index, window.value);
        return index;
    };
    const WPARAM newImage = add("New Image", {});
    for (const auto& [image, window] : kit::shownImages()) {
        // An RGB image cannot take the inverse, and a spectrum's display is no picture to write
        // into.
        if (Image(image).type() != IMT_RGB && !recordOf(image)) {
            const WPARAM index = add(GetWindowText(window).substr(0, kLongestTitle), window);
            if (window == chosen) {
                SendMessage(list, CB_SETCURSEL, index);
                found = true;
            }
        }
    }
    // A destination that is gone, or that became a spectrum, leaves the choice of a new image.
    if (!found)
        SendMessage(list, CB_SETCURSEL, newImage);
    UTLCOMBOSETUP(list);
    return found ? chosen : HWND{};
}

HWND chosenDestination(HWND list)
{
    // Without a selection `CB_GETCURSEL` gives -1, and the query for its data fails with -1 as
    // well. That and the empty handle of "New Image" both come out as no window, which stands for
    // a new image.
    const LRESULT data =
        SendMessage(list, CB_GETITEMDATA, static_cast<WPARAM>(SendMessage(list, CB_GETCURSEL)));
    return data < 0 ? HWND{} : handleFrom<HWND>(data);
}

void showInverseOptions(HWND dialog)
{
    CheckDlgButton(dialog, settings.crossSection ? kHanning : kRectangle, true);
    for (const auto& [id, field] : kCheckBoxes)
        CheckDlgButton(dialog, id, settings.*field != 0);
    kit::setNumber(dialog, kTransition, settings.transition, 0, kWidestTransition);
    // The transition can be edited only with the Hanning cross section, whose flag is not zero;
    // `takeInverseOption` keeps to the same rule when the choice changes.
    enableItem(dialog, kTransition, settings.crossSection != 0);
    // The list's answer goes back into the record, so a destination that has vanished is replaced
    // by a new image even if the user touches nothing.
    if (FftDisplayRecord* record = activeRecord())
        record->destination = listDestinations(GetDlgItem(dialog, kDestination), record->destination);
}

void takeInverseOption(HWND dialog, int id, LPARAM notification)
{
    if (id == kRectangle || id == kHanning) {
        settings.crossSection = id == kHanning ? FFTF_HANNING : 0;
        enableItem(dialog, kTransition, id == kHanning);
    } else if (id == kTransition && kit::isNewNumber(notification)) {
        settings.chooseTransition(kit::wholeNumberIn(dialog, id));
    } else if (id == kDestination && HIWORD(notification) == CBN_SELCHANGE) {
        if (FftDisplayRecord* record = activeRecord())
            record->destination = chosenDestination(GetDlgItem(dialog, id));
    }
    // The check boxes share no ids with the branches above, so this loop finds a match only for a
    // command from one of them.
    for (const auto& [box, field] : kCheckBoxes) {
        if (box == id)
            settings.*field = IsDlgButtonChecked(dialog, id) ? 1 : 0;
    }
}

// Answers 1 for a handled message and 0 otherwise. `wParam` holds the control's id alone, with the
// notification code in the high word of `lParam`, so it can be compared and passed on as it is.
template <auto showOptions, auto takeOption>
LRESULT procedure(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        showOptions(dialog);
    else if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL))
        EndDialog(dialog, wParam);
    else if (message == WM_COMMAND)
        takeOption(dialog, wParam, lParam);
    else
        return 0;
    return 1;
}

} // namespace

void editOptions()
{
    if (activeRecord())
        runDialog(inverseOptions, kit::mainWindow(), DLGINVERSEOPTIONS);
    else
        runDialog(forwardOptions, kit::mainWindow(), DLGFORWARDOPTIONS);
}

} // namespace qv::spectan

using namespace qv::spectan;

LRESULT DLGFORWARDOPTIONS(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return procedure<showForwardOptions, takeForwardOption>(window, message, wParam, lParam);
}

LRESULT DLGINVERSEOPTIONS(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return procedure<showInverseOptions, takeInverseOption>(window, message, wParam, lParam);
}
