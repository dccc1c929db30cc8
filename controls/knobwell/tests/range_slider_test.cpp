/*
 * Drives the slider with two thumbs through creation, messages, drags, held step buttons and
 * painting. `make` replaces the slider under test and works out where its track starts, and
 * `point` and `corner` turn places on it into screen positions for either orientation. The order
 * of the thumbs depends on the orientation: uncrossed, the first holds the larger value when
 * horizontal and the smaller one when vertical. The expected numbers in these tests rest on that.
 */
#include "controls/knobwell/tests/fixture.h"
#include "platform/kernel/clock.h"

namespace qv::test {
namespace {

/// A slider from 0 to 255 that is 60 pixels thick, with a track of 100.
class RangeSlider : public Knobwell {
protected:
    void make(bool isVertical, bool mayCross, int16_t first, int16_t second, bool reversed = false)
    {
        DestroyWindow(slider);
        vertical = isVertical;
        // Where the track begins depends on the font when horizontal, and the length depends on it
        // in both cases. Measuring it here keeps the track at 100 pixels with whatever font is in
        // use.
        start = vertical ? 20 : textWidth("HHHHH") + 20;
        const int16_t length = clampToShort(start + 100 + (vertical ? fontMetrics().tmHeight + 20 : 38));
        slider = NEW1DSLIDECNTL(parent, kId, 10, 10, vertical ? 58 : length, vertical ? length : 60, mayCross,
                                0, 255, first, second, reversed, true);
        driver.settle();
    }

    /// A pixel of the track, seen from a row or column.
    POINT point(int offset, int across) const
    {
        return vertical ? at(slider, across, start + offset) : at(slider, start + offset, across);
    }

    // The step buttons sit in the corners, and 8 pixels inwards hits one. The top pair moves the
    // first thumb and the bottom pair the second when horizontal.
    POINT corner(bool right, bool bottom) const
    {
        const RECT client = clientRect(slider);
        return at(slider, right ? client.right - 8 : 8, bottom ? client.bottom - 8 : 8);
    }

    std::pair<int, int> thumbs() const
    {
        // The first thumb travels in the high word and the second in the low word, both here and
        // in KNBC_SETPOS.
        const LRESULT both = SendMessage(slider, KNBM_RANGESLIDER, KNBC_GETPOS);
        return {HIWORD(both), LOWORD(both)};
    }

