/*
 * Keeps at most one event of its own waiting on the socket's timeline.
 */
#include "standins/hardware/kit/timer.h"

#include <utility>

namespace qv::hardware {

void Timer::start(Nanoseconds delay, std::function<void()> action)
{
    cancel();
    event_ = socket_.at(socket_.now() + delay, [this, action = std::move(action)] {
        // Emptied before the action runs, so the action may start this timer again.
        event_.reset();
        action();
    });
}

void Timer::cancel()
{
    if (event_)
        socket_.cancel(*std::exchange(event_, std::nullopt));
}

} // namespace qv::hardware
