// The interrupt flag, the two 8259 interrupt controllers' masks, and the timer tick that they gate.
#pragma once

#include "platform/machine/bios.h"
#include "platform/machine/device.h"

namespace qv::machine {

class Timeline;

class InterruptController final : public Device {
public:
    InterruptController(const Timeline& timeline, Nanoseconds poweredOn, uint8_t* biosDataArea);

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    uint8_t masterMask() const { return masks_[0]; }
    uint8_t slaveMask() const { return masks_[1]; }
    void setMasks(uint8_t master, uint8_t slave);

    /// The tick count and midnight flag as the BIOS keeps them, brought up to date.
    BiosTime time(bool clearMidnight);

private:
    bool ticking() const { return enabled_ && !(masks_[0] & 1); }
    /// Counts the ticks that came since the last look, or notes one pending while they are held back.
    void catchUp();
    void count(uint64_t ticks);

    const Timeline& timeline_;
    Nanoseconds poweredOn_;
    uint8_t* biosDataArea_;
    bool enabled_ = true;
    uint8_t masks_[2] = {0xB8, 0x9D};
    uint64_t ticksSeen_ = 0;
    bool tickPending_ = false;
};

} // namespace qv::machine
