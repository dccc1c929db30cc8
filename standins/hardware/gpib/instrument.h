// A device on the GPIB bus behind a simulated controller card, as the card's chip sees it.
#pragma once

#include <cstdint>
#include <optional>

namespace qv::hardware {

/// A byte on the bus and whether EOI came with it.
struct BusByte {
    uint8_t value = 0;
    bool end = false;
};

class Instrument {
public:
    virtual ~Instrument() = default;
    /// A bus command (ATN true): addressing, DCL, GET, SPE, SPD.
    virtual void command(uint8_t byte) = 0;
    /// Interface clear: the device forgets its addressing.
    virtual void interfaceClear() = 0;
    /// A data byte while the device is addressed to listen; false when it does not take it.
    virtual bool listen(BusByte byte) = 0;
    /// The byte the device would send now as talker, or none yet.
    virtual std::optional<BusByte> offer() = 0;
    /// The controller has taken the offered byte.
    virtual void taken() = 0;
    virtual bool listening() const = 0;
    virtual bool talking() const = 0;
    /// The service request line.
    virtual bool requestingService() const = 0;
};

/// What the card offers an instrument: a nudge when the instrument has something new to send.
class Bus {
public:
    virtual void wake() = 0;

protected:
    ~Bus() = default;
};

} // namespace qv::hardware
