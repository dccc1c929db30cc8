// One action waiting on the machine's timeline.
#pragma once

#include "platform/machine/device.h"

#include <functional>
#include <optional>

namespace qv::hardware {

using machine::Nanoseconds;

/// Starting it again replaces what waited; it is cancelled when it goes.
class Timer {
public:
    explicit Timer(machine::Socket& socket) : socket_(socket) {}
    ~Timer() { cancel(); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    /// Runs the action `delay` after the machine's present time (the due time, inside an event).
    void start(Nanoseconds delay, std::function<void()> action);
    void cancel();
    bool running() const { return event_.has_value(); }

private:
    machine::Socket& socket_;
    std::optional<machine::Event> event_;
};

} // namespace qv::hardware
