/*
 * Shows the settings of a scanner and lets a person pick one from a list. The source's dialog is
 * modeless: `showSettings` fills it from the device, `takeSettings` writes it back, and
 * `sourceProcedure` joins the two around each press of Scan or change of mode or feeder. The
 * device holds the settings, so the fields are read anew after every attempt to change them. Scan
 * and Close only call the `Source`, which decides what follows. The selection dialog is modal and
 * returns an index.
 */
#include "standins/twain/source_dialog.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialogs.h"
#include "standins/twain/source.h"

#include <charconv>

namespace qv::twain {
namespace {

// Scan and Close take the standard identifiers, so Enter and Escape work as the two buttons when
// `IsDialogMessage` handles the keys.
enum Control { kMode = 100, kDepth, kResolution, kFeeder, kPages, kScan = IDOK, kClose = IDCANCEL };

using namespace ui;

// Made hidden, so that `openSourceDialog` can set the title before the window is seen.
const Dialog kSourceDialog{
    1, "Scan",
    Column{Grid{2, Label{"&Mode:"}, Combo{kMode, Chars{14}, Stretch}, Label{"&Depth:"},
                Combo{kDepth, Chars{14}, Stretch}, Label{"&Resolution (dpi):"}, Edit{kResolution, Chars{6}},
                Label{"&Source:"}, Combo{kFeeder, Chars{26}, Stretch}, Label{"&Pages:"},
                Edit{kPages, Chars{6}}},
           Buttons{Button{kScan, "&Scan", Default}, Button{kClose, "Close"}}},
    Hidden};

enum SelectControl { kSources = 100 };

const Dialog kSelectDialog{2, "Select Source",
                           Column{Label{"&Sources:"}, List{kSources, Chars{30, 8}},
                                  Buttons{Button{IDOK, "Select", Default}, Button{IDCANCEL, "Cancel"}}}};

void fillChoices(HWND dialog, int id, const std::vector<std::string>& choices, const std::string& current)
{
    SendDlgItemMessage(dialog, id, CB_RESETCONTENT);
    for (const std::string& choice : choices)
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, toParam(choice.c_str()));
    // The -1 starts the search at the first entry. When nothing matches, nothing is selected;
    // `chosenText` then gives an empty string and `takeSettings` leaves that option alone.
    SendDlgItemMessage(dialog, id, CB_SELECTSTRING, static_cast<WPARAM>(-1), toParam(current.c_str()));
    EnableWindow(GetDlgItem(dialog, id), !choices.empty());
}

std::string chosenText(HWND dialog, int id)
{
    // The narrowing turns a 16-bit `CB_ERR` of 0xFFFF into -1, so the test for no selection works.
    const auto index = static_cast<int16_t>(SendDlgItemMessage(dialog, id, CB_GETCURSEL));
    if (index < 0)
        return {};
    char text[256] = {};
    SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(index), toParam(text));
    return text;
}

