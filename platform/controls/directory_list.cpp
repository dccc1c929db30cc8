/*
 * Turns a path with a pattern into the items of a directory listing, and works a dialog's list box
 * with them. Brackets mark what is not a file, as in "[docs]" or "[-c-]", and DlgDirSelect takes
 * them off again, so that its answer can begin a new path.
 */
#include "platform/controls/controls.h"
#include "platform/controls/internal/item_list.h"
#include "platform/kernel/drive.h"
#include "platform/kernel/file_search.h"
#include "platform/kernel/path.h"

using namespace qv;

namespace {

/// The full path of the directory, with a final slash, and the pattern.
std::pair<std::string, std::string> splitPattern(std::string_view path)
{
    std::pair<std::string, std::string> parts =
        path.empty() || isDirectory(path)
            ? std::pair{fullPath(path.empty() ? "." : path), std::string("*")}
            : std::pair{fullPath(joinPath(directoryOf(path), ".")), std::string(fileNameOf(path))};
    if (!parts.first.ends_with('/'))
        parts.first += '/';
    return parts;
}

uint8_t kindsOf(uint16_t flags)
{
    return (flags & DDL_HIDDEN ? kFileHidden : 0) | (flags & DDL_SYSTEM ? kFileSystem : 0) |
           (flags & DDL_DIRECTORY ? kDirectory : 0);
}

std::string itemOf(const FoundEntry& entry)
{
    return entry.attributes & kDirectory ? "[" + entry.name + "]" : entry.name;
}

} // namespace

std::vector<std::string> controls::directoryItems(std::string_view path, uint16_t flags)
{
    const auto [directory, pattern] = splitPattern(path);
    std::vector<std::string> items;
    if (flags & DDL_DIRECTORY) {
        // Directories are searched with "*", whatever the pattern. The loop skips anything else
        // that the search finds, and "." but not "..".
        for (const FoundEntry& entry : findEntries(directory + "*", kindsOf(flags))) {
            if (entry.attributes & kDirectory && entry.name != ".")
                items.push_back(itemOf(entry));
        }
    }
    if (!(flags & DDL_EXCLUSIVE)) {
        // Without kDirectory here, directories are not listed a second time.
        for (const FoundEntry& entry : findEntries(directory + pattern, kindsOf(flags) & ~kDirectory))
            items.push_back(itemOf(entry));
    }
    if (flags & DDL_DRIVES) {
        for (const char letter : driveLetters())
            items.push_back(std::string("[-") + letter + "-]");
    }
    return items;
}

bool DlgDirList(HWND parent, std::string_view path, int listId, int pathId, uint16_t flags)
{
    const std::string directory = splitPattern(path).first;
    // A failure here leaves the list and the path text as they were; success also changes the
    // current directory.
    if (!isDirectory(directory) || !changeDirectory(directory))
        return false;
    SendDlgItemMessage(parent, listId, LB_RESETCONTENT);
    SendDlgItemMessage(parent, listId, LB_DIR, flags, toParam(std::string(path).c_str()));
    if (pathId != 0)
        SetDlgItemText(parent, pathId, directory);
    return true;
}

std::string DlgDirSelect(HWND parent, int listId)
{
    std::string item = selectedListItem(GetDlgItem(parent, listId));
    // Tested first, since a drive is in brackets too: "[-c-]" gives "c:", while "[docs]" gives
    // "docs\".
    if (item.size() == 5 && item.starts_with("[-") && item.ends_with("-]"))
        return item.substr(2, 1) + ":";
    if (item.size() > 2 && item.starts_with('[') && item.ends_with(']'))
        return item.substr(1, item.size() - 2) + "\\";
    return item;
}
