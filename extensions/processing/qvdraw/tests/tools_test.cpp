/*
 * Follows the palette and the prompts through their life: opening, minimising, closing with the
 * last image, and giving way to other users of the pointer. It also checks how the line is grabbed
 * and painted, and that the screen and the user's outline are afterwards as they were.
 */
#include "common/extension.h"
#include "extensions/kit/tool_bitmaps.h"
#include "extensions/processing/qvdraw/tests/drawing_app.h"

namespace qv::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kSelectColour = 109;

using Tools = DrawingApp;

TEST_F(Tools, ThePaletteOpensOnceAndClosesWithTheLastImage)
{
    const auto command =
        findExport<decltype(INTERFACEFUNCTION)>(GetModuleHandle("QVDRAW.DLL"), "INTERFACEFUNCTION");
    SetActiveWindow(frame());
    // Subcommand 1 shows nothing and just reports the command as handled. The next call finds the
    // palette open, returns 0 and activates it, which is why the frame was made active above.
    EXPECT_EQ(command(0, frame(), 0, {}, 0, 1, nullptr), -1);
    EXPECT_EQ(command(0, frame(), 0, {}, 0, 0, nullptr), 0);
    EXPECT_EQ(GetActiveWindow(), palette);
    SendMessage(palette, WM_CLOSE);
    EXPECT_EQ(command(0, frame(), 0, {}, 0, 0, nullptr), 1);

    for (const int tool : {kLine, kBox, kEllipse, kPolygon}) {
        start();
        open(createImage(kSide, kSide, IMT_RGB));
        const HWND prompt = take(tool);
        run("QvDocClose()");
        EXPECT_TRUE(IsWindow(prompt));
        // The button stays down while the last image closes, so a drag is cut short in the middle;
        // `release` ends it after the checks.
        press(onImage(40, 40));
        run("QvDocClose()");
        EXPECT_FALSE(findDialog() || IsWindow(palette) || GetCapture()) << tool;
        // `ShowCursor` returns the new display count. A result of -1 means that it stood at 0, so
        // no hidden or extra cursor was left behind; the next call restores it.
        EXPECT_EQ(ShowCursor(false), -1);
        ShowCursor(true);
        release({1, 1});

        // Leaves the prompt open, so that the restart that follows has to cope with it.
        start();
        take(tool);
    }
}

TEST_F(Tools, ThePaletteComesBackFromBeingMinimisedAndIgnoresTheRightButton)
{
    const std::vector<COLORREF> before = pixels(windowRect(palette));
    SendMessage(palette, WM_SYSCOMMAND, SC_MINIMIZE);
    const POINT corner = at(palette, 0, 0);
    EXPECT_GT(countPixels(rectAt(corner.x, corner.y, 32, 32), kit::ToolBitmaps::kInk), 50);
    SendMessage(palette, WM_SYSCOMMAND, SC_RESTORE);
    click(centreOf(findControl(palette, kBox)), VK_RBUTTON);
    EXPECT_TRUE(pixels(windowRect(palette)) == before);
}

TEST_F(Tools, ALineIsHeldByAnEndOrByItsMiddle)
{
    struct Case {
        POINT grabbed;
        POINT first; ///< the pixel after the start, once the pointer has moved by (10, 10)
        POINT last;
    };
    // The line runs from (30, 30) to (50, 50). A press 4 pixels off in both directions still takes
    // an end; beside the line, 3 pixels across take the whole and 4 miss it. (55, 55) lies on its
    // extension, but too far past the end.
    for (const auto& [grabbed, first, last] : std::vector<Case>{{{26, 34}, {41, 41}, {50, 50}},
                                                                {{53, 50}, {31, 31}, {60, 60}},
                                                                {{43, 40}, {41, 41}, {60, 60}},
                                                                {{44, 40}, {31, 31}, {50, 50}},
                                                                {{55, 55}, {31, 31}, {50, 50}}}) {
        start();
        take(kLine);
        dragOnImage(grabbed, makePoint(grabbed.x + 10, grabbed.y + 10));
        // What misses the line goes to the host's box tool, and nothing else does.
        EXPECT_EQ(selection() != "QvArzShow(0)\n", first.x == 31 && last.x == 50) << grabbed.x;
        rightClick();
        // The line runs down to the right, so the topmost pixel is the one after its start and the
        // lowest is its end.
        EXPECT_EQ(drawn().front(), first) << grabbed.x;
        EXPECT_EQ(drawn().back(), last) << grabbed.x;
    }
}

