// A screen is made by ranking its cells in the order in which they turn white as the gray level rises.
#include "imaging/tovconv/screens.h"

#include "imaging/tovconv/tovconv.h"

#include <numeric>
#include <vector>

namespace qv::conv {
namespace {

template <class ThresholdAt>
Screen makeScreen(int side, ThresholdAt thresholdAt)
{
    Screen screen{side};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            screen.thresholds[y][x] = static_cast<uint8_t>(thresholdAt(x, y));
    }
    return screen;
}

/// The ranks, row by row, of a dot that grows outward from the middle of a square.
std::vector<int> dotRanks(int side)
{
    // The smallest dots are shaped by hand.
    // clang-format off
    if (side == 3)
        return {8, 6, 7,
                5, 0, 1,
                4, 3, 2};
    if (side == 4)
        return {14, 7, 10, 15,
                 5, 4,  6,  9,
                 3, 0,  1,  8,
                13, 2, 11, 12};
    if (side == 6)
        return {34, 29, 17, 21, 30, 35,
                28, 14,  9, 16, 20, 31,
                13,  8,  4,  5, 15, 19,
                12,  3,  0,  1, 10, 18,
                27,  7,  2,  6, 23, 24,
                33, 26, 11, 22, 25, 32};
    // clang-format on

    // The centre lies a little off the middle, so that hardly two cells are equally far from it.
    const double middle = (side - 1) / 2.0;
    const auto remoteness = [&](int cell) {
        const int row = cell / side;
        const double dx = cell % side - (middle - 0.2);
        const double dy = row - (middle + 0.1);
        return std::pair(dx * dx + dy * dy, cell);
    };
    std::vector<int> cells(side * side);
    std::iota(cells.begin(), cells.end(), 0);
    std::ranges::sort(cells, {}, remoteness);

    std::vector<int> ranks(cells.size());
    for (int rank = 0; rank < side * side; ++rank)
        ranks[cells[rank]] = rank;
    return ranks;
}

int rankFromMiddle(int index, int side)
{
    const int offset = index - side / 2;
    return offset >= 0 ? 2 * offset : -2 * offset - 1;
}

template <class RankAt>
Screen uprightScreen(int side, RankAt rankAt)
{
    // With 64 cells the levels fall evenly on every fourth gray.
    const int top = side == 8 ? 256 : 255;
    return makeScreen(side,
                      [&](int x, int y) { return std::min(255, top * (rankAt(x, y) + 1) / (side * side)); });
}

/// `rankAt` ranks the upper half; the lower half repeats it, shifted by half the side.
template <class RankAt>
Screen angledScreen(int side, RankAt rankAt)
{
    const int half = side / 2;
    return makeScreen(side, [&](int x, int y) {
        const int rank = y < half ? rankAt(x, y) : rankAt((x + half) % side, y - half);
        return 255 * (rank + 1) / (side * half + 1);
    });
}

Screen flatDots(int side)
{
    const std::vector<int> ranks = dotRanks(side);
    return uprightScreen(side, [&](int x, int y) { return ranks[y * side + x]; });
}

Screen straightLines(int side, bool vertical)
{
    return uprightScreen(side, [=](int x, int y) {
        return side * rankFromMiddle(vertical ? x : y, side) + rankFromMiddle(vertical ? y : x, side);
    });
}

/// A white dot grows on the left; then a black one shrinks on the right.
Screen angledDots(int side)
{
    const int half = side / 2;
    const std::vector<int> ranks = dotRanks(half);
    return angledScreen(side, [&](int x, int y) {
        const int rank = ranks[y * half + x % half];
        return x < half ? rank : side * half - 1 - rank;
    });
}

/// The main diagonal fills first, then those on either side of it in turn.
Screen angledLines(int side)
{
    const int half = side / 2;
    return angledScreen(side, [=](int x, int y) {
        const int offset = (x - y + half + side) % side - half;
        return half * rankFromMiddle(half + offset, side) + (y + std::max(0, -offset)) % half;
    });
}

} // namespace

Screen builtInScreen(int style, int screen)
{
    const int side = screenSide(style, screen);
    switch (style) {
    case HTS_ANGLEDOT:
        return angledDots(side);
    case HTS_FLATDOT:
        return flatDots(side);
    case HTS_ANGLELINE:
        return angledLines(side);
    default:
        return straightLines(side, style == HTS_VERTLINE);
    }
}

} // namespace qv::conv
