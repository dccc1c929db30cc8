// Stacks of execution that take turns on the program's one thread. Only the platform's tasks use them.
#pragma once

#include <functional>
#include <memory>

namespace qv {

class Fiber {
public:
    /// The stack that the thread started on.
    Fiber();
    /// A stack of its own that starts `body` at the first switch to it. The body must never return: its
    /// last act is a `switchTo` with `leaving`.
    explicit Fiber(std::function<void()> body);
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    /// Suspends `from`, which must be the running fiber, and continues this one. With `leaving`, `from`
    /// never runs again and may be destroyed once this one runs.
    void switchFrom(Fiber& from, bool leaving = false);

private:
    struct State;

    [[noreturn]] static void start(unsigned high, unsigned low);
    void finishSwitch();

    std::unique_ptr<State> state_;
};

} // namespace qv
