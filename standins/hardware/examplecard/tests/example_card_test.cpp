// Drives the example card as a driver would, from polling loops, and checks what arrives against the camera
// pattern computed apart from the card.
#include "platform/kernel/clock.h"
#include "platform/machine/addresses.h"
#include "platform/machine/bios.h"
#include "platform/machine/ports.h"
#include "platform/machine/power.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace qv::test {
namespace {

using namespace machine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr uint16_t kStatus = 0x330;
constexpr uint16_t kData = 0x331;
// Must equal the Width that card writes into the settings.
constexpr int kWidth = 300;

std::string card(std::string_view faults = "")
{
    return "[Camera]\nDevice=examplecard\nPort=0x330\nDma=3\nMemory=0xD8000\nWidth=300\nFaults=" +
           std::string(faults) + "\n";
}

/// Polls the status until the bits are as wanted, or until the BIOS clock has gone on by `ticks`.
bool waitFor(uint8_t mask, uint8_t wanted, uint32_t ticks)
{
    // A BIOS tick is about 55 ms, and the first may be nearly over, so a wait of 1 tick can end
    // much sooner. Interrupts must be on, or the clock stands still and a wait for bits that never
    // come does not end.
    const uint32_t deadline = biosTime().ticks + ticks;
    while ((inp(kStatus) & mask) != wanted)
        if (biosTime().ticks >= deadline)
            return false;
    return true;
}

/// Sends a command as a driver does, with interrupts off while it is written, and gets the reply bytes.
std::optional<std::vector<uint8_t>> command(uint8_t code, std::vector<uint8_t> parameters = {})
{
    // Puts the interrupt state back on every return, the time-out included; the tests check the
    // flag and the mask B8h afterwards.
    const SavedInterrupts saved;
    disableInterrupts();
    // Masks every line of the first interrupt controller but IRQ 0, the timer, which waitFor needs
    // for its deadline.
    outp(0x21, 0xFE);
    for (const uint8_t parameter : parameters)
        outp(kData, parameter);
    outp(kStatus, code);
    enableInterrupts();
    // No value means that the card stayed busy; a refused command gives an empty reply instead, so
    // callers can tell the two apart.
    if (!waitFor(0x02, 0x00, 2))
        return std::nullopt;
    std::vector<uint8_t> reply;
    while (inp(kStatus) & 0x01)
        reply.push_back(inp(kData));
    return reply;
}

/// Programs channel 3 to write `count` bytes at the linear address.
void programChannel3(uint32_t linear, uint16_t count)
{
    programDma(3, 0x44, linear, count);
}

std::vector<uint8_t> expectedLine(uint32_t frame, int y)
{
    std::vector<uint8_t> line;
    for (int x = 0; x < kWidth; ++x)
        line.push_back(static_cast<uint8_t>(expectedCameraSample(frame, x, y, 0)));
    return line;
}

TEST(ExampleCard, IdentifiesItselfAfterItsTime)
{
    const PoweredMachine machine(card());
    ASSERT_THAT(machine.problems(), IsEmpty());
    // Written directly rather than through command, which would wait until the busy state is over.
    outp(kStatus, 0x01);
    EXPECT_EQ(inp(kStatus), 0x02); // Busy, and no reply before its time.
    EXPECT_EQ(inp(kData), 0xFF);
    EXPECT_THAT(command(0x01), testing::Optional(ElementsAre('L', 'C', '1', 0x40)));
    EXPECT_TRUE(interruptsEnabled());
    EXPECT_EQ(inp(0x21), 0xB8);
    // The second identify replaces the first before its 2 ms are over, so two are sent and one is
    // answered.
    EXPECT_THAT(wireLog("camera"), ElementsAre("> identify", "> identify", "< 4C 43 31 40"));
}

TEST(ExampleCard, ALineArrivesByDmaWhileTheDriverPolls)
{
    const PoweredMachine machine(card());
    // One spare byte on each side keeps EEh if the transfer stays within its 300 bytes.
    std::vector<uint8_t> buffer(kWidth + 2, 0xEE);
    const std::optional<uint32_t> linear = linearAddress(buffer.data() + 1);
    ASSERT_TRUE(linear);
    programChannel3(*linear, kWidth);

    const uint32_t start = biosTime().ticks;
    outp(kData, 5);
    outp(kData, 0);
    outp(kStatus, 0x02);
    EXPECT_EQ(buffer[1], 0xEE);
    // The 300 bytes go in 19 bursts, 18 of 16 bytes and one of 12. The first goes at once, so 18
    // gaps of 16 µs make the 288 below.
    int polls = 0;
    // Bit 3 of the DMA controller's status tells that channel 3 has reached its count.
    while (!(inp(0x08) & 0x08))
        ++polls;
    // An exposure of 1 ms, then 300 bytes at 16 bytes every 16 µs, each poll taking 1 µs.
    EXPECT_NEAR(polls, 1000 + 288, 16);
    EXPECT_EQ(inp(kStatus), 0x04);
    EXPECT_EQ(biosTime().ticks, start);

    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 1, buffer.end() - 1), expectedLine(0, 5));
    EXPECT_EQ(buffer.front(), 0xEE);
    EXPECT_EQ(buffer.back(), 0xEE);
    EXPECT_THAT(wireLog("camera"), ElementsAre("> line 5", "< line 5 of frame 0 by DMA"));
}

