/*
 * Works the main window with mouse, keys and menus as a user would, and checks what comes of it by
 * screen pixels, window places, recorded macros and the text that selection() gives. Points are
 * named in image coordinates and turned into screen points by onImage(), which lets the same test
 * work at any zoom or scroll position. Answers to dialogs and message boxes are queued before the
 * action that asks for them. Comparisons of pixels need a picture taken before the action, from
 * the same part of the screen.
 */
#include "platform/dialogs/file_dialog.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/window/commands.h"
#include "standins/host/window/progress_display.h"
#include "standins/host/window/tool_bar.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::HasSubstr;

// Builds the macro that describes a box, in just the form that selection() and saved recordings
// have, line ends included. It is compared as a whole, so a change in the form of either has to be
// made here too.
std::string boxAt(int left, int top, int right, int bottom)
{
    return formatText(
        "qvRect.left=%d\nqvRect.top=%d\nqvRect.right=%d\nqvRect.bottom=%d\nQvArzCreateBox(qvRect)\n", left,
        top, right, bottom);
}

// Colours follow from the position, so a test can work out what any point should show: red is x,
// green y and blue x * y, each modulo 256. Up to 256 pixels each way, red and green name the pixel
// uniquely; larger images repeat.
OwnedImage ramps(int width = 200, int height = 150)
{
    return makeImage<Rgb>(IMT_RGB, width, height, [](int x, int y) {
        return Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x * y)};
    });
}

class Window : public ::testing::Test, protected RunningApp {
protected:
    void clickTool(host::CommandId command)
    {
        // The button's rectangle is relative to the tool bar, and at() turns it into a point on
        // the screen. Five pixels in from the corner is inside the button and not on its edge.
        const RECT button = host::toolButtonRect(command);
        click(at(host::app().status.toolBar, button.left + 5, button.top + 5));
    }
};

TEST_F(Window, ANarrowWindowPutsTheToolBarInRowsAndTheWorkspaceScrolls)
{
    const RECT whole = windowRect(frame());
    MoveWindow(frame(), 0, 0, 330, 400);
    open(ramps());
    const HWND bar = host::app().status.toolBar;
    const RECT client = clientRect(bar);
    EXPECT_GT(client.bottom, 2 * 35);
    RECT previous{};
    for (const host::CommandId command : {host::kOpen, host::kZoomIn, host::kBoxTool, host::kEqualizeBestFit,
                                          host::kFilter, host::kDraw, host::kRecord, host::kPlay}) {
        const RECT button = host::toolButtonRect(command);
        // The intersection equals the button only if no part of it is cut off by the bar.
        EXPECT_EQ(intersection(button, client), button) << command;
        // The commands are listed in the order of the bar. Each button has to be in a lower row
        // than the one before or to the right of it, so no two neighbours in the list overlap.
        EXPECT_TRUE(button.top > previous.top || button.left >= previous.right) << command;
        previous = button;
    }
    // An image window from 250 to 450 sticks out of a frame that is 330 wide, which is what calls
    // for the horizontal scroll bar.
    MoveWindow(host::app().workspace.documents().front().window, 250, 10, 200, 150);
    settle();
    EXPECT_TRUE(windowStyle(host::app().workspace.client) & WS_HSCROLL);
    savePicture("pictures/narrow_window.png");
    // Gives the frame its former place and size back.
    MoveWindow(frame(), whole.left, whole.top, widthOf(whole), heightOf(whole));
}

TEST_F(Window, TheProcessingDialogsOpenClearOfOneAnotherAndOfTheImage)
{
    open(ramps(300, 200));
    // Starts with the image's window and gains each dialog as it opens. The dialogs stay open, so
    // the third is compared with the image and both earlier ones.
    std::vector<RECT> taken{windowRect(host::app().workspace.documents().front().window)};
    for (const char* item : {"Filter...", "FFT...", "Color Segmentation..."}) {
        const RECT place = windowRect(openDialog({"Process", item}));
        for (const RECT& other : taken)
            EXPECT_TRUE(IsRectEmpty(intersection(place, other))) << item;
        EXPECT_EQ(intersection(place, windowRect(frame())), place) << item;
        taken.push_back(place);
    }
    savePicture("pictures/processing_dialogs.png");
}

