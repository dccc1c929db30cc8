#include "controls/knobwell/thumb_art.h"

#include <array>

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

// clang-format off
constexpr std::string_view kArrow[] = {
    "#",
    "##",
    "#.#",
    "#..#",
    "#...#",
    "#....#",
    "#.....#",
    "#......#",
    "#.......#",
    "#........#",
    "#.........#",
    "#......#####",
    "#...#..#",
    "#..##..#",
    "#.#  #..#",
    "##   #..#",
    "#     #..#",
    "      #..#",
    "       #..#",
    "       ###"};
// clang-format on

constexpr int kCursorSide = 32;

POINT topLeftOf(const BitmapArt& thumb, POINT centre)
{
    return makePoint(centre.x - std::ssize(thumb.rows.front()) / 2, centre.y - std::ssize(thumb.rows) / 2);
}

class CursorPlanes {
public:
    CursorPlanes() { andPlane_.fill(UINT8_MAX); }

    /// Lays art over what is there: '#' is black, `clear` is left out and all else is white.
    void overlay(std::span<const std::string_view> rows, POINT corner, char clear)
    {
        for (int y = 0; y < std::ssize(rows); ++y) {
            for (int x = 0; x < std::ssize(rows[y]); ++x) {
                if (rows[y][x] != clear)
                    set(makePoint(corner.x + x, corner.y + y), rows[y][x] != '#');
            }
        }
    }

    HCURSOR create(POINT hotSpot) const
    {
        return CreateCursor(thisModule(), hotSpot.x, hotSpot.y, kCursorSide, kCursorSide, andPlane_.data(),
                            xorPlane_.data());
    }

private:
    using Plane = std::array<uint8_t, kCursorSide * kCursorSide / 8>;

    void set(POINT pixel, bool white)
    {
        if (!PtInRect({0, 0, kCursorSide, kCursorSide}, pixel))
            return;
        const int index = (pixel.y * kCursorSide + pixel.x) / 8;
        const int bit = 0x80 >> pixel.x % 8;
        andPlane_[index] &= ~bit;
        xorPlane_[index] = white ? xorPlane_[index] | bit : xorPlane_[index] & ~bit;
    }

    Plane andPlane_;
    Plane xorPlane_{};
};

} // namespace

void drawThumb(HDC dc, const BitmapArt& thumb, POINT centre, uint32_t operation)
{
    const OwnedBitmap bitmap(LoadBitmap(thisModule(), thumb.id()));
    const POINT corner = topLeftOf(thumb, centre);
    drawBitmap(dc, corner.x, corner.y, bitmap.get(), operation);
}

OwnedCursor composeDragCursor(const BitmapArt& thumb, const CursorLayout& layout)
{
    CursorPlanes planes;
    planes.overlay(thumb.rows, topLeftOf(thumb, layout.thumbCentre), '.');
    planes.overlay(kArrow, layout.arrowTip, ' ');
    return OwnedCursor(planes.create(layout.hotSpot));
}

} // namespace qv::knobwell
