// What the scanners on the GPIB bus share: their address and the addressing commands that make them listen
// or talk, their fault switches and wire log, the count of exchanges at which a busy fault makes one fall
// silent, the bytes that wait to go as talker, and the pace of a scan's lines: the first 5 ms after the
// start, each next 1 ms after the last was queued, and none while more than a line still waits to go.
// Colour lines go as their three planes one after the other.
#pragma once

#include "standins/hardware/gpib/instrument.h"
#include "standins/hardware/kit/faults.h"
#include "standins/hardware/kit/timer.h"
#include "standins/hardware/kit/wire_log.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace qv::hardware {

class AddressedInstrument : public Instrument {
public:
    bool listening() const override { return listening_; }
    bool talking() const override { return talking_; }
    /// Gathers the bytes of a command up to its line feed, and hands the whole to `heard`; a silent
    /// instrument takes none.
    bool listen(BusByte byte) override;

protected:
    AddressedInstrument(machine::Socket& socket, Bus& bus, int address);

    /// Takes a bus command that addresses: unlisten, untalk, the instrument's own listen or talk address,
    /// or another talker's, which makes it stop talking. False for every other command.
    bool takeAddress(uint8_t byte);
    /// Counts an exchange; true when a busy fault struck it, from which the instrument is silent.
    bool exchange();
    /// A whole command as it came, with its line feed.
    virtual void heard(std::string command) = 0;
    /// Line `line` of one channel (red, green, blue or gray, as the page's) as the scanner sends it.
    virtual std::vector<uint8_t> plane(int channel, int line) const = 0;
    /// Line `line` in colour: its red, green and blue planes one after the other.
    std::vector<uint8_t> colourLine(int line) const;
    /// Line `line` of the scan as it goes on the bus.
    virtual std::vector<uint8_t> rawLine(int line) const = 0;

    /// Queues bytes to send as talker, the last with EOI when `end`, and tells the bus.
    void queue(std::vector<uint8_t> bytes, bool end);
    /// The byte that waits to go, none while the instrument is silent or not addressed to talk.
    std::optional<BusByte> waiting() const;
    /// Drops the bytes that wait to go, and the scan's next line.
    void stopSending();

    /// Queues the scan's next line, which the line timer runs.
    virtual void queueLine() = 0;
    /// Has the first line of a scan queued after the time that the scanner takes to start.
    void startLines();
    /// Line `line` when the bytes that wait leave room for it, and the exchange that it is went well: none
    /// while they do not, when the line timer tries again later, nor when a busy fault silenced the scanner.
    std::optional<std::vector<uint8_t>> lineWithRoom(int line);
    /// Has the line after the one just queued follow in its time.
    void nextLineLater();

    Bus& bus_;
    int address_;
    FaultSwitches faults_;
    WireLog log_;
    bool listening_ = false, talking_ = false;
    bool silent_ = false;
    uint32_t exchanges_ = 0;
    std::deque<BusByte> outgoing_;
    std::string received_;

private:
    Timer lineTimer_;
};

} // namespace qv::hardware
