/*
 * Attaches object lists to the image and checks what the extension paints over it. Lines are
 * yellow and labels blue, so a few probed pixels tell which sides are there, and the blue channel
 * alone tells the labels.
 */
#include "common/properties.h"
#include "extensions/processing/qvdraw/qvdraw.h"
#include "extensions/processing/qvdraw/tests/drawing_app.h"

namespace qv::test {
namespace {

constexpr COLORREF kYellow = RGB(255, 255, 0);
// In this order the strokes are the top, the right and the bottom side; the left one appears when
// the outline is closed.
constexpr std::array<POINT, 4> kCorners{{{10, 10}, {90, 10}, {90, 80}, {10, 80}}};

class Objects : public DrawingApp {
protected:
    // The property points at `list`, which points at `object` and the caller's points. Nothing is
    // copied here, so the points must stay alive as long as the window may be painted.
    void show(int kind, uint16_t count, int16_t variant = 0, const POINT* points = kCorners.data())
    {
        object = {0, static_cast<DrawObjectKind>(kind), {}, points, count, {10, 10, 90, 80}, variant};
        Image(activeImage()).setProperty(PROP_DRAWOBJECTS, &list);
        InvalidateRect(activeWindow(), nullptr, false);
    }

    /// Top, right, bottom and left.
    std::string sidesShown()
    {
        std::string sides;
        for (const POINT point : {POINT{80, 10}, POINT{90, 45}, POINT{20, 80}, POINT{10, 45}})
            sides += pixel(onImage(point.x, point.y)) == kYellow ? '#' : '.';
        return sides;
    }

    /// The blue of the window, which only labels have.
    std::vector<uint8_t> labels()
    {
        std::vector<uint8_t> blue;
        for (const COLORREF colour : shown())
            blue.push_back(GetBValue(colour));
        return blue;
    }

    DrawObject object{};
    // One object, with pen colour 3, yellow, and label colour 2, blue.
    DrawObjectList list{&object, 1, 1, 3, 2, 0};
};

TEST_F(Objects, EachKindHasItsLinesAndItsLabel)
{
    struct Case {
        int kind;
        uint16_t count;
        int16_t variant;
        const char* sides;
        const char* label;
        POINT anchor;
    };
    // A label hangs at the first point or, with one segment, at its middle: (50, 10) for the top
    // side and (50, 80) for the bottom one. Too few points and kinds outside 0 to 4 must show
    // nothing.
    for (const Case& each : std::vector<Case>{{0, 4, 0, "####", "A1", {10, 10}},
                                              {0, 2, 0, "#...", "A1", {50, 10}},
                                              {1, 3, 0, "##..", "G1", {10, 10}},
                                              {2, 4, 1, "###.", "L1", {10, 10}},
                                              {3, 4, 0, "###.", "R1", {10, 10}},
                                              {4, 4, 0, "#...", "T1", {50, 10}},
                                              {4, 4, 1, "..#.", "T1", {50, 80}},
                                              {4, 3, 1, "....", "", {}},
                                              {0, 0, 0, "....", "", {}},
                                              {5, 4, 0, "....", "", {}},
                                              {-1, 4, 0, "....", "", {}}}) {
        SCOPED_TRACE(formatText("kind %d of %d points", each.kind, each.count));
        // An object without points clears the window, so that the text drawn by hand below is the
        // one blue thing in the expected picture.
        show(0, 0);
        settle();
        {
            const WindowContext dc(activeWindow());
            SetTextColor(dc, RGB(0, 0, 255));
            SetBkMode(dc, TRANSPARENT);
            TextOut(dc, each.anchor.x, each.anchor.y, each.label);
        }
        const std::vector<uint8_t> expected = labels();
        show(each.kind, each.count, each.variant);
        EXPECT_EQ(sidesShown(), each.sides);
        EXPECT_TRUE(labels() == expected);
    }
}

TEST_F(Objects, PaintingAPartChangesNothing)
{
    constexpr std::array<POINT, 3> kCorner{{{90, 80}, {90, 10}, {10, 10}}};
    show(2, 3, 0, kCorner.data());
    const std::vector<COLORREF> whole = shown();
    // The label hangs at the first point, (90, 80). The first part cuts through the label, the
    // second through the top line.
    for (const RECT part : {RECT{92, 82, 100, 100}, RECT{0, 0, 50, 50}}) {
        InvalidateRect(activeWindow(), &part, false);
        EXPECT_TRUE(shown() == whole);
    }
}

TEST_F(Objects, CountsAndColoursAreBounded)
{
    std::vector<POINT> points(4096, kCorners[0]);
    // Just the last of the 4096 points differs, so the top side shows only if the count of 60000
    // is cut down to one that still reaches it.
    points.back() = kCorners[1];
    show(1, 60000, 0, points.data());
    EXPECT_EQ(sidesShown(), "#...");
    // Far beyond the eight colours; nothing yellow may appear.
    list.penColour = list.labelColour = 9999;
    show(0, 4);
    EXPECT_EQ(sidesShown(), "....");
    list = {&object, -1, 1, 3, 2, 0};
    show(0, 4);
    EXPECT_EQ(sidesShown(), "....");
}

} // namespace
} // namespace qv::test
