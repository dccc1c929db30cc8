/*
 * Fills a polygon by walking its lines from the bottom up. `edgesOf` turns the vertices into edges
 * sorted by their lowest line. `fillPolygon` keeps those that meet the current line, collects
 * where they cross it and lets `pairCrossings` make runs of these. The pairing needs an even
 * number of crossings on each line, which the shortening of edges in `edgesOf` provides.
 */
#include "analysis/vexarz/outline.h"

#include <functional>

namespace qv::arz {
namespace {

/// An edge that is not horizontal, followed from its lowest line upward.
struct Edge {
    int bottom;
    int top;
    // Where the edge crosses the line being filled; it starts at `bottom` and loses one `slope`
    // per line upward.
    double x;
    double slope;
};

RECT boundsOf(std::span<const ArzPoint> vertices)
{
    const auto [left, right] = std::ranges::minmax(vertices, {}, &ArzPoint::x);
    const auto [top, bottom] = std::ranges::minmax(vertices, {}, &ArzPoint::y);
    return {std::max<int16_t>(left.x, 0), std::max<int16_t>(top.y, 0), right.x, bottom.y};
}

/// Whether the outline, next time it leaves the line of that vertex, does so downward.
bool leavesDownward(std::span<const ArzPoint> vertices, size_t index)
{
    const int y = vertices[index].y;
    // Skips horizontal stretches. Some vertex must lie on another line or this would not end;
    // `edgesOf` asks only about ends of edges that are not horizontal.
    while (vertices[index].y == y)
        index = (index + 1) % vertices.size();
    return vertices[index].y > y;
}

/// The lowest edge comes first.
ImageVector<Edge> edgesOf(std::span<const ArzPoint> vertices)
{
    ImageVector<Edge> edges;
    edges.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const ArzPoint from = vertices[(i + vertices.size() - 1) % vertices.size()];
        const ArzPoint to = vertices[i];
        if (from.y == to.y)
            continue;

        // A vertex that the outline passes through must be met by one edge only: this one stops short.
        const bool downward = to.y > from.y;
        const int shortBy = leavesDownward(vertices, i) != downward ? 0 : downward ? 1 : -1;
        const double slope = static_cast<double>(to.x - from.x) / (to.y - from.y);
        const int endY = to.y - shortBy;
        edges.push_back(from.y > endY ? Edge{from.y, endY, static_cast<double>(from.x), slope}
                                      : Edge{endY, from.y, to.x - shortBy * slope, slope});
    }
    std::ranges::sort(edges, std::greater{}, &Edge::bottom);
    return edges;
}

void pairCrossings(std::span<int16_t> crossings, ImageVector<ArzRun>& runs)
{
    std::ranges::sort(crossings);
    runs.clear();
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const ArzRun run{std::max<int16_t>(crossings[i], 0), crossings[i + 1]};
        // Crossings 2, 5, 5, 9 give one run from 2 to 9, as runs include both ends and must not
        // overlap. Pairs wholly left of the image are dropped.
        if (!runs.empty() && run.first <= runs.back().last)
            runs.back().last = run.last;
        else if (run.last >= 0)
            runs.push_back(run);
    }
}

} // namespace

std::optional<Region> fillPolygon(std::span<const ArzPoint> vertices)
{
    if (vertices.size() < 2)
        return std::nullopt;

    const RECT bounds = boundsOf(vertices);
    const ImageVector<Edge> edges = edgesOf(vertices);
    Region region = Region::withRuns(bounds);
    ImageVector<Edge> active;
    ImageVector<int16_t> crossings;
    ImageVector<ArzRun> runs;
    auto waiting = edges.begin();
    for (int y = bounds.bottom; y >= bounds.top; --y) {
        // An edge is still used on its top line and leaves on the one above.
        std::erase_if(active, [y](const Edge& edge) { return edge.top > y; });
        for (; waiting != edges.end() && waiting->bottom >= y; ++waiting)
            active.push_back(*waiting);

        crossings.clear();
        for (Edge& edge : active) {
            crossings.push_back(clampToShort(truncateToInt(edge.x + 0.5)));
            edge.x -= edge.slope;
        }
        pairCrossings(crossings, runs);
        // `ARZGETLINE` copies a line's runs into arrays of this size.
        if (runs.size() > kMaxLineRuns)
            return std::nullopt;
        // Lines without runs are added as well, because the region is built up line by line from
        // the bottom.
        region.addLineAbove(runs);
    }
    return region;
}

} // namespace qv::arz
