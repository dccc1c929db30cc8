// A program's side of the 8-bit GPIB card, port by port: the controller at address 0 that addresses the
// scanner, sends it commands with EOI on their last byte, reads what it sends by hand and polls it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace qv::test {

class GpibController {
public:
    GpibController(uint16_t base, int address);

    /// Resets the chip, clears the interface and enables remote control.
    void reset();
    /// Sends bus commands with ATN; false when the chip did not take one within 1 ms.
    bool commands(std::initializer_list<uint8_t> bytes);
    /// Addresses the scanner to listen and sends the text, its last byte with EOI; false when a byte was not
    /// taken within 1 ms.
    bool send(std::string_view text);
    /// Addresses the scanner to talk and the controller to listen.
    bool listenToScanner();
    /// Bytes by hand, up to `count` or the first that came with EOI; fewer when none came for 50 ms.
    std::vector<uint8_t> receive(size_t count);
    /// True when the scanner requests service within `milliseconds`.
    bool serviceRequested(int milliseconds);
    /// The scanner's status byte, 0 when it sent none.
    uint8_t serialPoll();

private:
    void auxiliary(uint8_t command) const;
    bool waitFor(int chipRegister, uint8_t bit, int milliseconds, uint8_t* seen = nullptr) const;

    uint16_t base_;
    uint8_t listen_, talk_;
};

} // namespace qv::test
