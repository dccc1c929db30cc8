// The program as a process.

#include "common/command_table.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "testing/read_back.h"
#include "testing/scratch.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace qv::test {
namespace {

using ::testing::HasSubstr;

// Each test has its own fixture object, and so its own scratch member with a gray image of 4 by 3
// pixels. It is 9 everywhere except for 200 at column 1 of row 1 and 90 at column 3 of rows 1 and
// 2, counted from 0. The expected numbers in the tests follow from these pixels.
class Program : public ::testing::Test {
protected:
    Program()
    {
        scratch.write("in.pgm", "P2 4 3 255  9 9 9 9  9 200 9 90  9 9 9 90\n");
        shell("convert in.pgm in.tif");
    }

    /// Runs in the scratch directory without a display; the output includes the errors.
    CommandResult shell(const std::string& command) const
    {
        // Found from the test's own executable, so the tests do not depend on the directory they
        // are started in.
        const std::string programs = joinPath(directoryOf(GetModuleFileName({})), "../bin");
        // The programs' directory comes first in PATH and so wins over installed ones. The
        // configuration directory lies in the scratch directory, which keeps the user's own
        // profile out and makes a written one show up as "settings". The parentheses let the
        // redirection cover every part of a compound command.
        return runCommand("cd " + scratch.path() +
                          "; unset DISPLAY WAYLAND_DISPLAY; export XDG_CONFIG_HOME=$PWD/settings PATH=" +
                          programs + ":$PATH; (" + command + ") 2>&1");
    }

    ScratchDirectory scratch;
};

TEST_F(Program, ABatchRunWritesItsResultAndItsRecordingAndNoProfile)
{
    scratch.write("macro.scr", "' clean up\nqvfltmedian( 3,1 )\n");
    const CommandResult result = shell("qvwin --batch macro.scr in.tif --output out.bmp --record again.scr");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "");
    // These values fit a 3 by 3 median with repeated edges. Around column 3 of row 1 lie five 9s
    // and four 90s, which gives 9; one row further down there are three 9s and six 90s, which
    // gives 90.
    EXPECT_EQ(shell("bmptopnm -quiet -plain out.bmp | xargs").output,
              "P2 4 3 255 9 9 9 9 9 9 9 9 9 9 9 90\n");
    // The recording holds the statement in its standard spelling, without the comment and the odd
    // blanks of the script.
    EXPECT_EQ(scratch.read("again.scr"), "QvFltMedian(3, 1)\n");
    EXPECT_THAT(scratch.names(), ::testing::Not(::testing::Contains("settings")));
}

TEST_F(Program, TheRecordingOfABatchRunReproducesIt)
{
    // Statements whose extensions record nothing when they are played, between statements of the host.
    const std::string macro = "QvLutBinarize(100, 255, 1)\nQvLutApply()\nQvHstEqualize(EQ_LINEAR)\n"
                              "QvLutStretch(0, 100, 0, 255, 0)\nQvLutApply()\nQvFltMedian(3, 1)\n";
    scratch.write("macro.scr", "' levels\n  " + macro);
    ASSERT_EQ(shell("qvwin --batch macro.scr in.tif --output out.bmp --record again.scr").exitCode, 0);
    EXPECT_EQ(scratch.read("again.scr"), macro);
    // The image is named again because the recording starts after it was opened and holds no
    // statement for it.
    ASSERT_EQ(shell("qvwin --batch again.scr in.tif --output replayed.bmp").exitCode, 0);
    EXPECT_EQ(scratch.read("replayed.bmp"), scratch.read("out.bmp"));
}