TEST(ExampleCard, AMaskedChannelHoldsTheCardUntilItIsReady)
{
    const PoweredMachine machine(card());
    std::vector<uint8_t> buffer(kWidth);
    programChannel3(*linearAddress(buffer.data()), kWidth);
    // Writes the controller's single mask register: 07h masks channel 3, and 03h further down
    // opens it again.
    outp(0x0A, 0x07);
    outp(kData, 7);
    outp(kData, 0);
    outp(kStatus, 0x02);
    idle(100'000);
    // A line held up by the channel still counts as busy, as any state but Idle does.
    EXPECT_EQ(inp(kStatus), 0x02);
    EXPECT_EQ(buffer[0], 0);

    outp(0x0A, 0x03);
    // Looks at two bits together: busy must be clear and the line arrived.
    EXPECT_TRUE(waitFor(0x06, 0x04, 1));
    EXPECT_EQ(buffer, expectedLine(0, 7));
}

TEST(ExampleCard, StoredLinesShowInTheMemoryWindowOfLaterFrames)
{
    const PoweredMachine machine(card());
    passTime(85); // Frame 2 of 25 a second.
    ASSERT_TRUE(command(0x03, {0x10, 0x01}));
    EXPECT_EQ(inp(kStatus), 0x04);
    // D000h:8000h is linear address D8000h, the Memory setting.
    const uint8_t* window = pointerOf({bankSelector(0xD000), 0x8000});
    EXPECT_EQ(std::vector<uint8_t>(window, window + kWidth), expectedLine(2, 0x110));
    EXPECT_THAT(wireLog("camera"), ElementsAre("> store 272", "< line 272 of frame 2 in memory"));
}

TEST(ExampleCard, FaultsShowAsTheDriverSeesThem)
{
    {
        const PoweredMachine machine(card("busy"));
        const uint32_t start = biosTime().ticks;
        EXPECT_EQ(command(0x01), std::nullopt);
        EXPECT_EQ(biosTime().ticks - start, 2u);
        EXPECT_TRUE(interruptsEnabled());
        EXPECT_EQ(inp(0x21), 0xB8);
        // The fault returns before the command is logged, so only the note appears.
        EXPECT_THAT(wireLog("camera"), ElementsAre("- busy for ever"));
    }
    struct Case {
        const char* faults;
        std::vector<uint8_t> first, second;
    };
    // The number after @ is the exchange that is struck; without one both commands are. Short
    // loses the checksum, long gains a 0 after it.
    for (const Case& each : {Case{"short@1", {'L', 'C', '1'}, {'L', 'C', '1', 0x40}},
                             Case{"long", {'L', 'C', '1', 0x40, 0}, {'L', 'C', '1', 0x40, 0}},
                             Case{"checksum@2", {'L', 'C', '1', 0x40}, {'L', 'C', '1', 0x41}}}) {
        // A new machine for each case starts the exchange count again.
        const PoweredMachine machine(card(each.faults));
        EXPECT_EQ(command(0x01), each.first) << each.faults;
        EXPECT_EQ(command(0x01), each.second) << each.faults;
    }
    {
        const PoweredMachine machine(card("absent"));
        // With no card to answer, the port reads FFh.
        EXPECT_EQ(inp(kStatus), 0xFF);
        EXPECT_THAT(wireLog("camera"), IsEmpty());
    }
    const PoweredMachine machine(card("sometimes"));
    EXPECT_THAT(machine.problems(), ElementsAre("Camera: Faults: there is no fault \"sometimes\"."));
}

TEST(ExampleCard, RefusesWhatItCannotDo)
{
    const PoweredMachine machine(card());
    // A line number needs two bytes. The single FFh is dropped with the refusal, and the reply is
    // empty rather than missing.
    EXPECT_THAT(command(0x02, {0xFF}), testing::Optional(IsEmpty()));
    EXPECT_EQ(inp(kStatus), 0x80);
    EXPECT_THAT(command(0x09), testing::Optional(IsEmpty()));
    EXPECT_EQ(inp(kStatus), 0x80);
    EXPECT_THAT(wireLog("camera"), ElementsAre("> line, no line", "> unknown command 09"));

    // Each value lies just outside its range or well beyond it: Width ends at 16384, Port at
    // FFFEh, and Dma starts at 0.
    for (const char* setting : {"Width=20000", "Port=0x10000", "Dma=-1"}) {
        const PoweredMachine bad("[Camera]\nDevice=examplecard\n" + std::string(setting) + "\n");
        EXPECT_THAT(bad.problems(), ElementsAre(testing::HasSubstr("must lie from"))) << setting;
    }
}

} // namespace
} // namespace qv::test
