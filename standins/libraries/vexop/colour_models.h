// The conversions between colour models that every operation on them shares.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qv::op {

/// A `ColorModel`'s three channels, in order.
using Triple = std::array<uint8_t, 3>;

bool isColourModel(int model);

/// Through RGB where neither model is RGB; in place if wanted. Both models must be known.
void convertTriples(Triple* dst, int dstModel, const Triple* src, int srcModel, size_t count);

} // namespace qv::op