TEST_F(Program, AFailedBatchRunSaysWhyAndWritesNothing)
{
    for (const auto& [line, message] : std::vector<std::pair<std::string, std::string>>{
             {"QvFltSobel(", "macro.scr:2: Syntax error"},
             {"QvFltMedian(4, 1)", "macro.scr:2: The operation does not support"},
             {"QvFltConvolveKernel(\"none.3x3\", 10, 1)", "macro.scr:2: Could Not Find Kernel File"},
             {"QvWsLoad(\"in.pgm\", \"\")", "macro.scr:2: Cannot open in.pgm"},
             {"QvDocClose()", "There is no image to write"}}) {
        scratch.write("macro.scr", "QvFltSobel()\n" + line + "\n");
        // A file with known content shows whether a failed run touched its target.
        scratch.write("out.bmp", "old");
        const CommandResult result = shell("qvwin --batch macro.scr in.tif --output out.bmp");
        EXPECT_EQ(result.exitCode, 1) << line;
        EXPECT_THAT(result.output, ::testing::StartsWith(message));
        EXPECT_EQ(scratch.read("out.bmp"), "old");
    }
}

TEST_F(Program, ABatchRunPlaysTheStatementsThatItHasAndNamesTheLineOfOneThatItHasNot)
{
    scratch.write("macro.scr", "QvWsZoom(4)\nQvWsOrient(0)\nQvScanShow()\n");
    const CommandResult result = shell("qvwin --batch macro.scr in.tif --output out.bmp");
    EXPECT_EQ(result.exitCode, 0);
    // The rows come out mirrored from left to right, so 9 200 9 90 becomes 90 9 200 9. The other
    // two statements leave the pixels as they are.
    EXPECT_EQ(shell("bmptopnm -quiet -plain out.bmp | xargs").output,
              "P2 4 3 255 9 9 9 9 90 9 200 9 90 9 9 9\n");

    std::vector<std::pair<std::string, std::string>> refused{
        {"QvTemplateMode(1)", "macro.scr:2: QvTemplateMode is not available in this program."}};
    // A module NAME.EXT is looked for as name.so in the lib directory beside that of the tests.
    const auto isBuilt = [](std::string_view module) {
        const std::string file = lowerCase(module.substr(0, module.find('.'))) + ".so";
        return std::filesystem::exists(joinPath(directoryOf(GetModuleFileName({})), "../lib/" + file));
    };
    // Only a command without arguments will do, because it is called with empty parentheses below.
    // If every such module is built, the fixed case above is the only one tested.
    const auto missing = std::ranges::find_if(macroCommands(), [&](const MacroCommand& row) {
        return row.module && row.arguments().empty() && !isBuilt(row.module);
    });
    if (missing != macroCommands().end()) {
        refused.emplace_back(std::string(missing->name) + "()",
                             formatText("macro.scr:2: %s: The module %s is not part of this build.",
                                        missing->name, missing->module));
    }
    for (const auto& [line, message] : refused) {
        scratch.write("macro.scr", "QvWsOrient(1)\n" + line + "\nQvWsOrient(0)\n");
        const CommandResult failed = shell("qvwin --batch macro.scr in.tif --output out.bmp");
        EXPECT_EQ(failed.exitCode, 1) << line;
        EXPECT_EQ(failed.output, message + "\n");
    }
}

