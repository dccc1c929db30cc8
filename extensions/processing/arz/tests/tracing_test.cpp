/*
 * Traces edges in synthetic images and compares the stored points with coordinates worked out from
 * the drawing. A case starts with `begin`, which opens a new image, picks the outline tool, types
 * the options and switches automatic tracing on. After that it is the second click that starts a
 * trace, since the first has no earlier point to give a direction. The images from `halves` have
 * one vertical edge, so a downward trace along it equals a `column`.
 */
#include "extensions/processing/arz/tests/fixture.h"
#include "platform/kernel/clock.h"

#include <cmath>

namespace qv::test {
namespace {

constexpr int kAuto = 102, kThreshold = 108, kDepth = 110, kStep = 112, kSpeed = 114;

class Tracing : public ArzTest {
protected:
    /// Brighter by `contrast` from column `edge` on.
    static OwnedImage halves(int contrast, int edge = 100)
    {
        // Column `edge` is bright itself: with 100, columns 0 to 99 are dark and the trace runs
        // along x = 100.
        return makeImage<uint8_t>(IMT_GRAY, 200, 120, [=](int x, int) { return x < edge ? 0 : contrast; });
    }

    void begin(OwnedImage image, std::initializer_list<std::pair<int, const char*>> fields = {})
    {
        restart();
        open(std::move(image));
        pick({"Area", "Outline"});
        const HWND dialog = findDialog("Outline");
        for (const auto& [id, text] : fields) {
            fillIn(dialog, id, text);
            key(VK_RETURN);
        }
        setCheck(dialog, kAuto, true);
    }

    static Points column(int x, int top, int bottom)
    {
        // Both ends count, so rows 10 to 15 give six points.
        Points pixels;
        for (int y = top; y <= bottom; ++y)
            pixels.push_back(makePoint(x, y));
        return pixels;
    }

