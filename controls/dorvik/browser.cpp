/*
 * Keeps the directory and the patterns of a file box and fills its child controls from them.
 * Setting a directory or pattern, or applying the name field, ends in list(), which shows the
 * directory, refills both lists and stores the state with the window. Selecting an entry only
 * writes its name into the field; applyName() later decides whether that text is a pattern, a
 * drive or a directory.
 */
#include "controls/dorvik/browser.h"

#include "controls/dorvik/window_words.h"

#include "platform/controls/controls.h"
#include "platform/kernel/drive.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

namespace qv::dorvik {
namespace {

std::string withoutFinalSeparator(std::string path)
{
    if (path.size() > 1 && fileNameOf(path).empty())
        path.pop_back();
    return path;
}

std::string resolved(std::string_view directory, std::string_view name = {})
{
    return withoutFinalSeparator(fullPath(joinPath(directory, name)));
}

std::string ownersDirectory(HWND box)
{
    // The box's parent names the module, so the starting directory is the one that holds the
    // module's file.
    const auto module = handleFrom<HINSTANCE>(GetWindowWord(GetParent(box), GWW_HINSTANCE));
    return resolved(directoryOf(GetModuleFileName(module)));
}

/// Such as "c:.".
bool namesDrive(std::string_view text)
{
    return text.size() == 3 && text.ends_with(":.");
}

bool matchesAny(std::string_view name, std::string_view patterns)
{
    while (!patterns.empty()) {
        const std::string_view pattern = patterns.substr(0, patterns.find(';'));
        if (matchesPattern(name, trimmed(pattern)))
            return true;
        // The last pattern has no semicolon after it, so the step is limited to what is left.
        // "*.c; *.h" is tried as "*.c" and then, trimmed, as "*.h".
        patterns.remove_prefix(std::min(pattern.size() + 1, patterns.size()));
    }
    return false;
}

} // namespace

Browser::Browser(HWND box) : box_(box), directory_(ownersDirectory(box)) {}

void Browser::setDirectory(std::string_view directory)
{
    directory_ = directory.empty() ? ownersDirectory(box_) : resolved(directory);
    list(pattern_);
}

void Browser::setPattern(std::string_view text)
{
    SetDlgItemText(box_, DVK_NAME, text);
    list(text);
}

bool Browser::selectFile(const char* start)
{
    constexpr WPARAM kFromTheTop = 0xFFFF;
    if (!start || SendDlgItemMessage(box_, DVK_FILES, LB_SELECTSTRING, kFromTheTop, toParam(start)) == LB_ERR)
        return false;
    SetDlgItemText(box_, DVK_NAME, start);
    return true;
}

void Browser::nameSelection(FileBoxChild list)
{
    // A file's name is taken as it stands, even if it has the brackets that mark a directory.
    std::string name =
        list == DVK_FILES ? selectedListItem(GetDlgItem(box_, list)) : DlgDirSelect(box_, list);
    // The added dot turns "c:" into "c:.", the form by which enter() recognises a drive.
    if (list == DVK_DIRECTORIES && name.ends_with(':'))
        name += '.';
    SetDlgItemText(box_, DVK_NAME, withoutFinalSeparator(name));
}

void Browser::applyName()
{
    const std::string text = withoutFinalSeparator(GetDlgItemText(box_, DVK_NAME));
    const bool isPattern = text.find_first_of("*?") != std::string::npos;
    // Text that is neither a pattern nor a directory that can be entered stays in the field, and
    // the lists stay as they are.
    if (!isPattern && !enter(text))
        return;
    list(isPattern ? text : pattern_);
    SetDlgItemText(box_, DVK_NAME, pattern_);
    SetFocus(GetDlgItem(box_, DVK_NAME));
    // An end of -1 selects the whole text, so typing replaces it.
    SendDlgItemMessage(box_, DVK_NAME, EM_SETSEL, 0, MAKELONG(0, -1));
}

bool Browser::enter(std::string_view name)
{
    if (namesDrive(name)) {
        const std::string current = driveCurrentDirectory(name[0]);
        // The drive already shown is refused with a beep, as is one without a usable current
        // directory.
        if (lowerCase(name[0]) == driveOf(directory_) || current.empty() || !isDirectory(current)) {
            MessageBeep();
            return false;
        }
        directory_ = resolved(current);
        return true;
    }
    std::string directory = resolved(directory_, name);
    if (!isDirectory(directory))
        return false;
    directory_ = std::move(directory);
    return true;
}

void Browser::list(std::string_view text)
{
    // The path is taken from the first pattern alone: "src\*.c;*.h" lists src with "*.c;*.h".
    const std::string_view path = directoryOf(text.substr(0, text.find(';')));
    const std::string directory = resolved(directory_, path);
    // The text may be a view of pattern_ itself, so the directory is worked out first and the new
    // pattern is copied before it is assigned. The path must not be used after this.
    pattern_ = std::string(text.substr(path.size()));

    SetDlgItemText(box_, DVK_DIRECTORY, directory);
    SendDlgItemMessage(box_, DVK_DIRECTORIES, LB_RESETCONTENT);
    if (isDirectory(directory)) {
        // DlgDirList changes the current directory, so the program's own is saved and put back.
        const std::string programs = currentDirectory();
        DlgDirList(box_, directory, DVK_DIRECTORIES, 0, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE);
        changeDirectory(programs);
    }
    listFiles(directory);
    storeState(box_, pattern_, directory_);
}

void Browser::listFiles(const std::string& directory)
{
    const HWND files = GetDlgItem(box_, DVK_FILES);
    SendMessage(files, WM_SETREDRAW, false);
    // Drawing is switched on again however the function ends; otherwise the list would stay
    // frozen.
    const AtScopeEnd redraw([files] { SendMessage(files, WM_SETREDRAW, true); });
    SendMessage(files, LB_RESETCONTENT);
    for (const DirectoryEntry& entry : listDirectory(directory)) {
        const bool hidden = entry.name.starts_with('.');
        if (!entry.isDirectory && !hidden && matchesAny(entry.name, pattern_))
            addListItem(files, entry.name);
    }
}

} // namespace qv::dorvik
