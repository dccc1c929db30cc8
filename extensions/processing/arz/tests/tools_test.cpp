/*
 * Drives the ellipse and outline tools with mouse and keyboard and checks the marked area, the
 * tool's stage and the pixels on the screen. Most tests begin on an even grey image, where each
 * pixel of another colour is a mark. Two checks recur: a forced repaint must not change the
 * picture, and the mouse must be free after a drag. The last test compares image data after a
 * replayed session in two windows.
 */
#include "extensions/processing/arz/tests/fixture.h"

namespace qv::test {
namespace {

using ::testing::HasSubstr;

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kGround = RGB(60, 60, 60);
constexpr WPARAM kZoomOut = 812;
const Points kTriangle{{20, 20}, {90, 20}, {20, 80}};

class AreaTools : public ArzTest {
protected:
    void begin(std::string_view tool)
    {
        open(flat());
        pick({"Area", tool});
    }

    RECT view() const
    {
        const POINT corner = at(activeWindow(), 0, 0);
        return translated(clientRect(activeWindow()), corner.x, corner.y);
    }

    // Counts whatever is not ground, so it works just with the image from flat() filling the view.
    int marks() { return widthOf(view()) * heightOf(view()) - countPixels(view(), kGround); }

    // Compares the picture left by the tool's partial repaints with one painted afresh. Anything
    // the tool forgot to repaint shows up as a difference.
    void expectNoDebris()
    {
        const std::vector<COLORREF> shown = pixels(view());
        InvalidateRect(activeWindow(), nullptr, false);
        EXPECT_TRUE(pixels(view()) == shown);
    }

    // A drag may confine the pointer and capture the mouse; afterwards the limits must be the
    // whole desktop again and no window may hold the capture.
    void expectMouseFree()
    {
        RECT limits;
        GetClipCursor(&limits);
        EXPECT_EQ(limits, windowRect(GetDesktopWindow()));
        EXPECT_FALSE(GetCapture());
    }

