#include "imaging/tovenh/kernels.h"

#include "common/vectorise.h"

#include <cmath>
#include <numbers>

namespace qv::enh {
namespace {

/// A neighbourhood, row by row; `e` is the pixel itself.
template <class Value>
struct Square {
    Value a, b, c, d, e, f, g, h, i;
};

template <class Sample>
constexpr int kWhite = std::is_same_v<Sample, uint16_t> ? kMaxGray12 : 255;

/// Reads samples as integers, wide enough for any sum of them.
struct Whole {
    int operator()(uint8_t sample) const { return sample; }
    int operator()(uint16_t sample) const { return sample; }
    int64_t operator()(float sample) const { return truncateToInt(sample); }
};

/// The same, except that floats keep their fractions until they have been added up.
struct Exact : Whole {
    using Whole::operator();
    double operator()(float sample) const
    {
        return std::isnan(sample) ? 0 : std::clamp<double>(sample, INT32_MIN, INT32_MAX);
    }
};

/// Makes a sum a whole number, as narrow as its samples allow so that more fit into a vector.
template <class Sample>
using Sum = std::conditional_t<std::is_same_v<Sample, uint8_t>, int16_t, decltype(Whole()(Sample()))>;

template <class Sample, class Read, class Kernel>
QV_VECTORISED void applyKernel(std::span<Sample> line, Rows<Sample> rows, Read read, Kernel kernel)
{
    Sample* __restrict dst = line.data();
    const size_t centre = rows.step;
    const size_t right = 2 * rows.step;
    for (size_t x = 0; x < line.size(); ++x) {
        const Square<decltype(read(Sample()))> square{
            read(rows.above[x]), read(rows.above[x + centre]), read(rows.above[x + right]),
            read(rows.own[x]),   read(rows.own[x + centre]),   read(rows.own[x + right]),
            read(rows.below[x]), read(rows.below[x + centre]), read(rows.below[x + right])};
        const auto result = kernel(square);
        dst[x] = static_cast<Sample>(std::clamp<decltype(kernel(square))>(result, 0, kWhite<Sample>));
    }
}

/// Sharpening and blurring: the eight neighbours count `Sign` each, and the weights add up to the divisor.
template <int Sign, class Sample, class Read>
void weighCentre(std::span<Sample> dst, const Rows<Sample>& rows, Read read, int centreWeight)
{
    const int divisor = std::max(1, centreWeight + 8 * Sign);
    const auto weight = static_cast<int8_t>(centreWeight);
    applyKernel(dst, rows, read, [weight, divisor, divide = Divider(divisor)](const auto& s) {
        const auto sum = weight * s.e + Sign * (s.a + s.b + s.c + s.d + s.f + s.g + s.h + s.i);
        if constexpr (std::is_same_v<Sample, float>)
            return static_cast<int64_t>(sum) / divisor;
        else
            return divide(sum);
    });
}

struct Weights {
    enum Result { Inverted, Offset };

