// The system board of a Micro Channel machine, as far as its POS registers go: port 94h puts it into set-up
// (bit 7 clear), and then ports 100h to 107h are its own POS registers; else they belong to the adapter that
// port 96h selects, and no adapter is there.
#pragma once

#include "platform/machine/device.h"

#include <array>

namespace qv::machine {

class SystemBoard final : public Device {
public:
    static constexpr uint16_t kPosBase = 0x100;

    /// `parallelPort` is the system board's parallel port, 3BCh, 378h or 278h, which POS register 2 selects.
    explicit SystemBoard(uint16_t parallelPort);

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;

    uint8_t pos(int index) const { return pos_[static_cast<size_t>(index) & 7]; }

private:
    bool inSetup() const { return !(setup_ & 0x80); }

    uint8_t setup_ = 0xFF;
    uint8_t adapterSetup_ = 0;
    std::array<uint8_t, 8> pos_{};
};

} // namespace qv::machine
