/*
 * Drives the host's menu bar and checks what the application holds afterwards: open images, files,
 * windows, check marks and recorded statements. Commands arrive either as WM_COMMAND messages with
 * a fixed id or as picks by the texts of the menu. SendMessage returns once the frame has handled
 * the message, so an effect can be checked on the next line. The answer to a file dialog is set
 * before the command that opens the dialog, because the command asks for it while it runs.
 */
#include "platform/user/menu.h"
#include "platform/user/theme.h"
#include "standins/host/application.h"
#include "standins/host/files/image_files.h"
#include "standins/host/window/commands.h"
#include "standins/host/window/menu_bar.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using namespace host;

class Menus : public ::testing::Test, protected RunningApp {
protected:
    /// As an outside program sends them.
    void command(int id) const { SendMessage(frame(), WM_COMMAND, id, 0); }

    // The seed varies the pixels from file to file, so comparing bytes tells which file an image
    // came from.
    std::string saved(const std::string& name, unsigned seed) const
    {
        writeImageFile(Image(randomImage(IMT_GRAY, 5, 5, seed).get()), scratch / name, "", nullptr);
        return scratch / name;
    }
};

TEST_F(Menus, TheFixedCommandsDoWhatOutsideProgramsExpect)
{
    const std::string path = saved("first.bmp", 1);
    answerFileDialog(path);
    command(kOpen);
    const ImageId first = activeImage();
    EXPECT_EQ(title(), "Quintavo Plus");
    const ImageId second = open(randomImage(IMT_GRAY, 5, 5, 2));

    command(kNextImage);
    EXPECT_EQ(activeImage(), first);
    command(kPreviousImage);
    EXPECT_EQ(activeImage(), second);
    for (const int arrangement : {kTile, kCascade, kArrangeIcons})
        command(arrangement);

    // Goes from the second image back to the first, which has a file of its own, so the filter and
    // the save both act on that one.
    command(kPreviousImage);
    run("QvFltSobel()");
    command(kSave);
    EXPECT_EQ(bytesOf(readImageFile(path, "", nullptr).image.get()), bytesOf(first));

    command(kCloseAll);
    EXPECT_EQ(imageCount(), 0U);
    command(kExit);
    EXPECT_TRUE(wantsToExit());
}

TEST_F(Menus, RecentFilesOpenAgainByNumber)
{
    const std::string older = saved("older.bmp", 3);
    const std::string newer = saved("newer.bmp", 4);
    for (const std::string& path : {older, newer}) {
        answerFileDialog(path);
        pick({"File", "Open..."});
    }
    // The newest file is number 1, so number 2 is the older one. It opens as a third image
    // although it is open already.
    command(kRecentFile + 2);
    EXPECT_EQ(bytesOf(activeImage()), bytesOf(readImageFile(older, "", nullptr).image.get()));
    EXPECT_EQ(imageCount(), 3U);

    restart();
    EXPECT_TRUE(pick({"File", "Recent Files", "1 " + older}));
    // Two files give two entries, however often they were opened, so number 3 opens nothing and
    // the count stays at 1.
    command(kRecentFile + 3);
    EXPECT_EQ(imageCount(), 1U);
}

TEST_F(Menus, FullScreenPutsTheFrameOutOfSightAndBack)
{
    const RECT before = windowRect(frame());
    const auto outOfSight = [this] {
        const RECT now = windowRect(frame());
        // The frame must exceed the screen by more than 10 pixels each way, which an ordinary
        // maximized frame with its slight overhang should not reach.
        return widthOf(now) > GetSystemMetrics(SM_CXSCREEN) + 10 &&
               heightOf(now) > GetSystemMetrics(SM_CYSCREEN) + 10;
    };
    command(kHideFrame);
    EXPECT_TRUE(outOfSight());
    const RECT images = windowRect(app().workspace.client);
    EXPECT_EQ(std::tie(images.left, images.top), std::tuple(0, 0));
    EXPECT_GE(images.right, GetSystemMetrics(SM_CXSCREEN));
    // GetMenuState answers -1 for an unknown item, and that value has the MF_CHECKED bit set, so
    // this passes only for an item that exists and is unchecked.
    EXPECT_EQ(GetMenuState(GetMenu(frame()), kHideFrame, MF_BYCOMMAND) & MF_CHECKED, 0);
    key(VK_F11);
    EXPECT_FALSE(outOfSight());
    EXPECT_EQ(windowRect(frame()), before);
}

