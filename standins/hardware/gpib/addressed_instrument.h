// What the scanners on the GPIB bus share: their address and the addressing commands that make them listen
// or talk, their fault switches and wire log, the count of exchanges at which a busy fault makes one fall
// silent, and colour lines sent as their three planes one after the other.
#pragma once

#include "standins/hardware/gpib/instrument.h"
#include "standins/hardware/kit/faults.h"
#include "standins/hardware/kit/wire_log.h"

#include <vector>

namespace qv::hardware {

class AddressedInstrument : public Instrument {
public:
    bool listening() const override { return listening_; }
    bool talking() const override { return talking_; }

protected:
    AddressedInstrument(machine::Socket& socket, Bus& bus, int address);

    /// Takes a bus command that addresses: unlisten, untalk, the instrument's own listen or talk address,
    /// or another talker's, which makes it stop talking. False for every other command.
    bool takeAddress(uint8_t byte);
    /// Counts an exchange; true when a busy fault struck it, from which the instrument is silent.
    bool exchange();
    /// Line `line` of one channel (red, green, blue or gray, as the page's) as the scanner sends it.
    virtual std::vector<uint8_t> plane(int channel, int line) const = 0;
    /// Line `line` in colour: its red, green and blue planes one after the other.
    std::vector<uint8_t> colourLine(int line) const;

    Bus& bus_;
    int address_;
    FaultSwitches faults_;
    WireLog log_;
    bool listening_ = false, talking_ = false;
    bool silent_ = false;
    uint32_t exchanges_ = 0;
};

} // namespace qv::hardware
