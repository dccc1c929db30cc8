/*
 * Combines the samples of an image with a number per channel or with the matching samples of a
 * second image. Both entry points check the numbers, pick a function from a table by operation,
 * and let the sample type decide the arithmetic: unscaled byte work with small whole numbers runs
 * in bytes or 16 bits, the rest in floats. Operation and kind of operand are template parameters,
 * so they are settled at compile time and not inside the loops.
 */
#include "common/vectorise.h"
#include "common/vexop.h"
#include "standins/libraries/vexop/pairing.h"

#include <cmath>

namespace qv::op {
namespace {

enum class Operand { Number, Image };

/// `value` offsets a sum or difference and scales a product or quotient.
template <ArithmeticOp kOperation, class Work>
Work combine(Work a, Work b, Work value)
{
    // Averages, maxima and minima ignore `value`. A whole-number average adds one first so that
    // halves round up: 3 and 4 give (3 + 4 + 1) / 2 = 4. A zero divisor gives 0.
    if constexpr (kOperation == OPA_ADD)
        return static_cast<Work>(a + b + value);
    else if constexpr (kOperation == OPA_SUB)
        return static_cast<Work>(a - b + value);
    else if constexpr (kOperation == OPA_DIFF)
        return static_cast<Work>(std::max(a, b) - std::min(a, b) + value);
    else if constexpr (kOperation == OPA_MULT)
        return a * b * value;
    else if constexpr (kOperation == OPA_DIV)
        return b == 0 ? 0 : a * value / b;
    else if constexpr (kOperation == OPA_AVG)
        return static_cast<Work>(static_cast<Work>(a + b + std::is_integral_v<Work>) / 2);
    else
        return kOperation == OPA_MAX ? std::max(a, b) : std::min(a, b);
}

constexpr bool isScaled(ArithmeticOp operation)
{
    return operation == OPA_MULT || operation == OPA_DIV;
}

template <ArithmeticOp kOperation, Operand kOperand, class Sample, class Work>
QV_VECTORISED void combineRun(std::span<Sample> target, const Sample* operand, const Work* values)
{
    // With a number as operand, that number takes the place of `b`, so the third argument must
    // leave the result alone: times 1 or plus 0.
    constexpr Work kNeutral = isScaled(kOperation) ? 1 : 0;
    for (size_t i = 0; i < target.size(); ++i) {
        target[i] = sampleOf<Sample>(kOperand == Operand::Number
                                         ? combine<kOperation, Work>(target[i], values[i], kNeutral)
                                         : combine<kOperation, Work>(target[i], operand[i], values[i]));
    }
}

template <ArithmeticOp kOperation, Operand kOperand, class Sample, class Work>
Status combineAs(const Pairing& pairing, const ChannelValues& values, const ProgressBlock* block)
{
    const std::vector<Work> line = pairing.lineOf<Work>(values);
    return pairing.changeRuns<Sample>(block, [&](std::span<Sample> target, const Sample* operand) {
        combineRun<kOperation, kOperand>(target, operand, line.data());
    });
}

/// Small whole numbers let bytes be computed in 16 bits, which is twice as fast as in floats.
bool areSmallAndWhole(const ChannelValues& values)
{
    return std::ranges::all_of(values,
                               [](double v) { return std::abs(v) <= kMaxGray12 && v == std::trunc(v); });
}

template <ArithmeticOp kOperation, Operand kOperand>
QV_VECTORISED void sumRun(std::span<uint8_t> target, const uint8_t* operand, uint8_t up, uint8_t down)
{
    for (size_t i = 0; i < target.size(); ++i) {
        const uint8_t a = target[i];
        const uint8_t b = kOperand == Operand::Image ? operand[i] : 0;
        // `~a` cut to a byte is 255 - a, the room left above `a`, so the sum stops at 255; the
        // difference stops at 0.
        const uint8_t sum = kOperation == OPA_ADD ? a + std::min<uint8_t>(b, ~a) : std::max(a, b) - b;
        // Clamping comes before the shift so that bytes cannot wrap: with `up` 20, a sum of 250 is
        // held to 235 and ends at 255; with `down` 20, a sum of 10 is raised to 20 and ends at 0.
        target[i] = std::max(std::min<uint8_t>(sum, ~up), down) + up - down;
    }
}

/// The commonest sums and differences need no wider type at all: those that can saturate one way only.
template <ArithmeticOp kOperation, Operand kOperand>
Status combineBytes(const Pairing& pairing, const ChannelValues& values, const ProgressBlock* block)
{
    if constexpr (kOperation == OPA_ADD || kOperation == OPA_SUB) {
        const double shift = kOperand == Operand::Number && kOperation == OPA_SUB ? -values[0] : values[0];
        // With two images the sum is capped before the shift, which is exact only if the shift
        // pushes the same way. For 200 + 100 - 60 the answer is 240, but capping first would give
        // 195.
        const bool oneWay = kOperand == Operand::Number || (kOperation == OPA_ADD ? shift >= 0 : shift <= 0);
        // `sumRun` has one shift for all channels, so the three values must be equal.
        if (oneWay && std::ranges::count(values, values[0]) == 3) {
            return pairing.changeRuns<uint8_t>(
                block, [shift](std::span<uint8_t> target, const uint8_t* operand) {
                    sumRun<kOperation, kOperand>(target, operand, sampleOf<uint8_t>(shift),
                                                 sampleOf<uint8_t>(-shift));
                });
        }
    }
    return combineAs<kOperation, kOperand, uint8_t, int16_t>(pairing, values, block);
}

template <ArithmeticOp kOperation, Operand kOperand>
Status combineAll(const Pairing& pairing, const ChannelValues& values, const ProgressBlock* block)
{
    return pairing.withSampleType([&]<class Sample> {
        // Scaled operations stay in floats: a product such as 255 * 255 does not fit into 16
        // signed bits.
        if constexpr (sizeof(Sample) == 1 && !isScaled(kOperation)) {
            if (areSmallAndWhole(values))
                return combineBytes<kOperation, kOperand>(pairing, values, block);
        }
        return combineAs<kOperation, kOperand, Sample, float>(pairing, values, block);
    });
}

template <Operand kOperand>
Status calculate(const Pairing& pairing, const double* values, int operation, const ProgressBlock* block)
{
    // Indexed by operation, so the order must match the `OPA_` constants.
    constexpr std::array kOperations{combineAll<OPA_ADD, kOperand>,  combineAll<OPA_SUB, kOperand>,
                                     combineAll<OPA_DIFF, kOperand>, combineAll<OPA_MULT, kOperand>,
                                     combineAll<OPA_DIV, kOperand>,  combineAll<OPA_AVG, kOperand>,
                                     combineAll<OPA_MAX, kOperand>,  combineAll<OPA_MIN, kOperand>};
    // The comparison fails for NaN, so NaN, infinities and numbers too large for a float are all
    // refused.
    const auto isUsable = [](double value) { return std::abs(value) <= std::numeric_limits<float>::max(); };
    if (!values || !std::all_of(values, values + 3, isUsable) || operation < OPA_ADD || operation > OPA_MIN)
        return IMGERR_BADARG;
    return kOperations.at(operation)(pairing, {values[0], values[1], values[2]}, block);
}

} // namespace
} // namespace qv::op

using namespace qv::op;

Status OPNUMBERARITH(InstanceId instance, const double* values, int16_t operation,
                     const ProgressBlock* progress)
{
    return failures.run(
        [&] { return calculate<Operand::Number>(Pairing(instance), values, operation, progress); });
}

// For a quotient the values scale the result: 50 over 200 with a value of 100 gives 25.
Status OPIMAGEARITH(InstanceId instance, InstanceId second, const double* values, int16_t operation,
                    const ProgressBlock* progress)
{
    return failures.run(
        [&] { return calculate<Operand::Image>(Pairing(instance, second), values, operation, progress); });
}
