#include "controls/corvane/scale.h"

#include <cmath>

namespace qv::corvane {
namespace {

constexpr int kFewestWanted = 2;
constexpr int kMostTicks = 39;

/// Splits into a factor from 1 to below 10 and a power of ten.
std::pair<double, double> decimalForm(double value)
{
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    return {value / power, power};
}

double niceAbove(double value)
{
    const auto [factor, power] = decimalForm(value);
    return (factor <= 1 ? 1 : factor <= 2 ? 2 : factor <= 5 ? 5 : 10) * power;
}

double niceNear(double value)
{
    const auto [factor, power] = decimalForm(value);
    return (factor < 1.5 ? 1 : factor < 3 ? 2 : factor < 7 ? 5 : 10) * power;
}

/// Each is a product and not a running sum, so that zero comes out as zero.
std::vector<double> multiplesOf(double step, double first, int count)
{
    std::vector<double> values(count);
    for (int index = 0; index < count; ++index)
        values[index] = (first + index) * step;
    return values;
}

} // namespace

Scale::Scale(GraphRange range, GraphRange window, int start, int end)
    : low_(range.minimum + (range.maximum - range.minimum) * window.minimum),
      high_(range.minimum + (range.maximum - range.minimum) * window.maximum),
      start_(start),
      length_(end - start + 1)
{
}

int32_t Scale::positionOf(double value) const
{
    constexpr double kFarthest = 1 << 29; // two positions can still be added
    const double offset = high_ == low_ ? 0 : (value - low_) * length_ / (high_ - low_);
    return start_ +
           static_cast<int32_t>(std::isnan(offset) ? -kFarthest : std::clamp(offset, -kFarthest, kFarthest));
}

std::vector<double> Scale::ticks(int wanted) const
{
    if (!std::isfinite(high_ - low_))
        return {};
    if (high_ == low_)
        return {low_};

    const auto [low, high] = std::minmax(low_, high_);
    // Too many are thinned out rather than cut off, so that they still cover the axis.
    for (wanted = std::max(wanted, kFewestWanted); wanted >= kFewestWanted; wanted = wanted * 3 / 4) {
        const double step = niceNear(niceAbove(high - low) / wanted);
        if (!std::isnormal(step))
            break;
        const double first = std::floor(low / step);
        const double count = std::ceil(high / step) - first + 2;
        if (count <= kMostTicks)
            return multiplesOf(step, first, static_cast<int>(count));
    }
    return {low, high};
}

} // namespace qv::corvane