TEST_F(Program, ABatchRunMeasuresAndKeepsTablesAndCalibrationsInFiles)
{
    scratch.write("macro.scr",
                  "QvHstCreate()\nQvHstSave(\"levels.txt\", 0)\nQvProfCreate()\n"
                  "QvProfLineMove(0, 1, 3, 1)\nQvProfSave(\"row.txt\", 0)\nQvIcalCreate()\n"
                  "QvIcalSetName(\"flat\")\nQvCalSave(\"flat.cal\")\nQvLutSave(\"table.txt\", \"as is\")\n"
                  "QvWsChangeInfo(150, 150)\nQvWsSaveEx(\"copy.tif\", \"TIF\", IFFCOMP_LZW, 1)\n");
    ASSERT_EQ(shell("qvwin --batch macro.scr in.tif").output, "");
    const std::string levels = scratch.read("levels.txt");
    // Nine 9s, two 90s and one 200 make up the twelve pixels, and level 10 with its 0 shows that
    // unused levels are listed too. The line break in front keeps "9" from matching the end of a
    // longer number.
    for (const char* line : {"\r\n9\t9\r\n", "\r\n90\t2\r\n", "\r\n200\t1\r\n", "\r\n10\t0\r\n"})
        EXPECT_THAT(levels, HasSubstr(line));
    EXPECT_EQ(scratch.read("row.txt"), "Position\tValue\r\n0\t9\r\n1\t200\r\n2\t9\r\n3\t90\r\n");
    EXPECT_THAT(scratch.read("flat.cal"), HasSubstr("IntensityName=flat\r\n"));
    EXPECT_EQ(splitLines(scratch.read("table.txt")).size(), 257U);
    EXPECT_THAT(shell("tiffinfo copy.tif").output,
                ::testing::AllOf(HasSubstr("Compression Scheme: LZW"),
                                 HasSubstr("Resolution: 150, 150 pixels/inch")));

    // The 200 alone, and the two 90s one above the other; printed into a file.
    scratch.write("macro.scr",
                  "QvBlbSetRange(80, 255)\nQvBlbEnableMeas(1, 0)\nQvBlbCount()\n"
                  "QvBlbSaveData(\"objects.txt\", 0)\nQvPrtSelect(\"page.pdf\")\nQvPrtPage(1, 0, 0)\n");
    ASSERT_EQ(shell("qvwin --batch macro.scr in.tif").output, "");
    // Column 2 of row 1 is 9 and lies outside the range, so it parts the 200 from the 90s. The 90s
    // fill rows 1 and 2, hence their centre at 1.5.
    EXPECT_EQ(scratch.read("objects.txt"),
              "Object\tArea\tMean\tLowest\tHighest\tCentre X\tCentre Y\tWidth\tHeight\r\n"
              "0\t1\t200\t200\t200\t1\t1\t1\t1\r\n"
              "1\t2\t90\t90\t90\t3\t1.5\t1\t2\r\n");
    EXPECT_EQ(pdfPageCount(scratch / "page.pdf"), 1);
}

TEST_F(Program, AFullDiskIsAnErrorThatLosesNothing)
{
    scratch.write("empty.scr", "");
    scratch.write("out.bmp", "old");
    // The limit on file size plays the part of the full disk. The program ignores the signal that
    // goes with it, so the write fails with an error that can be reported.
    const CommandResult result = shell("ulimit -f 1; qvwin --batch empty.scr in.tif --output out.bmp");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.output, HasSubstr("Cannot save out.bmp: File too large"));
    EXPECT_EQ(scratch.read("out.bmp"), "old");
}

TEST_F(Program, AProgramsExecutableStartsItsTaskAndAnswersItsExitCode)
{
    // The two runs differ only in the directory, so the exit code must come from the task and not
    // merely from its start.
    EXPECT_EQ(shell("env -u XDG_RUNTIME_DIR relay .").exitCode, 0);
    EXPECT_EQ(shell("env -u XDG_RUNTIME_DIR relay no/such/directory").exitCode, 1);
}

TEST_F(Program, TellsBadUsageAndAMissingDisplay)
{
    // Usage is checked before a display is opened, so these give 2 and not the 1 of a missing
    // display.
    for (const std::string arguments : {"--fast", "--batch", "--output a.bmp", "--play a --batch b",
                                        "--batch a --batch b", "--run", "--batch a --run relay"})
        EXPECT_EQ(shell("qvwin " + arguments).exitCode, 2) << arguments;
    EXPECT_EQ(shell("qvwin --help").exitCode, 0);

    // Nothing but our own message, even where Wayland would complain of a missing runtime directory.
    const CommandResult result = shell("env -u XDG_RUNTIME_DIR qvwin in.tif");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.output, ::testing::StartsWith("Cannot open a window"));
}

} // namespace
} // namespace qv::test
