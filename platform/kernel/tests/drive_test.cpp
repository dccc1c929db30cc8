/*
 * Checks drive letters, temporary names, file dates, error codes and searches against real files
 * in scratch directories. Drives are set up by writing to the win.ini of the configuration
 * directory, and some results are compared with what `df`, `touch` and `date` say. The tests also
 * change state of the whole process, the current directory and `TMPDIR`, and put it back
 * themselves.
 */
#include "platform/kernel/drive.h"
#include "platform/kernel/file.h"
#include "platform/kernel/file_search.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "testing/scratch.h"

#include <functional>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Names = std::vector<std::string>;

// Adds an entry such as `D=<directory>` to the section `Drives`, from which the path functions
// take their letters.
void mapDrive(char letter, const std::string& directory)
{
    WritePrivateProfileString("Drives", std::string(1, letter), directory,
                              joinPath(configurationDirectory(), "win.ini"));
}

/// Comes back to the current directory at the end of the scope.
struct CurrentDirectoryKept {
    // Declare it after the scratch directory: it is then destroyed first, and the process has left
    // that directory before it goes.
    ~CurrentDirectoryKept() { changeDirectory(kept); }
    std::string kept = currentDirectory();
};

TEST(Drives, ALetterFromTheProfileStandsForADirectory)
{
    const ScratchDirectory disc;
    const std::string overview = disc.write("PHOTO_CD/Overview.pcd", "");
    mapDrive('D', disc.path());
    // A letter whose directory is missing is still listed, but has no root: see drive 5 below.
    mapDrive('F', disc / "missing");

    EXPECT_EQ(nativePath("d:\\photo_cd\\OVERVIEW.PCD"), overview);
    EXPECT_EQ(nativePath("D:/"), disc / "");
    EXPECT_EQ(driveLetters(), (std::vector<char>{'c', 'd', 'f'}));
    // A native path belongs to the drive whose directory holds it, and to `c` when none does.
    EXPECT_EQ(driveOf(overview), 'd');
    EXPECT_EQ(driveOf("/usr/lib"), 'c');
    // A letter in the path decides by itself, even one that is not mapped here.
    EXPECT_EQ(driveOf("E:\\x"), 'e');
    // Drives count from 0 for A, so 2 is C, 3 is D and 5 is F; 26 lies beyond Z.
    const std::pair<int, int> types[] = {{0, DRIVE_NO_ROOT_DIR}, {2, DRIVE_FIXED},
                                         {3, DRIVE_FIXED},       {4, DRIVE_NO_ROOT_DIR},
                                         {5, DRIVE_NO_ROOT_DIR}, {26, DRIVE_NO_ROOT_DIR}};
    for (const auto& [drive, type] : types)
        EXPECT_EQ(GetDriveType(drive), type) << drive;
}

TEST(Drives, ALetterWithoutASeparatorStartsAtTheDrivesCurrentDirectory)
{
    const ScratchDirectory disk;
    disk.write("sub/name", "");
    mapDrive('E', disk.path());
    const CurrentDirectoryKept keep;

    ASSERT_TRUE(changeDirectory(disk / "sub"));
    EXPECT_EQ(driveCurrentDirectory('e'), disk / "sub/");
    EXPECT_EQ(nativePath("E:name"), disk / "sub/name");
    EXPECT_EQ(driveCurrentDirectory('c'), "/");
    // With the current directory on `c`, drive `e` starts at its root again: the next line expects
    // `sub`, not `sub/sub`.
    ASSERT_TRUE(changeDirectory("/usr"));
    EXPECT_EQ(nativePath("e:sub"), disk / "sub");
    EXPECT_EQ(nativePath("c:lib"), "/usr/lib");
    // A letter without a drive has no current directory.
    EXPECT_EQ(driveCurrentDirectory('q'), "");
}

TEST(Drives, TemporaryFilesAreMadeWithNewNames)
{
    const ScratchDirectory temporary;
    const std::optional<std::string> before = environmentVariable("TMPDIR");
    setenv("TMPDIR", temporary.path().c_str(), 1);

    std::string first, second, named;
    // Only three letters of the prefix count, in capitals: `vlxq` gives `~VLX`, then the number as
    // four hexadecimal digits.
    const uint16_t one = GetTempFileName(GetTempDrive(0), "vlxq", 0, first);
    const uint16_t two = GetTempFileName(0, "vlx", 0, second);
    // A number other than 0 is used as it is: 0x12C becomes `012C`, and the file is only named.
    EXPECT_EQ(GetTempFileName(0, "ab", 0x12C, named), 0x12C);
    // Restored before the checks. A variable that was not set must be removed again, not left
    // empty.
    if (before)
        setenv("TMPDIR", before->c_str(), 1);
    else
        unsetenv("TMPDIR");

    EXPECT_NE(one, 0);
    EXPECT_NE(one, two);
    EXPECT_EQ(first, temporary / formatText("~VLX%04X.TMP", one));
    EXPECT_EQ(named, temporary / "~AB012C.TMP");
    EXPECT_EQ(temporary.names().size(), 2U) << "a chosen number makes no file";
    EXPECT_EQ(GetTempDrive(0), 'C');
}

