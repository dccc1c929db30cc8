// The machine's time, and the events that devices wait for on it.
#pragma once

#include "platform/machine/device.h"

#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace qv::machine {

class Timeline {
public:
    Timeline();

    /// The platform clock's time, plus what the bus spent of the current millisecond; while an event runs,
    /// the time at which it was due.
    Nanoseconds now() const;
    /// Time that the processor spends; whole milliseconds move the platform clock on.
    void spend(Nanoseconds duration);
    /// Runs every event that is due, in order of time. What an event throws goes to its device's wire log.
    void runDue();

    Event at(Socket& owner, Nanoseconds when, std::function<void()> action);
    void cancel(Event event);
    /// Drops the events of a device that is being unplugged.
    void cancelOwnedBy(const Socket* owner);

private:
    struct Pending {
        std::function<void()> action;
        Socket* owner;
    };
    using Key = std::pair<int64_t, uint64_t>;

    Nanoseconds clockTime() const;

    Nanoseconds spent_{};
    std::map<Key, Pending> events_;
    uint64_t sequence_ = 0;
    std::optional<Nanoseconds> running_;
};

} // namespace qv::machine