TEST_F(Tools, TheLineShowsOverTheActiveImageAndLeavesNoTrace)
{
    open(makeImage<uint8_t>(IMT_GRAY, kSide, kSide, [](int /*x*/, int /*y*/) { return 100; }));
    const std::vector<COLORREF> plain = shown();
    const HWND prompt = take(kLine);
    EXPECT_EQ(pixel(onImage(40, 40)), kWhite);
    // The shadow, one pixel to the left.
    EXPECT_EQ(pixel(onImage(39, 40)), RGB(0, 0, 0));
    setCheck(prompt, kArrow, true);
    // On the upper barb, which runs from the start at (30, 30) to (49, 35).
    EXPECT_EQ(pixel(onImage(48, 35)), kWhite);
    // Held by its middle, the line now runs from (60, 30) to (80, 50). While the button is down it
    // inverts what lies below: 255 - 100 = 155.
    drag(onImage(40, 40), onImage(70, 40), [&] { EXPECT_EQ(pixel(onImage(75, 45)), RGB(155, 155, 155)); });
    EXPECT_EQ(pixel(onImage(45, 45)), RGB(100, 100, 100));

    run("QvAppSelectDoc(0)");
    EXPECT_EQ(pixel(onImage(75, 45)), kWhite);
    run("QvAppSelectDoc(1)");
    clickControl(prompt, IDCANCEL);
    EXPECT_TRUE(shown() == plain);
    EXPECT_FALSE(Image(activeImage()).modified());
}

TEST_F(Tools, ThePolygonGivesBackTheOutlineThatWasThere)
{
    run("p(0) = 60\np(1) = 60\np(2) = 90\np(3) = 60\np(4) = 90\np(5) = 90\nQvArzCreateIrregular(p, 3)");
    const std::string outline = selection();
    for (const int button : {IDCANCEL, IDOK}) {
        const HWND prompt = take(kPolygon);
        click(onImage(10, 10));
        click(onImage(20, 10));
        clickControl(prompt, button);
        EXPECT_EQ(selection(), outline);
        // The stroke from (10, 10) to (20, 10) has 10 pixels without its start. Cancel comes
        // first, while the image is still blank.
        EXPECT_EQ(drawn().size(), button == IDOK ? 10 : 0);
    }
    // The outline given back must still work: dragged 5 to the left, its first x goes from 60 to
    // 55.
    dragOnImage({80, 70}, {75, 70});
    EXPECT_THAT(selection(), HasSubstr("points(0) = 55"));
}

TEST_F(Tools, ARightClickAnswersOnlyTheLatestPrompt)
{
    start(IMT_RGB);
    const HWND segmentation = openDialog({"Process", "Color Segmentation..."});
    MoveWindow(segmentation, 300, 300, widthOf(windowRect(segmentation)), heightOf(windowRect(segmentation)));
    // The same gesture could answer either dialog; the recorded commands tell which one took it.
    const auto recordPick = [&] {
        return record([&] {
            dragOnImage({40, 40}, {70, 60});
            rightClick();
        });
    };

    take(kLine);
    // Starting the other pick closes the line's prompt, so the palette is back and the right click
    // must draw nothing.
    clickControl(segmentation, kSelectColour);
    EXPECT_TRUE(IsWindowVisible(palette));
    EXPECT_THAT(recordPick(), HasSubstr("QvSegSelect"));
    EXPECT_THAT(drawn(), IsEmpty());

    run("QvArzShow(0)");
    clickControl(segmentation, kSelectColour);
    SetActiveWindow(palette);
    take(kBox);
    EXPECT_TRUE(IsWindowVisible(segmentation));
    EXPECT_THAT(recordPick(), ::testing::Not(HasSubstr("QvSegSelect")));
    // The outline of a box from (40, 40) to (70, 60), with each corner counted once.
    EXPECT_EQ(drawn().size(), 2 * (30 + 20));
}

} // namespace
} // namespace qv::test
