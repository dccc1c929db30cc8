// The example program beside the running host, against a batch run of the same statements.
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/program.h"
#include "platform/user/queue.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

// The image windows hang two levels down, under the frame's MDICLIENT child; its other children
// add nothing.
std::vector<HWND> imageWindowsOf(HWND frame)
{
    std::vector<HWND> windows;
    for (const HWND child : childrenOf(frame)) {
        for (const HWND window : GetClassName(child) == "MDICLIENT" ? childrenOf(child) : std::vector<HWND>{})
            windows.push_back(window);
    }
    return windows;
}

bool overlap(const RECT& a, const RECT& b)
{
    // Strict comparisons let tiles share an edge: 0 to 100 and 100 to 200 do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(CellSplit, SeparatesTheUpperCellsAsTheStatementsWouldAndArrangesTheHostsWindows)
{
    RunningApp app;
    const std::string result = app.scratch / "upper.tif";
    // Starts at -1, so that a program which never sets its exit code cannot pass for one that
    // succeeded.
    const auto exitCode = std::make_shared<int16_t>(-1);
    const HTASK task = startProgram("CELLSPLIT.EXE " + projectFile("examples/cells.bmp") + " " +
                                        projectFile("examples/separate_cells.scr") + " " + result,
                                    SW_SHOWNORMAL, exitCode);
    ASSERT_TRUE(task);
    // Messages go on being handled here until the program's task has ended; only then is its exit
    // code read.
    runMessageLoop([task] { return !IsTask(task); });
    EXPECT_EQ(*exitCode, 0);

    std::vector<std::string> titles;
    std::vector<RECT> places;
    for (const HWND window : imageWindowsOf(app.frame())) {
        titles.push_back(GetWindowText(window));
        places.push_back(windowRect(window));
    }
    EXPECT_THAT(titles, ::testing::UnorderedElementsAre("Cells", "Upper cells"));
    ASSERT_EQ(places.size(), 2U);
    EXPECT_FALSE(overlap(places[0], places[1])) << "the windows are tiled";

    // The same rectangle as the program computes for a picture of 384 by 256: 384 - 1 and 256 / 2
    // - 1, both inclusive.
    const std::string statements = "qvRect.left=0\nqvRect.top=0\nqvRect.right=383\nqvRect.bottom=127\n"
                                   "QvArzCreateBox(qvRect)\nQvWsConvertToGray()\nQvFltMedian(3, 1)\n";
    app.scratch.write("same.scr",
                      statements + readWholeFile(projectFile("examples/separate_cells.scr")).value());
    const std::string qvwin = joinPath(directoryOf(GetModuleFileName({})), "../bin/qvwin");
    const CommandResult batch =
        runCommand(qvwin + " --batch " + app.scratch / "same.scr" + " " + projectFile("examples/cells.bmp") +
                   " --output " + app.scratch / "batch.tif" + " 2>&1");
    ASSERT_EQ(batch.exitCode, 0) << batch.output;
    // AE counts the pixels that differ. The tool prints that count on the error stream, hence the
    // redirection.
    const CommandResult compared =
        runCommand("compare -metric AE " + result + " " + app.scratch / "batch.tif" + " null: 2>&1");
    EXPECT_EQ(compared.output, "0");
    // The verbose list has a line for each connected area, and grep counts the white ones; joining
    // over 4 neighbours keeps areas apart that touch only at a corner.
    const CommandResult shapes =
        runCommand("convert " + result +
                   " -define connected-components:verbose=true -connected-components 4 "
                   "null: | grep -c 'gray(255)'");
    EXPECT_GT(std::stoi(shapes.output), 20) << "the upper half's cells, apart";
}

} // namespace
} // namespace qv::test
