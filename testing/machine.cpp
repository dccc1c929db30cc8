/*
 * Switches the simulated machine on and off around a test, and drives its DMA channels through
 * their ports. PoweredMachine must exist while programDma and dmaCount are used; both take their
 * port numbers from portsOf.
 */
#include "testing/machine.h"

#include "platform/machine/ports.h"
#include "platform/machine/power.h"

namespace qv::test {

PoweredMachine::PoweredMachine(std::string_view configuration)
{
    // The machine must know its configuration before it is switched on.
    machine::useConfiguration(scratch_.write("machine.ini", configuration));
    problems_ = machine::powerOn();
}

PoweredMachine::~PoweredMachine()
{
    // The members are destroyed after this body, so the configuration file still exists while the
    // machine goes off.
    machine::powerOff();
    machine::useConfiguration("");
}

namespace {

struct DmaPorts {
    uint16_t address, count, page, mask, mode, flipFlop;
};

DmaPorts portsOf(int channel)
{
    constexpr uint16_t kPages[8] = {0x87, 0x83, 0x81, 0x82, 0x8F, 0x8B, 0x89, 0x8A};
    const auto index = static_cast<uint16_t>(channel % 4);
    if (channel < 4)
        return {uint16_t(2 * index), uint16_t(2 * index + 1), kPages[channel], 0x0A, 0x0B, 0x0C};
    // The second controller's registers lie two ports apart: channel 5 has its address at 0xC4 and
    // its count at 0xC6.
    return {uint16_t(0xC0 + 4 * index), uint16_t(0xC2 + 4 * index), kPages[channel], 0xD4, 0xD6, 0xD8};
}

} // namespace

void programDma(int channel, uint8_t mode, uint32_t linear, uint32_t bytes)
{
    using namespace machine;
    const DmaPorts ports = portsOf(channel);
    const bool words = channel >= 4;
    // For 0x200 bytes at 0x12340, a word channel gets address 0x91A0 and count 0xFF. The page,
    // 0x01, still comes from the unshifted address.
    const uint32_t address = words ? linear >> 1 : linear;
    const uint32_t last = (words ? bytes / 2 : bytes) - 1;
    outp(ports.mask, static_cast<uint8_t>(4 | channel % 4));
    outp(ports.mode, static_cast<uint8_t>(mode | channel % 4));
    outp(ports.page, static_cast<uint8_t>(linear >> 16));
    // Any value resets the flip-flop, so that the next byte written counts as the low one.
    outp(ports.flipFlop, 0);
    outp(ports.address, static_cast<uint8_t>(address));
    outp(ports.address, static_cast<uint8_t>(address >> 8));
    outp(ports.count, static_cast<uint8_t>(last));
    outp(ports.count, static_cast<uint8_t>(last >> 8));
    outp(ports.mask, static_cast<uint8_t>(channel % 4));
}

uint16_t dmaCount(int channel)
{
    using namespace machine;
    const DmaPorts ports = portsOf(channel);
    outp(ports.flipFlop, 0);
    // Read in a statement of its own, because the operands of | have no fixed order and the low
    // byte comes first.
    const uint8_t low = inp(ports.count);
    return static_cast<uint16_t>(low | inp(ports.count) << 8);
}

} // namespace qv::test
