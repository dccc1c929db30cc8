// The two 8237 DMA controllers of the AT and their page registers.
//
// The first controller moves bytes on channels 0 to 3 (ports 00h to 0Fh), the second 16-bit words on
// channels 4 to 7 (ports C0h to DEh, every second one), channel 4 cascading the first. A transfer stays in
// its page, as the hardware's does: the address wraps in 64 KB (128 KB for words) and the page register
// never counts.
#pragma once

#include "platform/machine/device.h"

#include <array>

namespace qv::machine {

class LinearMap;

class DmaController final : public Device {
public:
    /// `second` is the 16-bit controller.
    DmaController(bool second, std::span<DmaChannel, 4> channels);

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;

private:
    /// The register that the port selects, 0 to 15.
    int registerOf(uint16_t port) const;
    uint8_t readCounter(DmaChannel& channel, bool count);
    void writeCounter(DmaChannel& channel, bool count, uint8_t value);
    void masterClear();
    void write(int reg, uint8_t value);

    bool second_;
    std::span<DmaChannel, 4> channels_;
    bool highByte_ = false;
    uint8_t temporary_ = 0;
};

/// Ports 80h to 8Fh: the page of each channel, and registers that only keep what is written (80h is where
/// programs write to pass the time of a bus cycle).
class PageRegisters final : public Device {
public:
    explicit PageRegisters(std::span<DmaChannel, 8> channels);

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;

private:
    std::span<DmaChannel, 8> channels_;
    std::array<uint8_t, 16> registers_{};
};

} // namespace qv::machine
