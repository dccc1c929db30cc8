// Registers a device type whose devices are built from their socket, and honours the "absent" switch.
//
//     const hardware::Registration<ExampleCard> registration("examplecard");
//
// at namespace scope of the device's module plugs an `ExampleCard(machine::Socket&)` wherever a section of
// the configuration says "Device=examplecard", unless its faults say "absent": then nothing is plugged, and
// the ports read as empty ones do.
#pragma once

#include "platform/machine/device.h"
#include "standins/hardware/kit/faults.h"

#include <memory>

namespace qv::hardware {

template <class Card>
class Registration {
public:
    explicit Registration(std::string_view name) : type_(name, &build) {}

private:
    static std::unique_ptr<machine::Device> build(machine::Socket& socket)
    {
        if (FaultSwitches(socket).on(Fault::Absent))
            return nullptr;
        return std::make_unique<Card>(socket);
    }

    machine::DeviceType type_;
};

} // namespace qv::hardware
