/*
 * Builds the mouse cursors shown while a thumb is dragged: the picture of the thumb with an arrow
 * drawn over it. readCursorMasks loads the bit planes of the thumbs once into shared arrays.
 * composeDragCursor copies the two planes of one thumb, lays the arrow over the copies and makes a
 * cursor from them. If the planes have not been read yet, it reads them first.
 */
#include "controls/knobwell/drag_cursor.h"

#include <array>

namespace qv::knobwell {
namespace {

constexpr int kCursorSide = 32;
// One bit for each pixel: 32 * 32 / 8 = 128 bytes.
constexpr size_t kPlaneBytes = kCursorSide * kCursorSide / 8;
using Plane = std::array<uint8_t, kPlaneBytes>;

// The AND and XOR planes of each thumb in its place in a drag cursor: black in the AND plane is the thumb,
// white in the XOR plane its light parts.
// clang-format off
const BitmapArt kMasks[] = {
    {"THUMBANDVERTBMP", {32, 32}, '.', {
    ".",
    ".",
    ".",
    ".",
    ".",
    "################",
    "################",
    "################",
    "################",
    "################",
    "################",
    "################",
    "################",
    "################"}},
    {"THUMBXORVERTBMP", {32, 32}, '#', {
    "#",
    "#",
    "#",
    "#",
    "#",
    ".##############.",
    "#..............",
    "#..............",
    "#..............",
    "#..............",
    "#..............",
    "#..............",
    "#..............",
    ".##############."}},
    {"THUMBANDHORZBMP", {32, 32}, '.', {
    ".....#########",
    ".....#########",
    ".....#########",
    ".....#########",
    ".....#########",
    ".....#########",
    ".....#########",
    ".....#########",
    ".....#########",
    ".....#########",
    ".....#########",
    ".....#########",
    ".....#########",
    ".....#########",
    ".....#########",
    ".....#########"}},
    {"THUMBXORHORZBMP", {32, 32}, '#', {
    "#####.#######.",
    "######.......",
    "######.......",
    "######.......",
    "######.......",
    "######.......",
    "######.......",
    "######.......",
    "######.......",
    "######.......",
    "######.......",
    "######.......",
    "######.......",
    "######.......",
    "######.......",
    "#####.#######."}},
    {"BUTTONBOTANDBMP", {32, 32}, '.', {
    "..........#",
    ".........###",
    "........#####",
    ".......#######",
    "......#########",
    "......#########",
    "......#########",
    "......#########",
    "......#########",
    "......#########"}},
    {"BUTTONTOPANDBMP", {32, 32}, '.', {
    ".",
    "......#########",
    "......#########",
    "......#########",
    "......#########",
    "......#########",
    "......#########",
    ".......#######",
    "........#####",
    ".........###",
    "..........#"}},
    {"BUTTONBOTXORBMP", {32, 32}, '#', {
    "#",
    "##########.",
    "#########...",
    "########.....",
    "#######.......",
    "#######.......",
    "#######.......",
    "#######.......",
    "#######......."}},
    {"BUTTONTOPXORBMP", {32, 32}, '#', {
    "#",
    "#",
    "#######.......",
    "#######.......",
    "#######.......",
    "#######.......",
    "#######.......",
    "########.....",
    "#########...",
    "##########."}},
    {"BUTTONRIGHTANDBMP", {32, 32}, '.', {
    ".",
    ".",
    ".",
    ".",
    ".",
    ".",
    "....######",
    "...#######",
    "..########",
    ".#########",
    "##########",
    ".#########",
    "..########",
    "...#######",
    "....######"}},
    {"BUTTONLEFTANDBMP", {32, 32}, '.', {
    ".",
    ".",
    ".",
    ".",
    ".",
    ".",
    ".######",
    ".#######",
    ".########",
    ".#########",
    ".##########",
    ".#########",
    ".########",
    ".#######",
    ".######"}},
    {"BUTTONRIGHTXORBMP", {32, 32}, '#', {
    "#",
    "#",
    "#",
    "#",
    "#",
    "#",
    "#",
    "####.....",
    "###......",
    "##.......",
    "#........",
    "##.......",
    "###......",
    "####....."}},
    {"BUTTONLEFTXORBMP", {32, 32}, '#', {
    "#",
    "#",
    "#",
    "#",
    "#",
    "#",
    "#",
    "##.....",
    "##......",
    "##.......",
    "##........",
    "##.......",
    "##......",
    "##....."}},
};

// A hash is a black pixel, a dot a white one, and a space leaves the thumb visible.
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

/// Where a thumb's two planes are among the masks.
constexpr std::array<std::pair<size_t, size_t>, 6> kPlanesOf{
    {{0, 1}, {2, 3}, {4, 6}, {5, 7}, {8, 10}, {9, 11}}};

// In the order of kMasks, so that the indices in kPlanesOf fit both.
std::array<Plane, std::size(kMasks)> maskPlanes;
// Set only after every plane has been read; after a failure the next cursor tries again.
bool masksRead = false;

/// Lays the arrow over the planes with its top-left pixel there.
void overlayArrow(Plane& andPlane, Plane& xorPlane, POINT corner)
{
    for (int y = 0; y < std::ssize(kArrow); ++y) {
        for (int x = 0; x < std::ssize(kArrow[y]); ++x) {
            const POINT pixel = makePoint(corner.x + x, corner.y + y);
            // Parts of the arrow beyond the 32 by 32 square are cut off. Without this test they
            // would write into a neighbouring row or outside the plane.
            if (kArrow[y][x] == ' ' || !PtInRect({0, 0, kCursorSide, kCursorSide}, pixel))
                continue;
            // The leftmost pixel is the highest bit of its byte. Pixel (10, 2) is number 2 * 32 +
            // 10 = 74, so it lies in byte 9 under the bit 0x80 >> 2 = 0x20.
            const size_t index = (pixel.y * kCursorSide + pixel.x) / 8;
            const auto bit = static_cast<uint8_t>(0x80 >> pixel.x % 8);
            // A cleared AND bit makes the pixel cover the screen; the XOR bit then chooses black
            // with 0 or white with 1.
            andPlane[index] &= ~bit;
            xorPlane[index] = kArrow[y][x] == '#' ? xorPlane[index] & ~bit : xorPlane[index] | bit;
        }
    }
}

} // namespace

bool readCursorMasks()
{
    for (size_t i = 0; i < std::size(kMasks); ++i) {
        const OwnedBitmap bitmap(LoadBitmap(thisModule(), kMasks[i].id()));
        // A plane of any other size would not fit the layout that overlayArrow and CreateCursor
        // work with.
        if (GetBitmapBits(bitmap.get(), maskPlanes[i]) != kPlaneBytes)
            return false;
    }
    masksRead = true;
    return true;
}

OwnedCursor composeDragCursor(DragThumb thumb, POINT hotSpot, POINT arrowTip)
{
    if (!masksRead && !readCursorMasks())
        return {};
    // The button masks list two AND planes before their two XOR planes, hence pairs such as 4 and
    // 6. A thumb outside the table makes at throw.
    const auto [andMask, xorMask] = kPlanesOf.at(static_cast<size_t>(thumb));
    // Copies, because the arrow is drawn into them and the shared masks must stay as they were
    // read for the next cursor.
    Plane andPlane = maskPlanes[andMask];
    Plane xorPlane = maskPlanes[xorMask];
    overlayArrow(andPlane, xorPlane, arrowTip);
    // The hot spot is passed on apart from the arrow, so it need not be the arrow's tip.
    return OwnedCursor(CreateCursor(thisModule(), hotSpot.x, hotSpot.y, kCursorSide, kCursorSide,
                                    andPlane.data(), xorPlane.data()));
}

} // namespace qv::knobwell
