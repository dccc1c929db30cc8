#include "standins/host/window/recent_files.h"

#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "platform/user/menu.h"
#include "standins/host/application.h"
#include "standins/host/script/host_statements.h"
#include "standins/host/window/commands.h"

#include <vector>

namespace qv::host {
namespace {

constexpr const char* kSection = "Recent Files";

std::string keyOf(int number)
{
    return formatText("File%d", number);
}

std::vector<std::string> recentFiles()
{
    std::vector<std::string> files;
    for (int number = 1; number <= kRecentFiles; ++number) {
        std::string path = GetPrivateProfileString(kSection, keyOf(number), "", app().settings.profilePath);
        if (!path.empty())
            files.push_back(std::move(path));
    }
    return files;
}

/// The File menu's pop-up of them, and its place there.
std::pair<HMENU, int> recentFilesMenu(HMENU bar)
{
    const HMENU file = GetSubMenu(bar, 0);
    for (int position = 0; position < GetMenuItemCount(file); ++position) {
        if (GetMenuString(file, position, MF_BYPOSITION) == kRecentFilesItem)
            return {GetSubMenu(file, position), position};
    }
    return {};
}

} // namespace

void rememberRecentFile(const std::string& path)
{
    std::vector<std::string> files = recentFiles();
    std::erase(files, path);
    files.insert(files.begin(), path);
    files.resize(std::min<size_t>(files.size(), kRecentFiles));
    for (size_t i = 0; i < files.size(); ++i)
        WritePrivateProfileString(kSection, keyOf(static_cast<int>(i) + 1), files[i],
                                  app().settings.profilePath);
}

bool openRecentFile(int number)
{
    const std::vector<std::string> files = recentFiles();
    if (number < 1 || number > static_cast<int>(files.size()))
        return false;
    const std::string& path = files[number - 1];
    loadImage(path, "");
    rememberRecentFile(path);
    return true;
}

void updateRecentFiles(HMENU bar)
{
    const auto [items, position] = recentFilesMenu(bar);
    if (!items)
        return;
    while (GetMenuItemCount(items) > 0)
        DeleteMenu(items, 0, MF_BYPOSITION);
    const std::vector<std::string> files = recentFiles();
    for (size_t i = 0; i < files.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        AppendMenu(items, MF_STRING, kRecentFile + number, formatText("&%d %s", number, files[i].c_str()));
    }
    EnableMenuItem(GetSubMenu(bar, 0), position, MF_BYPOSITION | (files.empty() ? MF_GRAYED : MF_ENABLED));
}

} // namespace qv::host
