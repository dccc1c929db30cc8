// Reading what a driver delivers, for the tests of its builds.
#pragma once

#include <cstdint>
#include <vector>

namespace qv::test {

/// Every line of the current buffer through `ACQGETLINE`, at `bytesPerPixel`.
std::vector<uint8_t> frameThroughLines(int bytesPerPixel);

} // namespace qv::test
