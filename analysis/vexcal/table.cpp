// Builds an intensity calibration's table from its points or its density levels.
#include "analysis/vexcal/records.h"

#include <cmath>

namespace qv::cal {
namespace {

using Points = std::span<const CalPoint>;

/// The table's entries and the pixel values they stand for.
struct Table {
    // step is worked out from size and low, so both must stay declared before it. Levels 55 to 255
    // in 3 entries give a step of 100.
    explicit Table(const IntensityCal& cal)
        : entries(cal.table.values()),
          size(cal.table.count()),
          low(cal.low),
          step((cal.high - low) / (size - 1))
    {
    }

    double valueAt(int index) const { return low + index * step; }
    double indexOf(double value) const { return (value - low) / step; }

    /// The entries from one index to another, as far as the table has them.
    std::span<double> between(double from, double to) const
    {
        const int first = std::clamp(truncateToInt(from), 0, size);
        // last may fall to first - 1, which makes the span empty. Indexes 300 to 500 of 256
        // entries give first 256 and last 255.
        const int last = std::clamp(truncateToInt(to), first - 1, size - 1);
        return entries.subspan(first, last - first + 1);
    }

    std::span<double> entries;
    int size;
    double low;
    double step;
};

void noteExtremes(IntensityCal& cal, std::span<const double> values)
{
    cal.minimum = values.empty() ? 0 : std::ranges::min(values);
    cal.maximum = values.empty() ? 0 : std::ranges::max(values);
}

/// Two points above one another make a threshold.
void fitLine(const Table& table, CalPoint from, CalPoint to)
{
    const double slope = from.x == to.x ? 0 : (to.y - from.y) / (to.x - from.x);
    for (int i = 0; i < table.size; ++i) {
        // The entry at the shared x belongs to the upper side: points (50, 20) and (50, 10) give
        // 20 at 49 and 10 at 50.
        if (from.x == to.x)
            table.entries[i] = from.x > table.valueAt(i) ? from.y : to.y;
        else
            table.entries[i] = slope * table.valueAt(i) + (from.y - from.x * slope);
    }
}

/// The points that a polynomial of that order takes from both sides of the gap before point `next`.
Points windowAround(Points points, int next, int order)
{
    const int before = std::min((order + 1) / 2, next);
    const int after = std::min(order + 1 - (order + 1) / 2, static_cast<int>(points.size()) - next);
    // Near the ends, neither side takes over one point more than the other has. Of 5 points, order
    // 3 takes 4 at next = 2, but at next = 1 only one lies before, so two follow.
    const int usedBefore = std::min(before, after + 1);
    return points.subspan(next - usedBefore, usedBefore + std::min(after, before + 1));
}

double lagrangeAt(Points window, double x)
{
    double sum = 0;
    for (const CalPoint& point : window) {
        double numerator = 1;
        double denominator = 1;
        for (const CalPoint& other : window) {
            if (&other != &point) {
                numerator *= x - other.x;
                denominator *= point.x - other.x;
            }
        }
        if (denominator != 0)
            sum += point.y * numerator / denominator;
    }
    return sum;
}

/// Continues the entries from `first` to `last` in a straight line at both ends.
void extendEnds(std::span<double> entries, int first, int last)
{
    for (int i = 0; i < first; ++i)
        entries[i] = entries[first] + (i - first) * (entries[first + 1] - entries[first]);
    for (int i = last + 1; i < std::ssize(entries); ++i)
        entries[i] = entries[last] + (i - last) * (entries[last] - entries[last - 1]);
}

void fitPolynomials(const Table& table, Points given, int order)
{
    // Filling this copy can run out of memory, so it comes before the first write to the table.
    // Equal neighbours are dropped because they would make a zero denominator in lagrangeAt.
    ImageVector<CalPoint> points;
    std::ranges::unique_copy(given, std::back_inserter(points));
    const int count = static_cast<int>(points.size());
    if (count < kMinPoints || !(table.step > 0))
        return;

    const std::span<double> covered =
        table.between(std::ceil(table.indexOf(points.front().x)), std::floor(table.indexOf(points.back().x)));
    // extendEnds needs two neighbouring entries for its slope; with fewer, the outermost points
    // make one line for the whole table.
    if (covered.size() < 2)
        return fitLine(table, points.front(), points.back());

    int next = 1;
    // Skips the gaps that end below the table. With x at -500, -100 and 100 and a low of 0, next
    // stops at the point at 100.
    while (next + 1 < count && points[next].x < table.low)
        ++next;
    Points window = windowAround(points, next, order);
    const int first = static_cast<int>(covered.data() - table.entries.data());
    const int last = first + static_cast<int>(covered.size()) - 1;
    for (int i = first; i <= last; ++i) {
        // An entry that reaches point next - 1 enters the gap after it and takes that gap's
        // window; next then moves on to wait for the following one.
        if (next < count && table.valueAt(i) >= points[next - 1].x)
            window = windowAround(points, next++, order);
        table.entries[i] = lagrangeAt(window, table.valueAt(i));
    }
    extendEnds(table.entries, first, last);
}

void buildFromPoints(IntensityCal& cal, const Table& table)
{
    const Points points = cal.points.values();
    if (points.size() == kMinPoints)
        fitLine(table, points[0], points[1]);
    else
        fitPolynomials(table, points, cal.order);

    // A threshold's extremes come from its points, because the table may lie wholly on one side
    // and hold only one of the levels.
    if (points.size() == kMinPoints && points[0].x == points[1].x)
        noteExtremes(cal, std::array{points[0].y, points[1].y});
    else
        noteExtremes(cal, table.entries);
}

Status buildDensities(IntensityCal& cal, const Table& table)
{
    const double extent = cal.white - cal.black;
    if (!(extent > 0))
        return IMGERR_BADARG;
    if (!(table.step > 0))
        return IMG_OK;

    const double first = std::ceil(table.indexOf(cal.black));
    const double last = std::floor(table.indexOf(cal.white));
    for (int i = 0; i < table.size; ++i) {
        // Distance above the black level, at least 1 to keep the logarithm finite and capped at
        // the white level. Levels 20 and 120 give log10(100 / 10) = 1 for 30, 2 for 0 and 0 for
        // 200.
        const double light = std::max((std::min<double>(i, last) - first) * table.step, 1.0);
        // When both levels fall between two neighbouring entries, light would be 1 throughout, so
        // the entries past them get 0 here. With a step of 100 from 0, levels 20 and 80 give first
        // 1 and last 0.
        const bool skipsBothLevels = first > last && i >= first;
        table.entries[i] = skipsBothLevels ? 0 : std::log10(extent / light);
    }
    noteExtremes(cal, table.between(first, last));
    return IMG_OK;
}

} // namespace

Status rebuildTable(IntensityCal& cal)
{
    if (cal.mode == ICAL_OPTDENS)
        return buildDensities(cal, Table(cal));
    buildFromPoints(cal, Table(cal));
    return IMG_OK;
}

} // namespace qv::cal
