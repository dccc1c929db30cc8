/*
 * Drives the tools with mouse and buttons as a user would, then compares the exact pixels that end
 * up in the image. Most expectations rest on two rules of strokes: the start pixel is left out,
 * and halves round towards the start. Undo between the rounds gives the next one a blank image
 * again.
 */
#include "extensions/processing/qvdraw/tests/drawing_app.h"
#include "testing/faults.h"

#include <cmath>

namespace qv::test {
namespace {

using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::UnorderedElementsAreArray;
using Points = std::vector<POINT>;

class Burning : public DrawingApp {
protected:
    void expectUndoClears()
    {
        EXPECT_TRUE(pick({"Edit", "Undo Draw"}));
        EXPECT_THAT(drawn(), IsEmpty());
    }

    // The order of the corners counts: unfilled, the slanted side from the last corner back to the
    // first is missing, and so is the pixel of the first corner.
    void drawTriangle()
    {
        take(kPolygon);
        for (const POINT corner : Points{{69, 10}, {99, 10}, {99, 40}})
            click(onImage(corner.x, corner.y));
        rightClick();
    }
};

TEST_F(Burning, AStrokeLeavesOutItsStartAndRoundsTowardsItInEveryDirection)
{
    // A quarter pixel down for each pixel across: at 2 and 6 the exact heights are 0.5 and 1.5,
    // which round to 0 and 1.
    const Points flat{{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {8, 2}};
    // Bit 1 mirrors x, bit 2 mirrors y, and bit 4 swaps the axes first, which makes the line
    // steep.
    for (int octant = 0; octant < 8; ++octant) {
        Points expected;
        for (auto [x, y] : flat) {
            if (octant & 4)
                std::swap(x, y);
            expected.push_back(makePoint(60 + (octant & 1 ? -x : x), 20 + (octant & 2 ? -y : y)));
        }
        const HWND prompt = take(kLine);
        placeLine({60, 20}, expected.back());
        clickControl(prompt, IDOK);
        EXPECT_THAT(drawn(), UnorderedElementsAreArray(expected)) << octant;
        expectUndoClears();
    }
}

TEST_F(Burning, AThickLineIsThreeStrokesAndIsNeverFilled)
{
    setCheck(palette, kThick, true);
    setCheck(palette, kFill, true);
    take(kLine);
    placeLine({90, 10}, {104, 10});
    rightClick();
    // The line runs on to x = 104 but the image ends at 99, so both rows are expected from 91 to
    // the edge, the rest being cut off.
    EXPECT_EQ(drawn(), pointsWhere([](int x, int y) { return x > 90 && (y == 10 || y == 11); }));
}

TEST_F(Burning, TheArrowPointsAtTheStartAndUndoTakesAllOfIt)
{
    // At 45 degrees the barbs lie at 15 and 75, where 20 pixels are 19.3 and 5.2.
    struct Case {
        POINT end;
        Points barbEnds;
    };
    for (const auto& [end, barbEnds] : std::vector<Case>{{{61, 31}, {{79, 35}, {65, 49}}},
                                                         {{59, 31}, {{41, 35}, {55, 49}}},
                                                         {{59, 29}, {{41, 25}, {55, 11}}}}) {
        setCheck(take(kLine), kArrow, true);
        placeLine({60, 30}, end);
        rightClick();
        EXPECT_THAT(drawn(), IsSupersetOf(barbEnds));
        // One pixel for the line, whose start is left out, and 19 for each barb, whose longer side
        // measures 19. The three strokes share no pixel.
        EXPECT_EQ(drawn().size(), 1 + 2 * 19);
        expectUndoClears();
    }

    setCheck(palette, kThick, true);
    // A line without length has no pixels, even when thick. With the arrow, the barbs must show.
    for (const bool arrow : {false, true}) {
        setCheck(take(kLine), kArrow, arrow);
        placeLine({60, 30}, arrow ? POINT{61, 31} : POINT{60, 30});
        rightClick();
        EXPECT_EQ(drawn().empty(), !arrow);
        expectUndoClears();
    }
}

TEST_F(Burning, ABoxIsOutlinedOrFilledInEveryPixelType)
{
    for (const PixelType type : kAllPixelTypes) {
        start(type);
        // For the float type, white is the upper end of the range, hence the 0.5 expected below.
        Image(activeImage()).setRange({0, 0.5});
        for (const bool fill : {false, true}) {
            SCOPED_TRACE(formatText("type %d, fill %d", type, fill));
            setCheck(palette, kFill, fill);
            take(kBox);
            dragOnImage({13, 20}, {42, 31});
            rightClick();
            // Both corners of the drag belong to the box: it covers x from 13 to 42 and y from 20
            // to 31.
            EXPECT_EQ(drawn(), pointsWhere([fill](int x, int y) {
                          const bool onEdge = x == 13 || x == 42 || y == 20 || y == 31;
                          return x >= 13 && x <= 42 && y >= 20 && y <= 31 && (fill || onEdge);
                      }));
            const size_t corner = 20 * kSide + 13;
            if (type == IMT_FLOAT)
                EXPECT_FLOAT_EQ(pixelsOf<float>(activeImage())[corner], 0.5F);
            else if (type == IMT_GRAY12)
                EXPECT_EQ(pixelsOf<uint16_t>(activeImage())[corner] / 16, 255);
            else if (type == IMT_RGB)
                EXPECT_EQ(pixelsOf<Rgb>(activeImage())[corner], rgbOf(255));
            else
                EXPECT_EQ(pixelsOf<uint8_t>(activeImage())[corner], 255);
            EXPECT_EQ(selection(), "QvArzShow(0)\n");
            expectUndoClears();
        }
    }
}

TEST_F(Burning, APaletteImageGetsTheIndexOfTheColour)
{
    start(IMT_PALETTE);
    Palette768 colours{};
    // The other entries stay black, so index 7 is the nearest to white that the palette has.
    colours[7] = rgbOf(250);
    Image(activeImage()).setPalette(colours);
    setCheck(palette, kFill, true);
    // Confirmed without moving it, the new line runs from (30, 30) to (50, 50) and so passes
    // through (40, 40), which is checked below.
    clickControl(take(kLine), IDOK);
    drawTriangle();
    const std::vector<uint8_t> indices = pixelsOf<uint8_t>(activeImage());
    EXPECT_EQ(indices[40 * kSide + 40], 7);
    EXPECT_EQ(indices[15 * kSide + 90], 7);
}

TEST_F(Burning, AnEllipseIsClosedAndMayReachOutOfTheImage)
{
    // Its vertices are cut to whole pixels, and the strokes between them are straight.
    constexpr double kSlack = 2.0 / 20;
    // Scaled so that the ellipse itself lies at 1: its centre is (80, 50) and its half axes are 30
    // and 20. The right third of its width lies outside the image.
    const auto radius = [](POINT point) { return std::hypot((point.x - 80) / 30.0, (point.y - 50) / 20.0); };
    for (const bool fill : {false, true}) {
        setCheck(palette, kFill, fill);
        take(kEllipse);
        dragOnImage({50, 30}, {110, 70});
        rightClick();
        const Points points = drawn();
        for (const POINT point : points)
            EXPECT_TRUE(radius(point) < 1 + kSlack && (fill || radius(point) > 1 - kSlack))
                << point.x << ", " << point.y;
        // Each column from 51 on needs a pixel above the centre and one below, or the outline has
        // a gap.
        for (int x = 51; x < kSide; ++x) {
            for (const int side : {-1, 1})
                EXPECT_TRUE(std::ranges::any_of(points, [&](POINT p) {
                    return p.x == x && (p.y - 50) * side > 0;
                })) << x;
        }
        // The point lies inside the ellipse at the image's right edge. Unfilled it must stay
        // black: the outline is cut off there and doesn't run down the edge.
        EXPECT_EQ(std::ranges::count(points, POINT{99, 50}), fill ? 1 : 0);
        expectUndoClears();
    }
}

TEST_F(Burning, APolygonStaysOpenUnlessItIsFilled)
{
    drawTriangle();
    EXPECT_EQ(drawn(), pointsWhere([](int x, int y) {
                  return (y == 10 && x > 69) || (x == 99 && y >= 10 && y <= 40);
              }));
    expectUndoClears();

    setCheck(palette, kFill, true);
    drawTriangle();
    // Here the slanted side is drawn too: (69, 10) and (99, 40) both give x - y = 59 and belong to
    // the triangle.
    EXPECT_EQ(drawn(), pointsWhere([](int x, int y) { return y >= 10 && x - y >= 59; }));
    expectUndoClears();
}

TEST_F(Burning, WithoutAShapeNothingChanges)
{
    // The line is left out because its prompt opens with a line in place. One click makes neither
    // an area nor a polygon.
    for (const int tool : {kBox, kEllipse, kPolygon}) {
        const HWND prompt = take(tool);
        click(onImage(20, 20));
        clickControl(prompt, IDOK);
        EXPECT_TRUE(IsWindowVisible(palette));
    }
    EXPECT_FALSE(Image(activeImage()).modified());
}

TEST_F(Burning, RunningOutOfMemoryLeavesNothingBehind)
{
    const MessageLog messages;
    setCheck(palette, kFill, true);
    clickControl(take(kBox), IDCANCEL);
    failEach(Fault::Allocation, [&](Failure& failure) {
        const HWND prompt = take(kBox);
        dragOnImage({10, 10}, {30, 30});
        // The fault is confined to the OK command, so taking the tool and dragging work normally.
        failure.during([&] { SendMessage(prompt, WM_COMMAND, IDOK); });
        run("QvArzShow(0)");
        // Even when burning fails, `confirmPrompt` closes the prompt at the end of its scope, and
        // that brings the palette back.
        EXPECT_TRUE(IsWindowVisible(palette) && !IsWindow(prompt));
    });
}

} // namespace
} // namespace qv::test