TEST_F(Window, ShowsTheRightPixelsAtEveryZoomAndScrollPosition)
{
    open(ramps());
    EXPECT_EQ(title(), "Quintavo Plus");
    // The last pixel of the image: 199 * 149 is 29651, which leaves 211 for blue.
    EXPECT_EQ(pixel(onImage(199, 149)), RGB(199, 149, 199 * 149 % 256));

    clickTool(host::kZoomIn);
    key(VK_ADD, FCONTROL);
    key(VK_NEXT);
    key(VK_RIGHT);
    // Two steps of zoom, one by tool and one by key, make each image pixel 4 screen pixels wide.
    EXPECT_EQ(onImage(101, 110).x - onImage(100, 110).x, 4);
    // Checked after scrolling both ways: 100 * 110 is 11000, which leaves 248 for blue. A picture
    // shifted by one pixel would show another colour.
    EXPECT_EQ(pixel(onImage(100, 110)), RGB(100, 110, 100 * 110 % 256));

    open(ramps(3000, 2000));
    // The far corner lies inside the window, so an image this large is shown reduced as soon as it
    // opens.
    EXPECT_TRUE(PtInRect(windowRect(activeWindow()), onImage(2999, 1999)));
    // 2048 is 8 * 256, so red starts again at 0 in this column.
    EXPECT_EQ(GetRValue(pixel(onImage(2048, 1024))), 0);
}

TEST_F(Window, ABoxIsDraggedOutMovedAndDroppedWithoutDebris)
{
    open(ramps());
    const RECT area = windowRect(activeWindow());
    const std::vector<COLORREF> plain = pixels(area);

    drag(onImage(20, 30), onImage(120, 90));
    EXPECT_EQ(selection(), boxAt(20, 30, 120, 90));
    EXPECT_NE(pixels(area), plain);
    // A click outside the box does not drop it: the next drag starts inside the box and moves it
    // by 10 and 5, from 20, 30 to 30, 35.
    click(onImage(150, 120));
    drag(onImage(60, 60), onImage(70, 65));
    EXPECT_EQ(selection(), boxAt(30, 35, 130, 95));

    pick({"Area", "Drop Area"});
    // Nothing of the outline may be left at any of the places where the box has been.
    EXPECT_EQ(pixels(area), plain);
}

TEST_F(Window, ABoxGoesAnyWayAndKeepsItsHiddenEdges)
{
    open(ramps());
    drag(onImage(120, 90), onImage(-30, 13));
    // The drag went up and to the left, yet left and top are the smaller values. The end at -30
    // lies outside the image and is held at 0.
    EXPECT_EQ(selection(), boxAt(0, 13, 120, 90));

    clickTool(host::kZoomIn);
    // Starts at the lower right corner, so it resizes the box instead of moving it. Left and top
    // stay 0 and 13.
    drag(onImage(120, 90), onImage(110, 80));
    EXPECT_THAT(selection(), HasSubstr("left=0\nqvRect.top=13\nqvRect.right=110\nqvRect.bottom=80"));
}

TEST_F(Window, ZoomingByMenuToolOrKeyIsRecordedAsTheZoomItArrivesAt)
{
    open(ramps());
    // The distance on the screen across 100 image pixels, thus 100 times the zoom.
    const auto scale = [&] { return onImage(100, 0).x - onImage(0, 0).x; };
    const std::string recording = record([&] {
        pick({"Window", "Zoom In"});
        clickTool(host::kZoomIn);
        key(VK_SUBTRACT, FCONTROL);
    });
    EXPECT_EQ(recording, "QvWsZoom(2)\nQvWsZoom(4)\nQvWsZoom(2)\n");
    const int zoomed = scale();

    // Back to 1 first, so that the recording has to bring about the final zoom by itself. It names
    // zooms and not steps, so it would end at 2 from any start.
    run("QvWsZoom(1)");
    run(recording);
    EXPECT_EQ(scale(), zoomed);
    EXPECT_EQ(zoomed, 200);
}

