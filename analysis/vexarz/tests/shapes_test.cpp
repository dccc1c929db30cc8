/*
 * Checks how areas are built, filled, clipped and controlled, mainly by comparing text pictures,
 * bounds and vertex lists with worked values. Random polygons are held against a crossing count
 * done here. The memory tests repeat an operation while allocations are made to fail, and compare
 * the outcome with areas built without failures.
 */
#include "analysis/vexarz/tests/pictures.h"
#include "testing/faults.h"
#include "testing/images.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace qv::test {
namespace {

Points verticesOf(const OwnedArea& area)
{
    // The vector must have its full size first, because the second call writes the vertices
    // straight into it.
    Points vertices(askArea<uint16_t>(area.get(), ARZC_GETVERTEXCOUNT));
    ARZCONTROL(area.get(), ARZC_GETVERTICES, 0, 0, vertices.data());
    return vertices;
}

RECT boundsOf(const OwnedArea& area)
{
    return askArea<RECT>(area.get(), ARZC_GETRECT);
}

/// Upright teeth, two pixels wide and two apart.
Points comb(int teeth)
{
    Points vertices;
    // Each tooth takes 4 vertices and adds one run to the lines it crosses, so 512 teeth reach
    // `kMaxLineRuns` with only 2048 vertices.
    for (int x = 0; x < 4 * teeth; x += 4)
        vertices.insert(vertices.end(),
                        {makePoint(x, 5), makePoint(x, 0), makePoint(x + 1, 0), makePoint(x + 1, 5)});
    return vertices;
}

TEST(Shapes, RectanglesAreCutFromTheirTopLeftCorner)
{
    // A width of 100 is cut to 64, which ends at column 73; a height of 1 is a power of two
    // already.
    EXPECT_EQ(boundsOf(createArea(RECT{10, 20, 109, 20}, ARZ_POW2RECT)), (RECT{10, 20, 73, 20}));
    EXPECT_EQ(boundsOf(createArea(RECT{0, 0, 9, 4}, ARZ_SQUARE)), (RECT{0, 0, 4, 4}));
    const OwnedArea area = createArea(RECT{1, 1, 3, 2});
    EXPECT_EQ(pictureOf(area.get()), (Picture{"....", ".###", ".###"}));
    EXPECT_EQ(verticesOf(area), (Points{{1, 1}, {1, 2}, {3, 2}, {3, 1}}));
    // The rectangle now reaches up to line -1, yet its area still counts all 6 pixels.
    ARZMOVE(area.get(), 0, -2);
    EXPECT_EQ(askArea<uint32_t>(area.get(), ARZC_GETAREA), 6U);
}

TEST(Shapes, UnusableOnesAreRefused)
{
    // These numbers are not among the values of `ArzType`.
    for (const int type : {0, 4, 9})
        EXPECT_FALSE(createArea(RECT{0, 0, 5, 5}, static_cast<ArzType>(type)));
    for (const double radius : {1.0, 1e9, std::nan("")})
        EXPECT_FALSE(createArea(ArzCircleParams{{5, 5}, radius}));
    // Half of 3.9 is truncated to 1, below the smallest semi-axis of 2.
    EXPECT_FALSE(createArea(ArzEllipseParams{{5, 5}, 10, 3.9, 0}));
    EXPECT_FALSE(createArea(Points(2)));
    EXPECT_FALSE(createArea(Points(4097)));
    // All 4096 points are equal, so this tests the count alone: a polygon without extent is still
    // accepted.
    EXPECT_TRUE(createArea(Points(4096)));
    EXPECT_TRUE(createArea(comb(512)));
    // 513 teeth have 2052 vertices, well within the vertex limit, so it is the number of runs on a
    // line that gets them refused.
    EXPECT_FALSE(createArea(comb(513)));
    // A rectangle has no runs to copy, so its region cannot serve as the source of a new area.
    EXPECT_FALSE(ARZCREATE(regionOf(createArea(RECT{0, 0, 5, 5}).get()), 0, ARZ_REGION));
}

TEST(Shapes, Circles)
{
    // The radius is rounded to 1, which leaves two vertices, (1, 0) and (1, 2), and so a column of
    // three pixels.
    EXPECT_EQ(pictureOf(createArea(ArzCircleParams{{1, 1}, 1.2}).get()), (Picture{".#", ".#", ".#"}));
    EXPECT_EQ(verticesOf(createArea(ArzCircleParams{{5, 5}, 3})),
              (Points{{5, 2}, {8, 4}, {8, 6}, {5, 8}, {2, 6}, {5, 2}}));
    // The radius rounds to 128, the smallest for which two vertices per unit of radius reach the
    // limit of 256.
    EXPECT_EQ(verticesOf(createArea(ArzCircleParams{{200, 200}, 127.6})).size(), 256U);
    const OwnedArea huge = createArea(ArzCircleParams{{16000, 16000}, 16000});
    EXPECT_NEAR(askArea<uint32_t>(huge.get(), ARZC_GETAREA) / (M_PI * 16000 * 16000), 1, 0.01);
}

TEST(Shapes, AnEllipseTurnsClockwiseAndKeepsItsParametersWhenMoved)
{
    const OwnedArea area = createArea(ArzEllipseParams{{100, 100}, 160, 40, M_PI / 4});
    ARZMOVE(area.get(), 5, -3);
    const auto shape = askArea<ArzEllipseParams>(area.get(), ARZC_GETSHAPE);
    EXPECT_EQ(shape.centre, (ArzPoint{105, 97}));
    EXPECT_EQ(shape.axis2, 40);
    for (const ArzPoint vertex : verticesOf(area)) {
        const double dx = vertex.x - 105;
        const double dy = vertex.y - 97;
        // The offsets are turned back by 45 degrees and divided by the semi-axes 80 and 20, so a
        // point on the ellipse gives 1. The tolerance is for rounding: one pixel along the short
        // axis is already 0.05.
        EXPECT_NEAR(std::hypot((dx + dy) * M_SQRT1_2 / 80, (dy - dx) * M_SQRT1_2 / 20), 1, 0.08);
    }
}

TEST(Polygons, WorkedFills)
{
    const std::vector<std::pair<Points, Picture>> cases{
        {kNotched, {"#.....#", "###..##", "#######", "#######", "#######"}},
        {{{2, 0}, {4, 2}, {2, 4}, {0, 2}}, {"..#..", ".###.", "#####", ".###.", "..#.."}},
        {{{-6, -1}, {2, 3}, {-6, 3}}, {"...", "...", "#..", "###"}},
        {{{0, 1}, {1, 1}, {2, 1}}, {"...", "..."}},
    };
    for (const auto& [vertices, picture] : cases)
        EXPECT_EQ(pictureOf(createArea(vertices).get()), picture);

    const OwnedArea above = createArea(Points{{0, -9}, {5, -9}, {5, -2}});
    ASSERT_TRUE(above);
    EXPECT_EQ(askArea<uint32_t>(above.get(), ARZC_GETAREA), 0U);
}

TEST(Polygons, AgreeWithCountingCrossingsAwayFromTheirEdges)
{
    // The fixed seed gives the same polygons on each run, so the round number in a failure message
    // is enough to find one again.
    std::minstd_rand random(7);
    for (int round = 0; round < 40; ++round) {
        Points vertices(3 + round % 8);
        std::ranges::generate(vertices, [&] { return makePoint(random() % 30, random() % 30); });
        const Picture picture = pictureOf(createArea(vertices).get());
        for (int y = 0; y < std::ssize(picture); ++y) {
            // Lines through a vertex are left out, as the plain crossing count below says nothing
            // about how vertices and level edges are filled.
            if (std::ranges::count(vertices, y, &ArzPoint::y) > 0)
                continue;
            for (int x = 0; x < std::ssize(picture[y]); ++x) {
                bool inside = false;
                double nearest = INFINITY;
                // Starting from the last vertex brings in the edge that closes the polygon.
                for (ArzPoint from = vertices.back(); const ArzPoint to : vertices) {
                    // An edge that passes this test has ends on different lines, so the division
                    // below cannot be by zero.
                    if ((from.y < y) != (to.y < y)) {
                        const double crossing =
                            from.x + 1.0 * (y - from.y) * (to.x - from.x) / (to.y - from.y);
                        inside ^= crossing < x;
                        nearest = std::min(nearest, std::abs(crossing - x));
                    }
                    from = to;
                }
                // A pixel is expected when its centre is inside or less than half a pixel from a
                // crossing: one at 3.3 sets pixel 3 whichever side is filled. Exact halves depend
                // on the rounding direction and are skipped.
                if (std::abs(nearest - 0.5) > 1e-6) {
                    ASSERT_EQ(picture[y][x], inside || nearest < 0.5 ? '#' : '.')
                        << round << ": " << x << "," << y;
                }
            }
        }
    }
}

TEST(Clipping, CutsRunsAndRefitsTheBoundsOrChangesNothing)
{
    const OwnedArea area = createArea(kNotched);
    // The copy has pixels of its own, so it still shows the state before the clips when the
    // refused ones are checked.
    const OwnedArea copy(ARZCREATE(regionOf(area.get()), 0, ARZ_REGION));
    const auto clip = [&](RECT rect) { return ARZCLIP(area.get(), &rect); };
    EXPECT_EQ(clip({0, 0, 9, 9}), IMG_OK);
    EXPECT_EQ(clip({7, 0, 9, 9}), IMGERR_BADARG);
    EXPECT_EQ(clip({1, 0, 5, 0}), IMGERR_BADARG);
    EXPECT_EQ(pictureOf(area.get()), pictureOf(copy.get()));
    EXPECT_EQ(clip({2, 0, 5, 2}), IMGERR_CLIPPED);
    EXPECT_EQ(boundsOf(area), (RECT{2, 1, 5, 2}));
    EXPECT_EQ(pictureOf(area.get()), (Picture{"......", "..#..#", "..####"}));
    EXPECT_EQ(verticesOf(area), kNotched);
}

/// Each kind of area that keeps its own pixels or a rectangle.
OwnedArea sampleArea(int kind)
{
    switch (kind) {
    case 0:
        return createArea(RECT{3, 4, 40, 9}, ARZ_POW2RECT);
    case 1:
        return createArea(ArzCircleParams{{20, 20}, 15});
    case 2:
        return createArea(ArzEllipseParams{{20, 20}, 30, 12, 0.5});
    case 3:
        return createArea(kNotched);
    default:
        // The circle can be null while allocations fail, and `regionOf` must not be given a null
        // handle. It is destroyed on return, so the new area has to live on its own copy of the
        // pixels.
        const OwnedArea circle = createArea(ArzCircleParams{{20, 20}, 15});
        return OwnedArea(circle ? ARZCREATE(regionOf(circle.get()), 0, ARZ_REGION) : nullptr);
    }
}

TEST(Shapes, RunningOutOfMemoryGivesTheWholeShapeOrNothing)
{
    const RECT cut{0, 0, 30, 24};
    for (int kind = 0; kind < 5; ++kind) {
        const OwnedArea whole = sampleArea(kind);
        // Both pictures are taken before failures begin. The notched shape lies inside the cut, so
        // for it the two are the same.
        const Picture made = pictureOf(whole.get());
        ARZCLIP(whole.get(), &cut);
        const Picture clipped = pictureOf(whole.get());
        failEach(Fault::Allocation, [&](Failure& failure) {
            failure.during([&] {
                const OwnedArea area = sampleArea(kind);
                // Drawing a picture allocates too. Failures are suspended for it so that they
                // strike only the calls under test.
                const auto picture = [&] {
                    return Failure::suspended([&] { return pictureOf(area.get()); });
                };
                if (!area)
                    return;
                ASSERT_EQ(picture(), made) << kind;
                const Status status = ARZCLIP(area.get(), &cut);
                EXPECT_EQ(picture(), status == IMGERR_NOMEMORY ? made : clipped) << kind;
            });
        });
    }
}

TEST(Control, CodesApplyOnlyToTheirShapes)
{
    const OwnedArea square = createArea(RECT{0, 0, 4, 4}, ARZ_SQUARE);
    const OwnedArea circle = createArea(ArzCircleParams{{5, 5}, 3});
    ArzCircleParams shape{{1, 1}, 1.2};
    RECT rect{0, 0, 9, 1};
    for (const ArzControl code : {ARZC_GETSHAPE, ARZC_SETSHAPE, ARZC_SETVERTICES})
        EXPECT_EQ(ARZCONTROL(square.get(), code, 3, 0, &shape), IMGERR_BADSHAPE);
    EXPECT_EQ(ARZCONTROL(square.get(), 9, 0, 0, &rect), IMGERR_BADARG);
    EXPECT_EQ(ARZCONTROL(nullptr, ARZC_GETRECT, 0, 0, &rect), IMGERR_BADARG);
    // The square takes the new rectangle as given, 10 by 2, without being cut to a square again.
    EXPECT_EQ(ARZCONTROL(square.get(), ARZC_SETRECT, 0, 0, &rect), IMG_OK);
    EXPECT_EQ(boundsOf(square), rect);

    EXPECT_EQ(ARZCONTROL(circle.get(), ARZC_SETSHAPE, 0, 0, &shape), IMG_OK);
    EXPECT_EQ(ARZCONTROL(circle.get(), ARZC_SETRECT, 0, 0, &rect), IMGERR_CLIPPED);
    shape.radius = 0.5;
    EXPECT_EQ(ARZCONTROL(circle.get(), ARZC_SETSHAPE, 0, 0, &shape), IMGERR_NOMEMORY);
    EXPECT_EQ(pictureOf(circle.get()), (Picture{".#", ".#"}));
}

TEST(Control, APolygonThatLosesItsVerticesIsTracedFromItsPixels)
{
    const Points given{{1, 4}, {6, 4}, {4, 2}, {1, 2}};
    // These are the same corners as in `given`, but from the top left and in the opposite
    // direction, which tells a traced outline from a kept one.
    const Points traced{{1, 2}, {4, 2}, {6, 4}, {1, 4}};
    Points next = kNotched;
    int traces = 0;
    failEach(Fault::Allocation, [&](Failure& failure) {
        const OwnedArea area = createArea(given);
        const Status status =
            failure.during([&] { return ARZCONTROL(area.get(), ARZC_SETVERTICES, 5, 0, next.data()); });
        EXPECT_EQ(status, failure.happened() ? IMGERR_NOMEMORY : IMG_OK);
        const Points& expected = failure.happened() ? given : next;
        EXPECT_EQ(pictureOf(area.get()), pictureOf(createArea(expected).get()));
        if (verticesOf(area) != expected) {
            EXPECT_EQ(verticesOf(area), traced);
            ++traces;
        }
    });
    // Without this check the test would also pass if no failure ever led to a traced outline.
    EXPECT_GT(traces, 0);
}

} // namespace
} // namespace qv::test
