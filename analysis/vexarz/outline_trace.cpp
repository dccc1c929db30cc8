#include "analysis/vexarz/outline.h"

namespace qv::arz {
namespace {

/// Clockwise from east; the odd directions are the diagonals.
constexpr std::array<POINT, 8> kSteps{{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
/// Straight on first, then ever sharper turns, left before right.
constexpr std::array kTurns{0, -1, 1, -2, 2, -3, 3, -4};

int turned(int direction, int eighths)
{
    return static_cast<int>((direction + eighths + kSteps.size()) % kSteps.size());
}

/// A move keeps the outside on its left hand, and cuts no corner on its right.
bool canMove(const Region& region, ArzPoint from, int direction)
{
    const auto inside = [&](int eighths) {
        const POINT step = kSteps[turned(direction, eighths)];
        return region.contains(from.x + step.x, from.y + step.y);
    };
    return inside(0) && !inside(-1) && (direction % 2 == 1 ? inside(1) : !inside(-2));
}

std::optional<ArzPoint> firstPixel(const Region& region)
{
    for (int y = region.bounds().top; y <= region.bounds().bottom; ++y) {
        if (const auto runs = region.line(y); !runs.empty())
            return makePoint(runs.front().first, y);
    }
    return std::nullopt;
}

} // namespace

Status traceOutline(const Region& region, Outline& corners)
{
    const std::optional<ArzPoint> start = firstPixel(region);
    if (!start)
        return IMGERR_BADARG;

    ArzPoint at = *start;
    int direction = 0;
    do {
        const auto* turn = std::ranges::find_if(
            kTurns, [&](int eighths) { return canMove(region, at, turned(direction, eighths)); });
        if (turn == kTurns.end())
            return IMGERR_CLIPPED;
        if (*turn != 0 || corners.empty())
            corners.push_back(at);
        direction = turned(direction, *turn);
        at = makePoint(at.x + kSteps[direction].x, at.y + kSteps[direction].y);
    } while (at != *start && corners.size() < kMaxAreaVertices);
    return IMG_OK;
}

} // namespace qv::arz