TEST_F(Window, TheStatusLineTellsHowToUseTheToolInHand)
{
    open(ramps());
    const HWND status = host::app().status.window;
    const POINT corner = at(status, 0, 0);
    // Only the left 400 pixels are compared; what the status line shows farther right doesn't
    // count.
    const RECT text = rectAt(corner.x, corner.y, 400, heightOf(clientRect(status)));
    clickTool(host::kOutlineTool);
    const std::vector<COLORREF> outlineTool = pixels(text);

    clickTool(host::kEllipseTool);
    EXPECT_NE(pixels(text), outlineTool);
    // The drawing palette draws its polygon with the outline tool, which it picks itself.
    clickControl(openDialog({"Edit", "Draw..."}), 121);
    EXPECT_EQ(pixels(text), outlineTool);
}

TEST_F(Window, ThePointerIsDescribedOnlyOnTheImageItIsOver)
{
    // The comma makes sure that the image is open before the active window is asked for.
    const HWND first = (open(ramps()), activeWindow());
    const HWND second = (open(randomImage(IMT_GRAY, 60, 60)), activeWindow());
    const POINT nowhere{900, 600};
    const RECT status = windowRect(host::app().status.window);
    moveTo(nowhere);
    const std::vector<COLORREF> untouched = pixels(status);
    moveTo(at(second, 10, 10));
    EXPECT_NE(pixels(status), untouched);

    click(at(first, 20, 20));
    const RECT title = windowRect(second);
    // A point near the top of the window hits its title, which activates it without the pointer
    // resting on the image.
    click(makePoint(title.left + 40, title.top + 8));
    moveTo(nowhere);
    EXPECT_EQ(activeWindow(), second);
    EXPECT_EQ(pixels(status), untouched);
}

TEST_F(Window, ARecordedSittingReplaysToTheSamePixels)
{
    open(ramps());
    // Written before the recording starts, so that the file is there both for the sitting and for
    // its replay.
    run("QvWsSaveAs(\"" + scratch / "ramps.bmp" + "\", \"\")");
    // The first function sets the scene, the second is the sitting that is recorded.
    const std::string recording = expectReplay([&] { open(randomImage(IMT_GRAY, 60, 60)); },
                                               [&] {
                                                   const HWND first = activeWindow();
                                                   answerFileDialog(scratch / "ramps.bmp");
                                                   key('O', FCONTROL);
                                                   drag(onImage(60, 60), onImage(120, 90));
                                                   // The dialog stays open while the active image
                                                   // changes, and each OK filters the image that is
                                                   // active at that moment: twice the second, then,
                                                   // after one undo, the first.
                                                   const HWND dialog = openDialog({"Process", "Filter..."});
                                                   clickControl(dialog, IDOK);
                                                   clickControl(dialog, IDOK);
                                                   key('Z', FCONTROL);
                                                   const HWND second = activeWindow();
                                                   click(at(first, 2, 2));
                                                   clickControl(dialog, IDOK);
                                                   click(at(second, 190, 140));
                                               });
    // Changing to another image is recorded as a statement of its own. Without it the replay would
    // filter the wrong image.
    EXPECT_THAT(recording,
                HasSubstr("QvWsUndo(0)\nQvAppSelectDoc(0)\nQvFltLoPass(3, 10, 1)\nQvAppSelectDoc(1)\n"));
}

TEST_F(Window, MacrosAreSavedAndPlayedFromTheMenu)
{
    open(ramps());
    EXPECT_FALSE(pick({"Macro", "Stop"}));
    pick({"Macro", "Record"});
    drag(onImage(20, 30), onImage(50, 60));
    // Stopping is what asks for the file, so its name has to be waiting by then.
    answerFileDialog(scratch / "box.scr");
    pick({"Macro", "Stop"});
    EXPECT_EQ(scratch.read("box.scr"), boxAt(20, 30, 50, 60));

    open(ramps());
    answerFileDialog(scratch.write("broken.scr", scratch.read("box.scr") + "Oops"));
    answerMessageBox(IDOK, "broken.scr:6: Syntax error");
    pick({"Macro", "Play..."});
    EXPECT_EQ(selection(), "QvArzShow(0)\n"); // the broken line kept the others from running
    answerFileDialog(scratch / "box.scr");
    pick({"Macro", "Play..."});
    EXPECT_EQ(selection(), boxAt(20, 30, 50, 60));
}

