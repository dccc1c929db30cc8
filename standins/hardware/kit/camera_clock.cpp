/*
 * Derives frame numbers from the time since power-on, where frame n runs from n to n + 1 periods,
 * and makes a grab a timed move from Grabbing to Idle. A grab without sync has no timed end, so
 * wait abandons it at its limit.
 */
#include "standins/hardware/kit/camera_clock.h"

#include <algorithm>

namespace qv::hardware {

using namespace std::chrono_literals;

CameraClock::CameraClock(machine::Socket& socket, Nanoseconds period)
    : socket_(socket), period_(period), poweredOn_(socket.now()), state_(socket, State::Idle)
{
}

uint32_t CameraClock::frameNow() const
{
    return static_cast<uint32_t>((socket_.now() - poweredOn_) / period_);
}

std::optional<uint32_t> CameraClock::lastWhole() const
{
    const uint32_t now = frameNow();
    return now > 0 ? std::optional(now - 1) : std::nullopt;
}

void CameraClock::grab(std::function<void(uint32_t)> arrived, bool withoutSync, Nanoseconds notBefore)
{
    if (withoutSync) {
        state_.enter(State::Grabbing);
        return;
    }
    // Rounds up to the first frame start not before the given time: with a 40 ms period, 50 ms
    // after power-on gives frame 2, which starts at 80 ms. Earlier times than power-on count as 0.
    const auto starting = static_cast<uint32_t>(
        (std::max(notBefore - poweredOn_, Nanoseconds{}) + period_ - Nanoseconds{1}) / period_);
    const uint32_t frame = std::max(frameNow() + 1, starting);
    const Nanoseconds end = poweredOn_ + period_ * (frame + 1);
    state_.pass(State::Grabbing, end - socket_.now(), State::Idle,
                [arrived = std::move(arrived), frame] { arrived(frame); });
}

Nanoseconds CameraClock::nextPulse(Nanoseconds interval) const
{
    const Nanoseconds since = socket_.now() - poweredOn_;
    // Rounds up too, so a call exactly at a pulse returns the present time.
    return poweredOn_ + (since + interval - Nanoseconds{1}) / interval * interval;
}

bool CameraClock::wait(Nanoseconds limit)
{
    const Nanoseconds start = socket_.now();
    while (grabbing() && socket_.now() - start < limit)
        socket_.spend(std::min<Nanoseconds>(1ms, limit - (socket_.now() - start)));
    if (!grabbing())
        return true;
    abandon();
    return false;
}

} // namespace qv::hardware
