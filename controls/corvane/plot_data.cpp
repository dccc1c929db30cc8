/*
 * Turns a description of a data series into single values, each returned as a double. valueAt
 * picks the element type, and the value is then either computed from start and step or read from
 * the caller's records. A description marked as computed needs no data pointer.
 */
#include "controls/corvane/plot_data.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace qv::corvane {
namespace {

/// The integer part, modulo 2^32.
uint32_t wrapped(double value)
{
    // Taking the remainder first keeps the number within int64_t, where the conversion is defined;
    // -1 becomes 4294967295.
    return std::isfinite(value) ? static_cast<uint32_t>(static_cast<int64_t>(std::fmod(value, 0x1p32))) : 0;
}

template <class T>
double computed(const PlotDataDesc& values, int index)
{
    // Integer series wrap as their type does: int16_t from 32767 with step 1 gives -32768 at index
    // 1.
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(wrapped(values.start) + wrapped(values.step) * index);
    else
        return values.start + values.step * index;
}

template <class T>
double valueOfType(const PlotDataDesc& values, int index)
{
    if (values.type & GRDATA_COMPUTED)
        return computed<T>(values, index);
    if (!values.data)
        return 0;
    T value; // a caller's records may be packed
    std::memcpy(&value,
                static_cast<const std::byte*>(values.data) + values.offset + ptrdiff_t{index} * values.stride,
                sizeof value);
    return value;
}

} // namespace

double valueAt(const PlotDataDesc& values, int index)
{
    switch (values.type & ~GRDATA_COMPUTED) {
    case GRDATA_INT16:
        return valueOfType<int16_t>(values, index);
    case GRDATA_UINT16:
        return valueOfType<uint16_t>(values, index);
    case GRDATA_INT32:
        return valueOfType<int32_t>(values, index);
    case GRDATA_UINT32:
        return valueOfType<uint32_t>(values, index);
    case GRDATA_FLOAT:
        return valueOfType<float>(values, index);
    case GRDATA_DOUBLE:
        return valueOfType<double>(values, index);
    default:
        return 0;
    }
}

} // namespace qv::corvane
