/*
 * Checks the push button by its pixels, its notes to the parent and the state it reports. The
 * first test works it with the pointer, the second with messages, and the last makes its creation
 * fail. The first bitmap is plain red and the second plain blue, so a single pixel tells whether
 * the button shows its pressed or its released picture.
 */
#include "controls/knobwell/tests/fixture.h"

namespace qv::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

const BitmapArt red{"red", {12, 8}, 'r', {}};
const BitmapArt blue{"blue_with_a_name_of_30_letters", {12, 8}, 'b', {}};

// The default name runs on past the 30 letters of blue's own, so the blue pixel is found only if
// the control looks at no more than the first 30.
HWND makeButton(HWND parent, const char* secondName = "blue_with_a_name_of_30_letters_and_more")
{
    return NEWBUTTONCNTL(thisModule(), parent, kId, 30, 40, 0, "red", secondName, {}, {});
}

TEST_F(Knobwell, AButtonFlipsWhileThePointerIsOnItAndClicksOnlyThere)
{
    const HWND button = makeButton(parent);
    const POINT inside = centreOf(button);
    // Column 12 is the first one past a button that is 12 pixels wide.
    const POINT outside = at(button, 12, 0);
    EXPECT_EQ(rectInParent(button), (RECT{30, 40, 42, 48}));
    EXPECT_EQ(driver.pixel(inside), kBlue);

    driver.press(inside);
    EXPECT_EQ(driver.pixel(inside), kRed);
    driver.release(outside);
    EXPECT_EQ(driver.pixel(inside), kBlue);
    EXPECT_THAT(takeNotes(),
                ElementsAre(Note(KNBN_MOUSEOVER, button.value), Note(KNBN_MOUSEOVER, button.value)));

    // Leaving and coming back before the release still makes a click, which turns state 0 into 1.
    // The right click below leaves that state alone, and the double click flips it just once
    // although it sends two codes.
    driver.dragAlong({inside, outside, inside});
    EXPECT_THAT(takeNotes(KNBN_MOUSEOVER), ElementsAre(Note(KNBN_CLICK, button.value)));
    EXPECT_EQ(SendMessage(button, KNBM_GETSTATE), 1);

    driver.click(inside, VK_RBUTTON);
    EXPECT_EQ(driver.pixel(inside), kRed);
    driver.doubleClick(inside);
    EXPECT_EQ(driver.pixel(inside), kBlue);
    EXPECT_THAT(takeNotes(), ElementsAre(Note(KNBN_RIGHTCLICK, button.value), Note(KNBN_CLICK, button.value),
                                         Note(KNBN_DOUBLECLICK, button.value)));
    EXPECT_FALSE(GetCapture());
}

TEST_F(Knobwell, AButtonObeysItsMessages)
{
    const HWND button =
        NEWBUTTONCNTL({}, parent, 5, 0, 0, 9, nullptr, nullptr, LoadBitmap(thisModule(), red.id()),
                      LoadBitmap(thisModule(), blue.id()));
    EXPECT_EQ(driver.pixel(centreOf(button)), kRed);
    SendMessage(button, KNBM_SETSTATE, 0);
    EXPECT_EQ(driver.pixel(centreOf(button)), kBlue);

    // The listener notes only commands from kId, so the id must change from 5 before the clicks
    // below can be counted.
    EXPECT_EQ(SendMessage(button, KNBM_SETID, kId), 5);
    for (const bool enabled : {false, true}) {
        SendMessage(button, KNBM_ENABLE, enabled);
        driver.click(button);
        // The bool serves as the expected count: no note while disabled, one click while enabled.
        EXPECT_EQ(takeNotes(KNBN_MOUSEOVER).size(), enabled);
    }
}

TEST_F(Knobwell, AButtonThatCannotBeMadeLeavesNoBitmap)
{
    EXPECT_FALSE(makeButton(parent, "missing"));
    EXPECT_FALSE(makeButton({}));
    failEach(Fault::Allocation, [&](Failure& failure) {
        const OwnedWindow button(failure.during([&] { return makeButton(parent); }));
        EXPECT_TRUE(button || failure.happened());
    });
}

} // namespace
} // namespace qv::test
