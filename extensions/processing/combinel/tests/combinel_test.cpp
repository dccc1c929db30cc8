/*
 * Drives the extension inside a running application, through its dialogs, its statements and its
 * exported macro function. Most tests open small one-line gray images, so that the expected bytes
 * can be worked out by hand. Image numbers in statements start at 0 in the order of opening, and
 * the image opened last is the active one until another is selected. Some tests also watch the
 * host's services, the profile file or failing allocations.
 */
#include "common/extension.h"
#include "platform/kernel/census.h"
#include "platform/kernel/module.h"
#include "testing/application/running_app.h"
#include "testing/application/service_watch.h"
#include "testing/faults.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<uint8_t>;

constexpr int kAdd = 1000, kSubtract = 1001, kDivide = 1004, kAnd = 1200, kXor = 1202, kNot = 1205;
constexpr int kOtherImage = 202, kImageList = 203, kWithNumber = 204, kIntValue = 205, kNewImage = 209;
constexpr int kRealValue = 210, kMessage = 211, kCorrect = 403, kBlackLevel = 405, kOffset = 500,
              kScale = 501;

constexpr const char* kBox = "r.left=1\nr.top=0\nr.right=2\nr.bottom=0\nQvArzCreateBox(r)\n";

// Takes the count from the front of the census line that ends in " x instance"; without such a
// line none is open.
int openInstances()
{
    for (const std::string& line : liveObjects()) {
        if (line.ends_with(" x instance"))
            return std::stoi(line);
    }
    return 0;
}

/// The services that the host's main window is asked for, each with the instances open at the time.
class ServiceLog {
public:
    explicit ServiceLog(HWND frame)
        : watch_(frame, [this](WPARAM service, LPARAM) { entries_.emplace_back(service, openInstances()); })
    {
    }

    /// Those among the services given, in order.
    std::vector<std::pair<WPARAM, int>> of(std::initializer_list<HostService> services) const
    {
        std::vector<std::pair<WPARAM, int>> chosen;
        std::ranges::copy_if(entries_, std::back_inserter(chosen), [&](const auto& entry) {
            return std::ranges::count(services, static_cast<HostService>(entry.first)) > 0;
        });
        return chosen;
    }

private:
    // Declared before the watch, so that it exists before the callback can run and is destroyed
    // after it.
    std::vector<std::pair<WPARAM, int>> entries_;
    ServiceWatch watch_;
};

class Combinel : public ::testing::Test, protected RunningApp {
protected:
    HWND openOperations() { return openDialog({"Process", "Operations..."}); }

    ImageId openLine(const Bytes& pixels, const std::string& title = {})
    {
        return open(makeImage(IMT_GRAY, static_cast<int>(pixels.size()), pixels), title);
    }

    // The third image is active and so becomes the source; "first" is image 0, the one a dialog
    // proposes as second.
    void openThree()
    {
        openLine({1, 2, 3, 4}, "first");
        openLine({20, 40, 60, 80}, "second");
        openLine({10, 100, 150, 250});
    }

    static bool isEnabled(HWND dialog, int id) { return IsWindowEnabled(findControl(dialog, id)); }
};

