/*
 * Turns lines and point lists into strokes and strokes into pixels, and finds which part of a line
 * a press takes hold of. Coordinates are whole pixels with y growing downwards, so angles grow
 * clockwise on the screen.
 */
#include "extensions/processing/qvdraw/segment.h"

#include "platform/gdi/rect.h"

#include <cmath>
#include <numbers>

namespace qv::qvdraw {
namespace {

using std::numbers::pi;

constexpr double kBarbLength = 20;
constexpr double kBarbAngle = pi / 6;
/// How near the pointer must come to take hold.
constexpr int kReach = 4;

// `atan` covers just the right half, so pi is added when the line runs left: from (60, 30) to (59,
// 31) it gives -45 + 180 = 135 degrees. A line without length counts as pointing up.
double directionOf(const Segment& line)
{
    const double dx = line.end.x - line.start.x;
    const double dy = line.end.y - line.start.y;
    if (dx == 0)
        return dy > 0 ? pi / 2 : -pi / 2;
    return std::atan(dy / dx) + (dx < 0 ? pi : 0);
}

// The casts cut towards the tip: at 15 degrees, 19.3 and 5.2 become 19 and 5.
Segment barbFrom(POINT tip, double angle)
{
    return {tip, makePoint(tip.x + static_cast<int>(kBarbLength * std::cos(angle)),
                           tip.y + static_cast<int>(kBarbLength * std::sin(angle)))};
}

bool isNear(const RECT& bounds, POINT point)
{
    const RECT reach = inflated(bounds, kReach, kReach);
    return point.x >= reach.left && point.x <= reach.right && point.y >= reach.top && point.y <= reach.bottom;
}

/// Across if that is within reach, else up or down. A level or upright line is shown with its shadow, a
/// pixel above or to the left.
double offsetFrom(const Segment& line, POINT point)
{
    const double dx = line.end.x - line.start.x;
    const double dy = line.end.y - line.start.y;
    const double x = point.x - line.start.x;
    const double y = point.y - line.start.y;
    // The added 1 centres the reach between line and shadow: with the test in `partAt`, 4 pixels
    // above to 2 below a level line count.
    if (dy == 0)
        return y + 1;
    if (dx == 0)
        return x + 1;
    // For a flat line the distance across is large even close by. From (0, 0) to (100, 10), the
    // point (50, 7) is 20 off across but 2 off vertically, so it is still a hit.
    const double across = y / dy * dx - x;
    return std::abs(across) <= kReach ? across : x / dx * dy - y;
}

} // namespace

std::vector<Segment> strokesOfLine(const Segment& line, bool arrow)
{
    if (!arrow)
        return {line};
    const double direction = directionOf(line);
    return {line, barbFrom(line.start, direction + kBarbAngle), barbFrom(line.start, direction - kBarbAngle)};
}

std::vector<Segment> strokesThrough(std::span<const POINT> points, bool closed)
{
    std::vector<Segment> strokes;
    // `pixelsAlong` omits the start of a stroke, so it is this closing stroke that supplies the
    // first point's pixel.
    if (closed && !points.empty())
        strokes.push_back({points.back(), points.front()});
    for (size_t i = 1; i < points.size(); ++i)
        strokes.push_back({points[i - 1], points[i]});
    return strokes;
}

RECT boundsOf(std::span<const Segment> strokes)
{
    RECT bounds{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
    for (const auto& [start, end] : strokes) {
        bounds = {std::min({bounds.left, start.x, end.x}), std::min({bounds.top, start.y, end.y}),
                  std::max({bounds.right, start.x, end.x}), std::max({bounds.bottom, start.y, end.y})};
    }
    return bounds;
}

std::vector<POINT> pixelsAlong(const Segment& stroke)
{
    const int dx = stroke.end.x - stroke.start.x;
    const int dy = stroke.end.y - stroke.start.y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // The nearest pixel; of two that are equally near, the one on the side of the start.
    const auto travelled = [steps](int64_t distance, int step) {
        // Halves round down, on the magnitude, so mirrored lines match. With 8 across and 2 down,
        // step 2 gives (8 + 7) / 16 = 0 and step 3 gives (12 + 7) / 16 = 1. Without length the
        // loop doesn't run, and nothing is divided by 0.
        const int64_t pixels = (2 * std::abs(distance) * step + steps - 1) / (int64_t{2} * steps);
        return distance < 0 ? -pixels : pixels;
    };
    std::vector<POINT> pixels;
    for (int step = 1; step <= steps; ++step)
        pixels.push_back(
            makePoint(stroke.start.x + travelled(dx, step), stroke.start.y + travelled(dy, step)));
    return pixels;
}

LinePart partAt(const Segment& line, POINT point)
{
    const auto [start, end] = line;
    if (isNear({start.x, start.y, start.x, start.y}, point))
        return LinePart::Start;
    if (isNear({end.x, end.y, end.x, end.y}, point))
        return LinePart::End;
    // `offsetFrom` measures to the endless line, so the bounds must cut it off beyond the ends.
    const bool isOnIt = isNear(boundsOf({&line, 1}), point) && std::abs(offsetFrom(line, point)) < kReach;
    return isOnIt ? LinePart::Whole : LinePart::None;
}

} // namespace qv::qvdraw
