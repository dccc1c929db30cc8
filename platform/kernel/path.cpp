#include "platform/kernel/path.h"

#include "platform/kernel/drive.h"
#include "platform/kernel/text.h"

#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace qv {
namespace {

namespace fs = std::filesystem;

bool existsNatively(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

bool isDirectoryNatively(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool startsAtDrive(std::string_view path)
{
    return path.size() >= 2 && path[1] == ':' && lowerCase(path[0]) >= 'a' && lowerCase(path[0]) <= 'z';
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

/// Takes a drive letter off the path, answering the native directory that it stands for there; nothing
/// for a letter that names no drive.
std::optional<std::string> takeDrive(std::string_view& path)
{
    if (!startsAtDrive(path))
        return std::nullopt;
    const bool fromRoot = path.size() > 2 && isSeparator(path[2]);
    std::string base = fromRoot ? driveRoot(path[0]) : driveCurrentDirectory(path[0]);
    if (base.empty())
        return std::nullopt;
    path.remove_prefix(fromRoot ? 3 : 2);
    return base;
}

std::vector<std::string> namesIn(const std::string& directory)
{
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(directory.empty() ? "." : directory.c_str()),
                                                     closedir);
    while (const dirent* entry = stream ? readdir(stream.get()) : nullptr) {
        if (const std::string_view name = entry->d_name; name != "." && name != "..")
            names.emplace_back(name);
    }
    std::ranges::sort(names, [](const std::string& a, const std::string& b) {
        return equalsIgnoringCase(a, b) ? a < b : lessIgnoringCase(a, b);
    });
    return names;
}

/// `directory` is empty or ends in a slash. Of several spellings that differ only in case, the first in
/// byte order wins, as in `namesIn`; one pass over the directory finds it without listing and sorting it.
std::string spellingOnDisk(const std::string& directory, std::string_view name)
{
    std::string spelling(name);
    if (name.empty() || existsNatively(directory + spelling))
        return spelling;
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(directory.empty() ? "." : directory.c_str()),
                                                     closedir);
    bool found = false;
    while (const dirent* entry = stream ? readdir(stream.get()) : nullptr) {
        const std::string_view candidate = entry->d_name;
        if (equalsIgnoringCase(candidate, name) && (!found || candidate < spelling)) {
            spelling = candidate;
            found = true;
        }
    }
    return spelling;
}

} // namespace

std::string nativePath(std::string_view path)
{
    if (std::string literal(path); existsNatively(literal))
        return literal;

    std::string native = takeDrive(path).value_or("");
    while (!path.empty()) {
        const std::string_view name = path.substr(0, path.find_first_of("/\\"));
        native += spellingOnDisk(native, name);
        if (name.size() < path.size() && !native.ends_with('/'))
            native += '/';
        path.remove_prefix(std::min(name.size() + 1, path.size()));
    }
    return native;
}

std::string fullPath(std::string_view path)
{
    return (fs::path(currentDirectory()) / nativePath(path)).lexically_normal();
}

std::string_view fileNameOf(std::string_view path)
{
    return path.substr(directoryOf(path).size());
}

std::string_view directoryOf(std::string_view path)
{
    const size_t separator = path.find_last_of("/\\");
    return path.substr(0, separator == std::string_view::npos ? 0 : separator + 1);
}

std::string_view extensionOf(std::string_view path)
{
    const std::string_view name = fileNameOf(path);
    return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string_view withoutExtension(std::string_view path)
{
    return path.substr(0, path.size() - extensionOf(path).size());
}

std::string joinPath(std::string_view directory, std::string_view name)
{
    if (directory.empty() || name.starts_with('/') || name.starts_with('\\') || startsAtDrive(name))
        return std::string(name);
    return std::string(directory).append(fileNameOf(directory).empty() ? "" : "/").append(name);
}

bool matchesPattern(std::string_view name, std::string_view pattern)
{
    if (pattern == "*.*")
        return true;

    // After a mismatch only the latest star needs to swallow one more character.
    size_t n = 0, p = 0, afterStar = 0, swallowedUpTo = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            afterStar = ++p;
            swallowedUpTo = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || lowerCase(pattern[p]) == lowerCase(name[n]))) {
            ++n;
            ++p;
        } else if (afterStar != 0) {
            p = afterStar;
            n = ++swallowedUpTo;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of('*', p) == std::string_view::npos;
}

bool pathExists(std::string_view path)
{
    if (existsNatively(nativePath(path)))
        return true;
    const std::string_view extension = extensionOf(path);
    const bool namesModule = equalsIgnoringCase(extension, ".dll") || equalsIgnoringCase(extension, ".exe") ||
                             equalsIgnoringCase(extension, ".drv");
    return namesModule && existsNatively(nativePath(std::string(directoryOf(path)) +
                                                    lowerCase(fileNameOf(withoutExtension(path))) + ".so"));
}

bool isDirectory(std::string_view path)
{
    return isDirectoryNatively(nativePath(path));
}

std::vector<DirectoryEntry> listDirectory(std::string_view path)
{
    const std::string directory = path.empty() ? "." : nativePath(path);
    std::vector<DirectoryEntry> entries;
    for (const std::string& name : namesIn(directory))
        entries.push_back({name, isDirectoryNatively(std::string(directory).append("/").append(name))});
    return entries;
}

bool makeDirectory(std::string_view path)
{
    std::error_code error;
    fs::create_directories(nativePath(path), error);
    return isDirectory(path);
}

std::string currentDirectory()
{
    std::error_code error;
    return fs::current_path(error);
}

bool changeDirectory(std::string_view path)
{
    std::error_code error;
    fs::current_path(nativePath(path), error);
    return !error;
}

std::optional<std::string> environmentVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::string configurationDirectory()
{
    std::string base = environmentVariable("XDG_CONFIG_HOME").value_or("");
    if (base.empty())
        base = joinPath(environmentVariable("HOME").value_or("."), ".config");
    return joinPath(base, "quintavo");
}

} // namespace qv
