/*
 * Checks path lookup, file access and profiles on real files in scratch directories. The file
 * tests cover handles and whole-file replacement, including replacement with writes or allocations
 * made to fail. The profile tests compare complete file texts, so order, blank lines and comments
 * count as well as values.
 */
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "testing/faults.h"
#include "testing/scratch.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace qv::test {
namespace {

using Names = std::vector<std::string>;

TEST(Paths, OldStylePathsFindNativeFiles)
{
    const ScratchDirectory scratch;
    // Two names that differ only in case, so that the lookups below must prefer the exact
    // spelling.
    const std::string mixed = scratch.write("Data/Cells.bmp", "");
    const std::string upper = scratch.write("Data/CELLS.BMP", "");

    EXPECT_EQ(nativePath("c:" + scratch.path() + "\\DATA\\Cells.bmp"), mixed);
    EXPECT_EQ(nativePath(scratch / "data/CELLS.BMP"), upper);
    // Folders that exist take their real spelling; a last name that does not exist stays as given.
    EXPECT_EQ(nativePath(scratch / "DATA\\New.BMP"), scratch / "Data/New.BMP");
    EXPECT_EQ(nativePath("C:\\"), "/");
    EXPECT_EQ(fullPath(scratch / "data\\..\\x"), scratch / "x");
    // The dot belongs to the folder, so the name has no extension.
    EXPECT_EQ(extensionOf("a.b\\name"), "");
    EXPECT_EQ(withoutExtension("a.b/name.tar.gz"), "a.b/name.tar");
}

TEST(Paths, Patterns)
{
    // A star may stand for nothing, as at the end of `cells.bmp*`, whereas `?` needs a character,
    // so `cells.bmp?` fails below.
    for (const char* pattern : {"*.*", "*.BMP", "c?ll*.b*", "*l*l*", "cells.bmp*"})
        EXPECT_TRUE(matchesPattern("cells.bmp", pattern)) << pattern;
    for (const char* pattern : {"", "*.bm", "cells.bmp?", "*x*"})
        EXPECT_FALSE(matchesPattern("cells.bmp", pattern)) << pattern;
}

TEST(Files, WriteSeekAndRead)
{
    const ScratchDirectory scratch;
    EXPECT_FALSE(openFile(scratch / "missing", FileMode::Update));
    EXPECT_FALSE(openFile(scratch.path(), FileMode::Read));

    File file(openFile(scratch / "a", FileMode::Create));
    EXPECT_EQ(writeFile(file.get(), "abcdef", 6), 6);
    // Two back from the end of six bytes is position 4, so the read below gets 2 bytes although it
    // asks for 8.
    EXPECT_EQ(seekFile(file.get(), -2, SeekOrigin::End), 4);
    char tail[8] = {};
    EXPECT_EQ(readFile(file.get(), tail, sizeof tail), 2);
    EXPECT_STREQ(tail, "ef");

    // Taken out of its owner, or the destructor would close the handle a second time.
    const HFILE stale = file.take();
    EXPECT_TRUE(closeFile(stale));
    EXPECT_EQ(writeFile(stale, "x", 1), 0);
    EXPECT_EQ(readWholeFile(scratch / "A"), "abcdef");
    // Six bytes exceed the limit of 5: the answer is nothing, not the first five.
    EXPECT_EQ(readWholeFile(scratch / "a", 5), std::nullopt);
}

TEST(Files, AFailedReplacementLeavesTheOldFileAndNoDraft)
{
    for (const Fault fault : {Fault::Write, Fault::Allocation}) {
        const int failures = failEach(fault, [](Failure& failure) {
            const ScratchDirectory scratch;
            const std::string path = scratch.write("a.txt", "old");
            // Success must mean the new text and failure the old one; in both cases no other name
            // may be left in the directory.
            const bool written = failure.during([&] { return writeWholeFile(path, "new"); });
            EXPECT_EQ(written, !failure.happened());
            EXPECT_EQ(scratch.read("a.txt"), written ? "new" : "old");
            EXPECT_EQ(scratch.names(), Names{"a.txt"});
        });
        // Makes sure that a failure was really provoked; otherwise the checks above would prove
        // little.
        EXPECT_GT(failures, 0);
    }
}

TEST(Files, AReplacementGoesThroughALink)
{
    const ScratchDirectory scratch;
    ASSERT_EQ(symlink(scratch.write("real", "old").c_str(), (scratch / "link").c_str()), 0);
    EXPECT_TRUE(writeWholeFile(scratch / "link", "new"));
    // Had the link itself been replaced, `real` would still hold the old text.
    EXPECT_EQ(scratch.read("real"), "new");
}

TEST(Profiles, ReadKeysInOrderIgnoringCase)
{
    const ScratchDirectory scratch;
    const std::string path =
        scratch.write("a.ini", "[One]\r\nz = -12px\r\n;c=1\r\nA=\" b \"\r\n[Two]\r\nq=1");
    // The order is that of the file, and the line that starts with `;` is no key.
    EXPECT_EQ(profileKeys("ONE", path), (Names{"z", "A"}));
    // The number ends at the first character that is no digit; a value without any number, as on
    // the next line, gives the default.
    EXPECT_EQ(GetPrivateProfileInt("one", "Z", 7, path), -12);
    EXPECT_EQ(GetPrivateProfileInt("one", "a", 7, path), 7);
    // The quotes go, but the blanks inside them stay.
    EXPECT_EQ(GetPrivateProfileString("one", "a", "", path), " b ");
    EXPECT_EQ(GetPrivateProfileString("one", "q", "none", path), "none");
}

TEST(Profiles, WritingKeepsEverythingElse)
{
    const ScratchDirectory scratch;
    const std::string path = scratch.write("a.ini", "; note\n[One]\na=1\nb=2\n\n[Two]\na=3\n");
    EXPECT_TRUE(WritePrivateProfileString("one", "a", "4", path));
    // A new key follows the last one of its section, ahead of the blank line.
    EXPECT_TRUE(WritePrivateProfileString("One", "c", "5", path));
    // No value removes the key.
    EXPECT_TRUE(WritePrivateProfileString("One", "b", std::nullopt, path));
    EXPECT_TRUE(WritePrivateProfileString("Three", "d", "6", path));
    // A line break in a value would start a section of its own, so the write is refused and
    // nothing changes.
    EXPECT_FALSE(WritePrivateProfileString("Two", "a", "x\n[Evil]", path));
    EXPECT_EQ(scratch.read("a.ini"), "; note\n[One]\na=4\nc=5\n\n[Two]\na=3\n\n[Three]\nd=6\n");
}

TEST(Profiles, KeptInMemoryTheyReachNoFile)
{
    const ScratchDirectory scratch;
    const std::string path = scratch / "new/a.ini";
    keepProfilesInMemory(true);
    WritePrivateProfileString("One", "a", "1", path);
    EXPECT_EQ(GetPrivateProfileInt("One", "a", 0, path), 1);
    keepProfilesInMemory(false);
    EXPECT_EQ(scratch.names(), Names{});

    // Only `b` arrives in the file: what was kept in memory is dropped. The missing folder is made
    // on the way.
    WritePrivateProfileString("One", "b", "2", path);
    EXPECT_EQ(scratch.read("new/a.ini"), "[One]\nb=2\n");
}

} // namespace
} // namespace qv::test
