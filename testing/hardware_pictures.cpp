/*
 * Computes camera samples and page values from coordinates alone, in integer arithmetic and
 * without any state, so pixels can be asked for in any order.
 */
#include "testing/hardware_pictures.h"

namespace qv::test {

uint16_t expectedCameraSample(uint32_t frame, int x, int y, int channel, int bits)
{
    const uint32_t ramp = (uint32_t(x) + 3 * uint32_t(y) + 85 * uint32_t(channel) + 5 * frame) % 192;
    // Frames 2k and 2k + 1 share this hash, and the second subtracts the noise that the first
    // adds. The unsigned products wrap on purpose.
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ (frame / 2) * 83492791u ^
                 uint32_t(channel) * 2654435761u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    const int noise = int(h % 9) - 4;
    // The ramp is 0 to 191 and the noise -4 to 4, so the sample stays within 28 to 227; with 12
    // bits it is 16 times that, at most 3632.
    const int sample = 32 + int(ramp) + (frame % 2 == 0 ? noise : -noise);
    return uint16_t(sample * (1 << (bits - 8)));
}

uint8_t expectedPageValue(PageColour colour, int i, int j, int horizontalDpi, int verticalDpi)
{
    // The centre of the pixel, in units of 1 / (2 dpi) inch.
    const int64_t x2 = 2 * int64_t(i) + 1;
    const int64_t y2 = 2 * int64_t(j) + 1;
    // Red rises by 30 an inch: at 300 dpi, pixel 299 has x2 = 599 and gives 599 * 30 / 600 = 29.
    const int red = int(x2 * 30 / (2 * horizontalDpi) % 256);
    const int green = int(y2 * 20 / (2 * verticalDpi) % 256);
    // floor(2x) = floor(x2 / dpi): which half inch the centre lies in.
    const bool dark = (x2 / horizontalDpi + y2 / verticalDpi) % 2 == 1;
    const int blue = dark ? 255 : 0;
    switch (colour) {
    case PageColour::Red:
        return uint8_t(red);
    case PageColour::Green:
        return uint8_t(green);
    case PageColour::Blue:
        return uint8_t(blue);
    default:
        return uint8_t((red + green + blue) / 3);
    }
}

} // namespace qv::test
