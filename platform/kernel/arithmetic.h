#pragma once

#include <algorithm>
#include <cstdint>

/// value * numerator / denominator, computed wide and rounded half away from zero.
/// A result out of range saturates, and so does a division by zero.
constexpr int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator)
{
    const int64_t product = int64_t{value} * numerator;
    if (denominator == 0)
        return product == 0 ? 0 : product < 0 ? INT32_MIN : INT32_MAX;

    const int64_t half = (denominator < 0 ? -int64_t{denominator} : denominator) / 2;
    const int64_t quotient = (product < 0 ? product - half : product + half) / denominator;
    return static_cast<int32_t>(std::clamp<int64_t>(quotient, INT32_MIN, INT32_MAX));
}

namespace qv {

/// Rounds toward minus infinity; the divisor must be positive.
template <class Integer>
constexpr Integer dividedDown(Integer value, int divisor)
{
    return (value < 0 ? value - divisor + 1 : value) / divisor;
}

} // namespace qv