TEST(Drives, FreeSpaceAgreesWithDf)
{
    const ScratchDirectory scratch;
    // `-B1` makes df count in bytes, and `tail` drops its heading.
    const CommandResult df = runCommand("df -B1 --output=avail " + scratch.path() + " | tail -1");
    const auto free = freeDiskSpace(scratch.path());
    ASSERT_TRUE(free);
    // Other processes may write between the two measurements, hence the margin of 64 MiB.
    EXPECT_NEAR(static_cast<double>(*free), std::stod(df.output), 64.0 * 1024 * 1024);
    EXPECT_FALSE(freeDiskSpace(scratch / "missing"));
    EXPECT_GT(GlobalCompact(0), 1U << 20);
    EXPECT_EQ(GetWindowsDirectory() + "/", moduleDirectory());
    EXPECT_TRUE(pathExists(GetWindowsDirectory() + "\\KERNEL.DLL")) << "the loader's file for the module";
    EXPECT_FALSE(pathExists(GetWindowsDirectory() + "\\NOSUCH.DLL"));
    EXPECT_FALSE(pathExists(GetWindowsDirectory() + "\\KERNEL.TXT"));
}

TEST(Files, KeepTheirDateAndTimeAsDosPacksThem)
{
    const ScratchDirectory scratch;
    const std::string path = scratch.write("image.tif", "data");
    ASSERT_EQ(runCommand("touch -d '2024-03-15 13:45:31' " + path).exitCode, 0);
    const File file(openFile(path, FileMode::Update));
    // The year counts from 1980, so 2024 is 44. Seconds are kept in units of two: 31 is stored as
    // 15 and reads back as 30.
    const DosDateTime written{(44 << 9) | (3 << 5) | 15, (13 << 11) | (45 << 5) | 15};
    EXPECT_EQ(fileDateTime(file.get()), written);
    EXPECT_EQ(findEntries(path, 0).at(0).written, written);

    // The other direction: the packed time is set on a second file and read back with `date`,
    // which shows the even second.
    const File copy(openFile(scratch.write("copy.tif", "data"), FileMode::Update));
    ASSERT_TRUE(setFileDateTime(copy.get(), written));
    EXPECT_EQ(runCommand("date -r " + scratch / "copy.tif" + " '+%F %T'").output, "2024-03-15 13:45:30\n");
    EXPECT_FALSE(fileDateTime(HFILE{}));
}

TEST(Files, FailuresHaveTheirDosCodes)
{
    const ScratchDirectory scratch;
    scratch.write("folder/file", "");
    // DOS codes: 2 is file not found, 3 path not found, 5 access denied. A missing folder gives 2
    // when reading, while a file used as a folder gives 3.
    const std::pair<std::function<bool()>, int> cases[] = {
        {[&] { return removeFile(scratch / "missing"); }, 2},
        {[&] { return static_cast<bool>(openFile(scratch / "none/file", FileMode::Read)); }, 2},
        {[&] { return static_cast<bool>(openFile(scratch / "folder/file/x", FileMode::Create)); }, 3},
        {[&] { return removeFile(scratch / "folder"); }, 5},
        {[&] { return static_cast<bool>(openFile(scratch / "folder", FileMode::Read)); }, 5}};
    for (const auto& [attempt, code] : cases) {
        EXPECT_FALSE(attempt());
        // Read straight after the attempt, since the code is that of the latest failure.
        EXPECT_EQ(lastDosError(), code);
    }
}

TEST(Files, ASearchFindsTheKindsOfEntriesThatItAsksFor)
{
    const ScratchDirectory drive;
    drive.write("a.txt", "abc");
    drive.write(".hidden.txt", "");
    drive.write("Sub/b.TXT", "");
    mapDrive('G', drive.path());
    const auto names = [](std::string_view pattern, uint8_t kinds) {
        Names found;
        for (const FoundEntry& entry : findEntries(pattern, kinds))
            found.push_back(entry.name);
        return found;
    };

    // Without kinds only ordinary files are found: neither the hidden one nor the folder, although
    // `*.*` also matches names without a dot.
    EXPECT_EQ(names(drive / "*.*", 0), Names{"a.txt"});
    // A kind adds to the ordinary files and does not replace them.
    EXPECT_EQ(names(drive / "*.txt", kFileHidden), (Names{".hidden.txt", "a.txt"}));
    EXPECT_EQ(names("g:\\*", kDirectory), (Names{"a.txt", "Sub"})) << "a drive's root has no parent";
    // The folder is found as `sub` although it is called `Sub`, and below the root `.` and `..`
    // are listed too.
    EXPECT_EQ(names(drive / "sub/*", kDirectory), (Names{".", "..", "b.TXT"}));
    EXPECT_EQ(names("G:\\SUB\\*.*", kEveryEntry), (Names{".", "..", "b.TXT"}));
    const std::vector<FoundEntry> every = findEntries("G:\\*.*", kEveryEntry);
    // The label, two files and a folder; the root adds no `.` or `..`.
    ASSERT_EQ(every.size(), 4U);
    EXPECT_EQ(every[0].attributes, kVolumeLabel);
    // The label comes from the mapped directory's own name, in capitals and cut to the 11
    // characters of a DOS label.
    EXPECT_EQ(every[0].name, upperCase(std::string(fileNameOf(drive.path())).substr(0, 11)));
    EXPECT_EQ(every[1].attributes, kFileArchive | kFileHidden);
    EXPECT_EQ(every[2].attributes, kFileArchive);
    EXPECT_EQ(every[2].size, 3U);
    EXPECT_EQ(every[3].attributes, kDirectory);
    EXPECT_TRUE(names(drive / "missing/*", kEveryEntry).empty());
}

} // namespace
} // namespace qv::test
