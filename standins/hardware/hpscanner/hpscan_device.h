// An HP scanner reached through the DOS character device "HPSCAN" of its DOS driver, which talks to the
// scanner's interface card; the card's mode port stays reachable for stopping a scan.
//
// Settings of its section: Model (IIc, Plus or ScanJet; scl_scanner.h), Port (268h, the card's base) and
// Faults. A write hands the sequences to the scanner and answers the bytes taken: none while it is silent.
// A read waits for what the scanner has to send and hands over what is ready, at most the bytes asked
// for; with nothing more to come it answers no bytes. Writing 00h and then 04h to the card's base + 2 stops
// a scan: the lines still to come are dropped.
#pragma once

#include "platform/machine/device.h"
#include "standins/hardware/hpscanner/scl_scanner.h"

namespace qv::hardware {

class HpScanDevice final : public machine::Device, public machine::CharacterDevice {
public:
    explicit HpScanDevice(machine::Socket& socket);

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;

    machine::DosError open(machine::DosAccess access) override;
    machine::DosResult read(std::span<uint8_t> buffer) override;
    machine::DosResult write(std::span<const uint8_t> bytes) override;

private:
    machine::Socket& socket_;
    uint16_t port_;
    SclScanner scanner_;
    uint8_t lastMode_ = 0xFF;
};

} // namespace qv::hardware
