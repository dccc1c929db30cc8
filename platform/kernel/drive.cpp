/*
 * Maps drive letters to native directories and back, and builds on that to answer drive types,
 * free space and names for temporary files. driveRoot is the base: it reads the profile anew on
 * each call, so a changed setting takes effect without a restart of any state here. The roots it
 * answers end in a slash, and the path comparisons depend on that.
 */
#include "platform/kernel/drive.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace qv {
namespace {

constexpr std::string_view kSection = "Drives";

bool isDriveLetter(char letter)
{
    return lowerCase(letter) >= 'a' && lowerCase(letter) <= 'z';
}

std::string withFinalSlash(std::string directory)
{
    if (!directory.ends_with('/'))
        directory += '/';
    return directory;
}

std::string profilePath()
{
    return joinPath(configurationDirectory(), "win.ini");
}

std::string temporaryDirectory()
{
    const std::string directory = environmentVariable("TMPDIR").value_or("");
    return directory.empty() ? "/tmp" : directory;
}

// The root's final slash keeps "/media/cd/" from matching "/media/cdrom/x". The second test
// accepts the root directory itself when it is written without the slash.
bool isWithin(std::string_view path, std::string_view root)
{
    return path.starts_with(root) || withFinalSlash(std::string(path)) == root;
}

/// Kinds of file systems by the magic numbers of statfs.
int typeOfFileSystem(const std::string& directory)
{
    constexpr long kIso9660 = 0x9660;
    constexpr long kUdf = 0x15013346;
    constexpr long kNfs = 0x6969;
    constexpr long kSmb = 0x517B;
    constexpr long kCifs = 0xFF534D42;
    constexpr long kSmb2 = 0xFE534D42;
    constexpr long kFuse = 0x65735546;
    struct statfs status {};
    if (statfs(directory.c_str(), &status) != 0)
        return DRIVE_NO_ROOT_DIR;
    switch (static_cast<long>(status.f_type)) {
    case kIso9660:
    case kUdf:
        return DRIVE_CDROM;
    case kNfs:
    case kSmb:
    case kCifs:
    case kSmb2:
    case kFuse:
        return DRIVE_REMOTE;
    default:
        return DRIVE_FIXED;
    }
}

} // namespace

std::string driveRoot(char letter)
{
    if (!isDriveLetter(letter))
        return "";
    if (lowerCase(letter) == 'c')
        return "/";
    // A and B have no directory, whatever the profile says.
    if (lowerCase(letter) < 'c')
        return "";
    const std::string directory =
        GetPrivateProfileString(kSection, std::string(1, letter), "", profilePath());
    return directory.empty() ? "" : withFinalSlash(fullPath(directory));
}

std::vector<char> driveLetters()
{
    std::vector<char> letters{'c'};
    for (const std::string& key : profileKeys(kSection, profilePath())) {
        if (key.size() == 1 && lowerCase(key[0]) > 'c' && isDriveLetter(key[0]) && !driveRoot(key[0]).empty())
            letters.push_back(lowerCase(key[0]));
    }
    // Keys such as "D" and "d" yield the same letter twice; unique removes only neighbours, so the
    // sort must come first.
    std::ranges::sort(letters);
    letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
    return letters;
}

char driveOf(std::string_view path)
{
    // A written letter is taken at its word, even when no such drive is set up.
    if (path.size() >= 2 && path[1] == ':' && isDriveLetter(path[0]))
        return lowerCase(path[0]);
    const std::string native = fullPath(path);
    char best = 'c';
    // This is the length of C's root "/", so C wins unless a longer root matches. With D at /media
    // and E at /media/cdrom, a file in the latter matches roots of 7 and 13 characters and belongs
    // to E. Of equal roots the first letter wins.
    size_t longest = 1;
    for (const char letter : driveLetters()) {
        const std::string root = driveRoot(letter);
        if (root.size() > longest && isWithin(native, root)) {
            best = letter;
            longest = root.size();
        }
    }
    return best;
}

std::string driveCurrentDirectory(char letter)
{
    const std::string root = driveRoot(letter);
    if (root.empty())
        return "";
    const std::string current = withFinalSlash(currentDirectory());
    return driveOf(current) == lowerCase(letter) ? current : root;
}

std::optional<uint64_t> freeDiskSpace(std::string_view path)
{
    struct statvfs status {};
    if (statvfs(nativePath(path).c_str(), &status) != 0)
        return std::nullopt;
    // Widened before the multiplication, so that the product is computed in 64 bits.
    return uint64_t{status.f_bavail} * status.f_frsize;
}

} // namespace qv

using namespace qv;

int GetDriveType(int drive)
{
    if (drive < 0 || drive >= 26)
        return DRIVE_NO_ROOT_DIR;
    const std::string root = driveRoot(static_cast<char>('a' + drive));
    return root.empty() ? DRIVE_NO_ROOT_DIR : typeOfFileSystem(root);
}

char GetTempDrive(char /*drive*/)
{
    return upperCase(driveOf(temporaryDirectory()));
}

uint16_t GetTempFileName(char /*drive*/, std::string_view prefix, uint16_t unique, std::string& path)
try {
    const std::string stem = joinPath(temporaryDirectory(), "~" + upperCase(prefix.substr(0, 3)));
    // A given number only forms a name, and no file is made or looked for: "photo" and 31 give
    // "~PHO001F.TMP".
    if (unique != 0) {
        path = stem + formatText("%04X.TMP", unique);
        return unique;
    }
    const auto start = static_cast<uint16_t>(milliseconds());
    for (uint32_t step = 0; step < UINT16_MAX; ++step) {
        const auto number = static_cast<uint16_t>(start + step);
        // Zero is the answer for failure, so it cannot be a file's number; the count meets it when
        // it wraps past 0xFFFF.
        if (number == 0)
            continue;
        const std::string name = stem + formatText("%04X.TMP", number);
        // O_EXCL makes the test for an existing file and the creation one step, so two programs
        // cannot take the same name.
        const int descriptor = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            close(descriptor);
            path = name;
            return number;
        }
        // Only a name already in use is worth another number; other errors end the search.
        if (errno != EEXIST)
            return 0;
    }
    return 0;
} catch (const std::bad_alloc&) {
    return 0;
}

std::string GetWindowsDirectory()
{
    std::string directory = moduleDirectory();
    // A bare "/" keeps its slash, as it would otherwise become empty.
    if (directory.size() > 1 && directory.ends_with('/'))
        directory.pop_back();
    return directory;
}
