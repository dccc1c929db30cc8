/*
 * Compares the neighbourhood filters with slow references on random images. `naivelyFiltered`
 * collects the nine samples around each pixel for `naiveKernel`, while `naivelyDespeckled` sorts
 * out the median of a window. The filters work in place, so each reference is built from a `Grid`
 * taken before the call and then compared with the image afterwards. Small images with results
 * worked out by hand cover flat colours, the axes and extreme floats.
 */
#include "imaging/tovenh/tests/grid.h"
#include "imaging/tovenh/tovenh.h"

#include <cmath>
#include <map>
#include <numeric>

namespace qv::test {
namespace {

using Nine = std::array<double, 9>;

// The cut towards zero falls on the finished sum, so fractions of float samples still count while
// they are added.
double weighted(const Nine& values, const Nine& weights)
{
    return std::trunc(std::inner_product(values.begin(), values.end(), weights.begin(), 0.0));
}

// Turns a gradient into a code in which `white` stands for a full turn. For white 255, x = 300 and
// y = 100 give j = 33 and t = 13, which is the code; with x and y swapped, the steep table gives
// 63 - 13 = 50. No gradient at all gives the middle, 127.
int direction(double x, double y, int white)
{
    const int quarter = white / 4, half = white / 2, threeQuarters = white * 3 / 4;
    if (x == 0)
        return y == 0 ? half : y < 0 ? threeQuarters : quarter;
    if (y == 0)
        return x < 0 ? half : 0;
    const int p = std::abs(x), q = std::abs(y);
    const int j = 100 * std::min(p, q) / std::max(p, q);
    const int t = static_cast<int>(0.5 + 40.42538969120732 * std::atan(j / 100.0)) * (white == 255 ? 1 : 16);
    const std::array flat{t, half - t, half + t, white - t};
    const std::array steep{quarter - t, quarter + t, threeQuarters - t, threeQuarters + t};
    // The index is the quadrant: 0 and 1 for y above zero with x positive or negative, 2 and 3 for
    // y below zero with x negative or positive. Equal lengths count as steep.
    return (q < p ? flat : steep)[y > 0 ? (x > 0 ? 0 : 1) : (x < 0 ? 2 : 3)];
}

// The result may lie outside 0 to `white` and may have a fraction; the caller clamps and cuts it.
double naiveKernel(int type, double s, Nine v, int white)
{
    static const std::map<int, Nine> kWeights{
        {6, {-1, -1, -1, -1, 8, -1, -1, -1, -1}}, {8, {-1, -1, -1, 0, 0, 0, 1, 1, 1}},
        {9, {-1, 0, 1, -1, 0, 1, -1, 0, 1}},      {10, {5, 5, 5, -3, 0, -3, -3, -3, -3}},
        {11, {5, -3, -3, 5, 0, -3, 5, -3, -3}},   {12, {5, 5, -3, 5, 0, -3, -3, -3, -3}},
        {14, {0, 1, 0, 0, 0, 0, 0, -1, 0}},       {15, {0, 0, 0, 1, 0, -1, 0, 0, 0}},
        {16, {1, 0, 0, 0, 0, 0, 0, 0, -1}},       {17, {1, 1, 1, -2, -2, -2, 1, 1, 1}},
        {18, {1, -2, 1, 1, -2, 1, 1, -2, 1}}};
    // These kinds cut each sample first, the others only the weighted sum: 1.6 and 1.6 add up to 2
    // here, but to 3 there. It matters for float images alone.
    if (type == 0 || (type >= 6 && type <= 9) || type == 13 || type == 19)
        std::ranges::transform(v, v.begin(), [](double value) { return std::trunc(value); });

    const double x = weighted(v, {1, 0, -1, 2, 0, -2, 1, 0, -1});
    const double y = weighted(v, {1, 2, 1, 0, 0, 0, -1, -2, -1});
    switch (type) {
    case ENHF_SHARPEN:
        // The divisor is the sum of the weights, 19 - s - 8 = 11 - s, so a flat area keeps its
        // value until the lower bound of 1 takes over. For blurring the sum is 10 - s + 8 = 18 -
        // s.
        return weighted(v, {-1, -1, -1, -1, 19 - s, -1, -1, -1, -1}) / std::max(1.0, 11 - s);
    case ENHF_BLUR:
        return weighted(v, {1, 1, 1, 1, 10 - s, 1, 1, 1, 1}) / std::max(1.0, 18 - s);
    case ENHF_SOBEL:
        return white - std::abs(x) - std::abs(y);
    case ENHF_DIRECTION:
        return direction(x, y, white);
    case ENHF_LINES:
        return white - std::abs(weighted(v, kWeights.at(17))) - std::abs(weighted(v, kWeights.at(18)));
    default:
        const double sum = weighted(v, kWeights.at(type));
        // Kinds 10 to 16 have signed results and are centred on 128, or 2048 for 12 bits. The
        // others are taken from white, so a flat area turns white.
        return type >= 10 && type <= 16 ? sum + (white + 1) / 2.0 : white - sum;
    }
}

// Reads from `source` and writes to `result`, so that no pixel sees a neighbour that is already
// filtered.
Grid naivelyFiltered(Grid source, const RECT& rect, int type, int strength)
{
    const int white = source.type == IMT_GRAY12 ? 4095 : 255;
    const bool byIntensity = source.type == IMT_RGB && type <= ENHF_BLUR;
    const auto input = [&](int x, int y, int channel) -> double {
        if (!byIntensity)
            return source.at(x, y, channel);
        // The weights add up to 256, and the 128 rounds to the nearest whole number.
        return std::floor(
            (77 * source.at(x, y, 0) + 151 * source.at(x, y, 1) + 28 * source.at(x, y, 2) + 128) / 256);
    };

    Grid result = source;
    source.forEach(rect, [&](int x, int y, int channel) {
        Nine v;
        for (int i = 0; i < 9; ++i)
            v[i] = input(x + i % 3 - 1, y + i / 3 - 1, channel);
        const int value = std::clamp<int>(naiveKernel(type, strength, v, white), 0, white);
        // Colour pixels are scaled by the change in their intensity, which keeps the hue apart
        // from the limit at 255. An intensity of 0 can't be a divisor, so there the filtered value
        // itself is stored.
        result.at(x, y, channel) =
            byIntensity && v[4] > 0 ? std::min<int>(255, source.at(x, y, channel) * value / v[4]) : value;
    });
    return result;
}

Status filter(InstanceId target, int type, int strength)
{
    return type == ENHF_SHARPEN ? TOVSHARPEN(target, strength, nullptr)
           : type == ENHF_BLUR  ? TOVBLUR(target, strength, nullptr)
                                : TOVFILTER(target, type, nullptr);
}

class Filters : public ::testing::TestWithParam<PixelType> {};

TEST_P(Filters, MatchTheNaiveWayAndSpareTheImagesBorder)
{
    // Sharpening and blurring at every strength of the usual range, and where the centre weight reaches the
    // bounds of the shortest sums of bytes and the divisor runs down to 1.
    std::vector<std::pair<int, int>> cases{{0, -101}, {0, -100}, {0, 12},   {0, 20}, {0, 139},
                                           {0, 140},  {1, -111}, {1, -110}, {1, 19}};
    for (int strength = 0; strength <= 10; ++strength) {
        cases.emplace_back(ENHF_SHARPEN, strength);
        cases.emplace_back(ENHF_BLUR, strength);
    }
    for (int type = ENHF_LAPLACIAN; type <= ENHF_LINES; ++type)
        cases.emplace_back(type, 0);
    // The instance at the image's left edge, and one that leaves an odd number of pixels to filter.
    const std::array<std::pair<RECT, RECT>, 2> instances{
        {{{0, 2, 78, 8}, {1, 2, 78, 7}}, {{3, 2, 79, 8}, {3, 2, 79, 7}}}};
    for (const auto& [type, strength] : cases) {
        // Only pixels on the image's own border are spared, so column 0 and row 8 drop out of the
        // changed rectangle. At the instance's other edges the neighbours outside it are read.
        for (const auto& [instance, changed] : instances) {
            const OwnedImage image = randomImage(GetParam(), 83, 9, type);
            const Grid expected = naivelyFiltered(Grid(image), changed, type, strength);
            EXPECT_EQ(filter(opened(image, instance).id(), type, strength), IMG_OK);
            EXPECT_EQ(Grid(image).samples, expected.samples)
                << "type " << type << ", strength " << strength << ", from column " << instance.left;
        }
    }
}

Grid naivelyDespeckled(Grid source, const RECT& rect, int half, int threshold)
{
    const int scale = source.type == IMT_GRAY12 ? 16 : 1;
    Grid result = source;
    // Unlike the other filters, this one spares the edge of the instance itself, wherever a window
    // would reach beyond it. A rectangle too small for one window gives an inverted `inner`, which
    // `forEach` passes over.
    const RECT inner = makeRect(rect.left + half, rect.top + half, rect.right - half, rect.bottom - half);
    source.forEach(inner, [&](int x, int y, int channel) {
        std::vector<int> window;
        for (int dy = -half; dy <= half; ++dy) {
            for (int dx = -half; dx <= half; ++dx)
                window.push_back(source.at(x + dx, y + dy, channel) / scale);
        }
        // By the order of filling, the middle element is the pixel itself, number 4 of 9. It must
        // be read before `nth_element` puts the median in the same place.
        const auto middle = window.begin() + std::ssize(window) / 2;
        const int own = *middle;
        std::ranges::nth_element(window, middle);
        // A threshold of -1 lets even an equal median through, which shows in deeper samples:
        // 0x123 in a flat area becomes 0x120.
        if (std::abs(own - *middle) > threshold)
            result.at(x, y, channel) = *middle * scale;
    });
    return result;
}

TEST_P(Filters, DespeckleMatchesTheNaiveWay)
{
    struct Case {
        int side;
        int threshold;
        RECT rect;
    };
    for (const Case& each : {Case{3, 0, {1, 1, 2098, 4}},
                             {5, -1, {0, 0, 2099, 4}},
                             {7, 50, {3, 1, 2090, 7}},
                             {3, 255, {0, 0, 40, 8}},
                             {7, 0, {0, 0, 5, 8}},
                             {7, 0, {0, 0, 40, 2}}}) {
        const OwnedImage image = randomImage(GetParam(), 2100, 9);
        const Grid expected = naivelyDespeckled(Grid(image), each.rect, each.side / 2, each.threshold);
        EXPECT_EQ(TOVDESPECKLE(opened(image, each.rect).id(), each.side, each.threshold, nullptr), IMG_OK);
        EXPECT_TRUE(Grid(image).samples == expected.samples) << each.side << ", " << each.threshold;
    }
}

INSTANTIATE_TEST_SUITE_P(Of, Filters, ::testing::Values(IMT_GRAY, IMT_RGB, IMT_GRAY12, IMT_FLOAT));

TEST(Filter, BlurringKeepsAFlatColour)
{
    // Blue has an intensity of 28, and blurring a flat area gives 28 * 13 / 13 = 28, so each
    // channel is scaled by 28 / 28.
    const std::vector<Rgb> blue(9, {0, 0, 255});
    const OwnedImage image = makeImage(IMT_RGB, 3, blue);
    TOVBLUR(opened(image).id(), 5, nullptr);
    EXPECT_EQ(pixelsOf<Rgb>(image.get()), blue);
}

TEST(Filter, DirectionsAlongTheAxes)
{
    // One lit neighbour sets the gradient: the left one gives x = 200 and code 0, the top left one
    // x = y = 100 and code 63 - 32 = 31. The centre has no weight, so lighting it counts as no
    // gradient.
    for (const auto& [bright, code] : {std::pair{3, 0}, {5, 127}, {1, 63}, {7, 191}, {0, 31}, {4, 127}}) {
        std::vector<uint8_t> pixels(9);
        pixels[bright] = 100;
        const OwnedImage image = makeImage(IMT_GRAY, 3, pixels);
        TOVFILTER(opened(image).id(), ENHF_DIRECTION, nullptr);
        EXPECT_EQ(pixelsOf<uint8_t>(image.get())[4], code) << bright;
    }
}

TEST(Filter, WildFloatsSaturate)
{
    const std::vector<float> wild{NAN, -INFINITY, -3e30F, 0, 1e20F, 0, 0, 0, 0};
    // The step of 5 goes from blurring straight to type 6, as types 2 to 5 are not tested.
    for (int type = 0; type <= ENHF_LINES; type += type == ENHF_BLUR ? 5 : 1) {
        const OwnedImage image = makeImage(IMT_FLOAT, 3, wild);
        filter(opened(image).id(), type, 0);
        const float result = pixelsOf<float>(image.get())[4];
        // The centre of 1e20 must saturate when sharpened or blurred. For the other kinds only the
        // range is checked, and a NaN would fail it.
        EXPECT_TRUE(type <= ENHF_BLUR ? result == 255 : result >= 0 && result <= 255) << type;
    }
}

TEST(Filter, DespeckleKeepsFloatsBeyondAByte)
{
    // The median equals the pixel, so nothing may be written; a trip through a byte would turn 300
    // into 44.
    const OwnedImage image = makeImage(IMT_FLOAT, 3, std::vector(9, 300.0F));
    TOVDESPECKLE(opened(image).id(), 3, 0, nullptr);
    EXPECT_EQ(pixelsOf<float>(image.get()), std::vector(9, 300.0F));
}

} // namespace
} // namespace qv::test