TEST_F(Combinel, WhatTheDialogsDoReplays)
{
    struct Case {
        const char* item;
        std::vector<int> buttons;
        std::pair<int, const char*> field;
        const char* statement;
        Bytes expected;
    };
    // The source is 10, 100, 150, 250. Adding -12.25 gives -2.25, 87.75, 137.75 and 237.75, which
    // are clamped at 0 and rounded. Subtracting 1, 2, 3, 4 with offset 5 gives 14 for the first
    // pixel, and 250 / 4 * 0.5 = 31.25 gives 31. The background results fit its mean of 2.5: 10 -
    // 1 + 2.5 rounds to 12, and with black level 1, (100 - 1) / (2 - 1) * (2.5 - 1) + 1 = 149.5
    // rounds to 150. Where the background equals the black level, the result is 1.
    const std::vector<Case> cases{
        {"Operations...",
         {kWithNumber},
         {kRealValue, "-12.25"},
         "QvOpNumberArithmetics(-12.25, OPA_ADD, 0)",
         {0, 88, 138, 238}},
        {"Operations...",
         {kWithNumber, kAnd, kNewImage},
         {kIntValue, "15"},
         "QvOpNumberLogic(15, OPL_AND, 1)",
         {10, 4, 6, 10}},
        {"Operations...",
         {kSubtract},
         {kOffset, "5"},
         "QvOpImageArithmetics(0, 5.0, OPA_SUB, 0)",
         {14, 103, 152, 251}},
        {"Operations...",
         {kDivide},
         {kScale, ".5"},
         "QvOpImageArithmetics(0, .5, OPA_DIV, 0)",
         {5, 25, 25, 31}},
        {"Operations...", {kXor}, {}, "QvOpImageLogic(0, OPL_XOR, 0)", {11, 102, 149, 254}},
        {"Operations...", {kNot}, {}, "QvOpNumberLogic(0, OPL_NOT, 0)", {245, 155, 105, 5}},
        {"Background...", {kNewImage}, {}, "QvOpBkgndSubtract(0, 1)", {12, 101, 150, 249}},
        {"Background...", {kCorrect}, {kBlackLevel, "1"}, "QvOpBkgndCorrect(0, 1, 0)", {1, 150, 113, 126}},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.statement);
        restart();
        // Emptied for each case, because a closing dialog saves its settings and the next case
        // counts on the defaults.
        scratch.write("qvwin.ini", "");
        const std::string recording =
            expectReplay([&] { openThree(); },
                         [&] {
                             const HWND dialog = openDialog({"Process", step.item});
                             for (const int button : step.buttons)
                                 clickControl(dialog, button);
                             expectTidyLayout(dialog);
                             // A case without a field has the id 0 here and leaves the numbers
                             // alone.
                             if (step.field.first)
                                 fillIn(dialog, step.field.first, step.field.second);
                             clickControl(dialog, IDOK);
                         });
        EXPECT_EQ(recording, step.statement + std::string("\n"));
        EXPECT_EQ(bytesOf(activeImage()), step.expected);
    }
}

TEST_F(Combinel, TheChosenImageIsUsedAndUndoNamesTheOperation)
{
    openThree();
    const ImageState before = activeState();
    const HWND dialog = openOperations();
    choose(dialog, kImageList, "second");
    clickControl(dialog, IDOK);
    // The last sum is 250 + 80 = 330, which is clamped to 255.
    EXPECT_EQ(bytesOf(activeImage()), (Bytes{30, 140, 210, 255}));
    EXPECT_TRUE(pick({"Edit", "Undo Add"}));
    EXPECT_EQ(activeState(), before);
}

TEST_F(Combinel, TheHostHearsOfTheResultWhileTheInstanceIsOpen)
{
    using Calls = std::vector<std::pair<WPARAM, int>>;
    openLine({1, 2, 3, 4});
    {
        const ServiceLog log(frame());
        run("QvOpNumberArithmetics(2, OPA_MULT, 0)");
        // A change in place is bracketed by undo and then shown in its window, with one instance
        // open at each call.
        EXPECT_EQ(log.of({SVC_UNDOBEGIN, SVC_UNDOEND, SVC_IMAGETOWINDOW, SVC_NEWIMAGEWINDOW}),
                  (Calls{{SVC_UNDOBEGIN, 1}, {SVC_UNDOEND, 1}, {SVC_IMAGETOWINDOW, 1}}));
    }
    {
        const ServiceLog log(frame());
        run("QvOpNumberArithmetics(2, OPA_MULT, 1)");
        // A result in a new window leaves the source alone, so no undo is asked for.
        EXPECT_EQ(log.of({SVC_UNDOBEGIN, SVC_UNDOEND, SVC_NEWIMAGEWINDOW}), (Calls{{SVC_NEWIMAGEWINDOW, 1}}));
    }
    const ServiceLog log(frame());
    const MacroArgBlock cells{};
    EXPECT_EQ(findExport<decltype(MACROEXECFUNCTION)>(GetModuleHandle("COMBINEL.DLL"),
                                                      "MACROEXECFUNCTION")(frame(), 15005, &cells, nullptr),
              MACRO_BADCODE);
    // Even a refused code has the active window and its image looked up, but no instance is open
    // then.
    EXPECT_EQ(log.of({SVC_GETACTIVEWINDOW, SVC_WINDOWIMAGE}),
              (Calls{{SVC_GETACTIVEWINDOW, 0}, {SVC_WINDOWIMAGE, 0}}));
}

