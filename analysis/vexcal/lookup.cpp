/*
 * Converts pixels to calibrated values, one double per sample. `ICALLOOKUP` picks the sample type,
 * and `lookUp` then indexes the table directly, interpolates in it, or passes the samples through
 * when there is no usable calibration. Bilevel pixels go through `lookUpBits`, which needs just
 * the two ends of the table.
 */
#include "analysis/vexcal/records.h"

using namespace qv;
using namespace qv::cal;

namespace {

double interpolated(const IntensityCal& cal, double value)
{
    const std::span<const double> table = cal.table.values();
    if (value < cal.low)
        return table.front();
    const int last = cal.table.count() - 1;
    // With low 0, high 100 and 5 entries, a value of 30 lies at position 1.2, a fifth of the way
    // from entry 1 to entry 2. The caller must make sure that low is below high, or this could
    // divide by zero.
    const double position = (value - cal.low) / (cal.high - cal.low) * last;
    const int below = truncateToInt(position);
    // From the high end upward the last entry is used, which also keeps `below + 1` inside the
    // table.
    return below >= last ? table.back()
                         : table[below] + (position - below) * (table[below + 1] - table[below]);
}

template <class Sample>
void lookUp(const IntensityCal* cal, const void* pixels, size_t count, double* values)
{
    const std::span samples(static_cast<const Sample*>(pixels), count);
    if constexpr (std::is_integral_v<Sample>) {
        // A direct table fits one sample width only; other integer samples go on to the
        // interpolation.
        if (cal && cal->kind == (sizeof(Sample) == 1 ? ICALK_DIRECT8 : ICALK_DIRECT12)) {
            std::ranges::transform(samples, values, [table = cal->table.values()](size_t level) {
                // 16-bit samples can hold levels beyond the table, and those take its last entry.
                return table[std::min(level, table.size() - 1)];
            });
            return;
        }
    }
    const bool calibrated = cal && cal->low < cal->high;
    std::ranges::transform(samples, values,
                           [&](double value) { return calibrated ? interpolated(*cal, value) : value; });
}

void lookUpBits(const IntensityCal* cal, const void* pixels, size_t count, double* values)
{
    const double black = cal ? cal->table.values().front() : 0;
    const double white = cal ? cal->table.values().back() : 1;
    for (size_t i = 0; i < count; ++i)
        values[i] = bitAt(static_cast<const uint8_t*>(pixels), i) ? white : black;
}

} // namespace

Status ICALLOOKUP(IntensityCal* cal, int16_t type, const void* pixels, uint16_t count, double* values)
{
    // Null is allowed and means no calibration, while a handle that is no longer registered is
    // refused.
    if (cal && !intensityCals.contains(cal))
        return IMGERR_BADARG;

    // For the byte types the number of samples is what `lineBytes` gives, so an RGB line needs
    // room in `values` for each colour byte, not just for each pixel. A type not listed is read as
    // doubles.
    if (type == IMT_BILEVEL)
        lookUpBits(cal, pixels, count, values);
    else if (type == IMT_GRAY || type == IMT_PALETTE || type == IMT_RGB)
        lookUp<uint8_t>(cal, pixels, lineBytes(static_cast<PixelType>(type), count), values);
    else if (type == IMT_GRAY12)
        lookUp<uint16_t>(cal, pixels, count, values);
    else if (type == IMT_FLOAT)
        lookUp<float>(cal, pixels, count, values);
    else
        lookUp<double>(cal, pixels, count, values);
    return IMG_OK;
}
