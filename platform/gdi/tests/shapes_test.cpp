/*
 * Checks lines, outlined shapes, fills, pens and drawing modes by drawing on the small screen of
 * `Sheet` and reading its pixels back. Small figures are compared as character pictures, larger
 * ones by their bounds, by single colours or by whole snapshots. Pens, brushes, modes and colours
 * stay in the fixture's `dc` until replaced, so the loops set them again and clear the sheet where
 * a pass needs white.
 */
#include "platform/gdi/tests/sheet.h"

namespace qv::test {
namespace {

using Shapes = Sheet;

TEST_F(Shapes, LinesLeaveOutTheirLastPoint)
{
    MoveTo(dc, 0, 0);
    // Ends at (6, 2) without painting it. The next line starts there and does, then leaves out (6,
    // 4) itself.
    LineTo(dc, 6, 2);
    LineTo(dc, 6, 4);
    const POINT corner[] = {{4, 4}, {0, 4}, {0, 2}};
    // Only the end of the whole polyline is left out: the corner (0, 4) is painted, (0, 2) is not.
    Polyline(dc, corner);
    EXPECT_EQ(art(8, 5), (Art{"##......", //
                              "..###...", //
                              ".....##.", //
                              "#.....#.", //
                              "#####..."}));
}

TEST_F(Shapes, TheGapsOfABrokenLineShowTheBackgroundOnlyWhenThatIsOpaque)
{
    SetBkColor(dc, kRed);
    int y = 0;
    for (const auto& [style, mode] : {std::pair{PS_DOT, OPAQUE}, {PS_DOT, TRANSPARENT}, {PS_DASH, OPAQUE}}) {
        const ScopedPen pen(dc, kBlack, style);
        SetBkMode(dc, mode);
        // The point at x = 4 lies within the first gap of the dots, columns 3 to 5, and so shows
        // that the pattern runs on through a corner instead of starting anew. Column 26 is the
        // last point and stays white.
        const POINT points[] = {makePoint(0, y), makePoint(4, y), makePoint(26, y)};
        Polyline(dc, points);
        ++y;
    }
    EXPECT_EQ(art(27, 3), (Art{"###rrr###rrr###rrr###rrr##.", //
                               "###...###...###...###...##.", //
                               "##################rrrrrr##."}));
}

TEST_F(Shapes, AreOutlinedAndFilledWithinTheirBoxes)
{
    const ScopedBrush brush(dc, kRed);
    // The corners come in reverse order and still give the box of columns 0 to 3 and rows 0 to 4;
    // right and bottom are exclusive.
    Rectangle(dc, 4, 5, 0, 0);
    Ellipse(dc, 5, 0, 12, 7);
    RoundRect(dc, 13, 0, 20, 6, 4, 4);
    // Without an outline the fill takes the whole box, here 2 by 2 pixels.
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 21, 0, 23, 2);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 21, 3, 24, 6);
    EXPECT_EQ(art(25, 7), (Art{"####...###....#####..rr..", //
                               "#rr#..#rrr#..#rrrrr#.rr..", //
                               "#rr#.#rrrrr#.#rrrrr#.....", //
                               "#rr#.#rrrrr#.#rrrrr#.###.", //
                               "####.#rrrrr#.#rrrrr#.#.#.", //
                               "......#rrr#...#####..###.", //
                               ".......###..............."}));
}

TEST_F(Shapes, PolygonsFillByTheEvenOddRule)
{
    const ScopedBrush brush(dc, kRed);
    // The points go round the star by skipping a corner, so the sides cross. The middle is
    // enclosed twice, which is even, and stays white; an arm is enclosed once and is filled.
    const POINT star[] = {{30, 0}, {48, 55}, {1, 21}, {59, 21}, {12, 55}};
    Polygon(dc, star);
    EXPECT_EQ(colourAt(30, 12), kRed);
    EXPECT_EQ(colourAt(30, 30), kWhite);
    // Halfway along the side from the last point (12, 55) back to the first (30, 0), which
    // `Polygon` adds.
    EXPECT_EQ(colourAt(21, 28), kBlack) << "the closing side";
    EXPECT_EQ(inked(), makeRect(1, 0, 60, 56));
}

TEST_F(Shapes, AWidePenStraddlesTheOutlineUnlessItStaysInside)
{
    // Five pixels centred on the edge reach 2 beyond the box, so 10 to 30 becomes 8 to 32.
    // `PS_INSIDEFRAME` keeps them all inside.
    for (const auto& [style, bounds] :
         {std::pair{PS_SOLID, RECT{8, 8, 32, 32}}, {PS_INSIDEFRAME, {10, 10, 30, 30}}}) {
        clear();
        const ScopedPen pen(dc, kBlack, style, 5);
        Ellipse(dc, 10, 10, 30, 30);
        EXPECT_EQ(inked(), bounds);
        // Row 20 crosses the middle of the ellipse: five black pixels from the left bound, then
        // the white fill.
        EXPECT_EQ(art(20, 21).back().substr(bounds.left, 6), "#####.");
    }
    // Even widths have no middle row, yet must come out exact as well.
    for (const int width : {2, 3, 4, 7}) {
        clear();
        const ScopedPen pen(dc, kBlack, PS_SOLID, width);
        MoveTo(dc, 10, 20);
        LineTo(dc, 40, 20);
        EXPECT_EQ(heightOf(inked()), width);
    }
}

