// Makes the Nth allocation, file read, write or close, or progress step fail, for every N.
#pragma once

#include "platform/kernel/scope.h"

#include <functional>

namespace qv::test {

enum class Fault {
    Allocation,   ///< any `operator new`, which is behind every handle, heap block and image
    Write,        ///< a write to a file, and all that follow it: the disk is full
    Read,         ///< one read of a file
    Close,        ///< one close of a file, which is closed all the same
    ProgressStep, ///< a step reported to a `ProgressLog`, which then answers 1
};

/// One planned failure.
class Failure {
public:
    Failure(Fault fault, int nth) : fault_(fault), nth_(nth) {}

    /// Runs the code under test with the failure armed, and passes its result on.
    template <class Action>
    decltype(auto) during(Action&& action)
    {
        const ScopedValue<Failure*> arm(armed_, this);
        return action();
    }

    /// False when the code needed fewer than N.
    bool happened() const { return seen_ >= nth_; }

    /// Asked at every place that can be made to fail.
    static bool strikes(Fault fault);

    /// Runs test support, such as a callback that records, without counting or failing what it does.
    template <class Action>
    static decltype(auto) suspended(Action&& action)
    {
        const ScopedValue<Failure*> disarm(armed_, nullptr);
        return action();
    }

private:
    static thread_local Failure* armed_;

    Fault fault_;
    int nth_;
    int seen_ = 0;
};

/// Calls `attempt` for N = 1, 2, ... until its failure no longer happens, checking each time that
/// nothing is left behind. Answers how many attempts met a failure.
int failEach(Fault fault, const std::function<void(Failure&)>& attempt);

/// All that this thread has asked of `operator new` so far.
size_t bytesAllocated();

} // namespace qv::test
