/*
 * Keeps events in order of due time and runs those that are due, on a clock that adds spent time
 * to the real milliseconds. While an event runs, now() gives the time it was due, so what it
 * schedules from there does not drift. A call of runDue from inside an action returns at once.
 */
#include "platform/machine/internal/timeline.h"

#include "platform/kernel/clock.h"

namespace qv::machine {

using std::chrono::milliseconds;

Timeline::Timeline() = default;

Nanoseconds Timeline::clockTime() const
{
    return milliseconds(qv::milliseconds()) + spent_;
}

Nanoseconds Timeline::now() const
{
    return running_ ? *running_ : clockTime();
}

void Timeline::spend(Nanoseconds duration)
{
    spent_ += duration;
    // Only whole milliseconds go to passTime and the rest waits: 0.7 ms and then 0.6 ms pass 1 and
    // keep 0.3.
    if (spent_ < milliseconds(1))
        return;
    const auto whole = std::chrono::duration_cast<milliseconds>(spent_);
    spent_ -= whole;
    passTime(static_cast<uint32_t>(whole.count()));
}

void Timeline::runDue()
{
    if (running_)
        return;
    while (!events_.empty() && events_.begin()->first.first <= clockTime().count()) {
        // Taken out first, so that the action may add or cancel events.
        auto node = events_.extract(events_.begin());
        running_ = Nanoseconds(node.key().first);
        try {
            node.mapped().action();
        } catch (const std::exception& error) {
            node.mapped().owner->log(std::string("device failed: ") + error.what());
        }
        running_.reset();
    }
}

Event Timeline::at(Socket& owner, Nanoseconds when, std::function<void()> action)
{
    const Event event{when, ++sequence_};
    // The sequence number keeps events due at the same time in the order they were added.
    events_.emplace(Key{when.count(), event.sequence}, Pending{std::move(action), &owner});
    return event;
}

void Timeline::cancel(Event event)
{
    events_.erase(Key{event.at.count(), event.sequence});
}

void Timeline::cancelOwnedBy(const Socket* owner)
{
    std::erase_if(events_, [owner](const auto& entry) { return entry.second.owner == owner; });
}

} // namespace qv::machine