    /// The first points of the list.
    Points first(size_t count) const
    {
        // A trace that came out shorter is padded with (0, 0), which makes the comparison fail
        // instead of reading past the end.
        Points all = points();
        all.resize(count);
        return all;
    }
};

TEST_F(Tracing, GoesRoundADiscEitherWayInAnyImageAndStopsAtItsOwnLine)
{
    // (100, 21) is the topmost pixel inside, at distance 39; (100, 20) is at exactly 40 and
    // outside.
    const auto inDisc = [](int x, int y) { return std::hypot(x - 100, y - 60) < 40; };
    const auto gray = [&] {
        return makeImage<uint8_t>(IMT_GRAY, 200, 120, [&](int x, int y) { return inDisc(x, y) ? 200 : 50; });
    };
    const auto colour = [&] {
        return makeImage<Rgb>(IMT_RGB, 200, 120, [&](int x, int y) {
            // Here the disc is the darker side, in the blue channel alone, whereas in the gray
            // image it is the brighter one.
            return Rgb{90, 90, uint8_t(inDisc(x, y) ? 0 : 240)};
        });
    };
    const auto bilevel = [&] { return makeImage<uint8_t>(IMT_BILEVEL, 200, 120, inDisc); };
    const struct {
        std::function<OwnedImage()> image;
        const char *depth, *step;
        // The second click sets the way round: x = 106 starts to the right of the top, x = 94 to
        // the left.
        POINT second;
    } cases[] = {{gray, "3", "2", {106, 21}},
                 {gray, "6", "6", {94, 21}},
                 {colour, "2", "1", {106, 21}},
                 {bilevel, "4", "3", {94, 21}}};

    for (const auto& [image, depth, step, second] : cases) {
        SCOPED_TRACE(depth);
        begin(image(), {{kDepth, depth}, {kStep, step}});
        clickPixels({{100, 21}, second});
        // A full round at radius 39.5 takes about 223 points with diagonal steps and about 316
        // without them. A count outside the limits means a trace that broke off or ran on over
        // itself.
        EXPECT_THAT(points().size(), ::testing::AllOf(::testing::Gt(200U), ::testing::Lt(330U)));
        for (const POINT point : points())
            EXPECT_NEAR(std::hypot(point.x - 100, point.y - 60), 39.5, 2);
        closeOutline();
        EXPECT_NEAR(inclusiveWidth(area().bounds), 80, 1);
        EXPECT_NEAR(inclusiveHeight(area().bounds), 80, 1);
    }
}

TEST_F(Tracing, ADoubleClickGoesStraightThereAndOnToTheEndOfTheView)
{
    begin(halves(200));
    setCheck(findDialog("Outline"), kAuto, false);
    pick({"Window", "Zoom In"});
    // Assumes two window pixels per image pixel and row 30 at the top of the view, which the
    // assertion below checks.
    const int lastInView = 30 + (clientRect(activeWindow()).bottom - 1) / 2;
    ASSERT_EQ(onImage(100, 30).y, at(activeWindow(), 0, 1).y);

    clickPixels({{100, 35}});
    doubleClick(onImage(100, 45));
    EXPECT_EQ(points(), column(100, 35, lastInView));
    POINT pointer;
    GetCursorPos(&pointer);
    EXPECT_EQ(pointer, onImage(100, lastInView));
}

TEST_F(Tracing, TakesOnlyAnEdgeThatIsStrongEnough)
{
    // The check at the click needs a step of more than 10 levels, and the search one of more than 5 x
    // threshold.
    const struct {
        int contrast;
        const char* threshold;
        Points expected;
    } cases[] = {
        {10, "1", {{100, 10}, {100, 15}}}, {15, "3", column(100, 10, 15)}, {15, "2", column(100, 10, 110)}};
    // The clicks are five rows apart. Contrast 10 fails the check at the click, which leaves the
    // two clicked points. Contrast 15 passes it, but does not exceed 5 x 3, so only the straight
    // line is stored; it does exceed 5 x 2, and the trace runs on.
    for (const auto& [contrast, threshold, expected] : cases) {
        begin(halves(contrast), {{kThreshold, threshold}});
        const int beepsBefore = beeps();
        clickPixels({{100, 10}, {100, 15}});
        // The long trace may go beyond row 110, so just its first 101 points count. The short ones
        // are compared whole, to prove that they stopped.
        EXPECT_EQ(expected.size() > 100 ? first(expected.size()) : points(), expected) << threshold;
        EXPECT_EQ(beeps(), beepsBefore + 1);
    }
}

TEST_F(Tracing, LooksForTheEdgeOnlyNearTheClickAtTheImagesBorder)
{
    begin(halves(200, 197));
    clickPixels({{197, 10}, {197, 15}});
    EXPECT_EQ(first(90), column(197, 10, 99));

    // The edge is now 193 columns away from the clicks, so nothing but the clicked pixels may be
    // stored.
    begin(halves(200, 4));
    clickPixels({{197, 10}, {197, 15}});
    EXPECT_EQ(points(), (Points{{197, 10}, {197, 15}}));
}

TEST_F(Tracing, IsSlowedBySpeedAndStoppedBetweenSearchesBySpaceOrTheRightButton)
{
    const struct {
        uint16_t message;
        WPARAM key;
        int last;
    } cases[] = {{WM_KEYDOWN, VK_SPACE, 17}, {WM_RBUTTONDOWN, 0, 17}, {WM_KEYDOWN, 'A', 110}};
    for (const auto& [message, key, last] : cases) {
        begin(halves(200), {{kSpeed, "2"}});
        clickPixels({{100, 10}});
        const uint64_t start = milliseconds();
        // Posted before the click is sent, so that the message already waits in the queue when the
        // trace first looks. The line reaches row 15, one search adds two steps, and the trace
        // stops at 17; the key A is taken and ignored.
        PostMessage(activeWindow(), message, key);
        SendMessage(activeWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(100, 15));
        EXPECT_EQ(last > 100 ? first(101) : points(), column(100, 10, last));
        // Only points after row 15 are followed by a pause, of 9.999 ms at speed 2. Stopping at 17
        // therefore takes at least 18 ms.
        EXPECT_GE(milliseconds() - start, 9U * (last - 15));
    }
}

TEST_F(Tracing, EndsWhenTheListIsFull)
{
    begin(halves(200));
    clickPixels({{100, 10}});
    const Image image(activeImage());
    std::fill_n(image.property<POINT*>(PROP_ARZPOINTS).value_or(nullptr), 4080, POINT{100, 10});
    image.setProperty(PROP_ARZPOINTCOUNT, uint16_t{4080});

    // Sixteen places are left: the line fills five with rows 11 to 15 and the edge eleven with
    // rows 16 to 26. The click at (20, 20) then finds no room.
    clickPixels({{100, 15}, {20, 20}});
    ASSERT_EQ(points().size(), 4096U);
    EXPECT_EQ(points().back(), (POINT{100, 26}));
}

} // namespace
} // namespace qv::test
