/*
 * Tests the filter extension from outside, in a running application: they click through the dialog
 * or play statements, then compare recorded statements, pixels, undo and the profile.
 */
#include "common/extension.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::HasSubstr;

// The ids are repeated here because no header of the extension is included; they must match its
// enums.
constexpr int kLoPass = 101, kMedian = 103, kErode = 114, kThinning = 118, kOther = 126, kSelect = 127;
constexpr int kPasses = 208, k5x5 = 209, k7x7 = 206, kStrength = 301, kThreshold = 502, kBright = 604;

constexpr std::string_view kBox = "r.left=2\nr.top=1\nr.right=5\nr.bottom=3\nQvArzCreateBox(r)\n";

/// Two bright discs that touch, on a noisy ground.
OwnedImage discs()
{
    // The centres lie at x = 15 and x = 32 in row 16, and a pixel belongs to a disc when its
    // squared distance is below 100. Halfway, at x = 23, the distance across is 8, which leaves
    // room for rows up to 5 away, so the discs join in a neck. The noise adds 0 to 22.
    return makeImage<uint8_t>(IMT_GRAY, 48, 32, [](int x, int y) {
        const int across = std::min(std::abs(x - 15), std::abs(x - 32));
        return (across * across + (y - 16) * (y - 16) < 100 ? 190 : 20 + x) + (x * 7 + y * 13) % 23;
    });
}

class Sievera : public ::testing::Test, protected RunningApp {
protected:
    HWND openFilters() { return openDialog({"Process", "Filter..."}); }
};

TEST_F(Sievera, EveryFilterOfTheDialogReplaysToTheSamePixels)
{
    // The buttons are clicked in order, then the field is filled in; a field id of 0 means that
    // there is none.
    struct Case {
        std::vector<int> buttons;
        std::pair<int, const char*> field;
        const char* statement;
    };
    // What a case does not set shows the defaults: size 3, strength 10, one pass, threshold 50.
    const std::vector<Case> cases{
        {{101, k5x5}, {kStrength, "7"}, "QvFltLoPass(5, 7, 1)"},
        {{104}, {kPasses, "2"}, "QvFltHiPass(3, 10, 2)"},
        {{103, k7x7}, {}, "QvFltMedian(7, 1)"},
        {{105, k5x5}, {}, "QvFltSharpen(5, 10, 1)"},
        {{111, k7x7}, {}, "QvFltLaplacian(7, 10, 1)"},
        {{126}, {}, R"(QvFltConvolveKernel("sculpt.3x3", 10, 1))"},
        {{106}, {}, "QvFltSobel()"},
        {{107}, {}, "QvFltPhase()"},
        {{112}, {}, "QvFltRoberts()"},
        {{114}, {kPasses, "3"}, "QvFltErode(MORPHO_3x3CROSS, 3)"},
        {{115, 207}, {}, "QvFltDilate(MORPHO_11x11OCTAGON, 1)"},
        {{116, k7x7}, {}, "QvFltOpen(MORPHO_7x7OCTAGON, 1)"},
        {{117, 204}, {}, "QvFltClose(MORPHO_3x1ROW, 1)"},
        {{118}, {kThreshold, "60"}, "QvFltThin(60)"},
        {{601}, {}, "QvFltWatershed(50)"},
        {{602}, {606, "25"}, "QvFltFlatten(1, 25)"},
        {{607, kBright}, {}, "QvFltExtractBkgnd(0, 20)"},
    };
    for (const Case& filter : cases) {
        SCOPED_TRACE(filter.statement);
        // Options would otherwise carry over: Flatten sets the feature width to 25, and the case
        // after it expects 20.
        restart();
        scratch.write("qvwin.ini", "");
        const std::string recording =
            expectReplay([&] { open(discs()); },
                         [&] {
                             const HWND dialog = openFilters();
                             for (const int button : filter.buttons)
                                 clickControl(dialog, button);
                             expectTidyLayout(dialog);
                             if (filter.field.first)
                                 fillIn(dialog, filter.field.first, filter.field.second);
                             clickControl(dialog, IDOK);
                         });
        EXPECT_EQ(recording, filter.statement + std::string("\n"));
        // A filter that did nothing would replay to equal pixels as well, so the result must also
        // differ from the source.
        EXPECT_NE(bytesOf(activeImage()), bytesOf(discs().get()));
    }
}

TEST_F(Sievera, FiltersInsideTheAreaAndUndoesUnderTheButtonsName)
{
    const ImageId image = open(
        makeImage<uint8_t>(IMT_GRAY, 8, 5, [](int x, int y) { return y == 2 && x % 4 == 3 ? 200 : 10; }));
    const ImageState before = activeState();
    run(kBox);
    const HWND dialog = openFilters();
    clickControl(dialog, kMedian);
    clickControl(dialog, IDOK);

    // The bright pixels lie at x = 3 and x = 7 in row 2. The box holds only the first, whose
    // neighbours are all 10, so the median removes it and leaves the other at 200.
    EXPECT_EQ(bytesOf(image)[2 * 8 + 3], 10);
    EXPECT_EQ(bytesOf(image)[2 * 8 + 7], 200);
    EXPECT_TRUE(pick({"Edit", "Undo Median"}));
    EXPECT_EQ(activeState(), before);
}

