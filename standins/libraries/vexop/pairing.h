#pragma once

#include "common/failure_note.h"
#include "standins/libraries/vexop/working_lines.h"

#include <functional>

namespace qv::op {

extern FailureNote failures;

using ChannelValues = std::array<double, 3>;

/// Walks the pixels that an instance and its operand, if it has one, both cover.
class Pairing {
public:
    explicit Pairing(InstanceId target) : target_(target) {}
    Pairing(InstanceId target, InstanceId operand) : target_(target), operand_(operand) {}

    const Instance& target() const { return target_; }
    int channels() const { return workingTypeOf(target_) == IMT_RGB ? 3 : 1; }

    /// Whether the instances are there and the operand's pixels can be read in the target's type.
    Status check() const;

    /// A line's worth of samples that repeats the channels' values.
    template <class T>
    std::vector<T> lineOf(const ChannelValues& values) const
    {
        const size_t count = channels();
        std::vector<T> line(target_.width() * count);
        for (size_t i = 0; i < line.size(); ++i)
            line[i] = static_cast<T>(values[i % count]);
        return line;
    }

    /// Checks the instances, then calls `operation.operator()<Sample>()` with the type of a working sample.
    template <class Operation>
    Status withSampleType(Operation&& operation) const
    {
        if (const Status status = check())
            return status;
        const PixelType working = workingTypeOf(target_);
        if (working == IMT_FLOAT)
            return operation.template operator()<float>();
        return working == IMT_GRAY12 ? operation.template operator()<uint16_t>()
                                     : operation.template operator()<uint8_t>();
    }

    /// Calls `change(target, operand)` for each run of samples. Without an operand both are the target's.
    template <class Sample, class Change>
    Status changeRuns(const ProgressBlock* block, Change change) const
    {
        return walk(block, IMA_READWRITE, typed<Sample>(change));
    }

    /// The same without changing or reporting anything.
    template <class Sample, class Look>
    Status readRuns(Look look) const
    {
        return walk(nullptr, IMA_READ, typed<Sample>(look));
    }

private:
    using RunVisitor = std::function<void(void* target, const void* operand, size_t samples)>;

    template <class Sample, class Visit>
    static RunVisitor typed(Visit& visit)
    {
        return [&visit](void* target, const void* operand, size_t samples) {
            visit(std::span(static_cast<Sample*>(target), samples), static_cast<const Sample*>(operand));
        };
    }

    Status walk(const ProgressBlock* block, AccessMode mode, const RunVisitor& visit) const;

    Instance target_;
    std::optional<Instance> operand_;
};

/// Rounds and saturates; NaN gives 0. Floats stay as they are.
template <class Sample, class Work>
constexpr Sample sampleOf(Work value)
{
    if constexpr (std::is_floating_point_v<Sample>) {
        return static_cast<Sample>(value);
    } else {
        constexpr Work kWhite = sizeof(Sample) == 1 ? 255 : kMaxGray12;
        if constexpr (std::is_floating_point_v<Work>)
            value += Work{0.5};
        value = value > 0 ? value : Work{0};
        return static_cast<Sample>(value < kWhite ? value : kWhite);
    }
}

} // namespace qv::op
