/*
 * Drives the palette window inside a running host, through the menu, through statements and
 * through clicks on its cells. A test opens an image of some pixel type, shows the window, acts,
 * and then compares the information line, the recorded statements and the host's colours. The
 * fixture keeps no window handle: it looks the palette up afresh at every use, so its helpers
 * still work after the window was closed and opened again.
 */
#include "common/host.h"
#include "platform/gdi/screen.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

// Control ids within the palette window.
constexpr int kGrid = 100, kForeground = 109, kBackground = 110, kInformation = 111;
// A cell is 9 pixels wide and a line of 1 pixel follows it, so cells repeat every 10 pixels.
constexpr int kCell = 9;

// The highest sample is 7 * 30 = 210, so the ramps do not wrap within uint8_t.
OwnedImage colourful()
{
    return makeImage<Rgb>(IMT_RGB, 8, 8, [](int x, int y) {
        return Rgb{uint8_t(x * 30), uint8_t(y * 30), 9};
    });
}

class Swatchel : public ::testing::Test, protected RunningApp {
protected:
    HWND palette() { return findDialog("Palette"); }

    // Cells lie in rows of 32. Cell 37 is column 5 of row 1, so the point is (5 * 10 + 5, 1 * 10 +
    // 5) = (55, 15) in the grid, well inside the cell.
    POINT onCell(int cell)
    {
        const HWND grid = findControl(palette(), kGrid);
        return at(grid, (cell % 32) * (kCell + 1) + 5, (cell / 32) * (kCell + 1) + 5);
    }

    std::string information() { return GetDlgItemText(palette(), kInformation); }