TEST_F(Menus, AnExtensionKeepsTheCheckMarkOfItsItem)
{
    const HMENU bar = GetMenu(frame());
    CheckMenuItem(bar, kGallery, MF_CHECKED);
    CheckMenuItem(bar, kText, MF_CHECKED);
    open(randomImage(IMT_GRAY, 5, 5));
    pick({"File", "Close"});
    EXPECT_EQ(GetMenuState(bar, kGallery, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(bar, kText, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
}

TEST_F(Menus, AnAnswerOfACommandThatMakesNoImageLeavesTheImagesAlone)
{
    // The segmentation dialog answers 1 when it is open, which may be an image's id too.
    const ImageId first = open(randomImage(IMT_RGB, 5, 5));
    const ImageId second = open(randomImage(IMT_RGB, 5, 5));
    const std::vector<uint8_t> pixels = bytesOf(first);
    const HWND dialog = openDialog({"Process", "Color Segmentation..."});
    SendMessage(dialog, WM_CLOSE);
    EXPECT_EQ(imageCount(), 2U);
    EXPECT_EQ(bytesOf(first), pixels);
    EXPECT_TRUE(Image(second).exists());
}

TEST_F(Menus, TheAnalyzeMenuOpensTheMeasuringWindowsAndRecordsTheirStatements)
{
    open(makeImage<uint8_t>(IMT_GRAY, 40, 40, [](int x, int) { return x < 20 ? 200 : 0; }));
    EXPECT_EQ(
        record([&] {
            EXPECT_TRUE(pick({"Analyze", "Histogram"}));
            EXPECT_TRUE(pick({"Analyze", "Profile"}));
            EXPECT_TRUE(pick({"Analyze", "Count Objects"}));
            EXPECT_TRUE(pick({"Analyze", "Display Table"}));
            EXPECT_TRUE(pick({"Window", "Rulers"}));
        }),
        "QvHstCreate()\nQvProfCreate()\nQvBlbCount()\nQvBlbShowData(1)\nQvLutShow(1)\nQvWsRulerShow(1)\n");
    for (const char* title :
         {"Histogram of Untitled1", "Profile of Untitled1", "Object Data", "Display Table"})
        EXPECT_NE(FindWindow("QvPanel", title), HWND{}) << title;
    // As the menu shows them when it opens.
    const auto checked = [&](CommandId id) {
        // GetMenuState reads the state that the last update left, so the bar is brought up to date
        // first.
        updateMenuBar(GetMenu(frame()));
        return (GetMenuState(GetMenu(frame()), id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    };
    EXPECT_TRUE(checked(kDisplayTable));
    EXPECT_TRUE(checked(kRulers));

    // Measuring with the box tool measures each box that is marked.
    EXPECT_EQ(
        record([&] {
            EXPECT_TRUE(pick({"Area", "Box"}));
            EXPECT_TRUE(pick({"Analyze", "Measure Areas"}));
            // Both corners belong to the box: 20 to 29 is 10 pixels across and 20 to 24 is 5 down,
            // which gives the area of 50 checked below.
            drag(onImage(20, 20), onImage(29, 24));
        }),
        "QvMeasTool(1)\nQvMeasShow(1)\nqvRect.left=20\nqvRect.top=20\nqvRect.right=29\nqvRect.bottom=24\n"
        "QvArzCreateBox(qvRect)\n");
    ASSERT_EQ(app().panels.measurements.all().size(), 1U);
    EXPECT_EQ(app().panels.measurements.all()[0].values[0], 50);
    EXPECT_TRUE(checked(kMeasureAreas));
    // A second pick turns measuring off again, and Measurements closes the window that
    // QvMeasShow(1) opened.
    EXPECT_TRUE(pick({"Analyze", "Measure Areas"}));
    EXPECT_TRUE(pick({"Analyze", "Measurements"}));
    EXPECT_EQ(FindWindow("QvPanel", "Measurements"), HWND{});
    EXPECT_FALSE(checked(kMeasureAreas));
}

} // namespace
} // namespace qv::test
