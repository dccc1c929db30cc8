/*
 * Tests the slider with one thumb: dragging, its cursor, its range messages, and sizes or ranges
 * too small to work with. `makeSlider` fixes the geometry so that a pixel converts to a value by
 * simple arithmetic, and `command` sends the messages that read or change the value. Notes are
 * compared with values as the parent sees them, which for a reversed slider are the maximum minus
 * the position along the groove.
 */
#include "controls/knobwell/tests/fixture.h"

namespace qv::test {
namespace {

/// Its groove is the 101 pixels from 6 to 106, along row or column 10.
HWND makeSlider(HWND parent, bool vertical, int16_t lower, int16_t upper, bool reversed = false)
{
    return NEWSLIDECNTL(parent, kId, 50, 50, vertical ? 18 : 110, vertical ? 112 : 20, lower, upper, 30,
                        reversed, true);
}

LRESULT command(HWND slider, uint16_t which, int value = 0)
{
    // The value goes in the low word, and the high word stays 0.
    return SendMessage(slider, KNBM_SLIDER, which, MAKELONG(value, 0));
}

TEST_F(Knobwell, ASliderReportsTheValueUnderThePointerAndStoresItOnRelease)
{
    for (const bool vertical : {false, true}) {
        const bool reversed = vertical;
        const OwnedWindow owned(makeSlider(parent, vertical, -100, 100, reversed));
        const HWND slider = owned.get();
        const auto point = [&](int along, int across) {
            return vertical ? at(slider, across, along) : at(slider, along, across);
        };
        // With a maximum of 100, the place for -80 is reported as 180 when reversed.
        const auto seen = [&](int value) { return reversed ? 100 - value : value; };

        // Pixel 16 is 10 of 100 steps into the groove, and each step is worth 2, so it stands for
        // -100 + 20 = -80.
        driver.press(point(16, 3));
        EXPECT_EQ(takeNotes().front(), Note(KNBN_PRESS, seen(-80)));
        // Far past the end and beside the slider, the drag goes on and the value stops at 100.
        // GETPOS still gives the old value until the release.
        driver.moveTo(point(300, 90));
        EXPECT_THAT(takeNotes(), ElementsAre(Note(KNBC_TRACKING, seen(100)), Note(KNBN_TRACK, seen(100))));
        EXPECT_EQ(command(slider, KNBC_GETPOS), seen(30));
        // The thumb for 30 is centred on pixel 71, and its border, 8 pixels off the centre line,
        // would be at 2. During the drag the cursor carries the thumb, so it is not painted here.
        EXPECT_NE(driver.pixel(point(71, 2)), kBlack);

        driver.release(point(81, 10));
        // Read before takeNotes, which drops the hover note and so leaves the release as the last
        // one.
        EXPECT_EQ(notes.back(), Note(KNBN_HOVER, slider.value));
        EXPECT_EQ(takeNotes().back(), Note(KNBN_RELEASE, seen(50)));
        EXPECT_EQ(command(slider, KNBC_GETPOS), seen(50));
        EXPECT_EQ(driver.pixel(point(81, 2)), kBlack);
        // The pointer ends up at 3 across the slider, as at the press, although it was released at
        // 10.
        POINT pointer;
        GetCursorPos(&pointer);
        EXPECT_EQ(pointer, point(81, 3));
    }
}

TEST_F(Knobwell, TheDragCursorIsTheThumbUnderAnArrow)
{
    const HWND slider = makeSlider(parent, false, 0, 100);
    driver.press(at(slider, 50, 4));
    const CursorShape shape = *cursorShape(GetCursor());
    const auto pixel = [&](int x, int y) { return shape.pixels.at(y * 32 + x); };
    // The hot spot is in column 9, the middle of a thumb nine columns wide. Its border therefore
    // starts at 9 - 4 = 5, and column 4 is clear.
    EXPECT_EQ(shape.hotSpot, (POINT{9, 8}));
    EXPECT_EQ(pixel(4, 8), CursorPixel::Clear);
    EXPECT_EQ(pixel(5, 8), CursorPixel::Black);
    EXPECT_EQ(pixel(9, 3), CursorPixel::White);
    EXPECT_EQ(pixel(9, 4), CursorPixel::Black);
    EXPECT_EQ(pixel(13, 12), CursorPixel::White);

    // Destroying the slider in the middle of a drag must bring the arrow back. The release
    // afterwards only lets go of the driver's button.
    DestroyWindow(slider);
    EXPECT_EQ(GetCursor(), LoadCursor({}, IDC_ARROW));
    driver.release({1, 1});
}

TEST_F(Knobwell, TheDragCursorsMasksAreBitmapsFoundByTheirNames)
{
    const Library library(LoadLibrary("KNOBWELL.DLL"));
    for (const char* name :
         {"THUMBANDVERTBMP", "THUMBXORVERTBMP", "THUMBANDHORZBMP", "THUMBXORHORZBMP", "BUTTONBOTANDBMP",
          "BUTTONTOPANDBMP", "BUTTONBOTXORBMP", "BUTTONTOPXORBMP", "BUTTONRIGHTANDBMP", "BUTTONLEFTANDBMP",
          "BUTTONRIGHTXORBMP", "BUTTONLEFTXORBMP"}) {
        const OwnedBitmap mask(LoadBitmap(library.get(), name));
        // 32 * 32 / 8 = 128 bytes are expected. The spare byte lets a larger bitmap show up as
        // 129.
        std::array<uint8_t, 129> bits{};
        EXPECT_EQ(GetBitmapBits(mask.get(), bits), 128U) << name; // 32 by 32, monochrome
    }
}

TEST_F(Knobwell, ASlidersValueStaysInItsRange)
{
    const HWND slider = makeSlider(parent, false, 10, 100, true);
    // The numbers follow from a stored position that is the maximum minus the reported one. SETPOS
    // -5 is raised to 10 and stored as 90; SETMAX 60 cuts that to 60, which reads as 60 - 60 = 0.
    // A minimum of -2 comes back as the unsigned word 65534, and a bound that would pass the other
    // stops at it.
    const struct {
        uint16_t command;
        int value;
        std::array<LRESULT, 3> minimumPositionMaximum;
    } steps[] = {
        {KNBC_SETPOS, 90, {10, 90, 100}}, {KNBC_SETPOS, 500, {10, 90, 100}}, {KNBC_SETPOS, -5, {10, 10, 100}},
        {KNBC_SETMAX, 60, {10, 0, 60}},   {KNBC_SETMIN, -2, {65534, 0, 60}}, {KNBC_SETMIN, 70, {60, 0, 60}},
        {KNBC_SETMIN, 0, {0, 0, 60}},     {KNBC_SETMAX, -1, {0, 0, 0}},      {KNBC_SETMAX, 9, {0, 9, 9}}};
    for (const auto& [which, value, expected] : steps) {
        command(slider, which, value);
        driver.settle();
        EXPECT_EQ((std::array{command(slider, KNBC_GETMIN), command(slider, KNBC_GETPOS),
                              command(slider, KNBC_GETMAX)}),
                  expected)
            << value;
    }
    driver.click(slider);
    EXPECT_THAT(takeNotes(), IsEmpty()) << "A range that was empty once stays disabled.";
}

TEST_F(Knobwell, SlidersWithoutARangeOrATrackAreHarmless)
{
    // The lower bound of 50 is brought down to 20, which leaves an empty range and a disabled
    // slider.
    const HWND empty = makeSlider(parent, false, 50, 20);
    driver.click(empty);
    EXPECT_THAT(takeNotes(), IsEmpty());
    EXPECT_EQ(command(empty, KNBC_GETMIN), 20);
    EXPECT_EQ(command(empty, KNBC_GETPOS), 20);

    // A width of 110 has a groove of 101 pixels, so 10 leaves a single pixel and 6 none at all. A
    // click must still give the minimum, 5.
    for (const int16_t width : {10, 6}) {
        const OwnedWindow tiny(NEWSLIDECNTL(parent, kId, 200, 200, width, 6, 5, 90, 40, false, true));
        driver.click(tiny.get());
        EXPECT_EQ(takeNotes().back(), Note(KNBN_RELEASE, 5));
    }
}

TEST_F(Knobwell, ADragWithoutACursorDoesNotBegin)
{
    const HWND slider = makeSlider(parent, false, 0, 100);
    // Makes the first allocation fail. The message is sent directly, so the failure covers just
    // its handling.
    Failure failure(Fault::Allocation, 1);
    failure.during([&] { SendMessage(slider, WM_LBUTTONDOWN, 0, MAKELONG(16, 10)); });
    EXPECT_FALSE(GetCapture());
    driver.moveTo(centreOf(slider));
    // The press is reported before the drag fails to start, and the later move brings a hover note
    // but no tracking.
    EXPECT_THAT(notes, ElementsAre(Note(KNBN_PRESS, 10), Note(KNBN_HOVER, slider.value)));
}

} // namespace
} // namespace qv::test
