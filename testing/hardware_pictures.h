// The pictures of the simulated cameras and scanners, computed pixel by pixel from their definitions in
// docs/machine.md, apart from the code that the devices draw them with.
#pragma once

#include <cstdint>

namespace qv::test {

/// Sample of pixel x of line y in frame f; channel 0 for gray, or 0 to 2 for red, green and blue.
uint16_t expectedCameraSample(uint32_t frame, int x, int y, int channel, int bits = 8);

enum class PageColour { Red, Green, Blue, Gray };

/// The value of the page under the centre of pixel i of line j.
uint8_t expectedPageValue(PageColour colour, int i, int j, int horizontalDpi, int verticalDpi);

} // namespace qv::test