TEST_F(Sievera, TheBackgroundIsANewImageWithNothingToUndo)
{
    const ImageId image = open(discs());
    run("QvFltExtractBkgnd(1, 30)");
    EXPECT_EQ(GetWindowText(activeWindow()), "Untitled2");
    // The ground reaches at most 20 + 47 + 22 = 89 and the discs begin at 190, so a maximum below
    // 100 shows that the discs are gone.
    EXPECT_LT(std::ranges::max(bytesOf(activeImage())), 100);
    EXPECT_EQ(bytesOf(image), bytesOf(discs().get()));
    // The source image is selected again first, as the new one is active after the filter.
    EXPECT_EQ(play("QvAppSelectDoc(0)\nQvWsUndo(0)"), "script:2: There is nothing to undo.");
}

TEST_F(Sievera, KeepsItsOptionsInTheProfile)
{
    HWND dialog = openFilters();
    clickControl(dialog, kErode);
    clickControl(dialog, k5x5);
    fillIn(dialog, kPasses, "4\t");
    clickControl(dialog, IDCANCEL);
    // Closing the dialog is enough to write the profile; nothing has been applied yet.
    EXPECT_THAT(scratch.read("qvwin.ini"), HasSubstr("Morpho Kernel=4"));

    restart();
    open(discs());
    dialog = openFilters();
    // Return presses the default button, Apply, so the statement comes from the profile alone,
    // without a click on any control.
    EXPECT_EQ(record([&] { key(VK_RETURN); }), "QvFltErode(MORPHO_5x5OCTAGON, 4)\n");
    run("QvFltShow(0)");
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(Sievera, ConvolvesWithAChosenKernelWhateverTheLengthOfItsName)
{
    const ImageId image = open(makeImage<uint8_t>(IMT_GRAY, 3, {10, 20, 30}));
    const HWND dialog = openFilters();
    clickControl(dialog, kOther);
    // The answer is arranged before the click, because the click does not return until the file
    // dialog is done.
    answerFileDialog(scratch.write("kernels/one pixel to the left.3x3", "3 3 1 0\n0 0 0\n0 0 1\n0 0 0\n"));
    clickControl(dialog, kSelect);
    expectTidyLayout(dialog);

    EXPECT_EQ(record([&] { clickControl(dialog, IDOK); }),
              "QvFltConvolveKernel(\"one pixel to the left.3x3\", 10, 1)\n");
    // The kernel's single 1 stands right of the centre, so each pixel takes the value of its right
    // neighbour: 10 becomes 20 and 20 becomes 30. The last has no neighbour there and stays 30.
    EXPECT_EQ(bytesOf(image), (std::vector<uint8_t>{20, 30, 30}));
}

TEST_F(Sievera, FailuresAreShownAndStillRecorded)
{
    open(discs());
    answerMessageBox(IDOK, "Could Not Find Kernel File");
    // Size 9 asks for "unsharp.9x9", which is not found. The message comes from convolve, which
    // records the statement all the same.
    EXPECT_EQ(record([&] { play("QvFltSharpen(9, 10, 1)"); }), "QvFltSharpen(9, 10, 1)\n");
    EXPECT_THAT(play("QvFltMedian(4, 3)"), HasSubstr("script:1: The operation does not support this size"));

    open(randomImage(IMT_BILEVEL, 8, 8));
    const HWND dialog = openFilters();
    clickControl(dialog, kLoPass);
    answerMessageBox(IDOK, "does not support this type of image");
    clickControl(dialog, IDOK);
}

TEST_F(Sievera, AnswersCodesThatAreNotItsOwnAndAMissingImage)
{
    EXPECT_EQ(play("QvFltSobel()"), "script:1: No image is open.");
    const auto execute =
        findExport<decltype(MACROEXECFUNCTION)>(GetModuleHandle("SIEVERA.DLL"), "MACROEXECFUNCTION");
    // Null arguments do no harm here, since the code is looked up before they are read.
    for (const uint16_t code : {9990, 10005, 10175, 10180})
        EXPECT_EQ(execute(frame(), code, nullptr, nullptr), MACRO_BADCODE) << code;
}

TEST_F(Sievera, AnInteractiveStepIsAppliedOnceAsTheUserLeavesIt)
{
    open(discs());
    // The two callbacks serve the two statements in turn: the first changes the threshold from 30
    // to 40 and applies, the second closes the dialog.
    whenWaiting([&] {
        const HWND dialog = findDialog("Filter");
        EXPECT_TRUE(IsDlgButtonChecked(dialog, kThinning));
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kThinning));
        fillIn(dialog, kThreshold, "40");
        clickControl(dialog, IDOK);
    });
    whenWaiting([&] { clickControl(findDialog("Filter"), IDCANCEL); });
    // One line is recorded: the thinning as the user changed it, not a second time after the wait,
    // and no Sobel, whose dialog was closed.
    EXPECT_EQ(record([&] { EXPECT_EQ(playInteractively("QvFltThin(30)\nQvFltSobel()"), ""); }),
              "QvFltThin(40)\n");
    // The dialog was not open before the macro, so it must be gone again, and the main window must
    // be usable.
    EXPECT_FALSE(findDialog("Filter"));
    EXPECT_TRUE(IsWindowEnabled(frame()));
}

} // namespace
} // namespace qv::test