    HWND slider;
    bool vertical = false;
    int start = 0;
};

TEST_F(RangeSlider, ThumbsAreSortedAtCreationOnlyAndFollowTheRange)
{
    // 300 is brought down to the maximum of 255, and 10 and 255 are already in vertical order. The
    // horizontal slider below has to swap its 10 and 200.
    make(true, false, 10, 300);
    EXPECT_EQ(thumbs(), std::pair(10, 255));
    make(false, false, 10, 200);
    EXPECT_EQ(thumbs(), std::pair(200, 10));
    // The values are clamped to 0 and 255 but not sorted, so this message crosses the thumbs even
    // where a drag could not. The narrower range then moves them to 20 and 90.
    SendMessage(slider, KNBM_RANGESLIDER, KNBC_SETPOS, MAKELONG(999, -4));
    EXPECT_EQ(thumbs(), std::pair(0, 255));
    SendMessage(slider, KNBM_RANGESLIDER, KNBC_SETMIN, 20);
    SendMessage(slider, KNBM_RANGESLIDER, KNBC_SETMAX, 90);
    EXPECT_EQ(thumbs(), std::pair(20, 90));

    // With minimum and maximum both 20 the range is empty, and neither a step button nor the track
    // answers.
    SendMessage(slider, KNBM_RANGESLIDER, KNBC_SETMAX, 20);
    driver.click(corner(true, false));
    driver.click(point(50, 4));
    EXPECT_THAT(takeNotes(), IsEmpty());
}

TEST_F(RangeSlider, ADraggedThumbStopsAtTheEndsAndAtTheOtherUnlessItMayCross)
{
    // Both thumbs start on the same value. The pixel of 101 stands for 103, and that of 154 for 152.
    const struct {
        bool vertical;
        bool mayCross;
        int16_t value;
        bool first;
        int to;
        int expected;
    } cases[] = {{false, false, 101, true, 99, 255},  {false, false, 255, true, -30, 255},
                 {false, false, 1, true, -30, 1},     {false, false, 101, false, 150, 101},
                 {false, false, 101, false, -9, 0},   {false, true, 101, true, 10, 26},
                 {true, false, 154, false, 150, 154}, {true, false, 254, true, -9, 254},
                 {true, false, 154, true, 150, 0},    {true, true, 154, true, 10, 229}};
    // Offset 10 gives 10 * 255 / 99 = 25.8, so 26, and 255 - 26 = 229 when vertical, where values
    // grow upwards. A thumb stopped by the other must report exactly 101, not the 103 of that
    // pixel.
    for (const auto& [isVertical, mayCross, value, first, to, expected] : cases) {
        SCOPED_TRACE(testing::Message() << value << " to " << to);
        make(isVertical, mayCross, value, value);
        const int across = first ? 8 : 50;
        driver.drag(point(50, across), point(to, across));
        const std::vector<Note> told = takeNotes();
        // The checks below read the first note and the last two, so a press, a track and a release
        // must be there.
        ASSERT_GE(told.size(), 3U);
        EXPECT_EQ(told.front().first, first ? KNBN_FIRSTPRESS : KNBN_SECONDPRESS);
        EXPECT_EQ(told.end()[-2], Note(first ? KNBN_FIRSTTRACK : KNBN_SECONDTRACK, expected));
        EXPECT_EQ(told.back(), Note(first ? KNBN_FIRSTRELEASE : KNBN_SECONDRELEASE, expected));
        // The thumb that was not dragged must keep its value.
        EXPECT_EQ(first ? thumbs().second : thumbs().first, value);
    }
}

TEST_F(RangeSlider, StepButtonsKeepTheOrderOnlyWhenHorizontal)
{
    // Both thumbs start on 9. A horizontal first thumb cannot go down past the second, so it
    // reports 9 again, but a vertical one steps up to 10 although it passes the other.
    const struct {
        bool vertical;
        bool mayCross;
        bool right;
        bool bottom;
        Note expected;
    } cases[] = {
        {false, false, false, false, {KNBN_FIRSTDOWN, 9}}, {false, false, true, false, {KNBN_FIRSTUP, 10}},
        {false, false, false, true, {KNBN_SECONDDOWN, 8}}, {false, false, true, true, {KNBN_SECONDUP, 9}},
        {false, true, false, false, {KNBN_FIRSTDOWN, 8}},  {true, false, false, false, {KNBN_FIRSTUP, 10}},
        {true, false, true, true, {KNBN_SECONDDOWN, 8}}};
    for (const auto& [isVertical, mayCross, right, bottom, expected] : cases) {
        make(isVertical, mayCross, 9, 9);
        driver.click(corner(right, bottom));
        EXPECT_THAT(takeNotes(), ElementsAre(expected));
    }
    // A reversed slider reports the maximum minus its value. The first thumb is already at 255 and
    // stays there, so the note says 255 - 255 = 0.
    make(false, false, 255, 0, true);
    driver.click(corner(true, false));
    EXPECT_THAT(takeNotes(), ElementsAre(Note(KNBN_FIRSTUP, 0)));
}

TEST_F(RangeSlider, AHeldButtonRepeatsInvertedUntilItIsReleasedOrGone)
{
    make(false, false, 100, 0);
    const POINT plus = corner(true, false);
    std::vector<uint64_t> times;
    // The handler runs while the button is held, which is when the inverted pixel can be seen.
    // Inverting a channel of 192 gives 63.
    handler = [&](int code) {
        if (code == KNBN_FIRSTUP) {
            times.push_back(milliseconds());
            EXPECT_EQ(GetPixel(WindowContext({}), plus.x, plus.y), RGB(63, 63, 63));
        }
    };
    // Steps come at about 0, 600, 700 and 800 ms. The next would be due at 900, after the release.
    driver.hold(plus, 850);
    ASSERT_EQ(times.size(), 4U);
    EXPECT_NEAR(times[1] - times[0], 600, 3);
    EXPECT_NEAR(times[2] - times[1], 100, 3);
    EXPECT_EQ(driver.pixel(plus), kLightGray);

    takeNotes();
    // Four steps took the first thumb from 100 to 104, so this one reports 105. The slider is
    // destroyed inside its own notification, and no repeat may follow.
    handler = [&](int code) { code == KNBN_FIRSTUP&& DestroyWindow(slider); };
    driver.hold(plus, 850);
    EXPECT_THAT(takeNotes(), ElementsAre(Note(KNBN_FIRSTUP, 105)));
}

TEST_F(RangeSlider, TheSelectionWrapsPastTheEndsWhenTheThumbsHaveCrossed)
{
    for (const bool isVertical : {false, true}) {
        make(isVertical, true, 64, 192);
        // 64 and 192 lie about a quarter from each end, so offsets 10, 50 and 90 sample both outer
        // parts and the middle.
        const auto line = [&] {
            return std::array{driver.pixel(point(10, 28)), driver.pixel(point(50, 28)),
                              driver.pixel(point(90, 28))};
        };
        EXPECT_THAT(line(), ElementsAre(kWhite, kBlack, kWhite));
        SendMessage(slider, KNBM_RANGESLIDER, KNBC_SETPOS,
                    isVertical ? MAKELONG(64, 192) : MAKELONG(192, 64));
        EXPECT_THAT(line(), ElementsAre(kBlack, kWhite, kBlack));
    }
}

} // namespace
} // namespace qv::test