    // Asks the host for the command id with the same module name and number that the statement's
    // handler uses, then reads the check mark from the main window's menu.
    bool menuChecked()
    {
        const MenuCommandQuery query{"SWATCHEL.DLL", -1};
        const auto id =
            static_cast<uint16_t>(SendMessage(frame(), WM_HOSTSERVICE, SVC_GETMENUCOMMAND, toParam(&query)));
        return (GetMenuState(GetMenu(frame()), id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }

    // The host answers by filling the block whose address it is sent.
    ColorBlock hostColour(HostService service)
    {
        ColorBlock block{};
        SendMessage(frame(), WM_HOSTSERVICE, service, toParam(&block));
        return block;
    }
};

TEST_F(Swatchel, TheMenuAndTheStatementOpenAndCloseOneWindow)
{
    EXPECT_EQ(record([&] { pick({"Color", "Palette"}); }), "QvPalShow(1)\n");
    const HWND first = palette();
    ASSERT_TRUE(first);
    EXPECT_TRUE(menuChecked());
    expectTidyLayout(first);
    // Showing an open window must leave it alone: the handle stays the same.
    run("QvPalShow(1)");
    EXPECT_EQ(palette(), first);
    EXPECT_EQ(record([&] { pick({"Color", "Palette"}); }), "QvPalShow(0)\n");
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(menuChecked());

    // Here a statement opens the window and the menu closes it, which works because the menu
    // handler asks isOpen() instead of remembering its own last action.
    run("QvPalShow(1)");
    ASSERT_TRUE(palette());
    EXPECT_TRUE(menuChecked());
    EXPECT_EQ(record([&] { pick({"Color", "Palette"}); }), "QvPalShow(0)\n");
    EXPECT_FALSE(palette());
    EXPECT_FALSE(menuChecked());
    run("QvPalShow(1)");
    run("QvPalShow(0)");
    EXPECT_FALSE(palette());
    EXPECT_FALSE(menuChecked());
}

TEST_F(Swatchel, AnRgbImageSelectsTheNearestCellOfTheTable)
{
    open(colourful());
    run("QvPalSetRGBBrush(1, 255, 255, 255)");
    run("QvPalShow(1)");
    EXPECT_EQ(information(), "Index:255  R:255 G:255 B:255");
    savePicture("pictures/swatchel_rgb.png", palette());
    // White is the foreground already, so clicking its cell records no statement.
    EXPECT_EQ(record([&] { click(onCell(255)); }), "");
    EXPECT_EQ(record([&] { click(onCell(0)); }), "QvPalSetRGBBrush(1, 0, 0, 0)\n");
    EXPECT_EQ(hostColour(SVC_GETFGCOLOR).red, 0);
    EXPECT_EQ(information(), "Index:  0  R:  0 G:  0 B:  0");
}

TEST_F(Swatchel, APaletteImageTakesTheBackgroundByIndex)
{
    open(makeImage<uint8_t>(IMT_PALETTE, 4, 4, [](int x, int) { return uint8_t(x); }));
    run("QvPalShow(1)");
    // Clicking the background target first sends the next pick there: the recorded statement has 0
    // as its first argument, where a foreground pick has 1.
    clickControl(palette(), kBackground);
    EXPECT_EQ(record([&] { click(onCell(37)); }), "QvPalSetPaletteBrush(0, 37)\n");
    EXPECT_EQ(hostColour(SVC_GETBGCOLOR).paletteIndex, 37);
    // Just the start is compared, because the rest of the line depends on the colours in the
    // image's palette.
    EXPECT_THAT(information(), ::testing::StartsWith("Index: 37"));
}

TEST_F(Swatchel, AChangeByAnotherToolMovesTheHighlight)
{
    open(makeImage<uint8_t>(IMT_GRAY, 4, 4, [](int, int) { return uint8_t(5); }));
    run("QvPalShow(1)");
    click(onCell(40));
    EXPECT_EQ(information(), "Gray: 40");
    run("QvPalSetGrayBrush(1, 77)");
    EXPECT_EQ(information(), "Gray: 77");
    const int beeps = this->beeps();
    // For a gray image a double click is answered with one beep; the test expects no colour
    // editor.
    doubleClick(onCell(12));
    EXPECT_EQ(this->beeps(), beeps + 1);
}

TEST_F(Swatchel, ADoubleClickEditsTheColourOfTheCell)
{
    open(colourful());
    run("QvPalShow(1)");
    // The cell is selected outside record(), so that the recording below holds the statement of
    // the edit alone.
    click(onCell(3));
    whenDialog([&](HWND editor) {
        // These ids belong to the colour editor; 110 and 111 have other meanings in the palette
        // window.
        fillIn(editor, 110, "10");
        fillIn(editor, 111, "20");
        fillIn(editor, 112, "30");
        clickControl(editor, IDOK);
    });
    EXPECT_EQ(record([&] { doubleClick(onCell(3)); }), "QvPalSetRGBBrush(1, 10, 20, 30)\n");
    EXPECT_EQ(information(), "Index:  3  R: 10 G: 20 B: 30");
}

TEST_F(Swatchel, TheInformationLineAndTheTargetsLieInSunkenFramesAndTheMinimisedWindowShowsItsIcon)
{
    open(colourful());
    run("QvPalShow(1)");
    const HWND window = palette();
    for (const int id : {kForeground, kInformation}) {
        const RECT rect = windowRect(findControl(window, id));
        // The frame lies one pixel outside the control: dark on the left and top, white on the
        // right and bottom. The right and bottom of a RECT are exclusive, so they already name the
        // first pixel outside.
        EXPECT_EQ(pixel(makePoint(rect.left - 1, rect.top + 2)), RGB(64, 64, 64)) << id;
        EXPECT_EQ(pixel(makePoint(rect.left + 2, rect.top - 1)), RGB(64, 64, 64)) << id;
    }
    const RECT information = windowRect(findControl(window, kInformation));
    EXPECT_EQ(pixel(makePoint(information.right, information.top + 2)), RGB(255, 255, 255));
    EXPECT_EQ(pixel(makePoint(information.left + 2, information.bottom)), RGB(255, 255, 255));
    const RECT lower = windowRect(findControl(window, kBackground));
    EXPECT_EQ(pixel(makePoint(lower.left + 2, lower.bottom)), RGB(255, 255, 255));
    savePicture("pictures/swatchel_frames.png", window);

    SendMessage(window, WM_SYSCOMMAND, SC_MINIMIZE);
    ASSERT_TRUE(IsIconic(window));
    // The icon's cells: dark red at the top left, bright red below it.
    EXPECT_EQ(pixel(at(window, 5, 4)), RGB(128, 0, 0));
    EXPECT_EQ(pixel(at(window, 5, 18)), RGB(255, 0, 0));
    SendMessage(window, WM_SYSCOMMAND, SC_RESTORE);
    EXPECT_FALSE(IsIconic(window));
}

TEST_F(Swatchel, OnAPaletteScreenTheCellsShowTheDisplayPalettesColours)
{
    // Declared before the assertion, so that the depth is put back even when the test returns
    // early.
    const AtScopeEnd restoreDepth([] { setScreenDepth(24); });
    ASSERT_TRUE(setScreenDepth(8));
    // Colours that no fixed colour of the screen comes near: an entry of the 3-3-2 table, and a gray level
    // of the 64 that gray images are shown in.
    open(colourful());
    run("QvPalShow(1)");
    // 0x49 is 010 010 01 in bits: red 2 of 7, green 2 of 7, blue 1 of 3. Scaled to 255 that gives
    // 73, 73 and 85.
    EXPECT_EQ(pixel(onCell(0x49)), RGB(73, 73, 85));
    open(makeImage<uint8_t>(IMT_GRAY, 4, 4, [](int, int) { return uint8_t(5); }));
    EXPECT_EQ(pixel(onCell(100)), RGB(100, 100, 100));
    savePicture("pictures/swatchel_palette_screen.png", palette());
}

TEST_F(Swatchel, WithoutAnImageItStaysOpenAndInactive)
{
    run("QvPalShow(1)");
    EXPECT_EQ(information(), "");
    EXPECT_FALSE(IsWindowEnabled(findControl(palette(), kBackground)));
    open(colourful());
    EXPECT_NE(information(), "");
    // The host restarts while the palette is still open.
    restart();
}

} // namespace
} // namespace qv::test
