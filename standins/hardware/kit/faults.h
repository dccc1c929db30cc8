// The fault switches of a device, from the "Faults" setting of its section.
//
//     Faults=busy, checksum@3
//
// A switch alone is on for every exchange; with "@N" it strikes only at the Nth exchange, counted from 1 in
// whatever unit the device documents (a command, a packet, a line). The switches are:
//
//     absent    the card is not there: it claims nothing, and its ports read as empty ones do
//     busy      the device stays busy for ever
//     short     an answer stops before its end
//     long      an answer carries bytes beyond its end
//     checksum  an answer's checksum is wrong
//     memory    the device's (or its vendor library's) memory runs out
//     wrong     an answer carries the wrong status or letter
#pragma once

#include "platform/machine/device.h"

#include <array>
#include <optional>

namespace qv::hardware {

enum class Fault { Absent, Busy, Short, Long, Checksum, Memory, Wrong };

class FaultSwitches {
public:
    /// Throws `machine::PlugError` for a switch that it does not know.
    explicit FaultSwitches(const machine::Socket& socket);

    bool on(Fault fault) const { return switches_[static_cast<size_t>(fault)].on; }
    /// Whether the fault strikes at the exchange, counted from 1.
    bool strikes(Fault fault, uint32_t exchange) const;

private:
    struct Switch {
        bool on = false;
        std::optional<uint32_t> only;
    };

    std::array<Switch, 7> switches_{};
};

const char* nameOf(Fault fault);

} // namespace qv::hardware
