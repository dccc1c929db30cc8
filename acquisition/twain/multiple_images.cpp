// A feeder run into numbered files: the choice of format, directory and first number, the names, the
// transfers and the report; and the name of the single file of a file transfer.
#include "acquisition/twain/capability_values.h"
#include "acquisition/twain/pellway.h"
#include "common/utility.h"
#include "platform/kernel/drive.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"

#include <cstring>

QV_EXPORT LRESULT FILESELDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT REPORTFILESDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::pellway {
namespace {

using namespace ui;

enum SelectionControl {
    kFormat = 200,
    kPattern = 201,
    kDirectoryText = 202,
    kFiles = 203,
    kDirectories = 204,
    kFreeSpace = 205,
    kFirstNumber = 302,
};
enum ReportControl { kCount = 300, kWritten = 301 };

const Dialog kFileSelection{
    "FILESELECTION", "Multiple Image File Selection",
    Column{
        Grid{2, Label{"&Format:"}, Combo{kFormat, Chars{8}}, Label{"Name:"}, Label{kPattern, "", Chars{14}},
             Label{"Directory:"}, Label{kDirectoryText, "", Chars{40}}},
        Row{List{kFiles, Chars{14, 8}, Style{LBS_SORT}}, List{kDirectories, Chars{14, 8}, Style{LBS_SORT}}},
        Row{Label{"Free Disk Space:"}, Label{kFreeSpace, "", Chars{10}}},
        Row{Label{"&1st:"}, Edit{kFirstNumber, Chars{6}}},
        Buttons{Button{IDOK, "&OK", Default}, Button{IDCANCEL, "&Cancel"}}}};

const Dialog kReport{
    "REPORTFILES", "Multiple Image File Information",
    Column{Label{kCount, "", Chars{30}, Centred}, List{kWritten, Chars{40, 6}},
           Label{"These images may be brought into Velmora Imager using File, Open, or they may be "
                 "used in other applications.",
                 Chars{40, 3}},
           Buttons{Button{IDOK, "&OK", Default}}}};

constexpr const char* kSection = "TWAIN";
constexpr const char* kDefaultTemplate = "VLXT*";

// One instance serves the selection dialog, the transfer loop and the report. The dialog fills
// directory, nameTemplate and format; transferMultipleImages resets written, head and count at the
// start of a run, and the report reads only those three.
struct Selection {
    std::string directory; ///< ends with a backslash
    std::string nameTemplate = kDefaultTemplate;
    TW_UINT16 format = TWFF_TIFF;
    std::vector<std::string> written; ///< names made in a run, in order
    std::string head;                 ///< the directory of the run's files
    // Grows together with written, so the two agree whenever the report is shown.
    int count = 0;
};

Selection& selection()
{
    static Selection instance;
    return instance;
}

const char* extensionOf(TW_UINT16 format)
{
    return format == TWFF_BMP ? ".BMP" : ".TIF";
}

bool validTemplate(std::string_view text)
{
    const size_t wild = text.find_first_of("*?");
    if (wild == std::string_view::npos)
        return false;
    for (size_t i = wild; i < text.size() && text[i] != '.'; ++i)
        if (text[i] != '*' && text[i] != '?')
            return false;
    return true;
}

// Shows the shape of the names instead of the wildcard: "VLXT*" loses its last character and is
// filled up with "n" to eight, giving "VLXTnnnn.TIF". The template must not be empty, which
// startSelection ensures by falling back to the default.
std::string patternShown(const Selection& chosen)
{
    std::string shown = chosen.nameTemplate.substr(0, chosen.nameTemplate.size() - 1);
    if (chosen.nameTemplate.size() < 9)
        shown.resize(std::max<size_t>(shown.size(), 8), 'n');
    return shown + extensionOf(chosen.format);
}

std::string freeSpaceText(uint64_t bytes)
{
    if (bytes >= 1'000'000)
        return std::to_string(bytes / 1'000'000) + '.' + std::to_string(bytes / 100'000 % 10) + " MB";
    if (bytes >= 1'000)
        return std::to_string(bytes / 1'000) + '.' + std::to_string(bytes / 100 % 10) + " KB";
    return std::to_string(bytes) + " B";
}

// Fills both lists and the name pattern from the shared selection, so it has to run again after
// every change of directory or format.
void showLists(HWND dialog)
{
    const Selection& chosen = selection();
    SendDlgItemMessage(dialog, kFiles, LB_RESETCONTENT);
    // The search pattern is built from the template, for example "VLXT*.TIF" in the chosen
    // directory, so the list shows files that already have names of this kind.
    DlgDirList(dialog, chosen.directory + chosen.nameTemplate + extensionOf(chosen.format), kFiles, 0,
               DDL_READWRITE);
    if (SendDlgItemMessage(dialog, kFiles, LB_GETCOUNT) == 0)
        SendDlgItemMessage(dialog, kFiles, LB_ADDSTRING, 0, toParam("No Files"));
    // DDL_EXCLUSIVE keeps ordinary files out, leaving directories and drives to choose from.
    DlgDirList(dialog, chosen.directory + "*.*", kDirectories, kDirectoryText,
               DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE);
    SetDlgItemText(dialog, kPattern, patternShown(chosen));
}

// Also puts the first number back to 0, so a number that was typed in is lost when the drive
// changes. A size that cannot be found is shown as "0 B".
void showFreeSpace(HWND dialog)
{
    SetDlgItemText(dialog, kFreeSpace, freeSpaceText(freeDiskSpace(selection().directory).value_or(0)));
    SetDlgItemText(dialog, kFirstNumber, "0");
}

void startSelection(HWND dialog)
{
    Selection& chosen = selection();
    const Program& state = program();
    UTLCENTERDIALOG(dialog);
    chosen.directory = GetPrivateProfileString(kSection, "File Path", "", state.settings.profilePath);
    // The program directory is used as it stands, so it must already end in a separator: names are
    // joined to the directory without adding one. A path from the profile gets its backslash here
    // if it lacks one.
    if (chosen.directory.empty())
        chosen.directory = state.settings.programDirectory;
    else if (!chosen.directory.ends_with('\\') && !chosen.directory.ends_with('/'))
        chosen.directory += '\\';
    chosen.nameTemplate = GetPrivateProfileString(kSection, "File Name", "", state.settings.profilePath);
    if (!validTemplate(chosen.nameTemplate))
        chosen.nameTemplate = kDefaultTemplate;
    const Negotiated& negotiated = state.negotiated;
    // With two readable formats TIFF is added first, so entry 0, selected below, agrees with the
    // TWFF_TIFF stored as the format. With one format only that entry exists and the box is
    // disabled.
    if (negotiated.readableFormats == 2 || negotiated.fileFormat == TWFF_TIFF)
        SendDlgItemMessage(dialog, kFormat, CB_ADDSTRING, 0, toParam("TIFF"));
    if (negotiated.readableFormats == 2 || negotiated.fileFormat == TWFF_BMP)
        SendDlgItemMessage(dialog, kFormat, CB_ADDSTRING, 0, toParam("BMP"));
    SendDlgItemMessage(dialog, kFormat, CB_SETCURSEL, 0);
    chosen.format = negotiated.readableFormats == 2 ? TWFF_TIFF : negotiated.fileFormat;
    EnableWindow(GetDlgItem(dialog, kFormat), negotiated.readableFormats == 2);
    showLists(dialog);
    showFreeSpace(dialog);
}

/// A directory list's entry applied to the directory: "name\", "..\", "\" or a drive "x:".
void changeDirectory(HWND dialog)
{
    Selection& chosen = selection();
    std::string entry = DlgDirSelect(dialog, kDirectories);
    // The added dot makes a drive entry three characters long, the form that the drive branch
    // below tests for.
    if (entry.size() == 2 && entry[1] == ':')
        entry += '.';
    if (entry == ".\\" || entry.find("*.*") != std::string::npos || entry.empty())
        return;
    if (entry == "..\\") {
        // The closing separator is removed first, otherwise the search would find that one:
        // "C:\SCANS\OLD\" becomes "C:\SCANS\". At "C:\" no separator remains after the cut, and
        // the directory stays as it is.
        std::string trimmed = chosen.directory.substr(0, chosen.directory.size() - 1);
        const size_t cut = trimmed.find_last_of("\\/");
        if (cut == std::string::npos)
            return;
        chosen.directory = trimmed.substr(0, cut + 1);
    } else if (entry == "\\") {
        // Keeps everything up to and including the first separator: "C:\SCANS\" becomes "C:\".
        chosen.directory = chosen.directory.substr(0, chosen.directory.find_first_of("\\/") + 1);
    } else if (entry.size() == 3 && entry[1] == ':') {
        const char drive = lowerCase(entry[0]);
        if (drive == driveOf(chosen.directory))
            return;
        const std::string current = driveCurrentDirectory(drive);
        // A drive that is absent or gives no current directory only causes a beep; the selection
        // has not been touched yet, so the old directory stays valid.
        if (GetDriveType(drive - 'a') == 0 || current.empty()) {
            MessageBeep(0);
            return;
        }
        chosen.directory = current;
        if (!chosen.directory.ends_with('\\') && !chosen.directory.ends_with('/'))
            chosen.directory += '\\';
        // Needed in this branch alone, because the other moves stay on the same drive.
        showFreeSpace(dialog);
    } else {
        // The entry brings its own closing backslash, which keeps the directory ready for joining.
        chosen.directory += entry;
    }
    showLists(dialog);
}

/// The first path: the digits of N in place of the template's wildcards.
std::string firstPath(int number)
{
    const Selection& chosen = selection();
    std::string name = chosen.nameTemplate.substr(0, chosen.nameTemplate.find('.'));
    size_t at = 0, digits = 0;
    if (const size_t star = name.find('*'); star != std::string::npos) {
        at = star;
        // The star counts in the size, so 9 less the size fills the name up to eight characters,
        // with at most five digits: "VLXT*" has size 5 and gets four digits, "AB*" gets five.
        digits = static_cast<size_t>(std::clamp(9 - static_cast<int>(name.size()), 0, 5));
        name.erase(star);
    } else {
        at = name.find('?');
        const size_t end = name.find_first_not_of('?', at);
        digits = std::min<size_t>((end == std::string::npos ? name.size() : end) - at, 5);
        name.erase(at, (end == std::string::npos ? name.size() : end) - at);
    }
    std::string text = std::to_string(std::max(number, 0)); // a negative first number counts from 0
    while (text.size() > digits)
        text.pop_back();
    // The loop above leaves the text no longer than digits, so this difference cannot wrap. Number
    // 7 in four digits becomes "0007", and "VLXT*" yields "VLXT0007.TIF".
    text.insert(0, digits - text.size(), '0');
    name.insert(at, text);
    return chosen.directory + name + extensionOf(chosen.format);
}

// Hands the choice to the rest of the program through the shared state: the mechanism, the set-up
// record with the first path, and multiImage. The directory is the only part written back to the
// profile; the template is just read from there.
void confirmSelection(HWND dialog)
{
    Selection& chosen = selection();
    Program& state = program();
    const std::string text = GetDlgItemText(dialog, kFirstNumber);
    // Text that does not start with a number counts as 0.
    const int number = std::atoi(text.c_str());
    // Replaces a mechanism that was still open (-1), so that negotiate, which continues after the
    // dialog, sets the file mechanism on the source instead of leaving the choice for later.
    state.negotiated.mechanism = TWSX_FILE;
    const std::string path = firstPath(number);
    // Clearing the record and copying one byte less than its size guarantees a terminator, even
    // when the path has to be cut.
    std::memset(state.file.FileName, 0, sizeof state.file.FileName);
    std::strncpy(state.file.FileName, path.c_str(), sizeof state.file.FileName - 1);
    state.file.Format = chosen.format;
    WritePrivateProfileString(kSection, "File Path", chosen.directory, state.settings.profilePath);
    state.negotiated.multiImage = true;
    setOneValue(CAP_AUTOFEED, TWTY_BOOL, 1);
    DlgDirList(dialog, state.settings.programDirectory, 0, 0, 0);
    EndDialog(dialog, 1);
}

// The control's number arrives in wParam and its notification in the high word of lParam.
LRESULT fileSelectionProcedure(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        startSelection(dialog);
        return 1;
    }
    if (message != WM_COMMAND)
        return 0;
    switch (wParam) {
    case kFormat:
        if (HIWORD(lParam) == CBN_SELCHANGE) {
            // Eight bytes are enough because the box holds only "TIFF" and "BMP".
            char text[8] = {};
            SendDlgItemMessage(dialog, kFormat, CB_GETLBTEXT,
                               static_cast<WPARAM>(SendDlgItemMessage(dialog, kFormat, CB_GETCURSEL)),
                               toParam(text));
            selection().format = std::string_view(text) == "BMP" ? TWFF_BMP : TWFF_TIFF;
            showLists(dialog);
        }
        return 1;
    case kFiles:
        // The list is for looking only, so each selection is taken away at once; this covers the
        // "No Files" entry too.
        if (HIWORD(lParam) == LBN_SELCHANGE)
            SendDlgItemMessage(dialog, kFiles, LB_SETCURSEL, static_cast<WPARAM>(-1));
        return 1;
    case kDirectories:
        if (HIWORD(lParam) == LBN_SELCHANGE)
            changeDirectory(dialog);
        return 1;
    case IDOK:
        confirmSelection(dialog);
        return 1;
    case IDCANCEL:
        DlgDirList(dialog, program().settings.programDirectory, 0, 0, 0);
        EndDialog(dialog, 0);
        return 1;
    default:
        return 0;
    }
}

/// The next name: the digits before the last "." plus one, in as many digits; none when they run out.
std::optional<std::string> nextName(const std::string& name)
{
    const size_t dot = name.rfind('.');
    const size_t end = dot == std::string::npos ? name.size() : dot;
    size_t start = end;
    // At most eight digits are taken, so std::stoull below cannot overflow. The test for a width
    // of 0 has to come before it, as it throws on an empty string.
    while (start > 0 && end - start < 8 && name[start - 1] >= '0' && name[start - 1] <= '9')
        --start;
    const size_t width = end - start;
    if (width == 0)
        return std::nullopt;
    const uint64_t next = std::stoull(name.substr(start, width)) + 1;
    std::string digits = std::to_string(next);
    // "VLXT0009.TIF" is followed by "VLXT0010.TIF", but 9999 plus one needs a fifth digit, and the
    // series ends rather than change the length of its names.
    if (digits.size() > width)
        return std::nullopt;
    digits.insert(0, width - digits.size(), '0');
    return name.substr(0, start) + digits + name.substr(end);
}

LRESULT reportProcedure(HWND dialog, uint16_t message, WPARAM)
{
    if (message == WM_INITDIALOG) {
        const Selection& run = selection();
        UTLCENTERDIALOG(dialog);
        SetDlgItemText(dialog, kCount,
                       run.count == 1 ? "1 file was returned."
                                      : formatText("%d files were returned.", run.count));
        for (const std::string& name : run.written)
            SendDlgItemMessage(dialog, kWritten, LB_ADDSTRING, 0, toParam((run.head + name).c_str()));
        return 1;
    }
    if (message == WM_COMMAND) {
        EndDialog(dialog, 1);
        return 1;
    }
    return 0;
}

} // namespace

// The dialog's result is dropped. Callers learn from negotiated.multiImage whether a selection was
// confirmed; Cancel leaves it as it was.
void runFileSelection(HWND owner)
{
    DialogBoxParam(thisModule(), "FILESELECTION", owner, FILESELDLGPROC);
}

// Expects the first path in state.file, as confirmSelection leaves it. Each pass names a file,
// transfers one image into it and ends that transfer, until the source has no more pending.
void transferMultipleImages(HWND owner)
{
    Program& state = program();
    Selection& run = selection();
    SourceSession& session = state.session;
    const std::string first = state.file.FileName;
    run.head = directoryOf(first);
    run.written.clear();
    std::string last(fileNameOf(first));
    run.count = 0;
    bool more = true;
    while (more) {
        bool named = true;
        // As long as nothing has been written, the first name is used again. After that every pass
        // takes a new number, even if the transfer before it failed, so the names reported can
        // have gaps.
        if (run.count == 0) {
            state.file.Format = run.format;
            // The copy does not touch the last byte; the zero that confirmSelection put there ends
            // a name of full length.
            std::strncpy(state.file.FileName, (run.head + last).c_str(), sizeof state.file.FileName - 1);
        } else if (const std::optional<std::string> next = nextName(last)) {
            last = *next;
            std::strncpy(state.file.FileName, (run.head + last).c_str(), sizeof state.file.FileName - 1);
        } else {
            named = false;
            MessageBox(owner, formatText("Have run out of name space at image %d.", run.count),
                       LoadString(thisModule(), 30), MB_OK | MB_ICONSTOP);
        }
        // The source must accept the file's name and format before the image is requested, and the
        // short circuit keeps that order. A finished transfer answers TWRC_XFERDONE, not
        // TWRC_SUCCESS.
        if (named && session.toSource(DG_CONTROL, DAT_SETUPFILEXFER, MSG_SET, &state.file) == TWRC_SUCCESS &&
            session.toSource(DG_IMAGE, DAT_IMAGEFILEXFER, MSG_GET, nullptr) == TWRC_XFERDONE) {
            run.written.push_back(last); // only the files that were written are reported
            ++run.count;
        }
        // Runs on every pass, also after a failure or without a name, because the source has to be
        // told that this image is done with before it can offer the next.
        TW_PENDINGXFERS pending{};
        if (session.toSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending) == TWRC_SUCCESS) {
            // Any count but 0 continues the loop, including the value of all ones by which TWAIN
            // says that the number of images is unknown.
            more = pending.Count != 0;
        } else {
            // If ending one transfer fails, all pending ones are discarded and the loop stops,
            // since no count is left to end it.
            session.toSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending);
            more = false;
        }
    }
    if (run.count > 0) {
        DialogBoxParam(thisModule(), "REPORTFILES", state.main, REPORTFILESDLGPROC);
        // The pages are in files, so no single image is handed on: image returns to its initial -1
        // and the main window is told that the run is over.
        state.image = -1;
        PostMessage(state.main, WM_SCANIMAGEREADY);
        return;
    }
    // With no file written there is no report and no message to the main window, only the error
    // box.
    showTwainError(owner, 21);
    state.transferStarted = false;
}

void makeTemporaryName()
{
    Program& state = program();
    const TW_UINT16 format = state.negotiated.fileFormat;
    // An earlier reservation goes first; its name is about to be overwritten, and its file could
    // then no longer be found for removal.
    releaseTemporaryName();
    for (;;) {
        std::string path;
        // With 0 as its number argument the call picks a free name and creates the file. On
        // failure the set-up record keeps its old contents and nothing is reserved.
        if (GetTempFileName(0, "vlx", 0, path) == 0)
            return;
        // The empty file that reserves the number stays until the transfer is over, so that no other
        // program takes the same name meanwhile.
        const std::string reserved = path;
        path = std::string(withoutExtension(path)) + extensionOf(format);
        // Only the name with the temporary extension is known to be new. If the same name with
        // .TIF or .BMP exists, the reservation is given back and another number is requested.
        if (pathExists(path)) {
            removeFile(reserved);
            continue;
        }
        state.reservedName = reserved;
        std::memset(state.file.FileName, 0, sizeof state.file.FileName);
        std::strncpy(state.file.FileName, path.c_str(), sizeof state.file.FileName - 1);
        state.file.Format = format;
        return;
    }
}

// Removes the placeholder only, not the image file beside it. The stored name is emptied as it is
// passed on, so a second call does nothing.
void releaseTemporaryName()
{
    if (!program().reservedName.empty())
        removeFile(std::exchange(program().reservedName, std::string()));
}

} // namespace qv::pellway

LRESULT FILESELDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::pellway::fileSelectionProcedure(dialog, message, wParam, lParam);
}

LRESULT REPORTFILESDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM)
{
    return qv::pellway::reportProcedure(dialog, message, wParam);
}
