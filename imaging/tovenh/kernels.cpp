#include "imaging/tovenh/kernels.h"

#include "common/byte_pair.h"
#include "common/vectorise.h"

#include <cmath>
#include <numbers>
#include <optional>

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

/// The centre weights that keep every sum of weighted bytes within 16 bits.
constexpr int kShortWeights = (INT16_MAX - 8 * 255) / 255;

/// Divides a sum of weighted bytes and clamps the quotient to a byte, with one 16-bit multiply that keeps the
/// high half, so that a vector holds as many of them as it holds 16-bit numbers. For sums of bytes with a
/// centre weight within `kShortWeights`.
class ByteQuotient {
public:
    /// Not every divisor has a multiplier that is exact for all the quotients below 256.
    static std::optional<ByteQuotient> of(int divisor)
    {
        // The quotient is n × scale × m / 2^16, with m = 2^16 / (scale × divisor) rounded up. Its excess over
        // n / divisor is n × e / (divisor × 2^16), where e = scale × m × divisor - 2^16, and it must stay
        // below 1 / divisor for every n below 256 × divisor; larger sums come out above 255 all the same.
        for (const uint32_t scale : {1, 2}) {
            const uint32_t multiplier = ((uint32_t{1} << 16) + scale * divisor - 1) / (scale * divisor);
            const uint32_t excess = scale * multiplier * divisor - (uint32_t{1} << 16);
            if (multiplier <= UINT16_MAX && excess * (256 * divisor - 1) < (uint32_t{1} << 16))
                return ByteQuotient(static_cast<int16_t>(scale), static_cast<uint16_t>(multiplier));
        }
        return std::nullopt;
    }

    uint8_t operator()(int16_t sum) const
    {
        // A negative sum is taken as a large number here, and its quotient is replaced by 0.
        const auto scaled = static_cast<uint16_t>(sum * scale_);
        const auto quotient = static_cast<uint16_t>((uint32_t{scaled} * multiplier_) >> 16);
        const uint16_t positive = sum < 0 ? 0 : quotient;
        return static_cast<uint8_t>(std::min<uint16_t>(positive, 255));
    }

private:
    ByteQuotient(int16_t scale, uint16_t multiplier) : scale_(scale), multiplier_(multiplier) {}

    int16_t scale_;
    uint16_t multiplier_;
};

/// The sums of two neighbouring columns of the three rows.
struct ColumnSums {
    ColumnSums(const Rows<uint8_t>& rows, size_t x)
    {
        const BytePair above(rows.above + x), own(rows.own + x), below(rows.below + x);
        first = static_cast<uint16_t>(above.first() + own.first() + below.first());
        second = static_cast<uint16_t>(above.second() + own.second() + below.second());
    }

    uint16_t first;
    uint16_t second;
};

/// Sharpening and blurring of bytes, with every sum in 16 bits: the square's sum less the centre, which
/// counts `weight` instead. Two results are made at a time, from the sums of their four columns.
template <int Sign>
QV_VECTORISED void weighCentreBytes(std::span<uint8_t> line, const Rows<uint8_t> rows, int16_t weight,
                                    ByteQuotient divide)
{
    uint8_t* __restrict dst = line.data();
    const auto centreWeight = static_cast<int16_t>(weight - Sign);
    const auto result = [&](uint16_t centre, int squareSum) {
        return divide(static_cast<int16_t>(centreWeight * centre + Sign * squareSum));
    };
    size_t x = 0;
    for (; x + 1 < line.size(); x += 2) {
        const ColumnSums left(rows, x);
        const ColumnSums right(rows, x + 2);
        const BytePair centres(rows.own + x + 1);
        BytePair::store(dst + x, result(centres.first(), left.first + left.second + right.first),
                        result(centres.second(), left.second + right.first + right.second));
    }
    if (x < line.size()) {
        const ColumnSums left(rows, x);
        const int last = rows.above[x + 2] + rows.own[x + 2] + rows.below[x + 2];
        dst[x] = result(rows.own[x + 1], left.first + left.second + last);
    }
}

/// Sharpening and blurring: the eight neighbours count `Sign` each, and the weights add up to the divisor.
template <int Sign, class Sample, class Read>
void weighCentre(std::span<Sample> dst, const Rows<Sample>& rows, Read read, int centreWeight)
{
    const int divisor = std::max(1, centreWeight + 8 * Sign);
    const auto weight = static_cast<int8_t>(centreWeight);
    if constexpr (std::is_same_v<Sample, uint8_t>) {
        if (rows.step == 1 && std::abs(weight) <= kShortWeights) {
            if (const std::optional divide = ByteQuotient::of(divisor))
                return weighCentreBytes<Sign>(dst, rows, weight, *divide);
        }
    }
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
