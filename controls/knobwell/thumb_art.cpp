/*
 * Holds the thumb pictures as rows of characters and draws one centred on a point. `drawThumb`
 * loads the bitmap by the art's id, takes its size from the rows to find the corner, and leaves
 * the way of combining it with the background to the caller.
 */
#include "controls/knobwell/thumb_art.h"

namespace qv::knobwell {

// clang-format off
const BitmapArt kHorizontalThumb{"THUMBHORZBMP", {
    "-#######-",
    "#wwwwww+#",
    "#w-----+#",
    "#w-----+#",
    "#w--+--+#",
    "#w--+--+#",
    "#w--+--+#",
    "#w--+--+#",
    "#w--+--+#",
    "#w--+--+#",
    "#w--+--+#",
    "#w--+--+#",
    "#w-----+#",
    "#w-----+#",
    "#+++++++#",
    "-#######-"}, {{'w', kWhite}}};

const BitmapArt kVerticalThumb{"THUMBVERTBMP", {
    "-##############-",
    "#wwwwwwwwwwwww+#",
    "#w------------+#",
    "#w------------+#",
    "#w--++++++++--+#",
    "#w------------+#",
    "#w------------+#",
    "#++++++++++++++#",
    "-##############-"}, {{'w', kWhite}}};

// The blank rows make this as tall as the bottom thumb, so both are centred alike. The tip is in
// row 14, 6 below the centre row 8.
const BitmapArt kTopThumb{"BUTTONTOPBMP", {
    ".........",
    ".........",
    ".........",
    ".........",
    ".........",
    "#########",
    "#+++++++#",
    "#+++++++#",
    "#+++++++#",
    "#+++++++#",
    "#+++++++#",
    ".#+++++#.",
    "..#+++#..",
    "...#+#...",
    "....#....",
    "........."}};

const BitmapArt kBottomThumb{"BUTTONBOTTOMBMP", {
    ".........",
    "....#....",
    "...#+#...",
    "..#+++#..",
    ".#+++++#.",
    "#+++++++#",
    "#+++++++#",
    "#+++++++#",
    "#+++++++#",
    "#+++++++#",
    "#########",
    ".........",
    ".........",
    ".........",
    ".........",
    "........."}};

// Turned on its side, the padding is in columns, and the tip is in column 14.
const BitmapArt kLeftThumb{"BUTTONLEFTBMP", {
    ".....######.....",
    ".....#+++++#....",
    ".....#++++++#...",
    ".....#+++++++#..",
    ".....#++++++++#.",
    ".....#+++++++#..",
    ".....#++++++#...",
    ".....#+++++#....",
    ".....######....."}};

const BitmapArt kRightThumb{"BUTTONRIGHTBMP", {
    ".....######.....",
    "....#+++++#.....",
    "...#++++++#.....",
    "..#+++++++#.....",
    ".#++++++++#.....",
    "..#+++++++#.....",
    "...#++++++#.....",
    "....#+++++#.....",
    ".....######....."}};
// clang-format on

namespace {

// Halves are rounded down: a thumb of 9 by 16 centred on 50, 10 starts at 46, 2. The art needs at
// least one row.
POINT topLeftOf(const BitmapArt& thumb, POINT centre)
{
    return makePoint(centre.x - std::ssize(thumb.rows.front()) / 2, centre.y - std::ssize(thumb.rows) / 2);
}

} // namespace

void drawThumb(HDC dc, const BitmapArt& thumb, POINT centre, uint32_t operation)
{
    const OwnedBitmap bitmap(LoadBitmap(thisModule(), thumb.id()));
    const POINT corner = topLeftOf(thumb, centre);
    drawBitmap(dc, corner.x, corner.y, bitmap.get(), operation);
}

} // namespace qv::knobwell
