#include "platform/kernel/fiber.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <ucontext.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QV_TELL_ASAN 1
#endif

namespace qv {
namespace {

/// Reserved, not committed: the pages that a fiber never touches cost nothing.
constexpr size_t kStackSize = size_t{8} << 20;
constexpr size_t kGuardSize = size_t{64} << 10;

} // namespace

struct Fiber::State {
    ucontext_t context{};
    std::function<void()> body;
    void* stack = nullptr; ///< with the guard below it; null for the thread's own stack
    const void* stackBottom = nullptr;
    size_t stackSize = 0;
    void* fakeStack = nullptr; ///< the sanitizer's, while suspended
    Fiber* previous = nullptr; ///< the one that switched here last
};

Fiber::Fiber() : state_(std::make_unique<State>()) {}

Fiber::Fiber(std::function<void()> body) : state_(std::make_unique<State>())
{
    State& state = *state_;
    state.body = std::move(body);
    state.stack = mmap(nullptr, kStackSize + kGuardSize, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (state.stack == MAP_FAILED)
        throw std::bad_alloc();
    mprotect(state.stack, kGuardSize, PROT_NONE);
    state.stackBottom = static_cast<char*>(state.stack) + kGuardSize;
    state.stackSize = kStackSize;

    getcontext(&state.context);
    state.context.uc_stack.ss_sp = const_cast<void*>(state.stackBottom);
    state.context.uc_stack.ss_size = kStackSize;
    state.context.uc_link = nullptr;
    const auto self = reinterpret_cast<uintptr_t>(this);
    makecontext(&state.context, reinterpret_cast<void (*)()>(&Fiber::start), 2,
                static_cast<unsigned>(self >> 32), static_cast<unsigned>(self));
}

Fiber::~Fiber()
{
    if (!state_->stack)
        return;
#ifdef QV_TELL_ASAN
    // The frames that were live at the last switch never returned; their poison would outlast the stack
    // and strike the next fiber that the same memory serves.
    __asan_unpoison_memory_region(state_->stackBottom, state_->stackSize);
#endif
    munmap(state_->stack, kStackSize + kGuardSize);
}

void Fiber::switchFrom(Fiber& from, bool leaving)
{
    state_->previous = &from;
#ifdef QV_TELL_ASAN
    __sanitizer_start_switch_fiber(leaving ? nullptr : &from.state_->fakeStack, state_->stackBottom,
                                   state_->stackSize);
#else
    (void)leaving;
#endif
    swapcontext(&from.state_->context, &state_->context);
    from.finishSwitch();
}

void Fiber::finishSwitch()
{
#ifdef QV_TELL_ASAN
    // The thread's own stack is learnt when it is first left.
    const void* bottom = nullptr;
    size_t size = 0;
    __sanitizer_finish_switch_fiber(state_->fakeStack, &bottom, &size);
    if (State& previous = *state_->previous->state_; !previous.stack) {
        previous.stackBottom = bottom;
        previous.stackSize = size;
    }
#endif
}

void Fiber::start(unsigned high, unsigned low)
{
    auto* fiber = reinterpret_cast<Fiber*>(uintptr_t{high} << 32 | low);
    fiber->finishSwitch();
    fiber->state_->body();
    __builtin_trap();
}

} // namespace qv
