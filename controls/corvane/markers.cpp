// The shapes that mark the points of a plot.
#include "controls/corvane/corvane.h"
#include "platform/gdi/shapes.h"
#include "platform/kernel/arithmetic.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/resource.h"

#include <array>

using namespace qv;

namespace {

using Segments = std::span<const MarkerSegment>;

constexpr int kGridSize = 15;

const StringTable markerNames{{1000, "square"}, {1001, "circle"}, {1002, "triangle"}, {1003, "star"},
                              {1004, "house"},  {1005, "cross"},  {1006, "x"},        {1007, "point"}};

// Joins each corner to the next and, through the modulo, the last to the first: four corners give
// segments 0-1, 1-2, 2-3 and 3-0.
template <size_t N>
constexpr std::array<MarkerSegment, N> outline(const POINT (&corners)[N])
{
    std::array<MarkerSegment, N> segments;
    for (size_t index = 0; index < N; ++index)
        segments[index] = {corners[index], corners[(index + 1) % N]};
    return segments;
}

template <size_t N, size_t M>
constexpr auto operator+(const std::array<MarkerSegment, N>& first,
                         const std::array<MarkerSegment, M>& second)
{
    std::array<MarkerSegment, N + M> both;
    std::ranges::copy(second, std::ranges::copy(first, both.begin()).out);
    return both;
}

// A small square around (7, 7), the middle of the grid. The closed shapes add it as their centre
// dot.
constexpr auto MARKERPOINT = outline({{6, 6}, {8, 6}, {8, 8}, {6, 8}});
constexpr auto MARKERSQUARE = outline({{0, 0}, {14, 0}, {14, 14}, {0, 14}}) + MARKERPOINT;
constexpr auto MARKERCIRCLE =
    outline({{5, 0},  {9, 0},  {9, 1},  {11, 1},  {11, 2},  {12, 2},  {12, 3},  {13, 3},  {13, 5},
             {14, 5}, {14, 9}, {13, 9}, {13, 11}, {12, 11}, {12, 12}, {11, 12}, {11, 13}, {9, 13},
             {9, 14}, {5, 14}, {5, 13}, {3, 13},  {3, 12},  {2, 12},  {2, 11},  {1, 11},  {1, 9},
             {0, 9},  {0, 5},  {1, 5},  {1, 3},   {2, 3},   {2, 2},   {3, 2},   {3, 1},   {5, 1}}) +
    MARKERPOINT;
constexpr auto MARKERTRIANGLE = outline({{7, 0}, {14, 12}, {0, 12}}) + MARKERPOINT;
constexpr auto MARKERHOUSE = outline({{0, 7}, {7, 0}, {14, 7}, {14, 14}, {0, 14}}) + MARKERPOINT;
// LineTo leaves out its end point, so on a 15 by 15 marker a stroke from 1 to 14 covers 1 to 13
// and stays centred on 7.
constexpr std::array MARKERCROSS{MarkerSegment{{7, 1}, {7, 14}}, MarkerSegment{{1, 7}, {14, 7}}};
constexpr std::array MARKERX{MarkerSegment{{2, 2}, {13, 13}}, MarkerSegment{{2, 12}, {13, 1}}};
constexpr auto MARKERSTAR = MARKERCROSS + MARKERX;

// Indexed by marker type counted from GRMARKER_SQUARE, so the order has to follow those constants.
constexpr Segments kBuiltIn[] = {MARKERSQUARE, MARKERCIRCLE, MARKERTRIANGLE, MARKERSTAR,
                                 MARKERHOUSE,  MARKERCROSS,  MARKERX,        MARKERPOINT};

// Scales the grid to the size asked for and centres it. Grid y counts down from the top while a
// sheet's y grows upward, hence the subtraction. With width 150 and centre 1000, grid x 0 lands on
// 1000 - 75 = 925 and 14 on 925 + 140 = 1065.
void drawSegments(HDC dc, Segments segments, POINT centre, SIZE size)
{
    const auto x = [&](POINT point) {
        return centre.x - size.width / 2 + MulDiv(point.x, size.width, kGridSize);
    };
    const auto y = [&](POINT point) {
        return centre.y + size.height / 2 - MulDiv(point.y, size.height, kGridSize);
    };
    for (const auto& [from, to] : segments) {
        MoveTo(dc, x(from), y(from));
        LineTo(dc, x(to), y(to));
    }
}

/// Locks the block. None unless it holds as many as it says.
Segments lockSegments(HGLOBAL block)
{
    const auto* count = static_cast<const uint16_t*>(GlobalLock(block));
    const size_t size = GlobalSize(block);
    // The first test keeps the subtraction from wrapping and the count from being read out of a
    // block too small to have one.
    if (size < sizeof *count || *count > (size - sizeof *count) / sizeof(MarkerSegment))
        return {};
    return {reinterpret_cast<const MarkerSegment*>(count + 1), *count};
}

} // namespace

int16_t GRDRAWMARKER(HDC dc, uint32_t type, int16_t x, int16_t y, int16_t width, int16_t height)
{
    const uint16_t shape = LOWORD(type);
    if (shape == GRMARKER_CUSTOM) {
        const HGLOBAL block{HIWORD(type)};
        // The segments lie in the block itself, so it is unlocked only after drawing, and also
        // when lockSegments found nothing to draw.
        drawSegments(dc, lockSegments(block), {x, y}, {width, height});
        return GlobalUnlock(block);
    }
    drawSegments(dc, shape <= GRMARKER_POINT ? kBuiltIn[shape - GRMARKER_SQUARE] : MARKERSQUARE, {x, y},
                 {width, height});
    return 0;
}
