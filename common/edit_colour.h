// The colour that the colour editor takes and gives back, and the hue, saturation and value in degrees
// and percent in which it shows one.
#pragma once

#include "common/pixel.h"

/// Blue first, as the editor's callers store it.
struct EditColorRecord {
    uint8_t blue;
    uint8_t green;
    uint8_t red;
};

namespace qv {

/// Hue 0 to 360, where a gray has 360; saturation and value 0 to 100.
struct PercentHsv {
    int16_t hue;
    int16_t saturation;
    int16_t value;

    constexpr bool operator==(const PercentHsv&) const = default;
};

inline constexpr int16_t kGrayHue = 360;

constexpr Rgb rgbOf(EditColorRecord record)
{
    return {record.red, record.green, record.blue};
}

constexpr EditColorRecord recordOf(Rgb colour)
{
    return {colour.blue, colour.green, colour.red};
}

/// A level of 0 to 255 as a percentage, and back: 255 is 100, 128 is 50, and 50 is 128.
int16_t percentOf(int level);
int16_t levelOf(int percent);

/// Red equal to green counts as green, and blue equal to the largest leaves the dominant one.
PercentHsv percentHsvOf(Rgb colour);
/// A hue above 360, or no saturation, gives the gray of the value.
Rgb rgbOf(PercentHsv colour);

} // namespace qv