    FilterType type;
    Square<int16_t> of;
    Result result;
};

constexpr std::array<Weights, 11> kWeights{{
    {ENHF_LAPLACIAN, {-1, -1, -1, -1, 8, -1, -1, -1, -1}, Weights::Inverted},
    {ENHF_HORZEDGE, {-1, -1, -1, 0, 0, 0, 1, 1, 1}, Weights::Inverted},
    {ENHF_VERTEDGE, {-1, 0, 1, -1, 0, 1, -1, 0, 1}, Weights::Inverted},
    {ENHF_COMPASSN, {5, 5, 5, -3, 0, -3, -3, -3, -3}, Weights::Offset},
    {ENHF_COMPASSW, {5, -3, -3, 5, 0, -3, 5, -3, -3}, Weights::Offset},
    {ENHF_COMPASSNW, {5, 5, -3, 5, 0, -3, -3, -3, -3}, Weights::Offset},
    {ENHF_GRADV, {0, 1, 0, 0, 0, 0, 0, -1, 0}, Weights::Offset},
    {ENHF_GRADH, {0, 0, 0, 1, 0, -1, 0, 0, 0}, Weights::Offset},
    {ENHF_GRADDIAG, {1, 0, 0, 0, 0, 0, 0, 0, -1}, Weights::Offset},
    {ENHF_HORZLINE, {1, 1, 1, -2, -2, -2, 1, 1, 1}, Weights::Inverted},
    {ENHF_VERTLINE, {1, -2, 1, 1, -2, 1, 1, -2, 1}, Weights::Inverted},
}};

template <class Sample, class Read>
void weighAll(std::span<Sample> dst, const Rows<Sample>& rows, Read read, FilterType type)
{
    const Weights& weights = *std::ranges::find(kWeights, type, &Weights::type);
    const int16_t base = weights.result == Weights::Inverted ? kWhite<Sample> : (kWhite<Sample> + 1) / 2;
    const int16_t sign = weights.result == Weights::Inverted ? -1 : 1;
    applyKernel(dst, rows, read, [w = weights.of, base, sign](const auto& s) {
        const auto sum = static_cast<Sum<Sample>>(w.a * s.a + w.b * s.b + w.c * s.c + w.d * s.d + w.e * s.e +
                                                  w.f * s.f + w.g * s.g + w.h * s.h + w.i * s.i);
        return static_cast<Sum<Sample>>(base + sign * sum);
    });
}

template <class Value>
Value topLessBottom(const Square<Value>& s)
{
    return (s.a + 2 * s.b + s.c) - (s.g + 2 * s.h + s.i);
}

template <class Value>
Value leftLessRight(const Square<Value>& s)
{
    return (s.a + 2 * s.d + s.g) - (s.c + 2 * s.f + s.i);
}

template <class Value>
Value lineStrength(const Square<Value>& s)
{
    return std::abs((s.a + s.b + s.c) - 2 * (s.d + s.e + s.f) + (s.g + s.h + s.i)) +
           std::abs((s.a + s.d + s.g) - 2 * (s.b + s.e + s.h) + (s.c + s.f + s.i));
}

/// The angles whose tangents are 0 to 1 in hundredths, where 127 is half a turn.
const auto kAngles = [] {
    std::array<int, 101> angles{};
    for (size_t j = 0; j < angles.size(); ++j)
        angles[j] = static_cast<int>(std::lround(127 / std::numbers::pi * std::atan(j / 100.0)));
    return angles;
}();

/// The direction of (x, y) from 0 along the x axis to `White` for a full turn; half a turn when it has none.
template <int White, class Value>
int directionCode(Value x, Value y)
{
    constexpr int kQuarter = White / 4;
    constexpr int kHalf = White / 2;
    constexpr int kThreeQuarters = 3 * White / 4;
    if (y == 0)
        return x > 0 ? 0 : kHalf;

    const Value p = std::abs(x);
    const Value q = std::abs(y);
    const int angle = (White + 1) / 256 * kAngles[100 * std::min(p, q) / std::max(p, q)];
    if (y > 0 && x > 0)
        return q < p ? angle : kQuarter - angle;
    if (y > 0)
        return q < p ? kHalf - angle : kQuarter + angle;
    if (x < 0)
        return q < p ? kHalf + angle : kThreeQuarters - angle;
    return q < p ? White - angle : kThreeQuarters + angle;
}

} // namespace

template <class Sample>
void filterLine(const Filter& filter, std::span<Sample> dst, const Rows<Sample>& rows)
{
    constexpr int kMildestSharpening = 19;
    constexpr int kMildestBlur = 10;
    switch (filter.type) {
    case ENHF_SHARPEN:
        return weighCentre<-1>(dst, rows, Whole(), kMildestSharpening - filter.strength);
    case ENHF_BLUR:
        return weighCentre<1>(dst, rows, Exact(), kMildestBlur - filter.strength);
    case ENHF_SOBEL:
        return applyKernel(dst, rows, Whole(), [](const auto& s) {
            return kWhite<Sample> - std::abs(leftLessRight(s)) - std::abs(topLessBottom(s));
        });
    case ENHF_DIRECTION:
        return applyKernel(dst, rows, Whole(), [](const auto& s) {
            return directionCode<kWhite<Sample>>(leftLessRight(s), topLessBottom(s));
        });
    case ENHF_LINES:
        return applyKernel(dst, rows, Whole(),
                           [](const auto& s) { return kWhite<Sample> - lineStrength(s); });
    case ENHF_LAPLACIAN:
    case ENHF_HORZEDGE:
    case ENHF_VERTEDGE:
        return weighAll(dst, rows, Whole(), filter.type);
    default:
        return weighAll(dst, rows, Exact(), filter.type);
    }
}

template void filterLine(const Filter&, std::span<uint8_t>, const Rows<uint8_t>&);
template void filterLine(const Filter&, std::span<uint16_t>, const Rows<uint16_t>&);
template void filterLine(const Filter&, std::span<float>, const Rows<float>&);

} // namespace qv::enh
