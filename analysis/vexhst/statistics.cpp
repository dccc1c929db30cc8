/*
 * Gathers weighted sums in one pass and derives sum, extremes, deviation and mean from them. A
 * histogram adds each bin that is not 0 as its index or calibrated value, weighted by the bin; a
 * profile adds each value with weight 1. Where there is nothing to measure, all five results are
 * -1.
 */
#include "analysis/vexhst/vexhst.h"

#include <cmath>
#include <span>

namespace {

constexpr HistStats kNoStats{-1, -1, -1, -1, -1};

class Moments {
public:
    void add(double value, double weight)
    {
        ++terms_;
        weight_ += weight;
        sum_ += value * weight;
        squares_ += value * value * weight;
    }

    bool empty() const { return terms_ == 0; }

    HistStats between(double oneEnd, double otherEnd) const
    {
        if (weight_ == 0)
            return kNoStats;
        const double mean = sum_ / weight_;
        // The mean of the squares less the square of the mean: 1 and 3, three times each, give 30
        // / 6 - 4 = 1. For equal values rounding can make this slightly negative, and its square
        // root would be NaN, hence the lower limit of 0.
        const double variance = terms_ > 1 ? std::max(squares_ / weight_ - mean * mean, 0.0) : 0;
        return {sum_, std::min(oneEnd, otherEnd), std::max(oneEnd, otherEnd), std::sqrt(variance), mean};
    }

private:
    int terms_ = 0;
    double weight_ = 0;
    double sum_ = 0;
    double squares_ = 0;
};

template <class Bin>
HistStats statsOf(std::span<const Bin> bins, const double* values)
{
    Moments moments;
    double first = 0;
    double last = 0;
    for (size_t i = 0; i < bins.size(); ++i) {
        if (bins[i] == 0)
            continue;
        // Only the first and last bins in use count as extremes, so the calibrated values must
        // steadily rise or steadily fall; between() puts the two ends in order.
        last = values ? values[i] : static_cast<double>(i);
        if (moments.empty())
            first = last;
        moments.add(last, bins[i]);
    }
    return moments.between(first, last);
}

} // namespace

Status HSTHISTOGRAMSTATS(const int32_t* bins, uint16_t count, HistStats* stats)
{
    *stats = statsOf(std::span(bins, count), nullptr);
    return IMG_OK;
}

Status HSTCALHISTOGRAMSTATS(const double* bins, const double* values, uint16_t count, HistStats* stats)
{
    *stats = statsOf(std::span(bins, count), values);
    return IMG_OK;
}

Status HSTCALPROFILESTATS(const double* values, uint16_t count, HistStats* stats)
{
    const std::span samples(values, count);
    Moments moments;
    for (const double value : samples)
        moments.add(value, 1);
    *stats =
        samples.empty() ? kNoStats : moments.between(std::ranges::min(samples), std::ranges::max(samples));
    return IMG_OK;
}
