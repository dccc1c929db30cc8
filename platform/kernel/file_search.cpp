/*
 * Lists the entries of one directory that fit a name pattern and a mask of kinds. findEntries
 * splits the pattern into directory and name, offers the drive's label first, then has describe
 * look up each matching name and isWanted drop the kinds that were not asked for.
 */
#include "platform/kernel/file_search.h"

#include "platform/kernel/drive.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

constexpr size_t kLongestLabel = 11;

std::optional<FoundEntry> describe(const std::string& directory, const std::string& name)
{
    const std::string path = directory + name;
    struct stat status {};
    // stat follows links, so a link whose target is missing is left out, as is a file removed
    // since the directory was listed.
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    const bool isFolder = S_ISDIR(status.st_mode);
    uint8_t attributes = isFolder ? kDirectory : kFileArchive;
    if (name.starts_with('.') && name != "." && name != "..")
        attributes |= kFileHidden;
    if (access(path.c_str(), W_OK) != 0)
        attributes |= kFileReadOnly;
    return FoundEntry{name, attributes, isFolder ? 0 : static_cast<uint64_t>(status.st_size),
                      dosDateTimeOf(status.st_mtime)};
}

bool isWanted(const FoundEntry& entry, uint8_t kinds)
{
    // Read-only and archive bits are masked off and never exclude an entry. Each special bit must
    // be asked for: a hidden directory has 0x12, so a search with kinds 0x10 alone leaves it out.
    const uint8_t special = entry.attributes & (kFileHidden | kFileSystem | kDirectory);
    return (special & kinds) == special;
}

std::optional<FoundEntry> labelOf(const std::string& directory)
{
    const char drive = driveOf(directory);
    // Both sides go through fullPath so that two spellings of the same directory compare equal.
    if (drive == 'c' || fullPath(driveRoot(drive)) != fullPath(directory))
        return std::nullopt;
    const std::string root = fullPath(directory);
    const std::string name(fileNameOf(std::string_view(root).substr(0, root.size() - 1)));
    return FoundEntry{upperCase(name.substr(0, kLongestLabel)), kVolumeLabel};
}

} // namespace

std::vector<FoundEntry> findEntries(std::string_view pattern, uint8_t kinds)
{
    const std::string_view name = fileNameOf(pattern);
    std::string directory = fullPath(directoryOf(pattern).empty() ? "." : directoryOf(pattern));
    if (!directory.ends_with('/'))
        directory += '/';
    if (!isDirectory(directory))
        return {};

    std::vector<FoundEntry> found;
    if (kinds & kVolumeLabel) {
        if (auto label = labelOf(directory); label && matchesPattern(label->name, name))
            found.push_back(std::move(*label));
    }
    std::vector<std::string> names;
    if (directory != driveRoot(driveOf(directory)))
        names = {".", ".."};
    for (const DirectoryEntry& entry : listDirectory(directory))
        names.push_back(entry.name);
    for (const std::string& each : names) {
        if (!matchesPattern(each, name))
            continue;
        if (auto entry = describe(directory, each); entry && isWanted(*entry, kinds))
            found.push_back(std::move(*entry));
    }
    return found;
}

} // namespace qv