// The box covers pixels 1 and 2, both edges included. It belongs to the second image at first, and
// the first image, which has none, is later changed at the same two pixels: 2 + 22 = 24 and 3 + 33
// = 36.
TEST_F(Combinel, AnImageWithoutAnAreaBorrowsTheOthers)
{
    const ImageId first = openLine({1, 2, 3, 4});
    const ImageId second = openLine({10, 20, 30, 40});
    run(kBox + std::string("QvOpImageArithmetics(0, 0, OPA_ADD, 0)"));
    EXPECT_EQ(bytesOf(second), (Bytes{10, 22, 33, 40}));
    run("QvAppSelectDoc(0)\nQvOpImageArithmetics(1, 0, OPA_ADD, 0)");
    EXPECT_EQ(bytesOf(first), (Bytes{1, 24, 36, 4}));

    run("r.left=3\nr.right=3\nQvArzCreateBox(r)\nQvOpImageArithmetics(1, 0, OPA_MAX, 0)");
    // Now both images have an area, and these are matched from their left edges: pixel 3 of the
    // first meets pixel 1 of the second, and the greater of 4 and 22 is 22.
    EXPECT_EQ(bytesOf(first), (Bytes{1, 24, 36, 22}));
}

TEST_F(Combinel, ANewImageHasTheAreasBoundsAndChangesOnlyInsideIt)
{
    const ImageId source = open(makeImage<uint8_t>(IMT_GRAY, 30, 30, [](int, int) { return 5; }));
    run("r.left=5\nr.top=5\nr.right=25\nr.bottom=15\nQvArzCreateEllipse(r)\nQvOpNumberArithmetics(2, "
        "OPA_MULT, 1)");
    const Image result(activeImage());
    // Columns 5 to 25 make 21; the tolerance allows for how the ellipse's edge is drawn.
    EXPECT_NEAR(result.width(), 21, 1);
    // The corner lies inside the bounds but outside the ellipse, so it keeps 5, while the middle,
    // at column 10 of row 5, is doubled.
    EXPECT_EQ(bytesOf(result.id()).front(), 5);
    EXPECT_EQ(bytesOf(result.id())[5 * result.width() + 10], 10);
    EXPECT_FALSE(Image(source).modified());
}

