/*
 * Lets the user pick files in a source directory and convert them to one format in a destination
 * directory. The choices depend on each other in a chain: the format decides the color classes,
 * the class decides the compressions and whether the halftone controls are enabled, and style and
 * resolution decide the screens. One global BatchState holds directories and the lists behind the
 * combo boxes, because the window procedures reach it without a parameter; runBatchDialog resets
 * it before the dialog opens. On Convert, runBatch builds a request for each selected file and
 * passes it to convertFile. Directories and format are kept in the profile for the next run.
 */
#include "extensions/gallery/filemill/batch_dialog.h"

#include "common/utility.h"
#include "extensions/gallery/filemill/conversion.h"
#include "extensions/gallery/filemill/messages.h"
#include "extensions/gallery/filemill/statement.h"
#include "extensions/kit/dialog_procedure.h"
#include "extensions/kit/profile_section.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/controls.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/path.h"
#include "platform/user/input.h"
#include "platform/user/window.h"

namespace qv::filemill {
namespace {

using namespace ui;

enum Control {
    // The same value as IDOK, which a dialog sends for Enter when no other button takes it, so
    // Enter starts the batch.
    kConvert = 1,
    kSourcePath = 100,
    kSources = 101,
    kDestinationPath = 102,
    kDestinations = 103,
    kClasses = 106,
    kCompressions = 107,
    kStyles = 108,
    kScreens = 109,
    kResolution = 110,
    kFormats = 112,
    kStyleLabel = 113,
    kScreenLabel = 114,
    kResolutionLabel = 115,
    kDpiLabel = 116,
};

// DDL_EXCLUSIVE leaves ordinary files out, so this lists directories and drives alone; fillSources
// adds the files by pattern afterwards.
constexpr uint16_t kDirectories = DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE;

// clang-format off
const Dialog declaration{"BATCHBOX", "Batch File Conversion", Column{
    Row{Column{Label{"&Source:"}, Label{kSourcePath, "", Chars{24}},
               List{kSources, Style{LBS_MULTIPLESEL | LBS_SORT}, Chars{24}, Pixels{0, 160}}},
        Column{Spacer{}, Button{kConvert, ">> Convert >>", Disabled}, Spacer{}},
        Column{Label{"&Destination:"}, Label{kDestinationPath, "", Chars{24}},
               List{kDestinations, Style{LBS_SORT}, Chars{24}, Pixels{0, 160}}}},
    Grid{2, Label{"&Format:"}, Combo{kFormats, Chars{24}},
            Label{"C&lass:"}, Combo{kClasses, Chars{24}},
            Label{"Co&mpression:"}, Combo{kCompressions, Chars{24}}},
    Group{"Halftone", Grid{2, Label{kStyleLabel, "S&tyle:"}, Combo{kStyles, Chars{22}},
                              Label{kScreenLabel, "Sc&reen:"}, Combo{kScreens, Chars{22}},
                              Label{kResolutionLabel, "&Resolution:"},
                              Row{Edit{kResolution, Chars{5}}, Label{kDpiLabel, "dpi"}}}},
    Buttons{Button{IDCANCEL, "Cancel"}}}};
// clang-format on

constexpr const char* kClassNames[] = {"Bilevel", "Gray Scale", "Palette", "True Color"};

// What the dialog works on while it is open. `source` and `destination` end in a separator, so
// file names are appended directly. `classes` and `compressions` run parallel to the rows of their
// combo boxes and must be refilled together with them. `destinationList` is the list's former
// procedure, to which DLGCOLORBAR forwards.
struct BatchState {
    const kit::FormatRegistry* formats = nullptr;
    ProgressProc progress = nullptr;
    HWND mainWindow{};
    std::string caption;
    std::string source;
    std::string destination;
    std::vector<ColorClass> classes;
    std::vector<kit::CompressionBit> compressions;
    WNDPROC destinationList = nullptr;
    bool filling = false;
};

BatchState state;

// The selected row of a combo box, or -1 when nothing is selected, which callers must check or
// raise to 0.
int16_t selection(HWND dialog, int id)
{
    return static_cast<int16_t>(SendDlgItemMessage(dialog, id, CB_GETCURSEL));
}

std::string withSeparator(std::string directory)
{
    if (directory.empty() || (directory.back() != '\\' && directory.back() != '/'))
        directory += '\\';
    return directory;
}

// The directory kept in the profile is used only while it still exists; otherwise the dialog
// starts in `fallback`.
std::string startDirectory(const kit::ProfileSection& section, const char* key, const std::string& fallback)
{
    const std::string kept = section.text(key, "");
    return withSeparator(!kept.empty() && isDirectory(kept) ? kept : fallback);
}

// The row number serves directly as an index into the registry, because initialise adds the
// formats in registry order. Null when no row is selected.
const kit::FormatEntry* destinationFormat(HWND dialog)
{
    const int16_t chosen = selection(dialog, kFormats);
    return chosen >= 0 && size_t(chosen) < state.formats->entries().size()
               ? &state.formats->entries()[size_t(chosen)]
               : nullptr;
}

// Rows list just the classes that the format can write, so a row is not itself a class: with gray
// and true color on offer, row 1 means IFFCL_RGB. Without a selection the answer is gray.
ColorClass chosenClass(HWND dialog)
{
    const int16_t chosen = selection(dialog, kClasses);
    return chosen >= 0 && size_t(chosen) < state.classes.size() ? state.classes[size_t(chosen)] : IFFCL_GRAY;
}

void fillSources(HWND dialog)
{
    // While this is set, command ignores selection changes of the source list, so filling it can't
    // set off sourcesChanged and another fill.
    const ScopedValue<bool> filling(state.filling, true);
    // DlgDirList empties the list and updates the path label; the LB_DIR messages below add to it,
    // so it has to come first.
    DlgDirList(dialog, state.source, kSources, kSourcePath, kDirectories);
    for (const kit::FormatEntry& format : state.formats->entries()) {
        if (!format.pattern.empty())
            SendDlgItemMessage(dialog, kSources, LB_DIR, DDL_READWRITE,
                               toParam((state.source + format.pattern).c_str()));
    }
    // Refilling drops the selection, so there is nothing to convert until files are picked again.
    EnableWindow(GetDlgItem(dialog, kConvert), false);
}

void fillDestinations(HWND dialog)
{
    DlgDirList(dialog, state.destination, kDestinations, kDestinationPath, kDirectories);
}

// Style, screen and resolution matter only for bilevel output, so they are disabled for the other
// classes.
void enableHalftone(HWND dialog)
{
    const bool bilevel = chosenClass(dialog) == IFFCL_BILEVEL && !state.classes.empty();
    for (const int id :
         {kStyles, kScreens, kResolution, kStyleLabel, kScreenLabel, kResolutionLabel, kDpiLabel})
        EnableWindow(GetDlgItem(dialog, id), bilevel);
}

// Rebuilds the compressions for the current format and class, so the class list must be up to date
// first. Without a format the list is empty and disabled, and runBatch falls back to
// IFFCOMP_DEFAULT.
void fillCompressions(HWND dialog)
{
    const kit::FormatEntry* format = destinationFormat(dialog);
    state.compressions = format ? kit::compressionsOf(format->compressionMask(chosenClass(dialog)))
                                : std::vector<kit::CompressionBit>{};
    const HWND combo = GetDlgItem(dialog, kCompressions);
    SendMessage(combo, CB_RESETCONTENT);
    for (const kit::CompressionBit& bit : state.compressions)
        addListItem(combo, bit.label);
    // CB_SETCURSEL sends no CBN_SELCHANGE, which is why the dependent controls are updated by
    // direct calls here and in fillClasses.
    SendMessage(combo, CB_SETCURSEL, 0);
    EnableWindow(combo, !state.compressions.empty());
    UTLCOMBOSETUP(combo);
    enableHalftone(dialog);
}

// Offers each class for which the format reports at least one compression, then goes on to the
// compressions. Without a format the loop doesn't run, and both lists end up empty and disabled.
void fillClasses(HWND dialog)
{
    const kit::FormatEntry* format = destinationFormat(dialog);
    state.classes.clear();
    const HWND combo = GetDlgItem(dialog, kClasses);
    SendMessage(combo, CB_RESETCONTENT);
    for (int colorClass = IFFCL_BILEVEL; format && colorClass <= IFFCL_RGB; ++colorClass) {
        if (format->compressionMask(static_cast<ColorClass>(colorClass)) != 0) {
            state.classes.push_back(static_cast<ColorClass>(colorClass));
            addListItem(combo, kClassNames[colorClass]);
        }
    }
    SendMessage(combo, CB_SETCURSEL, 0);
    EnableWindow(combo, !state.classes.empty());
    UTLCOMBOSETUP(combo);
    fillCompressions(dialog);
}

// Reads the field afresh, taking 300 when it holds no number and limiting the rest, so callers get
// 25 to 5000.
int16_t resolution(HWND dialog)
{
    return static_cast<int16_t>(
        std::clamp(leadingInteger(GetDlgItemText(dialog, kResolution)).value_or(300), 25, 5000));
}

// The screens on offer depend on style and resolution, so this runs again after either changes.
void fillScreens(HWND dialog)
{
    UTLHTSCREENS(GetDlgItem(dialog, kScreens), std::max<int16_t>(selection(dialog, kStyles), 0), 0,
                 resolution(dialog));
}

/// Keeps the resolution a number from 25 to 5000 while it is typed, beeping at each change.
void checkResolution(HWND dialog)
{
    const std::string typed = GetDlgItemText(dialog, kResolution);
    std::string digits;
    for (const char c : typed) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    const int value = leadingInteger(digits).value_or(0);
    const int clamped = std::clamp(value, 25, 5000);
    // SetDlgItemText below raises EN_CHANGE and leads back here; the corrected text passes this
    // test, which ends the recursion. "9999" becomes "5000", "30a" becomes "30" and an empty field
    // becomes "25".
    if (digits == typed && value == clamped)
        return;
    MessageBeep();
    SetDlgItemText(dialog, kResolution, std::to_string(digits.empty() && typed.empty() ? 25 : clamped));
}

/// A directory or drive entry of a list, "[..]", "[-x-]" or "[name]", as a path from `directory`.
std::optional<std::string> enteredDirectory(const std::string& directory, std::string_view item)
{
    // File names carry no brackets and give no directory, nor does an empty item.
    if (item.size() < 3 || item.front() != '[' || item.back() != ']')
        return std::nullopt;
    const std::string_view inner = item.substr(1, item.size() - 2);
    // A drive entry: "[-c-]" has the inner text "-c-" and gives "c:\".
    if (inner.size() == 3 && inner.front() == '-' && inner.back() == '-')
        return std::string(1, inner[1]) + ":\\";
    // fullPath resolves "..", so "[..]" leads to the parent instead of lengthening the path at
    // each step.
    return withSeparator(fullPath(joinPath(directory, inner)));
}

std::vector<std::string> selectedSources(HWND dialog)
{
    const HWND list = GetDlgItem(dialog, kSources);
    const std::vector<std::string> items = listItems(list);
    std::vector<std::string> chosen;
    for (size_t i = 0; i < items.size(); ++i) {
        // LB_GETSEL answers above 0 for a selected row, 0 for an unselected one and -1 on error.
        if (SendMessage(list, LB_GETSEL, WPARAM(i)) > 0)
            chosen.push_back(items[i]);
    }
    return chosen;
}

// Selecting a directory or drive enters it at once; selecting files only decides whether Convert
// is enabled. The first directory among the selected items wins.
void sourcesChanged(HWND dialog)
{
    const std::vector<std::string> chosen = selectedSources(dialog);
    for (const std::string& item : chosen) {
        if (const std::optional<std::string> entered = enteredDirectory(state.source, item)) {
            if (isDirectory(*entered))
                state.source = withSeparator(*entered);
            else
                MessageBeep();
            // Refilled even when the directory can't be entered, which clears the selection of
            // that entry. The items read above no longer match the list, hence the return.
            fillSources(dialog);
            return;
        }
    }
    EnableWindow(GetDlgItem(dialog, kConvert), !chosen.empty());
}

void enterDestination(HWND dialog)
{
    const std::string item = selectedListItem(GetDlgItem(dialog, kDestinations));
    const std::optional<std::string> entered = enteredDirectory(state.destination, item);
    if (!entered)
        return;
    // For example a drive without a disk: the list stays where it was.
    if (!isDirectory(*entered)) {
        MessageBeep();
        return;
    }
    state.destination = withSeparator(*entered);
    fillDestinations(dialog);
}

/// 0 when every chosen file was converted or passed over, -1 when the batch stopped.
int runBatch(HWND dialog)
{
    // Both directories are resolved and lowercased first, so different spellings of one directory
    // count as the same.
    if (lowerCase(fullPath(nativePath(state.source))) == lowerCase(fullPath(nativePath(state.destination)))) {
        MessageBox(dialog, kSameDirectories, state.caption, MB_OK | MB_ICONSTOP);
        return -1;
    }
    const kit::FormatEntry* format = destinationFormat(dialog);
    const int16_t compression = selection(dialog, kCompressions);
    if (!format || state.classes.empty())
        return -1;
    for (const std::string& name : selectedSources(dialog)) {
        // Files whose name fits no registered format are passed over without ending the batch.
        const std::optional<size_t> source = state.formats->findByFileName(name);
        if (!source)
            continue;
        // The stem ends at the first dot, so "scan.v2.tif" becomes "scan" with the extension of
        // the destination format. Sources that share a stem get the same destination; convertFile
        // then asks before replacing the earlier result.
        const std::string stem = name.substr(0, std::min(name.find('.'), name.size()));
        ConversionRequest request{
            .formats = state.formats,
            .source = &state.formats->entries()[*source],
            .sourcePath = state.source + name,
            .destination = format,
            .destinationPath = state.destination + stem + std::string(extensionOf(format->pattern)),
            .compression = compression >= 0 && size_t(compression) < state.compressions.size()
                               ? state.compressions[size_t(compression)].code
                               : IFFCOMP_DEFAULT,
            .colorClass = chosenClass(dialog),
            .style = std::max<int16_t>(selection(dialog, kStyles), 0),
            .screen = std::max<int16_t>(selection(dialog, kScreens), 0),
            .resolution = resolution(dialog),
        };
        const Outcome outcome = convertFile(dialog, state.caption, request, state.progress);
        // Stop ends the whole batch, while Failed only moves on to the next file. Files converted
        // before a stop remain and stay recorded.
        if (outcome == Outcome::Stop)
            return -1;
        if (outcome == Outcome::Converted)
            recordConversion(request);
    }
    return 0;
}

void keepChoices(HWND dialog)
{
    const kit::ProfileSection section("Batch");
    section.write("SourcePath", state.source);
    section.write("DestPath", state.destination);
    // The format is kept as a row number, so it names the same format only while the registry
    // keeps its order.
    section.write("DestFormat", std::max<int16_t>(selection(dialog, kFormats), 0));
}

// Follows the dependencies of the controls: directories before their lists, the format list before
// its selection, and the selection before fillClasses, which reads it.
void initialise(HWND dialog)
{
    const kit::ProfileSection section("Batch");
    // The directory of the profile file is where both lists start when nothing usable was kept.
    const std::string home = lowerCase(directoryOf(lowerCase(kit::profilePath())));
    state.source = startDirectory(section, "SourcePath", home);
    state.destination = startDirectory(section, "DestPath", home);
    fillSources(dialog);
    fillDestinations(dialog);
    const HWND formats = GetDlgItem(dialog, kFormats);
    for (const kit::FormatEntry& format : state.formats->entries())
        addListItem(formats, format.name);
    UTLHTTYPES(GetDlgItem(dialog, kStyles), 0);
    SetDlgItemText(dialog, kResolution, "300");
    // Four digits are enough for the largest resolution, 5000.
    SendDlgItemMessage(dialog, kResolution, EM_LIMITTEXT, 4);
    UTLHTSCREENS(GetDlgItem(dialog, kScreens), 0, 0, 300);
    // A kept row past the end of the list leaves nothing selected, and the class and compression
    // lists then stay empty.
    SendMessage(formats, CB_SETCURSEL, section.number("DestFormat", 0));
    UTLCOMBOSETUP(formats);
    fillClasses(dialog);
    UTLCENTERDIALOG(dialog);
    state.destinationList = subclassWindow(GetDlgItem(dialog, kDestinations), DLGCOLORBAR);
}

void command(HWND dialog, int id, int code)
{
    switch (id) {
    case kConvert:
        // The dialog takes no input during the batch, so the selections that runBatch reads again
        // for each file can't change under it.
        EnableWindow(dialog, false);
        if (runBatch(dialog) != 0) {
            // A stopped batch leaves the dialog open, so the user can change the choices and try
            // again or cancel.
            EnableWindow(dialog, true);
            return;
        }
        keepChoices(dialog);
        EndDialog(dialog, 1);
        return;
    case IDCANCEL:
        // Directories and format are kept on Cancel too.
        keepChoices(dialog);
        EndDialog(dialog, 0);
        return;
    case kFormats:
        if (code == CBN_SELCHANGE)
            fillClasses(dialog);
        return;
    case kClasses:
        if (code == CBN_SELCHANGE)
            fillCompressions(dialog);
        return;
    case kStyles:
        if (code == CBN_SELCHANGE)
            fillScreens(dialog);
        return;
    case kResolution:
        if (code == EN_CHANGE) {
            checkResolution(dialog);
            fillScreens(dialog);
        }
        return;
    case kSources:
        if (code == LBN_SELCHANGE && !state.filling)
            sourcesChanged(dialog);
        return;
    case kDestinations:
        if (code == LBN_DBLCLK)
            enterDestination(dialog);
        return;
    default:
        return;
    }
}

} // namespace

bool runBatchDialog(HWND mainWindow, const kit::FormatRegistry& formats, ProgressProc progress)
{
    // Assigning a fresh state clears whatever an earlier run left. It holds only the address of
    // `formats`, which must live until runDialog returns.
    state = BatchState{.formats = &formats,
                       .progress = progress,
                       .mainWindow = mainWindow,
                       .caption = GetWindowText(mainWindow)};
    return runDialog(declaration, mainWindow, BATCHDLGPROC) == 1;
}

} // namespace qv::filemill

using namespace qv::filemill;

LRESULT BATCHDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::kit::setUpAndCommand(dialog, message, wParam, lParam, initialise, command);
}

LRESULT DLGCOLORBAR(HWND list, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // The list takes every key, so that Enter opens the chosen directory instead of starting the batch;
    // Tab and Escape still move on and cancel, as everywhere in the dialog.
    if (message == WM_GETDLGCODE && wParam != VK_TAB && wParam != VK_ESCAPE)
        return CallWindowProc(state.destinationList, list, message, wParam, lParam) | DLGC_WANTALLKEYS;
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        // Reported as a double click, so Enter takes the same path through command to
        // enterDestination; the key goes no further.
        qv::notifyParent(list, LBN_DBLCLK);
        return 0;
    }
    return CallWindowProc(state.destinationList, list, message, wParam, lParam);
}