TEST_F(Shapes, InvertingTouchesEachPixelOnceAndASecondPassUndoesIt)
{
    const POINT bend[] = {{5, 5}, {50, 12}, {20, 40}};
    // Chosen so that parts could overlap: a box one pixel wide whose sides coincide, a very flat
    // ellipse, one that leaves the screen, and a sharp bend.
    const std::function<void()> figures[] = {
        [&] { Rectangle(dc, 3, 3, 40, 30); },       [&] { Rectangle(dc, 3, 3, 4, 30); },
        [&] { Ellipse(dc, -5, 3, 41, 30); },        [&] { Ellipse(dc, 3, 3, 60, 6); },
        [&] { RoundRect(dc, 3, 3, 40, 30, 9, 7); }, [&] { Polyline(dc, bend); }};
    // Fill and outline are both black, so painting and inverting a white sheet should give the
    // same picture.
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    for (const int width : {1, 4}) {
        const ScopedPen pen(dc, kBlack, PS_SOLID, width);
        for (const auto& figure : figures) {
            SCOPED_TRACE(testing::Message() << "figure " << &figure - figures << ", width " << width);
            SetROP2(dc, R2_COPYPEN);
            figure();
            const auto painted = snapshot();
            clear();
            SetROP2(dc, R2_NOT);
            figure();
            // A pixel inverted twice would be white again and differ from the painted figure.
            EXPECT_TRUE(snapshot() == painted);
            figure();
            // Also leaves the sheet white for the next figure.
            EXPECT_EQ(inked(), RECT{});
        }
    }

    DrawFocusRect(dc, {0, 0, 5, 3});
    // Overlaps the focus rectangle in column 4, whose dot turns white again, while columns 5 and 6
    // turn black.
    InvertRect(dc, {4, 0, 7, 1});
    EXPECT_EQ(art(7, 3), (Art{"#.#..##", ".......", "#.#.#.."}));
}

TEST_F(Shapes, DrawingModesCombineThePenWithTheScreen)
{
    // In binary the low digits are 1100 and 1010, so each pairing of a pen bit with a screen bit
    // occurs. `R2_XORPEN`, for one, gives 0110, or 0x06 per channel.
    constexpr COLORREF kPen = 0x0C0C0C;
    constexpr COLORREF kScreen = 0x0A0A0A;
    const std::pair<int, COLORREF> modes[] = {{R2_BLACK, 0},
                                              {R2_NOTCOPYPEN, ~kPen},
                                              {R2_NOT, ~kScreen},
                                              {R2_XORPEN, kPen ^ kScreen},
                                              {R2_NOP, kScreen},
                                              {R2_MASKPEN, kPen & kScreen},
                                              {R2_MERGEPEN, kPen | kScreen},
                                              {R2_NOTXORPEN, ~(kPen ^ kScreen)},
                                              {R2_WHITE, kWhite}};
    for (const auto& [mode, expected] : modes) {
        SetROP2(dc, mode);
        // The fill must ignore the drawing mode just set; with `R2_NOP` the pixel is expected to
        // keep this colour.
        fillRect(dc, kAll, kScreen);
        SetPixel(dc, 1, 1, kPen);
        // The mask removes the top byte, which `~` has set.
        EXPECT_EQ(GetPixel(dc, 1, 1), expected & kWhite) << mode;
    }
}

TEST_F(Shapes, AMonochromePatternIsTiledInTheTextColours)
{
    // Rows take two bytes each, so the pattern is 100 above 001. A 1 becomes the background colour
    // and a 0 the text colour.
    const uint8_t bits[] = {0x80, 0, 0x20, 0};
    const OwnedBrush brush(CreatePatternBrush(OwnedBitmap(CreateBitmap(3, 2, 1, 1, bits)).get()));
    SetTextColor(dc, kRed);
    SetBkColor(dc, kBlue);
    FillRect(dc, {1, 0, 7, 3}, brush.get());
    // Tiles count from the left of the screen, not of the rectangle: column 1 shows the tile's
    // second pixel, and column 3 is the first blue one.
    EXPECT_EQ(art(8, 3), (Art{".rrbrrb.", ".rbrrbr.", ".rrbrrb."}));
}

TEST_F(Shapes, FarCoordinatesAreClippedNotWrapped)
{
    for (const int width : {1, 3}) {
        clear();
        const ScopedPen pen(dc, kBlack, PS_SOLID, width);
        // Cut to 16 bits this row would be 5, and the line would show on the screen.
        MoveTo(dc, INT32_MIN, 65536 + 5);
        LineTo(dc, INT32_MAX, 65536 + 5);
        Ellipse(dc, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
        // Left plus width exceeds 32 bits here, so the sum must not wrap round.
        PatBlt(dc, 65536, 0, INT32_MAX, INT32_MAX, BLACKNESS);
        TextOut(dc, -65536, 0, "far");
        EXPECT_EQ(inked(), RECT{});

        MoveTo(dc, -100000, 5);
        LineTo(dc, 100000, 5);
        // The ends are far outside, but the part between them crosses the whole screen. A width of
        // 3 covers rows 4 to 6.
        EXPECT_EQ(inked(), rectAt(0, 5 - width / 2, kAll.right, width));
    }
}

} // namespace
} // namespace qv::test
