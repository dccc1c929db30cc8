/*
 * Converts byte triples between RGB, HSI, HSV and YIQ. Each model supplies one function from RGB
 * and one to it, so a conversion between two others goes through RGB. A table built at compile
 * time holds one loop for each pair of source and destination, and `convertTriples` picks its loop
 * there. Results are rounded to bytes, so a round trip can change a colour slightly.
 */
#include "standins/libraries/vexop/colour_models.h"

#include "common/vexop.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace qv::op {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Hue wraps: step 256 is step 0 again, whereas the other components end at 255.
constexpr int kHueSteps = 256;
constexpr double kFull = 255;
constexpr double kFullTurn = 2 * std::numbers::pi;

constexpr Matrix kRgbToYiq{{{0.299, 0.587, 0.114}, {0.5959, -0.2746, -0.3213}, {0.2115, -0.5227, 0.3112}}};
constexpr Matrix kYiqToRgb{{{1, 0.956, 0.6208}, {1, -0.272, -0.6472}, {1, -1.1067, 1.7044}}};
/// These bring the extremes of I and Q to 127 either side of the centre.
constexpr std::array kYiqScale{1.0, 127 / (0.5959 * kFull), 127 / (0.5227 * kFull)};
constexpr std::array kYiqCentre{0.0, 128.0, 128.0};

uint8_t nearestByte(double value)
{
    return static_cast<uint8_t>(truncateToInt(std::clamp(value, 0.0, kFull) + 0.5));
}

/// The turns may be negative, down to -1.
uint8_t hueByte(double turns)
{
    // The added turn keeps the number positive, so truncation rounds to the nearest step: -1/3
    // gives 171.17 and thus 171. The remainder brings 256 back to 0.
    return static_cast<uint8_t>(truncateToInt((turns + 1) * kHueSteps + 0.5) % kHueSteps);
}

Triple unchanged(Triple pixel)
{
    return pixel;
}

Triple hsiOfRgb(Triple rgb)
{
    const auto [red, green, blue] = rgb;
    const double mean = (red + green + blue) / 3.0;
    // Red lies at angle 0 and pure green at a third of a turn, byte 85; grays give atan2(0, 0),
    // which is 0.
    const double angle = std::atan2(std::numbers::sqrt3 * (green - blue), 2 * red - green - blue);
    const double saturation = mean == 0 ? 0 : 1 - std::ranges::min(rgb) / mean;
    return {hueByte(angle / kFullTurn), nearestByte(saturation * kFull), nearestByte(mean)};
}

/// Each third of the circle leads from one primary to the next, and the remaining one is the weakest.
Triple rgbOfHsi(Triple hsi)
{
    const int third = 3 * hsi[0] / kHueSteps;
    const double angle = (1.0 * hsi[0] / kHueSteps - third / 3.0) * kFullTurn;
    const double saturation = hsi[1] / kFull;
    const double mean = hsi[2];
    const double weakest = mean * (1 - saturation);
    // The angle stays below a third of a turn, so the divisor is at least cos(60 degrees) = 0.5.
    // Bright saturated colours can pass 255 here and are clamped below.
    const double leading = mean * (1 + saturation * std::cos(angle) / std::cos(kFullTurn / 6 - angle));

    Triple rgb{};
    rgb[third] = nearestByte(leading);
    rgb[(third + 1) % 3] = nearestByte(3 * mean - leading - weakest);
    rgb[(third + 2) % 3] = nearestByte(weakest);
    return rgb;
}

Triple hsvOfRgb(Triple rgb)
{
    const auto strongest = std::ranges::max_element(rgb) - rgb.begin();
    const uint8_t value = rgb[strongest];
    const double chroma = value - std::ranges::min(rgb);
    // Grays have no hue, and leaving here also keeps a zero divisor from both divisions below,
    // since a value of 0 implies a chroma of 0.
    if (chroma == 0)
        return {0, 0, value};
    const double sixths = 2.0 * strongest + (rgb[(strongest + 1) % 3] - rgb[(strongest + 2) % 3]) / chroma;
    return {hueByte(sixths / 6), nearestByte(chroma * kFull / value), value};
}

