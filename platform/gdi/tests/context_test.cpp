/*
 * Checks regions and the state of a drawing context: clipping, saved levels, views on the screen,
 * mapping to twips, and handles that have been deleted. Regions are compared with a plain array of
 * pixels, the rest mostly through what appears on the fixture's sheet. The last test makes
 * allocations fail in the midst of drawing.
 */
#include "platform/gdi/tests/sheet.h"
#include "testing/faults.h"

#include <random>

namespace qv::test {
namespace {

using Contexts = Sheet;

TEST(Regions, HoldThePixelsThatPlainSetsWouldInOneCanonicalForm)
{
    constexpr int kSide = 12;
    // A fixed seed, so that a failure comes back on the next run.
    std::mt19937 random(1);
    Region region;
    std::array<bool, kSide * kSide> expected{};
    for (int round = 0; round < 400; ++round) {
        const auto edge = [&] { return random() % (kSide + 1); };
        // Edges run from 0 to 12 and may coincide, so empty rectangles are tried as well.
        const RECT rect = normalised(makeRect(edge(), edge(), edge(), edge()));
        const int operation = random() % 8;
        // Of the eight values, 0 intersects, 1 to 3 subtract and 4 to 7 unite; the array below has
        // to follow the same split.
        region = operation == 0 ? region & rect : operation < 4 ? region - rect : region | rect;

        Region rebuilt;
        for (int cell = 0; cell < kSide * kSide; ++cell) {
            const POINT point = makePoint(cell % kSide, cell / kSide);
            const bool inside = PtInRect(rect, point);
            bool& held = expected[cell];
            held = operation == 0 ? held && inside : operation < 4 ? held && !inside : held || inside;
            // Counting rather than searching also catches rectangles that overlap: a pixel held
            // twice gives 2, which equals neither true nor false.
            ASSERT_EQ(std::ranges::count_if(region.rects(),
                                            [&](const RECT& part) { return PtInRect(part, point); }),
                      held);
            if (held)
                rebuilt |= rectAt(point.x, point.y, 1, 1);
        }
        // Built from single pixels, this region came about in quite another way, so it is equal
        // only if the form depends on nothing but the pixels.
        ASSERT_TRUE(rebuilt == region);
    }
}

TEST_F(Contexts, ClippingNarrowsAndComesBackWithTheSavedState)
{
    IntersectClipRect(dc, 1, 0, 6, 3);
    const int level = SaveDC(dc);
    // Cuts columns 2 and 3 out of row 1, the gap in the picture below.
    ExcludeClipRect(dc, 2, 1, 4, 2);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    // A second level above `level`, which restoring `level` has to drop too.
    SaveDC(dc);
    PatBlt(dc, 0, 0, 50, 50, PATCOPY);
    EXPECT_EQ(art(7, 4), (Art{".#####.", ".#..##.", ".#####.", "......."}));
    EXPECT_EQ(GetPixel(dc, 2, 1), CLR_INVALID);
    EXPECT_FALSE(RectVisible(dc, {2, 1, 4, 2}));

    EXPECT_TRUE(RestoreDC(dc, level));
    EXPECT_FALSE(RestoreDC(dc, -1)) << "later levels go with it";
    EXPECT_TRUE(RectVisible(dc, {2, 1, 4, 2}));
    EXPECT_EQ(GetClipBox(dc), makeRect(1, 0, 6, 3));
    // The brush has come back with the clipping: painting with it covers all the black.
    PatBlt(dc, 0, 0, 50, 50, PATCOPY);
    EXPECT_EQ(inked(), RECT{});
}

TEST_F(Contexts, AViewIsFollowedWhenItMovesAndOnlyWhatWasDrawnCountsAsChanged)
{
    // The window lies at (2, 1) and shows four columns and two rows, less the screen pixel (3, 1).
    ScreenView view{{2, 1}, Region({2, 1, 6, 3}) - RECT{3, 1, 4, 2}};
    const OwnedContext window(createScreenContext([&] { return view; }));
    // Given in the window's coordinates, so its right edge of 3 is screen column 5.
    fillRect(window.get(), {-9, -9, 3, 9}, kRed);
    EXPECT_EQ(art(7, 3), (Art{".......", "..r.r..", "..rrr.."}));

    takeScreenChanges();
    // The context has kept its old view until now; it asks again only after
    // `invalidateScreenViews`.
    view = {{80, 50}, kAll};
    invalidateScreenViews();
    fillRect(window.get(), {0, 0, 2, 2}, kRed);
    fillRect(dc, {0, 0, 1, 1}, kRed);
    // Two distant changes stay two rectangles, in either order.
    EXPECT_THAT(takeScreenChanges(), testing::UnorderedElementsAre(RECT{80, 50, 82, 52}, RECT{0, 0, 1, 1}));
    GetPixel(dc, 0, 0);
    EXPECT_FALSE(screenHasChanged());
}

TEST_F(Contexts, TwipsRunUpwardFromTheViewportsOrigin)
{
    // A pixel is 15 twips here and heights run upward: 150 becomes 10 + 10 = 20, and a top of 300
    // becomes 40 - 20 = 20.
    SetMapMode(dc, MM_TWIPS);
    SetViewportOrg(dc, 10, 40);
    RECT rect{150, 300, 450, 0};
    fillRect(dc, rect, kRed);
    EXPECT_EQ(inked(), makeRect(20, 20, 40, 40));
    LPtoDP(dc, rect);
    EXPECT_EQ(rect, inked());
    DPtoLP(dc, rect);
    EXPECT_EQ(rect, makeRect(150, 300, 450, 0));

    const OwnedFont twelvePoints(CreateFontIndirect({.lfHeight = -240}));
    const OwnedFont sixteenPixels(CreateFontIndirect({.lfHeight = -16}));
    const Selected font(dc, twelvePoints.get());
    // 240 twips are 16 pixels, so the text is as wide as in the other font, measured in units of a
    // fifteenth.
    EXPECT_EQ(GetTextExtent(dc, "Twips").width, 15 * textWidth("Twips", sixteenPixels.get()));
}

TEST_F(Contexts, StaleHandlesAreRefusedAndADeletedSelectionGoesOnDrawing)
{
    const HBRUSH brush = CreateSolidBrush(kRed);
    SelectObject(dc, brush);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(SelectObject(dc, brush));
    EXPECT_FALSE(FillRect(dc, kAll, brush));
    // Stock objects outlive this, as the next line shows.
    DeleteObject(GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(FillRect(dc, {1, 0, 2, 1}, GetStockObject(BLACK_BRUSH)));
    // Still paints red: the context goes on using the brush whose handle is gone.
    PatBlt(dc, 0, 0, 1, 1, PATCOPY);

    const HDC stale = createScreenContext();
    DeleteDC(stale);
    EXPECT_FALSE(Rectangle(stale, 0, 0, 9, 9));
    EXPECT_FALSE(BitBlt(dc, 0, 0, 9, 9, stale, 0, 0, SRCCOPY));
    EXPECT_EQ(art(3, 1), Art{"r#."});
}

TEST_F(Contexts, RunningOutOfMemoryOnlyFailsTheCall)
{
    // Text is measured once beforehand, so that what a first measuring sets up is not among the
    // allocations that fail.
    textWidth("warm");
    const POINT points[] = {{0, 0}, {9, 3}, {4, 9}};
    const int failures = failEach(Fault::Allocation, [&](Failure& failure) {
        failure.during([&] {
            // All that is made in here belongs to an object that gives it back, also when a later
            // step fails.
            const OwnedBitmap bitmap(CreateCompatibleBitmap(dc, 20, 20));
            const BitmapContext memory(bitmap.get());
            const SavedContext saved(memory);
            const ScopedPen pen(memory, kRed, PS_SOLID, 3);
            ExcludeClipRect(memory, 2, 2, 4, 4);
            Polygon(memory, points);
            DrawFocusRect(memory, kAll);
            DrawText(memory, "warm warm", {0, 0, 20, 20}, DT_WORDBREAK);
            drawBitmap(dc, 0, 0, bitmap.get());
        });
    });
    // Guards against a test that passes because hardly any allocation was reached.
    EXPECT_GT(failures, 15);
}

} // namespace
} // namespace qv::test
