#include "common/vexop.h"
#include "standins/libraries/vexop/pairing.h"

#include <climits>

namespace qv::op {
namespace {

/// Each operation is `a & b`, `a`, `b` and all ones, each taken or not, joined by exclusive or.
struct Terms {
    bool both, first, second, ones;
};

/// By `LogicOp`.
constexpr std::array<Terms, 6> kTerms{{{true, false, false, false},
                                       {true, true, true, false},
                                       {false, true, true, false},
                                       {true, false, false, true},
                                       {true, true, true, true},
                                       {false, true, false, true}}};

template <class Sample>
void combineBits(std::span<Sample> target, const Sample* operand, Terms terms)
{
    const auto mask = [](bool taken) { return taken ? sampleOf<Sample>(INT_MAX) : Sample{0}; };
    const Sample both = mask(terms.both);
    const Sample first = mask(terms.first);
    const Sample second = mask(terms.second);
    const Sample ones = mask(terms.ones);
    for (size_t i = 0; i < target.size(); ++i)
        target[i] = (target[i] & operand[i] & both) ^ (target[i] & first) ^ (operand[i] & second) ^ ones;
}

/// With `numbers` they are the operand, otherwise the pairing's is.
Status combineAll(const Pairing& pairing, const std::optional<ChannelValues>& numbers, int operation,
                  const ProgressBlock* block)
{
    if (operation < OPL_AND || operation > OPL_NOT)
        return IMGERR_BADARG;
    return pairing.withSampleType([&]<class Sample> {
        if constexpr (std::is_floating_point_v<Sample>) {
            return IMGERR_BADTYPE;
        } else {
            const std::vector<Sample> line = pairing.lineOf<Sample>(numbers.value_or(ChannelValues{}));
            return pairing.changeRuns<Sample>(block, [&](std::span<Sample> target, const Sample* operand) {
                combineBits(target, numbers ? line.data() : operand, kTerms.at(operation));
            });
        }
    });
}

/// To a bilevel image every number but 0 is white.
ChannelValues bitsOf(const int16_t* values, PixelType type)
{
    ChannelValues bits{};
    std::transform(values, values + bits.size(), bits.begin(), [&](int16_t value) {
        return type == IMT_BILEVEL ? (value ? 255 : 0) : value & (type == IMT_GRAY12 ? kMaxGray12 : 255);
    });
    return bits;
}

Status maskFloats(const Pairing& pairing, const ProgressBlock* block)
{
    const auto black = static_cast<float>(pairing.target().image().range().minimum);
    return pairing.changeRuns<float>(block, [&](std::span<float> target, const float* mask) {
        for (size_t i = 0; i < target.size(); ++i)
            target[i] = mask[i] == 0 ? black : target[i];
    });
}

} // namespace
} // namespace qv::op

using namespace qv::op;

Status OPNUMBERLOGIC(InstanceId instance, const int16_t* values, int16_t operation,
                     const ProgressBlock* progress)
{
    return failures.run([&] {
        const Pairing pairing(instance);
        return values ? combineAll(pairing, bitsOf(values, pairing.target().type()), operation, progress)
                      : IMGERR_BADARG;
    });
}

Status OPIMAGELOGIC(InstanceId instance, InstanceId second, int16_t operation, const ProgressBlock* progress)
{
    return failures.run([&] {
        const Pairing pairing(instance, second);
        const qv::Instance operand(second);
        if (operation == OPL_AND && pairing.target().type() == IMT_FLOAT && operand &&
            operand.type() == IMT_BILEVEL)
            return maskFloats(pairing, progress);
        return combineAll(pairing, std::nullopt, operation, progress);
    });
}
