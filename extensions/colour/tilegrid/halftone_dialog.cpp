/*
 * Lets the user choose what a halftone test strip varies: one type through all its screens, or all
 * types with one screen each. askForHalftones loads the last choices from the profile and runs the
 * dialog, start fills the controls, and command passes each user action to its handler. The
 * handlers change stripParams() at once; confirm then checks the ranges, settles the labels and
 * writes the profile. The types have to be filled in before a screen is looked up, because screens
 * has one entry per type.
 */
#include "extensions/colour/tilegrid/halftone_dialog.h"

#include "common/utility.h"
#include "extensions/colour/tilegrid/strip_dialog.h"
#include "extensions/kit/number_field.h"
#include "extensions/kit/profile_section.h"
#include "extensions/kit/services.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/message_box.h"

#include <cstdlib>
#include <sstream>

namespace qv::tilegrid {
namespace {

using namespace ui;

// CheckRadioButton clears the whole id range it is given, so each radio pair needs adjacent ids.
// 115 and 116 also serve as values of channels: command stores the clicked id there and start
// passes channels back as the button to check, so kColourHalftone and kBilevelHalftone have to
// match them.
enum Control : int {
    kOneTypeButton = 100,
    kAllTypesButton = 101,
    kTypeCombo = 110,
    kLabelCombo = 111,
    kDpi = 112,
    kTypeList = 113,
    kScreenList = 114,
    kColourButton = 115,
    kBilevelButton = 116,
    kResize = 117,
    kResizeSpin = 118,
    kDpiSpin = 119,
};

constexpr Pixels kSpinSize{16, 0};
constexpr const char* kSection = "TESTRIPSLIB";

// clang-format off
const Dialog declaration{"TSHalftoneDlg", "Halftone Test Strips", Column{
    Row{Group{"Vary", Radio{kOneTypeButton, "Select &Type, Use All Screens"},
                      Radio{kAllTypesButton, "Select &Screen, Use All Types"}},
        Group{"Output", Radio{kColourButton, "&Color"}, Radio{kBilevelButton, "&Bilevel"}}},
    Row{List{kTypeList, Chars{20}, Pixels{0, 124}, Style{LBS_MULTIPLESEL}},
        Column{Row{Label{"Type:"}, Combo{kTypeCombo, Chars{20}}},
               Label{"Screen:"}, List{kScreenList, Chars{20}, Pixels{0, 84}, Style{LBS_MULTIPLESEL}}}},
    Row{Label{"Output &DPI:"}, Edit{kDpi, Chars{4}}, Custom{kDpiSpin, SPIN_CLASS, kSpinSize, NoTabStop},
        Group{"Resi&ze Image", Row{Edit{kResize, Chars{3}}, Custom{kResizeSpin, SPIN_CLASS, kSpinSize, NoTabStop},
                                   Label{"% (5-100)"}}}},
    Combo{kLabelCombo, Chars{12}, Style{WS_DISABLED}},
    Row{Stretch, Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

bool oneType()
{
    return stripParams().varyMode == kOneTypeAllScreens;
}

// The screen remembered for the current type, as a reference so that chooseFromList can write
// through it. halftoneType has to be a valid index into screens; fillTypes sizes the one and
// resets the other when it is out of range.
int16_t& currentScreen()
{
    StripParams& p = stripParams();
    return p.screens[static_cast<size_t>(p.halftoneType)];
}

// The utility fills the hidden combo box for the current type and DPI, and its texts are then
// copied to screenLabels and to the visible list.
void refreshScreens(HWND dialog)
{
    StripParams& p = stripParams();
    const HWND labels = GetDlgItem(dialog, kLabelCombo);
    UTLHTSCREENS(labels, p.halftoneType, currentScreen(), p.outputDpi);
    const HWND list = GetDlgItem(dialog, kScreenList);
    SendMessage(list, LB_RESETCONTENT);
    p.screenLabels = listItems(labels);
    for (const std::string& label : p.screenLabels)
        addListItem(list, label);
    // Index -1 addresses every line of the list, since with one type all its screens take part.
    if (oneType())
        SendMessage(list, LB_SETSEL, 1, -1);
    else
        SendMessage(list, LB_SETSEL, 1, currentScreen());
}

void showMode(HWND dialog)
{
    refreshScreens(dialog);
    const HWND types = GetDlgItem(dialog, kTypeList);
    // Clears or selects all types at once; with one type, the current one is then selected alone.
    // The list takes clicks only in that mode, while in the other the combo box sets the type
    // whose screen is being chosen.
    SendMessage(types, LB_SETSEL, oneType() ? 0 : 1, -1);
    if (oneType())
        SendMessage(types, LB_SETSEL, 1, stripParams().halftoneType);
    EnableWindow(types, oneType());
    enableItem(dialog, kTypeCombo, !oneType());
    enableItem(dialog, kScreenList, !oneType());
    CheckRadioButton(dialog, kOneTypeButton, kAllTypesButton, oneType() ? kOneTypeButton : kAllTypesButton);
}

/// The type names come from the utility's list, less its last entry, which the strips do not offer.
void fillTypes(HWND dialog)
{
    StripParams& p = stripParams();
    const HWND combo = GetDlgItem(dialog, kTypeCombo);
    UTLHTTYPES(combo, p.halftoneType);
    const auto count = static_cast<int>(SendMessage(combo, CB_GETCOUNT));
    if (count > 0)
        SendMessage(combo, CB_DELETESTRING, count - 1);
    p.typeNames = listItems(combo);
    p.screens.assign(p.typeNames.size(), 0);
    // Saved screens are read in type order, split at blanks and commas and clamped to 0 to 3, so
    // "2 0,7" gives 2, 0 and 3. Types beyond the end of the text keep 0, and surplus numbers are
    // ignored.
    std::istringstream numbers(kit::ProfileSection(kSection).text("HalfOpt", "").substr(0, 63));
    std::string word;
    size_t next = 0;
    while (next < p.screens.size() && numbers >> word) {
        for (char& c : word)
            c = c == ',' ? ' ' : c;
        std::istringstream parts(word);
        int screen = 0;
        while (next < p.screens.size() && parts >> screen)
            p.screens[next++] = static_cast<int16_t>(std::clamp(screen, 0, 3));
    }
    if (p.halftoneType < 0 || static_cast<size_t>(p.halftoneType) >= p.typeNames.size())
        p.halftoneType = 0;
    for (const std::string& name : p.typeNames)
        addListItem(GetDlgItem(dialog, kTypeList), name);
}

void start(HWND dialog)
{
    StripParams& p = stripParams();
    // Sources that are neither RGB nor palette images get bilevel output, whatever the profile
    // said.
    if (stripParams().pixelType != IMT_RGB && stripParams().pixelType != IMT_PALETTE) {
        p.channels = kBilevelHalftone;
        enableItem(dialog, kColourButton, false);
        enableItem(dialog, kBilevelButton, false);
    }
    CheckRadioButton(dialog, kColourButton, kBilevelButton, p.channels);
    // The labels' list only serves to fetch the utility's texts.
    ShowWindow(GetDlgItem(dialog, kLabelCombo), SW_HIDE);
    // This has to come before showMode, which looks up the current type's screen in the array
    // sized here.
    fillTypes(dialog);
    showMode(dialog);
    SetDlgItemText(dialog, kDpi, std::to_string(p.outputDpi));
    SetDlgItemText(dialog, kResize, std::to_string(p.resize));
    SendDlgItemMessage(dialog, kDpi, EM_LIMITTEXT, 4);
    SendDlgItemMessage(dialog, kResize, EM_LIMITTEXT, 3);
    UTLCENTERDIALOG(dialog);
}

// EN_UPDATE checks the text before it is shown, and EN_CHANGE stores the number. The range is left
// to confirm, because a number passes through smaller ones while it is typed: 300 starts as 3.
// Empty text counts as 0, which confirm refuses.
void typing(HWND dialog, int id, int notification)
{
    const std::string text = GetDlgItemText(dialog, id).substr(0, 8);
    if (notification == EN_UPDATE) {
        kit::refuseBadTyping(dialog, id, UTLISINTEGER(text.c_str()));
    } else if (notification == EN_CHANGE) {
        const auto number = clampToShort(std::atol(text.c_str()));
        if (id == kDpi) {
            stripParams().outputDpi = number;
            refreshScreens(dialog);
        } else {
            stripParams().resize = number;
        }
    }
}

void spin(HWND dialog, int id, int notification)
{
    StripParams& p = stripParams();
    if (id == kResizeSpin && notification != SPIN_ENDED) {
        // The clamp also brings a typed value back into range: one step up from 2 gives 5, not 3.
        p.resize = static_cast<int16_t>(std::clamp(p.resize + (notification == SPIN_UP ? 1 : -1), 5, 100));
        SetDlgItemText(dialog, kResize, std::to_string(p.resize));
    } else if (id == kDpiSpin && (notification == SPIN_UP || notification == SPIN_DOWN)) {
        p.outputDpi =
            static_cast<int16_t>(std::clamp(p.outputDpi + (notification == SPIN_UP ? 1 : -1), 25, 5000));
        SetDlgItemText(dialog, kDpi, std::to_string(p.outputDpi));
    } else if (id == kDpiSpin) {
        refreshScreens(dialog);
    }
}

// The lists allow multiple selection so that all lines can be shown as chosen. A click therefore
// has to be cut down to one line here, by clearing them all and selecting the one at the caret.
void chooseFromList(HWND dialog, int id)
{
    const HWND list = GetDlgItem(dialog, id);
    const auto caret = static_cast<int16_t>(SendMessage(list, LB_GETCARETINDEX));
    if (caret < 0)
        return;
    SendMessage(list, LB_SETSEL, 0, -1);
    SendMessage(list, LB_SETSEL, 1, caret);
    if (id == kTypeList) {
        stripParams().halftoneType = caret;
        // Keeps the disabled combo box in step, so that it shows the same type after a change of
        // mode.
        SendDlgItemMessage(dialog, kTypeCombo, CB_SETCURSEL, caret);
        refreshScreens(dialog);
    } else {
        currentScreen() = caret;
    }
}

void confirm(HWND dialog)
{
    StripParams& p = stripParams();
    const char* fault = p.outputDpi < 25 || p.outputDpi > 5000 ? "Halftone DPI must be\nbetween 25 and 5000."
                        : p.resize < 5 || p.resize > 100       ? "Image Resize Value Out of Range."
                                                               : nullptr;
    if (fault) {
        MessageBox(dialog, fault, p.boxTitle, MB_OK | MB_ICONSTOP);
        return;
    }
    // With all types, screenLabels changes from the current type's screens to one label per type.
    // If type 2 has screen 1, entry 2 becomes the second text listed for type 2; a screen past the
    // end of that list gives an empty label. With one type, the labels from the last
    // refreshScreens stand.
    if (!oneType()) {
        const HWND labels = GetDlgItem(dialog, kLabelCombo);
        for (size_t type = 0; type < p.typeNames.size(); ++type) {
            UTLHTSCREENS(labels, static_cast<int16_t>(type), p.screens[type], p.outputDpi);
            const std::vector<std::string> items = listItems(labels);
            const auto screen = static_cast<size_t>(p.screens[type]);
            p.screenLabels.resize(p.typeNames.size());
            p.screenLabels[type] = screen < items.size() ? items[screen] : "";
        }
    }
    const kit::ProfileSection section(kSection);
    section.write("VaryTypeOrScreen", oneType() ? 0 : 1);
    section.write("Halftone", p.halftoneType);
    // Written in the form fillTypes reads back: screens 2, 0 and 3 become " 2 0 3".
    std::string screens;
    for (const int16_t screen : p.screens)
        screens += " " + std::to_string(screen);
    section.write("HalfOpt", screens);
    EndDialog(dialog, 1);
}

void command(HWND dialog, int id, int notification)
{
    StripParams& p = stripParams();
    if (id == kOneTypeButton || id == kAllTypesButton) {
        const int16_t mode = id == kOneTypeButton ? kOneTypeAllScreens : kAllTypesOneScreen;
        if (mode != p.varyMode) {
            p.varyMode = mode;
            showMode(dialog);
        }
    } else if (id == kColourButton || id == kBilevelButton) {
        p.channels = static_cast<int16_t>(id);
    } else if (id == kTypeCombo && notification == CBN_SELCHANGE) {
        // CB_GETCURSEL gives -1 when nothing is selected, which would not be a valid index, so the
        // first type is taken.
        p.halftoneType =
            static_cast<int16_t>(std::max<LRESULT>(0, SendDlgItemMessage(dialog, kTypeCombo, CB_GETCURSEL)));
        refreshScreens(dialog);
    } else if (id == kTypeList && oneType() &&
               (notification == LBN_SELCHANGE || notification == LBN_DBLCLK)) {
        chooseFromList(dialog, kTypeList);
    } else if (id == kScreenList && (notification == LBN_SELCHANGE || notification == LBN_DBLCLK)) {
        chooseFromList(dialog, kScreenList);
    } else if (id == kDpi || id == kResize) {
        typing(dialog, id, notification);
    } else if (id == kResizeSpin || id == kDpiSpin) {
        spin(dialog, id, notification);
    } else if (id == IDOK) {
        confirm(dialog);
    } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
    }
}

} // namespace

// True only after OK. The handlers work on stripParams(), so the settings loaded here reach them
// only if p is that same object.
bool askForHalftones(StripParams& p)
{
    const kit::ProfileSection section(kSection);
    p.channels = section.number("HalftoneOption", kBilevelHalftone) == kColourHalftone ? kColourHalftone
                                                                                       : kBilevelHalftone;
    p.varyMode = section.number("VaryTypeOrScreen", 0) == 0 ? kOneTypeAllScreens : kAllTypesOneScreen;
    // The upper limit is not known until fillTypes has the list of types, so the index is checked
    // there.
    p.halftoneType = section.number("Halftone", 0);
    return runDialog(declaration, kit::mainWindow(), TSHALFTONEDLGFN) == 1;
}

} // namespace qv::tilegrid

LRESULT TSHALFTONEDLGFN(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    using namespace qv::tilegrid;
    return onStripDialog(window, message, wParam, lParam, start, command);
}
