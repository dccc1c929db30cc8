/*
 * Turns the parameters of a circle or an ellipse into an outline of at most 256 vertices, or into
 * an empty one when the size is unusable. The circle computes the points of one quarter and
 * mirrors them into the other three. The ellipse steps a point round its unturned form and turns
 * each position by the angle before storing it.
 */
#include "analysis/vexarz/outline.h"

#include <cmath>

namespace qv::arz {
namespace {

constexpr int kMaxRoundVertices = 256;
constexpr int kMinSemiAxis = 2;
constexpr double kFullTurn = 6.2831852;

} // namespace

// Stored areas are rebuilt from their parameters, so the roundings here decide which pixels they cover:
// that the left side runs one vertex ahead of the right is part of the shape.
Outline outlineOf(const ArzCircleParams& circle)
{
    // The condition is negated as a whole so that a NaN radius, which fails both comparisons, is
    // refused as well.
    if (!(circle.radius > 1 && circle.radius <= kMaxImageSide))
        return {};

    const int radius = truncateToInt(circle.radius + 0.5);
    const int count = std::min(2 * radius, kMaxRoundVertices);
    const int last = count - 1;
    const int half = count / 2;
    const double step = 4.0 * radius / count;

    Outline outline(count);
    // Radius 3 gives 6 vertices and a step of 2: `t` is -3, then -1, and the loop ends at 1.
    for (int k = 0; truncateToInt(k * step - radius) <= 0; ++k) {
        const double t = k * step - radius;
        const int dy = truncateToInt(t);
        const int dx = truncateToInt(std::sqrt(radius * radius - truncateToInt(t * t)) + 0.5);
        outline[half - k].x = outline[k].x = clampToShort(circle.centre.x + dx);
        outline[last - k].y = outline[k].y = clampToShort(circle.centre.y + dy);
        // The order of these lines matters. With radius 3 and k = 1, `half + k` and `last - k` are
        // both 4, so the lower y written here replaces the upper one written before.
        outline[half + k].y = outline[half - k].y = clampToShort(circle.centre.y - dy);
        outline[last - k].x = outline[half + k].x = clampToShort(circle.centre.x - dx);
    }
    return outline;
}

Outline outlineOf(const ArzEllipseParams& ellipse)
{
    // Halves are truncated before the check, so an axis of 3.9 becomes 1 and is refused.
    const double a = truncateToInt(ellipse.axis1 * 0.5);
    const double b = truncateToInt(ellipse.axis2 * 0.5);
    if (std::min(a, b) < kMinSemiAxis || std::max(a, b) > kMaxImageSide)
        return {};

    const double cosStep = std::cos(kFullTurn / (kMaxRoundVertices + 1));
    const double sinStep = std::sin(kFullTurn / (kMaxRoundVertices + 1));
    const double cosAngle = std::cos(ellipse.angle);
    const double sinAngle = std::sin(ellipse.angle);
    double x = a * cosAngle;
    double y = b * sinAngle;
    const auto turnedVertex = [&](double rounding) {
        return makePoint(truncateToInt(x * cosAngle - y * sinAngle + rounding) + ellipse.centre.x,
                         truncateToInt(x * sinAngle + y * cosAngle + rounding) + ellipse.centre.y);
    };

    Outline outline;
    outline.reserve(kMaxRoundVertices);
    outline.push_back(turnedVertex(0));
    for (int step = 0; step < kMaxRoundVertices && outline.size() < kMaxRoundVertices; ++step) {
        // `nextX` is kept apart because the next line still needs the old `x`. Each step is 1/257
        // of a turn, so 256 steps stop just short of the starting point.
        const double nextX = x * cosStep - a / b * y * sinStep;
        y = b / a * x * sinStep + y * cosStep;
        x = nextX;
        if (const ArzPoint vertex = turnedVertex(0.5); vertex != outline.back())
            outline.push_back(vertex);
    }
    return outline;
}

} // namespace qv::arz
