/*
 * Computes the 256-level tables for thresholds and stretches. A stretch draws a straight line
 * through the ends of its two ranges and writes it over the affected part of an identity table.
 */
#include "extensions/processing/contrast/tables.h"

namespace qv::contrast {
namespace {

/// A single level is taken with its neighbour, so that there is a slope.
LevelRange withExtent(LevelRange range)
{
    // 255..255 becomes 254..255 and 7..7 becomes 7..8, which keeps the divisor of the slope from
    // being zero.
    if (range.start == range.end && range.end == kTopLevel)
        --range.start;
    else if (range.start == range.end)
        ++range.end;
    return range;
}

LevelRange affectedBy(const Stretch& stretch)
{
    if (stretch.affected == Affected::Whole)
        return {};
    return stretch.affected == Affected::Input ? stretch.input : stretch.output;
}

} // namespace

Affected affectedFrom(int number)
{
    const auto affected = static_cast<Affected>(number);
    return affected == Affected::Input || affected == Affected::Output ? affected : Affected::Whole;
}

GrayLut tableOf(const Threshold& threshold)
{
    GrayLut table;
    for (int level = 0; level <= kTopLevel; ++level)
        table[level] = threshold.range.holds(level) == threshold.whiteOnBlack ? kTopLevel : 0;
    return table;
}

GrayLut tableOf(const Stretch& stretch)
{
    // Results are truncated, so these precisions decide levels: 50..100 onto 0..255 ends at 254.
    const LevelRange input = withExtent(stretch.input);
    const double slope =
        static_cast<double>(stretch.output.end - stretch.output.start) / (input.end - input.start);
    const auto offset =
        static_cast<double>(stretch.output.start - static_cast<long double>(slope) * input.start);

    GrayLut table = kIdentityLut;
    const LevelRange affected = affectedBy(stretch);
    for (int level = affected.low(); level <= affected.high(); ++level) {
        const auto result = static_cast<int>(static_cast<long double>(slope) * level + offset);
        // The cast keeps the low byte: 100..150 onto 20..220 takes level 160 to 260, which wraps
        // to 4.
        table[level] = static_cast<uint8_t>(stretch.wrap ? result : std::clamp<int>(result, 0, kTopLevel));
    }
    return table;
}

} // namespace qv::contrast
