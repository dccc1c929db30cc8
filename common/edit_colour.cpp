/*
 * Converts colours between 8-bit RGB and the degrees and percent of the colour editor. Both
 * directions calculate on levels of 0 to 255 and go through the percent scale only at the edge, as
 * the last step one way and the first step the other. Percentages are coarser than levels, so a
 * round trip can shift a channel: level 127 becomes 50 percent, which comes back as 128.
 */
#include "common/edit_colour.h"

#include "platform/kernel/arithmetic.h"

namespace qv {
namespace {

constexpr int kPercentScale = 3921;
constexpr int kScaleUnit = 10000;

struct Extremes {
    int largest;
    int smallest;
    enum class Dominant { Red, Green, Blue } dominant;
};

Extremes extremesOf(Rgb colour)
{
    Extremes extremes = colour.red > colour.green
                            ? Extremes{colour.red, colour.green, Extremes::Dominant::Red}
                            : Extremes{colour.green, colour.red, Extremes::Dominant::Green};
    if (colour.blue > extremes.largest) {
        extremes.largest = colour.blue;
        extremes.dominant = Extremes::Dominant::Blue;
    } else if (colour.blue < extremes.smallest) {
        extremes.smallest = colour.blue;
    }
    return extremes;
}

// The spread must not be zero; percentHsvOf ensures this by calling here only for a non-zero
// saturation. Only a dominant red can make the hue negative: 255, 0, 128 gives -128 * 60 / 255 =
// -30, which wraps to 330.
int hueOf(Rgb colour, const Extremes& extremes)
{
    const int spread = extremes.largest - extremes.smallest;
    const int red = colour.red;
    const int green = colour.green;
    const int blue = colour.blue;
    int32_t numerator = 0;
    switch (extremes.dominant) {
    case Extremes::Dominant::Red:
        numerator = (green - blue) * 60;
        break;
    case Extremes::Dominant::Green:
        numerator = (2 * spread + blue - red) * 60;
        break;
    case Extremes::Dominant::Blue:
        numerator = (4 * spread - green + red) * 60;
        break;
    }
    int hue = numerator / spread;
    if (hue < 0)
        hue += kGrayHue;
    return std::min<int>(hue, kGrayHue);
}

Rgb pixel(int red, int green, int blue)
{
    return {static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)};
}

} // namespace

int16_t percentOf(int level)
{
    // MulDiv rounds to the nearest, so level 255 gives 99.99 and thus 100, where a truncating
    // division would give 99.
    return static_cast<int16_t>(MulDiv(level, kPercentScale, kScaleUnit));
}

int16_t levelOf(int percent)
{
    return static_cast<int16_t>(MulDiv(percent, kScaleUnit, kPercentScale));
}

PercentHsv percentHsvOf(Rgb colour)
{
    const Extremes extremes = extremesOf(colour);
    const int spread = extremes.largest - extremes.smallest;
    const int saturation =
        extremes.largest == 0 ? 0 : (spread * 255 + extremes.largest / 2) / extremes.largest;
    const int hue = saturation == 0 ? kGrayHue : hueOf(colour, extremes);
    return {static_cast<int16_t>(hue), percentOf(saturation), percentOf(extremes.largest)};
}

Rgb rgbOf(PercentHsv colour)
{
    const int s = levelOf(colour.saturation);
    const int v = levelOf(colour.value);
    if (s == 0 || colour.hue > kGrayHue)
        return pixel(v, v, v);
    const int hue = colour.hue == kGrayHue ? 0 : colour.hue;
    const int within = hue % 60;
    // The gap between the largest and smallest channel is c, and t is the part of it that the hue
    // has covered within its sector of 60 degrees. Hue 30 at full saturation and value has c =
    // 255, t = (255 * 30 + 30) / 60 = 128 and m = 0, hence 255, 128, 0.
    const int c = (v * s + 127) / 255;
    const int t = (c * within + 30) / 60;
    const int m = v - c;
    switch (hue / 60) {
    case 0:
        return pixel(v, m + t, m);
    case 1:
        return pixel(v - t, v, m);
    case 2:
        return pixel(m, v, m + t);
    case 3:
        return pixel(m, v - t, v);
    case 4:
        return pixel(m + t, m, v);
    default:
        return pixel(v, m, v - t);
    }
}

} // namespace qv
