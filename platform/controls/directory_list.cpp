#include "platform/controls/controls.h"
#include "platform/controls/internal/item_list.h"
#include "platform/kernel/path.h"

using namespace qv;

namespace {

constexpr std::string_view kDrive = "[-c-]";

/// The full path of the directory, and the pattern.
std::pair<std::string, std::string> splitPattern(std::string_view path)
{
    if (path.empty() || isDirectory(path))
        return {fullPath(path.empty() ? "." : path), "*"};
    return {fullPath(joinPath(directoryOf(path), ".")), std::string(fileNameOf(path))};
}

} // namespace

std::vector<std::string> controls::directoryItems(std::string_view path, uint16_t flags)
{
    const auto [directory, pattern] = splitPattern(path);
    std::vector<std::string> items;
    if ((flags & DDL_DIRECTORY) && directory != "/")
        items.emplace_back("[..]");
    for (const DirectoryEntry& entry : listDirectory(directory)) {
        if (entry.name.starts_with('.'))
            continue;
        if (entry.isDirectory && (flags & DDL_DIRECTORY))
            items.push_back("[" + entry.name + "]");
        else if (!entry.isDirectory && !(flags & DDL_EXCLUSIVE) && matchesPattern(entry.name, pattern))
            items.push_back(entry.name);
    }
    if (flags & DDL_DRIVES)
        items.emplace_back(kDrive);
    return items;
}

bool DlgDirList(HWND parent, std::string_view path, int listId, int pathId, uint16_t flags)
{
    const std::string directory = splitPattern(path).first;
    if (!isDirectory(directory))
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
    if (item == kDrive)
        return "c:";
    if (item.size() > 2 && item.starts_with('[') && item.ends_with(']'))
        return item.substr(1, item.size() - 2) + "/";
    return item;
}
