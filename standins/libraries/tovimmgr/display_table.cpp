/*
 * Turns brightness, contrast, gamma and per-level offsets into the lookup tables through which an
 * image is displayed. Callers change a channel's settings through the pointer from `channel`, and
 * `lut` stays as it was until `build` runs. Gamma is held as a small code, which the functions at
 * the end convert to and from ten-thousandths.
 */
#include "standins/libraries/tovimmgr/display_table.h"

#include <cmath>
#include <numbers>

namespace qv::immgr {
namespace {

constexpr uint32_t kGammaOne = 10000;
constexpr uint32_t kLowestGamma = 1000;
constexpr uint32_t kHighestGamma = 97000;
constexpr uint32_t kGammaStep = 100;

LutParams neutralParams()
{
    // These settings give the identity: 45 degrees has slope 1, brightness 50 moves nothing, and
    // gamma 10000 has code (9000 + 50) / 100 = 90, which converts back to exactly 10000.
    return {.brightness = 50, .contrast = 45, .gammaCode = IMGAMMATOCODE(kGammaOne)};
}

/// The transfer line has the contrast as its angle; brightness moves it sideways from the centre.
double applyBrightnessAndContrast(int level, const LutParams& params)
{
    // At 90 degrees the cosine below would be zero, so the line becomes a threshold: brightness 50
    // turns levels from 128 up to 255 and the rest to 0.
    if (params.contrast >= 90)
        return level * 100 >= params.brightness * 256 ? 255 : 0;

    const double angle = std::max<int>(params.contrast, 0) * std::numbers::pi / 180;
    // Brightness 75 gives a distance of -64; with contrast 0 each level then becomes 128 + 64 =
    // 192.
    const double distance = (50 - params.brightness) * 128.0 / 50;
    return std::clamp(128 + ((level - 128) * std::sin(angle) - distance) / std::cos(angle), 0.0, 255.0);
}

GrayLut tableOf(const LutParams& params)
{
    const double exponent = static_cast<double>(kGammaOne) / IMCODETOGAMMA(params.gammaCode);
    GrayLut table;
    for (int level = 0; level < 256; ++level) {
        const double linear =
            applyBrightnessAndContrast(std::clamp(level + params.offsets[level], 0, 255), params);
        // Gamma 20000 gives the exponent 0.5, so level 64 becomes 255 * sqrt(64 / 255), rounded to
        // 128.
        table[level] = static_cast<uint8_t>(std::lround(255 * std::pow(linear / 255, exponent)));
    }
    return table;
}

GrayLut chained(GrayLut first, const GrayLut& second)
{
    // `first` is a copy, and each entry is replaced by what `second` makes of it, so `first` acts
    // first.
    for (uint8_t& level : first)
        level = second[level];
    return first;
}

} // namespace

DisplayTable::DisplayTable(PixelType type) : channelCount_(type == IMT_RGB || type == IMT_PALETTE ? 4 : 1)
{
    channels_.fill(neutralParams());
}

LutParams* DisplayTable::channel(int index)
{
    return index >= 0 && index < channelCount_ ? &channels_[index] : nullptr;
}

bool DisplayTable::resetChannel(int index)
{
    LutParams* params = channel(index);
    if (params)
        *params = neutralParams();
    return params != nullptr;
}

void DisplayTable::build()
{
    const GrayLut master = tableOf(channels_[0]);
    // For an image with one channel the other three keep their neutral settings, because `channel`
    // refuses them, and all three tables equal the master's.
    lut = {chained(master, tableOf(channels_[1])), chained(master, tableOf(channels_[2])),
           chained(master, tableOf(channels_[3]))};
}

} // namespace qv::immgr

using namespace qv::immgr;

int16_t IMGAMMACOUNT()
{
    return (kHighestGamma - kLowestGamma) / kGammaStep + 1;
}

int16_t IMGAMMATOCODE(uint32_t gamma)
{
    // Half a step is added to round to the nearest code: 10049 gives 90 and 10050 gives 91.
    // Clamping first keeps the subtraction from wrapping below zero.
    return static_cast<int16_t>(
        (std::clamp(gamma, kLowestGamma, kHighestGamma) - kLowestGamma + kGammaStep / 2) / kGammaStep);
}

uint32_t IMCODETOGAMMA(int16_t code)
{
    return kLowestGamma + kGammaStep * std::clamp(int{code}, 0, IMGAMMACOUNT() - 1);
}