TEST_F(Combinel, TheDialogsOfferWhatTheOpenImagesAllow)
{
    const HWND background = openDialog({"Process", "Background..."});
    EXPECT_THAT(GetDlgItemText(background, kMessage), HasSubstr("foregnd. and backgnd."));
    const HWND operations = openOperations();
    EXPECT_FALSE(isEnabled(operations, IDOK));

    open(randomImage(IMT_RGB, 4, 4));
    open(randomImage(IMT_PALETTE, 4, 4));
    // The palette image is active and RGB is no partner for it, so only the operation with a
    // number is left.
    EXPECT_TRUE(isEnabled(operations, IDOK) && IsDlgButtonChecked(operations, kWithNumber));
    EXPECT_FALSE(isEnabled(operations, kOtherImage) || isEnabled(background, IDOK));
    EXPECT_EQ(GetDlgItemText(background, kMessage), "(Cannot find background image)");

    openLine({1});
    // A gray image can be combined with the palette image, which makes the second operand
    // available.
    EXPECT_TRUE(isEnabled(operations, kOtherImage) && isEnabled(background, IDOK));
    expectTidyLayout(background);
    run("QvDocClose()");
    // Closing the gray image makes the palette image the source again, once more without a
    // partner.
    EXPECT_FALSE(isEnabled(operations, kOtherImage) || isEnabled(background, IDOK));

    open(randomImage(IMT_BILEVEL, 4, 4));
    // A bilevel image rules out arithmetic, so the choice moves to a logic operation; the float
    // image below does the reverse.
    EXPECT_TRUE(!isEnabled(operations, kAdd) && IsDlgButtonChecked(operations, kAnd));
    open(randomImage(IMT_FLOAT, 4, 4));
    EXPECT_TRUE(!isEnabled(operations, kAnd) && IsDlgButtonChecked(operations, kAdd));

    run("QvOpShow(2)");
    EXPECT_TRUE(IsWindow(operations) && !IsWindow(background));
}

TEST_F(Combinel, KeepsItsSettingsInTheProfile)
{
    scratch.write("qvwin.ini", "[OPSLIB]\nOpsId=1003\nMonadic=1\ndValue=1.5\nScale=ovf\n");
    openLine({10});
    clickControl(openOperations(), IDOK);
    // 10 * 1.5 = 15, so the stored operation, the number and the choice of a number as operand
    // were all read.
    EXPECT_EQ(bytesOf(activeImage()), Bytes{15});
    run("QvOpShow(0)");
    // The text "ovf" was read as 0, and OpsDest was written although the file did not have it.
    EXPECT_THAT(scratch.read("qvwin.ini"),
                ::testing::AllOf(HasSubstr("dValue=1.5"), HasSubstr("Scale=0.0"), HasSubstr("OpsDest=208")));
}

TEST_F(Combinel, AnInteractiveStepProposesTheStatement)
{
    openThree();
    whenWaiting([&] { clickControl(findDialog(), IDOK); });
    const std::string statement = "QvOpImageArithmetics(1, 2.0, OPA_DIFF, 0)\n";
    EXPECT_EQ(record([&] { EXPECT_EQ(playInteractively(statement), ""); }), statement);
    EXPECT_FALSE(findDialog());
}

TEST_F(Combinel, TheHostNoticesStatementsThatCannotWork)
{
    open(randomImage(IMT_RGB, 4, 1));
    openLine({1, 2, 3, 4});
    EXPECT_EQ(play("QvOpImageLogic(7, OPL_OR, 0)"), "script:1: There is no image number 7.");
    // Image 0 is RGB and the active one is gray, so the two cannot be combined.
    EXPECT_THAT(play("QvOpImageLogic(0, OPL_OR, 0)"), HasSubstr("this type of image"));
    EXPECT_EQ(record([&] { EXPECT_NE(play("QvOpNumberLogic(1, 9, 0)"), ""); }), "QvOpNumberLogic(1, ?, 0)\n");
}

TEST_F(Combinel, ACopyWithoutMemoryLeavesNothingBehind)
{
    openLine({1, 2, 3, 4});
    run(kBox + std::string("QvOpShow(0)"));
    // GetModuleHandle finds only a module that is already loaded, so a statement of the extension
    // is run first.
    const auto execute =
        findExport<decltype(MACROEXECFUNCTION)>(GetModuleHandle("COMBINEL.DLL"), "MACROEXECFUNCTION");
    const MacroArgBlock cells{3, {0, 5, 1}};
    const MessageLog messages;
    failEach(Fault::Allocation, [&](Failure& failure) {
        failure.during([&] { execute(frame(), 15050, &cells, nullptr); });
        // A round that succeeds opens a new image; it is closed so that the next round again
        // starts with one.
        if (imageCount() > 1)
            play("QvDocClose()");
    });
}

} // namespace
} // namespace qv::test