/// A primary is full within a sixth of a turn of its own hue, and fades out over the next sixth.
Triple rgbOfHsv(Triple hsv)
{
    const double chroma = hsv[2] * hsv[1] / kFull;
    Triple rgb{};
    for (int primary = 0; primary < 3; ++primary) {
        const double sixths = std::abs(6.0 * hsv[0] / kHueSteps - 2 * primary);
        // The shorter way round the circle counts. Hue 64 at full saturation and value is 1.5
        // sixths: red fades by half to 128, green stays at 255 and blue drops to 0.
        rgb[primary] = nearestByte(hsv[2] - chroma * std::clamp(std::min(sixths, 6 - sixths) - 1, 0.0, 1.0));
    }
    return rgb;
}

Triple yiqOfRgb(Triple rgb)
{
    Triple yiq{};
    for (size_t channel = 0; channel < yiq.size(); ++channel) {
        const auto& weights = kRgbToYiq[channel];
        const double sum = weights[0] * rgb[0] + weights[1] * rgb[1] + weights[2] * rgb[2];
        yiq[channel] = nearestByte(kYiqCentre[channel] + kYiqScale[channel] * sum);
    }
    return yiq;
}

Triple rgbOfYiq(Triple yiq)
{
    const double i = (yiq[1] - kYiqCentre[1]) / kYiqScale[1];
    const double q = (yiq[2] - kYiqCentre[2]) / kYiqScale[2];
    Triple rgb{};
    std::ranges::transform(kYiqToRgb, rgb.begin(), [&](const auto& weights) {
        return nearestByte(weights[0] * yiq[0] + weights[1] * i + weights[2] * q);
    });
    return rgb;
}

struct Model {
    Triple (*fromRgb)(Triple);
    Triple (*toRgb)(Triple);
};

/// By `ColorModel`.
constexpr std::array<Model, 4> kModels{
    {{unchanged, unchanged}, {hsiOfRgb, rgbOfHsi}, {hsvOfRgb, rgbOfHsv}, {yiqOfRgb, rgbOfYiq}}};

using Conversion = void (*)(Triple* dst, const Triple* src, size_t count);

/// With both models known at compile time, each pixel's two steps are inlined.
template <size_t kFrom, size_t kTo>
void convertAll(Triple* dst, const Triple* src, size_t count)
{
    // Equal models are copied, which spares them the rounding of a trip through RGB.
    for (size_t i = 0; i < count; ++i)
        dst[i] = kFrom == kTo ? src[i] : kModels[kTo].fromRgb(kModels[kFrom].toRgb(src[i]));
}

template <size_t... kPairs>
constexpr std::array<Conversion, sizeof...(kPairs)> conversionsFor(std::index_sequence<kPairs...>)
{
    // The quotient is the source and the remainder the destination: with four models, pair 6
    // converts model 1 to model 2.
    return {convertAll<kPairs / kModels.size(), kPairs % kModels.size()>...};
}

/// By source model, then destination model.
constexpr auto kConversions = conversionsFor(std::make_index_sequence<kModels.size() * kModels.size()>());

} // namespace

bool isColourModel(int model)
{
    return model >= CM_RGB && model <= CM_YIQ;
}

void convertTriples(Triple* dst, int dstModel, const Triple* src, int srcModel, size_t count)
{
    // Both models must have passed `isColourModel`: source 0 with destination 4 would be index 4,
    // a valid entry for another pair.
    kConversions.at(srcModel * kModels.size() + dstModel)(dst, src, count);
}

} // namespace qv::op

using namespace qv::op;

Status OPCONVERTPIXELS(void* dst, int16_t dstModel, const void* src, int16_t srcModel, uint16_t count)
{
    if (!dst || !src || !isColourModel(dstModel) || !isColourModel(srcModel))
        return IMGERR_BADARG;
    convertTriples(static_cast<Triple*>(dst), dstModel, static_cast<const Triple*>(src), srcModel, count);
    return IMG_OK;
}
