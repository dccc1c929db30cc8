// The true median of square windows, a line at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace qv {

/// `rows` are the window's 3, 5 or 7 lines. `dst[x]`, for x below `count`, becomes the median of their
/// columns x to x + rows.size() - 1. `dst` may not overlap a row. Float rows hold no NaN.
void medianLine(uint8_t* dst, std::span<const uint8_t* const> rows, size_t count);
void medianLine(uint16_t* dst, std::span<const uint16_t* const> rows, size_t count);
void medianLine(float* dst, std::span<const float* const> rows, size_t count);

/// The same, except that `dst[x]` takes the median only where it differs from the byte there by
/// `leastDifference` or more, which removes specks.
void medianLineWhereApart(uint8_t* dst, std::span<const uint8_t* const> rows, size_t count,
                          uint8_t leastDifference);

} // namespace qv
