// The state of a device's protocol, and timed moves from one state to the next.
//
// A simulated device answers from what crosses its wire, and a real one takes time to answer: the device
// enters a state such as Busy when a command arrives and moves on to the next state when its time is up.
// Port reads look at the state; nothing answers before its time.
#pragma once

#include "standins/hardware/kit/timer.h"

#include <functional>

namespace qv::hardware {

template <class State>
class StateMachine {
public:
    StateMachine(machine::Socket& socket, State initial) : socket_(socket), timer_(socket), state_(initial) {}

    State state() const { return state_; }
    bool is(State state) const { return state_ == state; }
    /// How long the present state has lasted.
    Nanoseconds timeIn() const { return socket_.now() - entered_; }

    /// Enters the state at once, dropping a timed move that was waiting.
    void enter(State state)
    {
        timer_.cancel();
        arrive(state);
    }

    /// Enters `now` at once and `then` after the delay, running `onArrival` as it gets there.
    void pass(State now, Nanoseconds delay, State then, std::function<void()> onArrival = {})
    {
        enter(now);
        timer_.start(delay, [this, then, onArrival = std::move(onArrival)] {
            arrive(then);
            if (onArrival)
                onArrival();
        });
    }

private:
    void arrive(State state)
    {
        state_ = state;
        entered_ = socket_.now();
    }

    machine::Socket& socket_;
    Timer timer_;
    State state_;
    Nanoseconds entered_ = socket_.now();
};

} // namespace qv::hardware
