#include "platform/machine/internal/interrupt_controller.h"

#include "platform/machine/internal/timeline.h"

#include <algorithm>
#include <cstring>

namespace qv::machine {
namespace {

constexpr uint16_t kTickCount = 0x6C;
constexpr uint16_t kMidnightFlag = 0x70;

/// Tick boundaries from power-on to the time: the timer divides 1193182 Hz by 65536.
uint64_t ticksUntil(Nanoseconds elapsed)
{
    if (elapsed.count() <= 0)
        return 0;
    __extension__ using Wide = unsigned __int128;
    const Wide product = static_cast<Wide>(elapsed.count()) * 1193182u;
    return static_cast<uint64_t>(product / (uint64_t{65536} * 1000000000u));
}

} // namespace

InterruptController::InterruptController(const Timeline& timeline, Nanoseconds poweredOn,
                                         uint8_t* biosDataArea)
    : timeline_(timeline), poweredOn_(poweredOn), biosDataArea_(biosDataArea)
{
}

uint8_t InterruptController::in(uint16_t port)
{
    // Nothing ever raises a request, so the request and in-service registers read 0.
    if (port == 0x21 || port == 0xA1)
        return masks_[port == 0xA1];
    return 0;
}

void InterruptController::out(uint16_t port, uint8_t value)
{
    // Commands (end of interrupt, initialisation) change nothing that the machine keeps.
    if (port == 0x21)
        setMasks(value, masks_[1]);
    else if (port == 0xA1)
        setMasks(masks_[0], value);
}

void InterruptController::setEnabled(bool enabled)
{
    catchUp();
    enabled_ = enabled;
    catchUp();
}

void InterruptController::setMasks(uint8_t master, uint8_t slave)
{
    catchUp();
    masks_[0] = master;
    masks_[1] = slave;
    catchUp();
}

BiosTime InterruptController::time(bool clearMidnight)
{
    catchUp();
    BiosTime time;
    std::memcpy(&time.ticks, biosDataArea_ + kTickCount, 4);
    time.midnight = biosDataArea_[kMidnightFlag] != 0;
    if (clearMidnight)
        biosDataArea_[kMidnightFlag] = 0;
    return time;
}

void InterruptController::catchUp()
{
    // An event that runs late sees the time at which it was due, which may lie before the last look.
    const uint64_t ticks = std::max(ticksUntil(timeline_.now() - poweredOn_), ticksSeen_);
    const uint64_t arrived = ticks - ticksSeen_;
    ticksSeen_ = ticks;
    if (!ticking()) {
        tickPending_ = tickPending_ || arrived > 0;
        return;
    }
    // A tick that waited while interrupts were held back is delivered as they come back; the others are lost.
    count(arrived + (tickPending_ ? 1 : 0));
    tickPending_ = false;
}

void InterruptController::count(uint64_t ticks)
{
    if (ticks == 0)
        return;
    uint32_t stored;
    std::memcpy(&stored, biosDataArea_ + kTickCount, 4);
    const uint64_t total = stored + ticks;
    if (total >= kTicksPerDay)
        biosDataArea_[kMidnightFlag] = 1;
    const auto ticksToday = static_cast<uint32_t>(total % kTicksPerDay);
    std::memcpy(biosDataArea_ + kTickCount, &ticksToday, 4);
}

} // namespace qv::machine