    static int stageOf(const char* tool)
    {
        return entry<AreaToolEntry>(tool)({}, {}, ARZTOOL_QUERY, nullptr);
    }
};

TEST_F(AreaTools, AnEllipseIsDrawnMovedAndResized)
{
    begin("Ellipse");
    EXPECT_EQ(stageOf("ARZELLIPSE"), 1);
    const struct {
        POINT from, to;
        int cursor;
        RECT bounds;
    } drags[] = {
        {{90, 70}, {30, 20}, 0, {30, 20, 90, 70}},
        {{60, 40}, {70, 45}, IDC_SIZE, {40, 25, 100, 75}},
        {{41, 50}, {21, 60}, IDC_SIZEWE, {20, 25, 100, 75}},
        {{50, 24}, {55, 9}, IDC_SIZENS, {20, 10, 100, 75}},
        {{50, 75}, {50, 90}, IDC_SIZENS, {20, 10, 100, 90}},
        {{100, 50}, {5, 50}, IDC_SIZEWE, {5, 10, 20, 90}},
        {{150, 50}, {152, 51}, IDC_ARROW, {5, 10, 20, 90}},
        {{120, 30}, {180, 100}, IDC_ARROW, {120, 30, 180, 100}},
    };
    for (const auto& [from, to, cursor, bounds] : drags) {
        SCOPED_TRACE(::testing::PrintToString(from));
        moveTo(onImage(from.x, from.y));
        EXPECT_EQ(cursorShape(GetCursor())->standard, cursor);
        dragPixel(from, to, [&] { expectNoDebris(); });
        EXPECT_EQ(area().shape, ARZSHAPE_ELLIPSE);
        EXPECT_EQ(area().bounds, bounds);
        EXPECT_EQ(stageOf("ARZELLIPSE"), 2);
        const int middle = (bounds.top + bounds.bottom) / 2;
        EXPECT_EQ(pixel(onImage(bounds.right, middle)), kBlack);
        EXPECT_EQ(pixel(onImage(bounds.left + 1, middle)), kWhite);
        expectNoDebris();
        expectMouseFree();
    }
}

TEST_F(AreaTools, TheEllipseToolShowsWhatAStatementMarksAndNothingElse)
{
    begin("Ellipse");
    markCorners("Ellipse", {10, 10, 50, 50});
    dragPixel({30, 30}, {35, 30});
    EXPECT_EQ(area().bounds, (RECT{15, 10, 55, 50}));

    markCorners("Box", {10, 10, 50, 50});
    // A box is none of the ellipse tool's business, so it falls back to its first stage.
    EXPECT_EQ(stageOf("ARZELLIPSE"), 1);
    run("QvArzShow(0)");
    // Clicks without a drag must not mark anything.
    clickPixels({{0, 0}, {70, 70}});
    EXPECT_EQ(area().shape, ARZSHAPE_NONE);
    EXPECT_EQ(marks(), 0);
}

TEST_F(AreaTools, AnOutlineIsClickedDraggedCorrectedClosedAndMoved)
{
    begin("Outline");
    const HWND dialog = findDialog("Outline");
    expectTidyLayout(dialog);
    EXPECT_GT(windowRect(dialog).top, view().top) << "It hides the menus.";

    clickPixels({{20, 20}});
    // The first point stays, as the list checked below shows.
    key(VK_BACK);
    dragAlong({onImage(30, 20), onImage(40, 20), onImage(50, 20), onImage(50, 60)});
    // This point is set by mistake and taken back, so it is missing below.
    clickPixels({{150, 100}});
    key(VK_BACK);
    moveTo(onImage(10, 60));
    EXPECT_EQ(points(), (Points{{20, 20}, {30, 20}, {40, 20}, {50, 20}, {50, 60}}));
    // The row from x = 20 to 50 has 31 pixels, and the column down to y = 60 adds 40. The rubber
    // band to x = 10 adds 39: its first pixel is the red last point, and its final one is not
    // drawn.
    EXPECT_EQ(countPixels(view(), kRed), 31 + 40);
    EXPECT_EQ(marks(), 31 + 40 + 39) << "with the rubber band";
    EXPECT_EQ(area().shape, ARZSHAPE_NONE);

    // Repeats the last and the first point. Closing drops both, and also (30,20) and (40,20),
    // which lie in a run of equal steps.
    clickPixels({{50, 60}, {20, 20}});
    closeOutline();
    EXPECT_EQ(vertices(), (Points{{20, 20}, {50, 20}, {50, 60}}));
    EXPECT_FALSE(IsWindow(dialog));
    // The middle of the closing edge from (50,60) to (20,20), which was never drawn by hand.
    EXPECT_EQ(pixel(onImage(35, 40)), kGreen);
    EXPECT_EQ(marks(), countPixels(view(), kGreen));

    // Starts outside the outline's bounds, so it must not move anything.
    dragPixel({150, 100}, {160, 100});
    // Starts beside the triangle but within its bounds, which is enough to move it by (40,-10).
    dragPixel({25, 55}, {65, 45}, [&] { expectNoDebris(); });
    EXPECT_EQ(vertices(), (Points{{60, 10}, {90, 10}, {90, 50}}));
    expectNoDebris();
    expectMouseFree();
}

TEST_F(AreaTools, AnOutlineOfTwoPointsIsDroppedAndTheNextCanBeClosedOnlyWithTheDialog)
{
    begin("Outline");
    clickPixels({{20, 20}, {50, 50}});
    closeOutline();
    // Two points make no area, so the outline vanishes. The dialog stays open, and the next
    // outline can be closed.
    EXPECT_EQ(marks(), 0);
    clickPixels(kTriangle);
    closeOutline();
    EXPECT_EQ(vertices(), kTriangle);

    pick({"Area", "Outline"});
    // Without its dialog the right button does not close an outline, and the tool remains in its
    // drawing stage.
    SendMessage(findDialog("Outline"), WM_CLOSE);
    clickPixels(kTriangle);
    closeOutline();
    EXPECT_EQ(stageOf("ARZIRREGULAR"), 1);
    EXPECT_EQ(area().shape, ARZSHAPE_NONE);
}

TEST_F(AreaTools, AnotherExtensionCanHaveOutlinesDrawnOpen)
{
    begin("Outline");
    const int16_t closed = 0;
    // The value 0 asks for outlines without their last edge. The edge from (20,80) back to (20,20)
    // is then missing on the screen, while the other two are green.
    EXPECT_EQ(entry<AreaToolEntry>("ARZIRREGULAR")({}, {}, ARZTOOL_POLYGONMODE, &closed), -1);
    clickPixels(kTriangle);
    closeOutline();
    EXPECT_EQ(pixel(onImage(50, 20)), kGreen);
    EXPECT_EQ(pixel(onImage(20, 50)), kGround);
}

// Points are set before and after zooming and scrolling, and must be stored as pixels of the
// image, not of the window. The ellipse is even zoomed while its drag is under way.
TEST_F(AreaTools, ShapesKeepTheirPixelsThroughZoomingAndScrolling)
{
    begin("Outline");
    clickPixels({{80, 50}});
    pick({"Window", "Zoom In"});
    clickPixels({{120, 50}});
    key(VK_RIGHT);
    key(VK_DOWN);
    clickPixels({{120, 80}});
    EXPECT_EQ(pixel(onImage(100, 50)), kRed);
    expectNoDebris();
    closeOutline();
    EXPECT_EQ(vertices(), (Points{{80, 50}, {120, 50}, {120, 80}}));

    pick({"Area", "Ellipse"});
    EXPECT_EQ(marks(), 0);
    dragPixel({81, 51}, {120, 71}, [&] { SendMessage(activeWindow(), WM_SYSCOMMAND, kZoomOut); });
    EXPECT_EQ(area().bounds, (RECT{81, 51, 120, 71}));
    pick({"Window", "Zoom Out"});
    dragPixel({100, 60}, {110, 60});
    EXPECT_EQ(area().bounds, (RECT{91, 51, 130, 71}));
}

TEST_F(AreaTools, ADragIsEndedByWhateverTakesItsImageOrItsTool)
{
    const std::vector<Step> interruptions{
        [&] { run("QvDocClose()"); },
        [&] { run("QvArzShow(0)"); },
        [&] { run("QvAppSelectDoc(0)"); },
        [&] { SendMessage(frame(), WM_HOSTSERVICE, SVC_SELECTAREASHAPE, MAKELONG(ARZSHAPE_BOX, 1)); },
    };
    for (const char* tool : {"Ellipse", "Outline"}) {
        for (const Step& interrupt : interruptions) {
            // The pointer difference gives the index of the interruption for the message.
            SCOPED_TRACE(tool + std::to_string(&interrupt - interruptions.data()));
            restart();
            // A second image opens in begin(), so that closing it or switching to document 0
            // leaves another one active.
            open(flat());
            begin(tool);
            dragPixel({20, 20}, {80, 70}, [&] {
                interrupt();
                expectMouseFree();
            });
            EXPECT_EQ(area().shape, ARZSHAPE_NONE);
            EXPECT_EQ(points(), Points{});
            EXPECT_EQ(marks(), 0);
        }
    }
}

TEST_F(AreaTools, ADragOnAnImageThatClosesRecordsNoArea)
{
    for (const char* tool : {"Box", "Ellipse", "Outline"}) {
        begin(tool);
        // The drag is cut off by the closing, so no statement for an area may follow or precede
        // it.
        EXPECT_EQ(record([&] {
                      dragPixel({20, 20}, {80, 70}, [&] { run("QvDocClose()"); });
                  }),
                  "QvDocClose()\n");
        expectMouseFree();
    }
}

TEST_F(AreaTools, AQuestionInTheMiddleOfADragFinishesIt)
{
    begin("Ellipse");
    // A modified image makes the application ask before it closes, which brings up a message box
    // while the button is down.
    Image(activeImage()).setModified(true);
    press(onImage(20, 20));
    moveTo(onImage(80, 70));
    answerMessageBox(IDCANCEL);
    requestClose();
    release(onImage(120, 100));
    // The drag ended at (80,70) with the question; the later release at (120,100) has no effect.
    EXPECT_EQ(area().bounds, (RECT{20, 20, 80, 70}));
    expectNoDebris();
}

TEST_F(AreaTools, WhatIsMarkedInSeveralWindowsReplaysToTheSamePixels)
{
    const auto openTwo = [&] {
        open(randomImage(IMT_GRAY, 200, 120, 1));
        open(randomImage(IMT_GRAY, 200, 120, 2));
    };
    const std::string recording = expectReplay(openTwo, [&] {
        pick({"Area", "Ellipse"});
        dragPixel({100, 20}, {160, 90});
        run("QvFltMedian(3, 1)");
        pick({"Area", "Outline"});
        // Left unclosed on purpose when the next line changes to the other window.
        clickPixels(kTriangle);
        key(VK_F6, FCONTROL);
        clickPixels({{5, 5}, {50, 9}, {9, 50}});
        closeOutline();
        run("QvDocClose()");
        EXPECT_EQ(vertices(), kTriangle) << "An outline that was left is closed on return.";
        run("QvFltSobel()");
        dragPixel({30, 30}, {40, 50});
        run("QvFltMedian(5, 1)");
    });
    // The triangle's points are written right after the closing, when the filter needs them.
    EXPECT_THAT(recording, HasSubstr("QvDocClose()\npoints(0) = 20\n"));

    const std::vector<uint8_t> before = bytesOf(randomImage(IMT_GRAY, 200, 120, 2).get());
    const std::vector<uint8_t> after = bytesOf(activeImage());
    // The image is 200 pixels wide with one byte each, hence y * 200 + x.
    const auto changed = [&](int x, int y) { return before[y * 200 + x] != after[y * 200 + x]; };
    // The centre of the ellipse. Two neighbours are tested because a filter may leave a single
    // pixel at its old value by chance.
    EXPECT_TRUE(changed(130, 55) || changed(131, 55));
    // The first two lie in the corners of the ellipse's rectangle, the third beyond the slanted
    // edge of the triangle, before and after its move. Filters must follow the shape and not its
    // bounds.
    EXPECT_FALSE(changed(101, 21) || changed(159, 89) || changed(85, 78));
}

} // namespace
} // namespace qv::test
