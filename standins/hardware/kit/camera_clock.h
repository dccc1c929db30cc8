// The frames of a frame grabber's camera, one every period from power-on, and grabs that take the next
// whole frame: a grab asked for during frame n holds frame n + 1 and is complete at that frame's end.
#pragma once

#include "standins/hardware/kit/state_machine.h"

#include <functional>
#include <optional>

namespace qv::hardware {

class CameraClock {
public:
    CameraClock(machine::Socket& socket, Nanoseconds period);

    void setPeriod(Nanoseconds period) { period_ = period; }
    /// The frame that the camera is sending now.
    uint32_t frameNow() const;
    /// The last frame that the camera has sent whole, none before the first has ended.
    std::optional<uint32_t> lastWhole() const;

    /// Grabs the next frame, or the first that starts at `notBefore` or later: `arrived` runs at its end with
    /// its number. A camera without sync never delivers one, and the grab waits until it is abandoned.
    void grab(std::function<void(uint32_t)> arrived, bool withoutSync = false, Nanoseconds notBefore = {});
    /// The first of the pulses that come every `interval` from power-on at `now` or later.
    Nanoseconds nextPulse(Nanoseconds interval) const;
    bool grabbing() const { return state_.is(State::Grabbing); }
    /// Lets the time pass until the grab is complete, at most `limit`: false when it was abandoned then.
    bool wait(Nanoseconds limit);
    void abandon() { state_.enter(State::Idle); }

private:
    enum class State { Idle, Grabbing };

    machine::Socket& socket_;
    Nanoseconds period_;
    Nanoseconds poweredOn_;
    StateMachine<State> state_;
};

} // namespace qv::hardware
