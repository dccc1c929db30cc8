/*
 * Paints one parent full of buttons, sliders and range sliders, saves a picture of them, and
 * counts background pixels to show that no control draws outside its window. Then it starts drags
 * on several of them, copies the cursors that appear and paints those enlarged for a second
 * picture. Later steps pick controls by their index in `made`, so the order of creation matters.
 */
#include "controls/knobwell/tests/fixture.h"

namespace qv::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

const BitmapArt pressed{"pressed", {"########", "#......#", "#.####.#", "#.####.#", "#......#", "########"}};
const BitmapArt released{"released",
                         {"########", "#......#", "#......#", "#......#", "#......#", "########"}};

// The pixel count relies on the controls not using this colour themselves.
constexpr COLORREF kBackground = RGB(255, 0, 255);

/// Draws a cursor twice as large, with its clear pixels in the face colour.
void drawEnlarged(HDC dc, const CursorShape& cursor, POINT origin)
{
    constexpr int kScale = 2;
    // Indexed by the numeric value of a CursorPixel, so the order here must follow that
    // enumeration.
    constexpr COLORREF kColours[] = {kBlack, kWhite, kFaceColour, kRed};
    for (int y = 0; y < cursor.size.height; ++y) {
        for (int x = 0; x < cursor.size.width; ++x) {
            const auto pixel = static_cast<size_t>(cursor.pixels.at(y * cursor.size.width + x));
            fillRect(dc, rectAt(origin.x + x * kScale, origin.y + y * kScale, kScale, kScale),
                     kColours[pixel]);
        }
    }
    // The frame lies one pixel outside the cursor: 32 * 2 = 64 pixels of picture, 66 with both
    // borders.
    frameRect(dc, rectAt(origin.x - 1, origin.y - 1, 32 * kScale + 2, 32 * kScale + 2), kGray);
}

/// Presses where a drag begins, and answers the drag's cursor.
CursorShape dragCursor(Driver& driver, POINT press)
{
    driver.press(press);
    const CursorShape* shape = cursorShape(GetCursor());
    EXPECT_TRUE(shape && shape->standard == 0);
    // Copied while the button is still down, because the pointer refers to the shape of the cursor
    // in use and the release ends the drag. Without a shape the answer is empty, and the caller
    // skips it.
    const CursorShape copy = shape ? *shape : CursorShape{};
    driver.release(press);
    return copy;
}

TEST_F(Knobwell, EveryControlIsDrawnWithinItsWindow)
{
    std::vector<HWND> made;
    // The cursors are drawn from row 370 and end at 434, which the fixture's 400 rows would cut
    // off.
    MoveWindow(parent, 15, 25, 440, 440);
    const RECT client = clientRect(parent);
    fillRect(WindowContext(parent), client, kBackground);
    const auto slider = [&](int16_t x, int16_t y, int16_t width, int16_t height, int16_t enabled) {
        made.push_back(NEWSLIDECNTL(parent, kId, x, y, width, height, 0, 100, 30, false, enabled));
    };
    const auto range = [&](int16_t x, int16_t y, int16_t width, int16_t height, int16_t mayCross,
                           int16_t first, int16_t second, int16_t enabled) {
        made.push_back(NEW1DSLIDECNTL(parent, kId, x, y, width, height, mayCross, 0, 255, first, second,
                                      false, enabled));
    };
    made.push_back(NEWBUTTONCNTL(thisModule(), parent, kId, 10, 10, 1, "pressed", "released", {}, {}));
    made.push_back(NEWBUTTONCNTL(thisModule(), parent, kId, 30, 10, 0, "pressed", "released", {}, {}));
    slider(10, 30, 160, 20, true);
    slider(10, 60, 160, 20, false);
    slider(190, 10, 20, 140, true);
    range(10, 160, 220, 60, false, 200, 40, true);
    // Sorting at creation applies even to thumbs that may cross, so 40 and 200 become 200 and 40.
    // The crossed picture therefore needs the message sent below.
    range(10, 230, 220, 60, true, 40, 200, true);
    range(10, 300, 220, 60, false, 200, 40, false);
    range(240, 160, 60, 200, false, 40, 200, true);
    range(310, 160, 60, 200, true, 200, 40, true);
    for (const HWND control : made)
        ASSERT_TRUE(control);
    // Crossed thumbs select both ends.
    SendMessage(made[6], KNBM_RANGESLIDER, KNBC_SETPOS, MAKELONG(200, 40));

    // Each control paints only its own window, and what lies between them stays as the parent left it.
    int covered = 0;
    // Adding up the areas works only while the controls do not overlap, since a shared pixel would
    // be subtracted twice.
    for (const HWND control : made)
        covered += widthOf(windowRect(control)) * heightOf(windowRect(control));
    const RECT onScreen = translated(client, at(parent, 0, 0).x, at(parent, 0, 0).y);
    EXPECT_EQ(driver.countPixels(onScreen, kBackground), widthOf(client) * heightOf(client) - covered);
    driver.savePicture("pictures/knobwell.png");

    // The drag cursors of both thumbs of both orientations, and of the one-thumb slider.
    const HWND horizontal = made[5];
    const HWND vertical = made[8];
    // In a range slider that is 60 pixels thick, 6 lies on the first thumb's side and 54 on the
    // second's. The other coordinate is about the middle of the track.
    const CursorShape cursors[] = {
        dragCursor(driver, at(made[2], 40, 10)),    dragCursor(driver, at(made[4], 10, 70)),
        dragCursor(driver, at(horizontal, 110, 6)), dragCursor(driver, at(horizontal, 110, 54)),
        dragCursor(driver, at(vertical, 6, 100)),   dragCursor(driver, at(vertical, 54, 100))};
    takeNotes();
    driver.settle();
    const WindowContext dc(parent);
    // A step of 70 leaves a gap between frames that are 66 wide.
    for (int index = 0; index < std::ssize(cursors); ++index) {
        if (cursors[index].pixels.size() == 32 * 32)
            drawEnlarged(dc, cursors[index], makePoint(10 + index * 70, 370));
    }
    driver.savePicture("pictures/knobwell_cursors.png");
}

} // namespace
} // namespace qv::test