std::optional<int> numberIn(HWND dialog, int id)
{
    const std::string text = GetDlgItemText(dialog, id);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be a number: "300" gives 300, while "300 dpi", an empty field and a
    // number too large for an int give none.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool feederChosen(HWND dialog)
{
    const std::string entry = chosenText(dialog, kFeeder);
    // SANE leaves the names of sources to the drivers, so this goes by words within them: "ADF
    // Duplex" and "Automatic Document Feeder" count, "Flatbed" does not. Case matters.
    return entry.find("Feeder") != std::string::npos || entry.find("ADF") != std::string::npos;
}

void showSettings(HWND dialog, SaneDevice& device)
{
    fillChoices(dialog, kMode, device.texts("mode"), device.text("mode").value_or(""));
    std::vector<std::string> depths;
    // Only a list fills the box; a depth given as a range leaves it empty and disabled.
    if (const std::optional<NumberChoice> choice = device.numbers("depth"))
        for (const SANE_Word depth : choice->list)
            depths.push_back(std::to_string(depth));
    fillChoices(dialog, kDepth, depths, std::to_string(device.number("depth").value_or(0)));
    const std::optional<NumberChoice> resolution = device.numbers("resolution");
    const SANE_Word dpi = device.number("resolution").value_or(0);
    // A fixed-point value is shown whole: 19660800, which is 300 times 65536, appears as 300. Any
    // fraction is cut off.
    SetDlgItemText(dialog, kResolution,
                   std::to_string(resolution && resolution->fixed ? static_cast<int>(SANE_UNFIX(dpi)) : dpi));
    fillChoices(dialog, kFeeder, device.texts("source"), device.text("source").value_or(""));
    // Has to follow the filling of the feeder box, whose selection it reads.
    EnableWindow(GetDlgItem(dialog, kPages), feederChosen(dialog));
}

/// Hands what the dialog shows to the device; false, with the field in focus, for a resolution it refuses.
bool takeSettings(HWND dialog, SaneDevice& device)
{
    // Mode, depth and source go first, because in SANE setting one option can change the others;
    // the limits for the resolution are fetched only after that. Refusals of these three are not
    // reported here, but callers refresh the dialog, which then shows what the device kept.
    if (const std::string mode = chosenText(dialog, kMode); !mode.empty())
        device.setText("mode", mode);
    if (const std::string depth = chosenText(dialog, kDepth); !depth.empty())
        device.setNumber("depth", std::stoi(depth));
    if (const std::string source = chosenText(dialog, kFeeder); !source.empty())
        device.setText("source", source);
    const std::optional<int> dpi = numberIn(dialog, kResolution);
    const std::optional<NumberChoice> choice = device.numbers("resolution");
    // The value is put in the device's own unit before it is compared, as the range is in that
    // unit too: 300 becomes 19660800 for a fixed-point option. The 0 for an unreadable field is
    // not used, since the next test refuses it first.
    const SANE_Word value = choice && choice->fixed && dpi ? fixedWord(*dpi) : dpi.value_or(0);
    if (!dpi || !choice || (choice->range && (value < choice->range->min || value > choice->range->max)) ||
        !device.setNumber("resolution", value)) {
        MessageBeep(0);
        SetFocus(GetDlgItem(dialog, kResolution));
        return false;
    }
    return true;
}

/// The pages to scan after the first: all that the feeder holds when the field is empty.
int pagesAfterFirst(HWND dialog)
{
    if (!feederChosen(dialog))
        return 0;
    // With a feeder, "3" gives 2. An empty field, zero, a negative number or other text gives -1,
    // which sets no limit.
    const std::optional<int> pages = numberIn(dialog, kPages);
    return pages && *pages > 0 ? *pages - 1 : -1;
}

LRESULT sourceProcedure(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // Stored before anything else, since later messages find the source here. Messages that
        // come before it find no pointer and are left to default handling.
        SetWindowLong(dialog, DWL_USER, lParam);
        showSettings(dialog, pointerFrom<Source>(lParam)->device());
        return 1;
    }
    auto* source = pointerFrom<Source>(GetWindowLong(dialog, DWL_USER));
    if (message != WM_COMMAND || !source)
        return 0;
    switch (wParam) {
    case kScan:
        // A refused resolution stops the scan. The refresh below runs either way and puts back the
        // value that the device holds.
        if (takeSettings(dialog, source->device()))
            source->scanRequested(pagesAfterFirst(dialog));
        showSettings(dialog, source->device());
        return 1;
    case kClose:
        // The window is not closed here; the source destroys it when the application disables it.
        source->closeRequested();
        return 1;
    case kMode:
    case kFeeder:
        // These two are applied at once, not at Scan, because the choices in the other fields may
        // depend on them. The notification code is in the high word of `lParam`, as in 16-bit
        // Windows.
        if (HIWORD(lParam) == CBN_SELCHANGE) {
            takeSettings(dialog, source->device());
            showSettings(dialog, source->device());
        }
        return 1;
    default:
        return 0;
    }
}

// Carries the arguments of `chooseSource` into `WM_INITDIALOG`. It borrows the names, which
// outlive the modal dialog.
struct Choice {
    const std::vector<std::string>* names;
    int current;
};

LRESULT selectProcedure(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const auto* choice = pointerFrom<Choice>(lParam);
        for (const std::string& name : *choice->names)
            SendDlgItemMessage(dialog, kSources, LB_ADDSTRING, 0, toParam(name.c_str()));
        SendDlgItemMessage(dialog, kSources, LB_SETCURSEL, static_cast<WPARAM>(choice->current));
        return 1;
    }
    if (message != WM_COMMAND)
        return 0;
    const auto chosen = static_cast<int16_t>(SendDlgItemMessage(dialog, kSources, LB_GETCURSEL));
    // OK or a double click without a selection does nothing, and the dialog stays open.
    if ((wParam == IDOK || (wParam == kSources && HIWORD(lParam) == LBN_DBLCLK)) && chosen >= 0)
        EndDialog(dialog, chosen);
    else if (wParam == IDCANCEL)
        EndDialog(dialog, -1);
    return 1;
}

} // namespace

HWND openSourceDialog(Source& source, HWND parent)
{
    // The window keeps the address of `source`, so the source must outlive it; its destructor sees
    // to that.
    const HWND dialog = createDialog(kSourceDialog, parent, sourceProcedure, toParam(&source));
    if (dialog) {
        SetWindowText(dialog, source.identity().ProductName);
        ShowWindow(dialog, SW_SHOW);
    }
    return dialog;
}

int chooseSource(HWND parent, const std::vector<std::string>& names, int current)
{
    Choice choice{&names, current};
    const int answer = runDialog(kSelectDialog, parent, selectProcedure, toParam(&choice));
    // An answer outside the list counts as Cancel, so callers may use any other result as an
    // index.
    return answer >= 0 && answer < static_cast<int>(names.size()) ? answer : -1;
}

} // namespace qv::twain
