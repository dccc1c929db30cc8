/*
 * Computes each pixel from its place on the page alone, so lines can be asked for in any order and
 * at any resolution.
 */
#include "standins/hardware/kit/scanner_page.h"

namespace qv::hardware {
namespace {

/// floor(steps × (index + 1/2) / dpi): the step of the page under the centre of a pixel.
int64_t stepAt(int64_t index, int64_t steps, int64_t dpi)
{
    // Doubling both sides keeps the half pixel exact: index 255 with 30 steps at 300 dpi gives 511
    // x 30 / 600 = 25.
    return (2 * index + 1) * steps / (2 * dpi);
}

} // namespace

void pageLine(PageChannel channel, int line, int first, int horizontalDpi, int verticalDpi,
              std::span<uint8_t> values)
{
    const auto green = static_cast<int>(stepAt(line, 20, verticalDpi) % 256);
    const int64_t halfInchDown = stepAt(line, 2, verticalDpi);
    for (size_t pixel = 0; pixel < values.size(); ++pixel) {
        const int64_t x = first + static_cast<int64_t>(pixel);
        const auto red = static_cast<int>(stepAt(x, 30, horizontalDpi) % 256);
        // Half-inch squares are counted across and down; an odd sum is a dark square.
        const int blue = (stepAt(x, 2, horizontalDpi) + halfInchDown) % 2 ? 255 : 0;
        int value = (red + green + blue) / 3;
        if (channel == PageChannel::Red)
            value = red;
        else if (channel == PageChannel::Green)
            value = green;
        else if (channel == PageChannel::Blue)
            value = blue;
        values[pixel] = static_cast<uint8_t>(value);
    }
}

} // namespace qv::hardware
