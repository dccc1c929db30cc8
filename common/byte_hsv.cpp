/*
 * Converts pixels between RGB and byte HSV in integer arithmetic alone. hsvOf marks gray with
 * kNoHue, which lies above the hue circle, so rgbOf turns it back into gray.
 */
#include "common/byte_hsv.h"

#include <algorithm>

namespace qv {

Hsv hsvOf(Rgb pixel)
{
    const int r = pixel.red;
    const int g = pixel.green;
    const int b = pixel.blue;
    const int most = std::max({r, g, b});
    const int least = std::min({r, g, b});
    const int spread = most - least;
    const int saturation = most == 0 ? 0 : (255 * spread + most / 2) / most;
    // Past this test spread is at least 1, so the divisions below cannot divide by zero.
    if (saturation == 0)
        return {kNoHue, 0, most};

    int hue = 0;
    if (g < r && b <= r)
        hue = 42 * (g - b) / spread;
    else if (g >= r && b <= g)
        hue = 42 * (2 * spread + b - r) / spread;
    else
        hue = 42 * (4 * spread + r - g) / spread;
    if (hue < 0)
        hue += kHueCircle;
    return {std::min(hue, kHueCircle), saturation, most};
}

Rgb rgbOf(Hsv colour)
{
    const int v = colour.value;
    const auto pixel = [](int red, int green, int blue) {
        return Rgb{static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)};
    };
    if (colour.saturation == 0 || colour.hue > kHueCircle)
        return pixel(v, v, v);
    const int f = colour.hue % 42;
    const int p = (v * colour.saturation + 127) / 255;
    // Hue 63, saturation 255 and value 200 give f = 21, p = 200 and q = 100; sector 1 then answers
    // (100, 200, 0), which hsvOf takes back to hue 63.
    const int q = (p * f + 21) / 42;
    switch (colour.hue / 42) {
    case 1:
        return pixel(v - q, v, v - p);
    case 2:
        return pixel(v - p, v, v - p + q);
    case 3:
        return pixel(v - p, v - q, v);
    case 4:
        return pixel(v - p + q, v - p, v);
    case 5:
        return pixel(v, v - p, v - q);
    default:
        return pixel(v, v - p + q, v - p);
    }
}

} // namespace qv
