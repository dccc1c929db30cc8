// A frame-grabber board that its vendor library reaches by calls rather than through ports, and what every
// such simulated board is made of: a camera, 30 frames a second unless the board sets another period, whose
// grabs it logs; the fault switches and the wire log of its section; and the time that each call of the
// library takes.
#pragma once

#include "platform/machine/device.h"
#include "standins/hardware/kit/camera_clock.h"
#include "standins/hardware/kit/faults.h"
#include "standins/hardware/kit/wire_log.h"

#include <chrono>
#include <functional>
#include <string>

namespace qv::hardware {

class LibraryBoard : public machine::Device {
public:
    /// A board without ports: a read finds an empty bus, and a write is lost.
    uint8_t in(uint16_t /*port*/) override { return 0xFF; }
    void out(uint16_t /*port*/, uint8_t /*value*/) override {}

    void spendCallTime() const { socket_.spend(callTime_); }

protected:
    explicit LibraryBoard(machine::Socket& socket, Nanoseconds callTime = std::chrono::microseconds(5))
        : socket_(socket),
          faults_(socket),
          log_(socket),
          camera_(socket, std::chrono::nanoseconds(1'000'000'000) / 30),
          callTime_(callTime)
    {
    }

    /// Grabs the camera's next frame, or the first that starts at `notBefore` or later, and hands it to
    /// `store` at the frame's end, when the log tells "< frame N grabbed". A camera `withoutSync` never
    /// delivers it, and the grab waits until it is abandoned.
    void grabFrame(std::function<void(uint32_t frame)> store, bool withoutSync = false,
                   Nanoseconds notBefore = {})
    {
        camera_.grab(
            [this, store = std::move(store)](uint32_t frame) {
                store(frame);
                logGrabbed(frame);
            },
            withoutSync, notBefore);
    }

    void logGrabbed(uint32_t frame) { log_.answered("frame " + std::to_string(frame) + " grabbed"); }

    machine::Socket& socket_;
    FaultSwitches faults_;
    WireLog log_;
    CameraClock camera_;

private:
    Nanoseconds callTime_;
};

} // namespace qv::hardware