TEST_F(Window, TheOpenDialogStartsInTheFolderLastBrowsed)
{
    scratch.write("notes.bmp", "not an image");
    // Opening fails because the file holds no image, but its folder counts as browsed all the
    // same.
    answerFileDialog(scratch / "notes.bmp");
    answerMessageBox(IDOK, "damaged or incomplete");
    pick({"File", "Open..."});
    std::string start;
    whenDialog([&](HWND dialog) {
        start = GetWindowText(findControl(dialog, kFileDirectoryId));
        clickControl(dialog, IDCANCEL);
    });
    pick({"File", "Open..."});
    EXPECT_EQ(start, scratch.path() + "/");
}

TEST_F(Window, ChangesAreNeverDiscardedUnasked)
{
    open(ramps(), "ramps");
    run("QvFltSobel()");
    answerMessageBox(IDCANCEL, "Save the changes to ramps?");
    requestClose();
    answerMessageBox(IDYES);
    answerFileDialog("");
    pick({"File", "Close"});
    answerMessageBox(IDYES);
    // The answers are used in the order in which the questions come: save the changes, under this
    // name, and then the refusal, because the image is RGB.
    answerFileDialog(scratch / "edges.gif");
    answerMessageBox(IDOK, "GIF cannot hold RGB pixels");
    pick({"File", "Exit"});
    // None of the attempts to close got the image saved, so both the program and the image are
    // still there.
    EXPECT_FALSE(wantsToExit());
    EXPECT_EQ(imageCount(), 1);

    answerFileDialog(scratch / "edges.bmp");
    pick({"File", "Save"});
    EXPECT_EQ(GetWindowText(activeWindow()), "edges.bmp");
    // No message box is arranged: once saved, the image has no changes left to ask about.
    pick({"File", "Exit"});
    EXPECT_TRUE(wantsToExit());
}

TEST_F(Window, EscapeCancelsAnOperation)
{
    const ProgressBlock block{host::showProgress, toParam("Working")};
    Progress progress(&block, 9);
    EXPECT_FALSE(progress.cancelledAt(0));
    // Pressed and released between two steps. The key is no longer down at the next step, so the
    // operation has to notice the press itself and not just the state of the key.
    feedKey(VK_ESCAPE, true);
    feedKey(VK_ESCAPE, false);
    EXPECT_TRUE(progress.cancelledAt(1));
}

TEST_F(Window, EscapeCancelsAnOperationWhoseWindowIsDisabledMeanwhile)
{
    const ProgressBlock block{host::showProgress, toParam("Scanning")};
    // A disabled window gets no keyboard input of its own, yet Esc has to work while a dialog, for
    // instance, keeps the frame disabled.
    EnableWindow(frame(), false);
    // An Esc from before the operation is not its own, while a quick one between two steps is.
    feedKey(VK_ESCAPE, true);
    feedKey(VK_ESCAPE, false);
    Progress progress(&block, 9);
    EXPECT_FALSE(progress.cancelledAt(0));
    feedKey(VK_ESCAPE, true);
    feedKey(VK_ESCAPE, false);
    EXPECT_TRUE(progress.cancelledAt(1));
    EnableWindow(frame(), true);
}

TEST_F(Window, AProgressTitleThatNamesTheEscKeyIsNotToldOfItAgain)
{
    const auto shown = [&](const char* title) {
        const ProgressBlock block{host::showProgress, toParam(title)};
        Progress progress(&block, 2);
        EXPECT_FALSE(progress.cancelledAt(1));
        // Read while progress still exists, as the status line is wanted in the state it has
        // during the operation.
        return pixels(windowRect(host::app().status.window));
    };
    // Equal pixels mean equal texts: the first title gets the hint about Esc added, the second has
    // it already and stays as it is.
    EXPECT_EQ(shown("Rescaling"), shown("Rescaling (Esc cancels)"));
}

} // namespace
} // namespace qv::test
