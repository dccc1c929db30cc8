// How a long operation reports its progress and learns that the user has cancelled.
#pragma once

#include <cstdint>

inline constexpr int16_t PROGRESS_START = 0; ///< c: the block's value
inline constexpr int16_t PROGRESS_END = 1;
inline constexpr int16_t PROGRESS_RANGE = 2; ///< a: first step, b: last step
inline constexpr int16_t PROGRESS_STEP = 4;  ///< a: the step; the answer 1 cancels

using ProgressProc = int16_t (*)(int16_t code, int16_t a, int16_t b, intptr_t c);

struct ProgressBlock {
    ProgressProc procedure = nullptr;
    intptr_t value = 0; ///< as a rule a pointer to the operation's title
};

namespace qv {

/// Which answers to a step stop the operation.
enum class CancelOn { One, NonZero };

/// One report: the start and range at once, the end when the scope is left, however that happens.
/// Without a block or a procedure it is silent and never cancelled.
class Progress {
public:
    Progress(const ProgressBlock* block, int lastStep, CancelOn rule = CancelOn::One, int firstStep = 0)
        : procedure_(block ? block->procedure : nullptr), rule_(rule)
    {
        send(PROGRESS_START, 0, 0, block ? block->value : 0);
        send(PROGRESS_RANGE, firstStep, lastStep);
    }
    ~Progress() { send(PROGRESS_END); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    /// Reports a step and tells whether to stop.
    [[nodiscard]] bool cancelledAt(int step)
    {
        const int16_t answer = send(PROGRESS_STEP, step);
        return rule_ == CancelOn::One ? answer == 1 : answer != 0;
    }

private:
    int16_t send(int16_t code, int a = 0, int b = 0, intptr_t c = 0)
    {
        return procedure_ ? procedure_(code, static_cast<int16_t>(a), static_cast<int16_t>(b), c)
                          : int16_t{0};
    }

    ProgressProc procedure_;
    CancelOn rule_;
};

} // namespace qv
