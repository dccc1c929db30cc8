/*
 * Exercises the simulated machine through the interfaces that drivers use: ports, DMA, interrupts,
 * memory addresses, BIOS and DOS calls. Most tests switch on a `PoweredMachine` from a
 * configuration text, often with a `TestCard` in it, act on it, and compare the card's wire log,
 * memory or return values. Time is the machine's own, so the expected tick and millisecond counts
 * are exact. The machine is shared by the whole process, so a test that switches it on without
 * `PoweredMachine` must also switch it off.
 */
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/machine/addresses.h"
#include "platform/machine/bios.h"
#include "platform/machine/device.h"
#include "platform/machine/dos_devices.h"
#include "platform/machine/ports.h"
#include "platform/machine/power.h"
#include "testing/machine.h"

#include <array>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace qv::test {
namespace {

using namespace machine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// A card for these tests: a latch at each of its four ports, a 16-bit register at Port + 8, a DMA channel
/// that moves what port + 1 asks for, adapter memory, and a DOS device that echoes what it is given.
class TestCard final : public Device, public CharacterDevice {
public:
    // Claims are made here, while the board is still plugging the card. A claim that is refused
    // throws out of the constructor, and its message becomes the section's problem line.
    explicit TestCard(Socket& socket)
        : socket_(socket), port_(static_cast<uint16_t>(socket.number("Port", 0x300)))
    {
        socket.claimPorts(port_, 4);
        socket.claimPorts(static_cast<uint16_t>(port_ + 8), 2, PortWidth::Bits16);
        // The defaults -1 and 0 mean no channel and no memory, so a section gets these parts just
        // by naming them.
        if (const int64_t channel = socket.number("Dma", -1); channel >= 0)
            channel_ = &socket.claimDma(static_cast<int>(channel));
        // The 16 KB are filled with 0x5A to tell them from unclaimed adapter space, which holds
        // 0xFF.
        if (const int64_t memory = socket.number("Memory", 0))
            std::ranges::fill(socket.claimMemory(static_cast<uint32_t>(memory), 0x4000), uint8_t{0x5A});
        if (const std::string name = socket.text("Dos"); !name.empty())
            socket.claimCharacterDevice(name, *this);
    }

    uint8_t in(uint16_t port) override { return port - port_ < 4 ? latches_[port - port_] : 0; }

    void out(uint16_t port, uint8_t value) override
    {
        // The value is latched and logged before port + 2 throws, so a test can see that the cycle
        // reached the card although it failed.
        latches_[port - port_] = value;
        socket_.log("out " + std::to_string(port - port_) + " " + std::to_string(value));
        if (port == port_ + 1 && channel_) {
            // Asks for that many bytes, counting from 1, to move when the channel is ready.
            pending_.resize(value);
            std::iota(pending_.begin(), pending_.end(), uint8_t{1});
            dmaReady(*channel_);
        }
        if (port == port_ + 2)
            throw std::runtime_error("port 2 is broken");
    }

    uint16_t inWord(uint16_t /*port*/) override { return 0x1234; }
    void outWord(uint16_t /*port*/, uint16_t value) override { socket_.log("word " + std::to_string(value)); }

    /// Waits as a DOS driver's code does, with an event due halfway.
    void spend(std::chrono::nanoseconds duration)
    {
        // Both events are due within the wait and run from inside `socket_.spend`. The second
        // throws, to show that a failing event ends up in the wire log and does not reach the
        // caller.
        socket_.at(socket_.now() + duration / 2, [this] { socket_.log("fired"); });
        socket_.at(socket_.now() + duration, [] { throw std::runtime_error("the event is broken"); });
        socket_.spend(duration);
    }

    void dmaReady(DmaChannel& channel) override
    {
        // `toMemory` answers how many bytes the channel took. The rest stays in `pending_` for the
        // next time the channel is ready: of 9 bytes with room for 6, the bytes 7, 8 and 9 wait.
        const size_t moved = channel.toMemory(pending_);
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(moved));
    }

    DosResult read(std::span<uint8_t> buffer) override
    {
        // Hands out the oldest bytes first and removes them, so several short reads continue where
        // the last one stopped. With nothing stored it answers 0 bytes.
        const size_t count = std::min(buffer.size(), echo_.size());
        std::copy_n(echo_.begin(), count, buffer.begin());
        echo_.erase(0, count);
        return {static_cast<uint16_t>(count)};
    }

    DosResult write(std::span<const uint8_t> bytes) override
    {
        echo_.append(bytes.begin(), bytes.end());
        return {static_cast<uint16_t>(bytes.size())};
    }

private:
    Socket& socket_;
    uint16_t port_;
    std::array<uint8_t, 4> latches_{};
    DmaChannel* channel_ = nullptr;
    std::vector<uint8_t> pending_;
    std::string echo_;
};

// Constructed before the tests run, so `Device=testcard` is found without loading a module.
const DeviceType testCard("testcard", [](Socket& socket) -> std::unique_ptr<Device> {
    return std::make_unique<TestCard>(socket);
});

// The card takes ports 300h to 303h and 308h to 309h, DMA channel 1, and adapter memory from
// D0000h to D3FFFh.
constexpr const char* kOneCard = "[Card]\nDevice=testcard\nPort=0x300\nDma=1\nMemory=0xD0000\nDos=ECHO\n";

TEST(Machine, PortsReachTheirCardsAndCostTime)
{
    const PoweredMachine machine(kOneCard);
    ASSERT_THAT(machine.problems(), IsEmpty());
    EXPECT_EQ(inp(0x310), 0xFF);
    EXPECT_EQ(inpw(0x310), 0xFFFF);

    outp(0x300, 7);
    // The low byte 4 goes to port 302h, which throws, and the high byte 9 still goes to 303h. The
    // log below shows the failure between the two cycles.
    outpw(0x302, 0x0904); // Two byte cycles on an 8-bit card.
    EXPECT_EQ(inp(0x300), 7);
    EXPECT_EQ(inpw(0x302), 0x0904);
    EXPECT_EQ(inpw(0x308), 0x1234);
    outpw(0x308, 513);
    EXPECT_THAT(wireLog("card"),
                ElementsAre("out 0 7", "out 2 4", "device failed: port 2 is broken", "out 3 9", "word 513"));

    // 3000 cycles of 1000 ns are 3 ms and 4000 turns of 250 ns are 1 ms. The sum is whole
    // milliseconds, so the part of a millisecond spent earlier does not change the difference.
    const uint64_t before = milliseconds();
    for (int cycle = 0; cycle < 3000; ++cycle)
        inp(0x300);
    idle(4000);
    EXPECT_EQ(milliseconds() - before, 4u);
}

TEST(Machine, ConfigurationProblemsAreReportedAndTheRestIsPlugged)
{
    // Each faulty section fails for one reason of its own, and good sections stand first and last,
    // so the test also shows that plugging goes on after a failure.
    const PoweredMachine machine("[Machine]\nBus=ISA\n"
                                 "[First]\nDevice=testcard\nPort=0x300\nDma=1\n"
                                 "[Overlap]\nDevice=testcard\nPort=0x302\n"
                                 "[DmaTaken]\nDevice=testcard\nPort=0x340\nDma=1\n"
                                 "[Cascade]\nDevice=testcard\nPort=0x350\nDma=4\n"
                                 "[BadMemory]\nDevice=testcard\nPort=0x360\nMemory=0x90000\n"
                                 "[NoNumber]\nDevice=testcard\nPort=three\n"
                                 "[Nothing]\nPort=0x370\n"
                                 "[Unknown]\nDevice=nosuchcard\n"
                                 "[Second]\nDevice=testcard\nPort=0x380\n");
    EXPECT_THAT(machine.problems(),
                ElementsAre("Overlap: Port 302h belongs to First.",
                            "DmaTaken: DMA channel 1 belongs to First.",
                            "Cascade: There is no DMA channel 4.",
                            "BadMemory: Adapter memory lies from A0000h to FFFFFh, not at 90000h.",
                            "NoNumber: Port is no number: three", "Nothing: the section names no device.",
                            "Unknown: there is no device \"nosuchcard\"."));
    // A refused device leaves none of its claims behind.
    outp(0x340, 1);
    // [DmaTaken] had claimed its ports before its channel was refused, so a claim left behind
    // would let the latch answer 1 here.
    EXPECT_EQ(inp(0x340), 0xFF);
    outp(0x380, 2);
    EXPECT_EQ(inp(0x380), 2);
}

TEST(Machine, AVendorLibraryFindsItsCardAndACardsOwnWaitsPassTime)
{
    const PoweredMachine machine("[Card]\nDevice=TestCard\nPort=0x300\n");
    // The section spells the type "TestCard", yet the card is found under the registered name
    // "testcard".
    auto* card = dynamic_cast<TestCard*>(findPluggedDevice("testcard"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(findPluggedDevice("examplecard"), nullptr);

    const uint64_t before = milliseconds();
    // The first event is due after 1.5 ms and the second at 3 ms, so both have run when the call
    // returns.
    card->spend(std::chrono::milliseconds(3));
    EXPECT_EQ(milliseconds() - before, 3u);
    EXPECT_THAT(wireLog("card"), ElementsAre("fired", "device failed: the event is broken"));
    EXPECT_EQ(inp(0x300), 0); // The machine goes on.
}

TEST(Machine, AMachineThatSwitchedItselfOnEndsWithTheSession)
{
    {
        const PoweredMachine machine(kOneCard);
        // This machine was switched on by the test and not by a driver's use, so ending the
        // session must leave it running.
        endSession();
        EXPECT_TRUE(poweredOn());
    }
    const ScratchDirectory scratch;
    useConfiguration(scratch.write("machine.ini", kOneCard));
    outp(0x300, 1); // A driver's first cycle switches it on.
    EXPECT_EQ(inp(0x300), 1);
    endSession();
    EXPECT_FALSE(poweredOn());
    useConfiguration("");
}

TEST(Machine, WithoutAConfigurationNothingIsPlugged)
{
    // A file that cannot be read is no problem to report: the machine starts without cards, and
    // its ports read 0xFF.
    useConfiguration("/nonexistent/machine.ini");
    EXPECT_THAT(powerOn(), IsEmpty());
    EXPECT_EQ(inp(0x300), 0xFF);
    EXPECT_EQ(uint16_t{physicalPointer(0x408)[0]}, 0u); // No parallel port.
    powerOff();
    useConfiguration("");
    EXPECT_FALSE(poweredOn());
}

// The default mode moves bytes from the card into memory; 0x48, used further down, sets the other
// direction.
void programChannel1(uint32_t linear, uint16_t bytes, uint8_t mode = 0x44)
{
    programDma(1, mode, linear, bytes);
}

// The register holds the bytes still to move less one, so it reads 0xFFFF once the last has gone.
uint16_t channel1Count()
{
    return dmaCount(1);
}

TEST(Dma, BytesLandBehindTheLinearAddressUntilTheTerminalCount)
{
    const PoweredMachine machine(kOneCard);
    std::vector<uint8_t> buffer(64, 0xEE);
    // The pointer is 8 bytes into the buffer, which leaves room on both sides to show that the
    // transfer touches nothing around its target.
    const std::optional<uint32_t> linear = linearAddress(buffer.data() + 8);
    ASSERT_TRUE(linear);
    EXPECT_EQ(linearPointer(*linear), buffer.data() + 8);
    // The windows below 1 MB belong to the machine's own memory, so program memory gets an address
    // above them.
    EXPECT_GE(*linear, 0x100000u);

    programChannel1(*linear, 10);
    outp(0x301, 4); // The card moves 4 bytes at once.
    // 10 bytes less the 4 moved leave 6, which the register shows as 5.
    EXPECT_EQ(channel1Count(), 5);
    EXPECT_EQ(inp(0x08) & 0x02, 0);

    outp(0x301, 9); // 6 more reach the count; the last 3 wait.
    // Bit 1 of the first controller's status says that channel 1 has reached its terminal count.
    EXPECT_EQ(inp(0x08) & 0x02, 0x02);
    EXPECT_EQ(inp(0x08) & 0x02, 0); // Reading cleared it.
    EXPECT_EQ(channel1Count(), 0xFFFF);
    // The slice starts one byte before the target and ends one after it: 4 bytes of the first
    // request, 6 of the second, and an untouched 0xEE at either end.
    const std::vector<uint8_t> expected{0xEE, 1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 0xEE};
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 7, buffer.begin() + 19), expected);

    // The channel masked itself at the count; unmasking with a new count moves the rest.
    programChannel1(*linear, 3);
    EXPECT_EQ(buffer[8], 7);
    EXPECT_EQ(buffer[10], 9);
}

TEST(Dma, WordChannelsHalveTheAddressAndAddressesWrapInTheirPage)
{
    const PoweredMachine machine("[Card]\nDevice=testcard\nPort=0x300\nDma=5\n");
    std::vector<uint8_t> buffer(0x20000, 0);
    const std::optional<uint32_t> linear = linearAddress(buffer.data());
    ASSERT_TRUE(linear);
    // Channel 5: the address register in words, the page's bit 0 ignored.
    const uint32_t target = *linear + 0x10;
    programDma(5, 0x44, target, 4);
    // Writes the page register again with bit 0 set; if that bit counted, the bytes could land 64
    // KB away from the target.
    outp(0x8B, static_cast<uint8_t>(target >> 16 | 1));
    // The channel has room for 4 bytes, that is two words, so the fifth stays with the card and
    // `buffer[0x14]` stays 0.
    outp(0x301, 5);
    EXPECT_EQ(buffer[0x10], 1);
    EXPECT_EQ(buffer[0x13], 4);
    EXPECT_EQ(buffer[0x14], 0);
    // The second controller's status is at port D0h, and its bit 1 belongs to channel 5.
    EXPECT_EQ(inp(0xD0) & 0x02, 0x02);

    // Channel 1 at the last byte of a 64 KB page goes on at the start of that page.
    const PoweredMachine eight(kOneCard);
    // Rounds up to the next 4 KB boundary: an address ending in 0x345 gains 0xCBB. The outer
    // remainder turns a step of 0x1000 into 0 when the buffer is aligned already. Windows start on
    // such boundaries, so `aligned` becomes the first byte of its window and of a 64 KB page.
    uint8_t* const aligned =
        buffer.data() + (0x1000 - reinterpret_cast<uintptr_t>(buffer.data()) % 0x1000) % 0x1000;
    const std::optional<uint32_t> start = linearAddress(aligned);
    ASSERT_TRUE(start);
    const uint32_t pageEnd = (*start | 0xFFFF);
    uint8_t* last = linearPointer(pageEnd);
    ASSERT_NE(last, nullptr);
    // The first byte goes to the last address of the page, and the second wraps to its start
    // instead of going on into the next page.
    programChannel1(pageEnd, 2);
    outp(0x301, 2);
    EXPECT_EQ(*last, 1);
    EXPECT_EQ(linearPointer(pageEnd & ~0xFFFFu), aligned);
    EXPECT_EQ(*aligned, 2);
}

TEST(Dma, AChannelProgrammedToReadMemoryTakesNothingFromTheCard)
{
    const PoweredMachine machine(kOneCard);
    std::vector<uint8_t> buffer(16, 0);
    programChannel1(*linearAddress(buffer.data()), 8, 0x48);
    outp(0x301, 4);
    EXPECT_EQ(buffer[0], 0);
    // The count still stands for 8 bytes, so the request moved nothing at all.
    EXPECT_EQ(channel1Count(), 7);
}

TEST(Interrupts, TheTickCountFollowsTheClockOnlyWhileInterruptsAreOn)
{
    const PoweredMachine machine("");
    const uint32_t start = biosTime().ticks;
    passTime(10'000);
    // The timer ticks about 18.2065 times a second, so 10 seconds hold 182 whole ticks.
    EXPECT_EQ(biosTime().ticks - start, 182u);

    disableInterrupts();
    // 18 ticks fall into this second, but one at most can wait while interrupts are off.
    passTime(1000);
    EXPECT_EQ(biosTime().ticks - start, 182u);
    enableInterrupts(); // One tick was waiting; the rest are lost.
    EXPECT_EQ(biosTime().ticks - start, 183u);

    // Bit 0 of the mask is IRQ 0, the timer. Setting it holds ticks back as the interrupt flag
    // does, and 0xB8 has it clear again.
    outp(0x21, inp(0x21) | 1);
    passTime(1000);
    EXPECT_EQ(biosTime().ticks - start, 183u);
    outp(0x21, 0xB8);
    EXPECT_EQ(biosTime().ticks - start, 184u);
}

TEST(Interrupts, SavedInterruptsComeBackOnEveryWayOut)
{
    const PoweredMachine machine("");
    EXPECT_EQ(inp(0x21), 0xB8);
    // The first round leaves the scope normally and the second by an exception; the destructor has
    // to restore flag and mask both times.
    for (const bool throws : {false, true}) {
        try {
            const SavedInterrupts saved;
            disableInterrupts();
            outp(0x21, 0xFE);
            if (throws)
                throw std::runtime_error("failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(interruptsEnabled());
        EXPECT_EQ(inp(0x21), 0xB8);
    }
}

TEST(Interrupts, MidnightWrapsTheCountAndIsToldOnce)
{
    const PoweredMachine machine("");
    // The whole day passes without a look at the clock, so one update has to count it and notice
    // the midnight.
    passTime(86'400'000 + 1000);
    const BiosTime time = biosTime();
    EXPECT_TRUE(time.midnight);
    // 86401 s make 1573060 ticks, and a BIOS day is 1573040 of them.
    EXPECT_EQ(time.ticks, 20u);
    // The first call cleared the flag as it reported it.
    EXPECT_FALSE(biosTime().midnight);
}

TEST(Memory, AdapterWindowsAndBanksShowTheDevicesMemory)
{
    const PoweredMachine machine(kOneCard);
    EXPECT_EQ(*physicalPointer(0xD0000), 0x5A);
    // D4000h is the first byte behind the card's 16 KB, where nothing is claimed.
    EXPECT_EQ(*physicalPointer(0xD4000), 0xFF);
    // Physical memory ends at 1 MB, and an address beyond it gives a null pointer.
    EXPECT_EQ(physicalPointer(0x100000), nullptr);
    EXPECT_EQ(pointerOf({bankSelector(0xD000), 0x10}), physicalPointer(0xD0010));

    std::array<uint8_t, 8> descriptor{};
    ASSERT_TRUE(dpmiGetDescriptor(bankSelector(0xC000), descriptor));
    // In descriptor order: the limit FFFFh, the base 0C0000h with its low byte first, and the
    // access byte F2h for a present, writable data segment of ring 3. The last two bytes add
    // nothing to limit or base.
    EXPECT_THAT(descriptor, ElementsAre(0xFF, 0xFF, 0x00, 0x00, 0x0C, 0xF2, 0x00, 0x00));
    // The machine's selectors have their low three bits set, and 0x0800 has them clear.
    EXPECT_FALSE(dpmiGetDescriptor(0x0800, descriptor));
    EXPECT_EQ(dpmiCpuMode(), 0);
}

TEST(Memory, FarPointersOfProgramMemoryAddUpAsDescriptorsSay)
{
    const PoweredMachine machine("");
    std::vector<uint8_t> buffer(0x3000);
    const std::optional<FarPointer> far = farPointer(buffer.data() + 0x1000);
    ASSERT_TRUE(far);
    EXPECT_EQ(pointerOf(*far), buffer.data() + 0x1000);
    EXPECT_EQ(farPointer(buffer.data() + 0x1800)->selector, far->selector); // The same window.

    std::array<uint8_t, 8> descriptor{};
    ASSERT_TRUE(dpmiGetDescriptor(far->selector, descriptor));
    // Bytes 2 to 4 are enough for the base, because the linear space ends at 16 MB and the top
    // byte would be 0.
    const uint32_t base = descriptor[2] | descriptor[3] << 8 | descriptor[4] << 16;
    EXPECT_EQ(base + far->offset, *linearAddress(buffer.data() + 0x1000));
    EXPECT_EQ(linearPointer(base + far->offset + 0x800), buffer.data() + 0x1800);
}

TEST(Memory, AModulesWindowsGoWithIt)
{
    const PoweredMachine machine("");
    std::vector<uint8_t> buffer(0x100);
    Library probe(LoadLibrary("linearprobe"));
    ASSERT_TRUE(probe);
    // The module's own export asks for the address, so the window belongs to the module and not to
    // the test program.
    const auto map = findExport<uint32_t(const void*)>(probe.get(), "MAPLINEAR");
    const uint32_t linear = map(buffer.data());
    ASSERT_NE(linear, 0u);
    EXPECT_EQ(linearPointer(linear), buffer.data());

    // Unloading runs the hook that `switchOn` registered, which drops the module's windows.
    probe.reset();
    // DMA to the address now reaches nothing, rather than memory that may have gone with the module.
    EXPECT_EQ(linearPointer(linear), nullptr);
}

TEST(Memory, TheLinearSpaceRunsOutAfter240Windows)
{
    const PoweredMachine machine("");
    // Of 256 windows, 16 are the machine's own, which leaves 240. The pointers lie 64 KB apart, so
    // none falls into the window of the one before, and the 241st finds no window free.
    std::vector<uint8_t> memory(241 * 0x10000);
    for (size_t window = 0; window < 240; ++window)
        ASSERT_TRUE(linearAddress(memory.data() + window * 0x10000 + 0x1000)) << window;
    EXPECT_FALSE(linearAddress(memory.data() + 240 * 0x10000 + 0x1000));
    EXPECT_TRUE(linearAddress(memory.data() + 0x1FFF)); // Inside a window that exists.
}

/// A parallel port's data register, which the BIOS finds by what it reads back.
TEST(Bios, TheDataAreaNamesTheParallelPortsFound)
{
    const PoweredMachine machine("[LPT]\nDevice=testcard\nPort=0x278\n");
    // The port's address is stored low byte first: 278h is 78h, then 02h. The next entry stays 0
    // because no second port was found.
    EXPECT_EQ(physicalPointer(0x408)[0], 0x78);
    EXPECT_EQ(physicalPointer(0x408)[1], 0x02);
    EXPECT_EQ(physicalPointer(0x40A)[0], 0);
    EXPECT_EQ(physicalPointer(0x411)[0] >> 6, 1);
    // 170 is the 0xAA of the BIOS probe; the probes of 3BCh and 378h did not reach this card.
    EXPECT_THAT(wireLog("LPT"), ElementsAre("out 0 170"));
}

TEST(Bios, KeyboardScreenAndMicroChannel)
{
    const PoweredMachine machine("[Machine]\nBus=MicroChannel\nParallelPort=278h\nKeys=ab\n");
    EXPECT_EQ(biosPeekKey(), 'a');
    EXPECT_EQ(biosReadKey(), 'a');
    // 'b' still takes one of the 15 places, so the first 14 of these 20 keys fit and the others
    // are dropped.
    typeKeys("0123456789ABCDEFGHIJ");
    EXPECT_EQ(biosReadKey(), 'b');
    for (int key = 0; key < 14; ++key)
        biosReadKey();
    EXPECT_EQ(biosReadKey(), std::nullopt); // The 15 keys that fitted are gone.

    for (const char character : std::string_view("OK\r\n"))
        biosTeletype(character);
    EXPECT_EQ(screenText(), "OK\r\n");

    ASSERT_EQ(biosPosBase(), 0x100);
    EXPECT_EQ(inp(0x102), 0xFF); // Not in set-up.
    // Bit 7 clear puts the system board into set-up, and its POS registers appear at 100h to 107h.
    outp(0x94, 0x7F);
    outp(0x96, 0x00);
    // For 278h, register 2 starts as D7h: bits 6 and 5 are 10 for the port's address, and bit 7 is
    // set, which together give C0h.
    EXPECT_EQ(inp(0x102) & 0xE0, 0xC0);
    outp(0x102, inp(0x102) & 0x7F);
    // Leaving set-up and entering it again shows that the cleared bit 7 was kept in the register.
    outp(0x94, 0xFF);
    outp(0x94, 0x7F);
    EXPECT_EQ(inp(0x102) & 0xE0, 0x40);
}

TEST(Bios, AnIsaMachineHasNoPosRegisters)
{
    const PoweredMachine machine("");
    EXPECT_EQ(biosPosBase(), std::nullopt);
    // On an ISA machine no system board claims port 94h, so the write starts no set-up and 102h
    // stays unclaimed.
    outp(0x94, 0x7F);
    EXPECT_EQ(inp(0x102), 0xFF);
}

// The span points into the text and copies nothing, so the text must outlive it; the string
// literals used here do.
std::span<const uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(Dos, CharacterDevicesOpenByNameAndReadCookedOrRaw)
{
    const PoweredMachine machine(kOneCard);
    EXPECT_EQ(dosOpen("ECHOES", DosAccess::ReadWrite).error, DosError::FileNotFound);
    // The directory, the case and the extension do not matter: this still names ECHO. ECHOES above
    // shows that a longer name does not match.
    const DosResult open = dosOpen("C:\\DEV\\echo.dat", DosAccess::ReadWrite);
    ASSERT_TRUE(open);
    EXPECT_EQ(open.value, 3); // After the console's three.
    const uint16_t handle = open.value;

    EXPECT_EQ(dosGetDeviceInfo(handle).value, 0xC0);
    // 13 bytes: "one" and its carriage return, "two" and the end-of-file character 1Ah, then
    // "three". A cooked read stops at either control character, so the buffer's 16 places are not
    // filled.
    EXPECT_EQ(dosWrite(handle, bytesOf("one\rtwo\x1Athree")).value, 13);
    std::array<uint8_t, 16> buffer{};
    EXPECT_EQ(dosRead(handle, buffer).value, 4); // Up to the carriage return.
    EXPECT_EQ(dosRead(handle, buffer).value, 3); // Up to the end-of-file character, which goes.

    // The high byte must be 0 in this call. The next line sets bit 5, which makes the reads raw.
    EXPECT_EQ(dosSetDeviceInfo(handle, 0x01E0).error, DosError::InvalidFunction);
    EXPECT_EQ(dosSetDeviceInfo(handle, 0x00E0).value, 0xE0);
    EXPECT_EQ(dosRead(handle, buffer).value, 5);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 5), "three");

    EXPECT_TRUE(dosClose(handle));
    EXPECT_EQ(dosRead(handle, buffer).error, DosError::InvalidHandle);
    EXPECT_EQ(dosClose(handle).error, DosError::InvalidHandle);
}

TEST(Dos, TheConsoleAndTheLimits)
{
    const PoweredMachine machine("");
    EXPECT_EQ(dosWrite(1, bytesOf("hello")).value, 5);
    EXPECT_EQ(screenText(), "hello");
    EXPECT_EQ(dosGetDeviceInfo(1).value, 0x80D3);

    const DosResult reader = dosOpen("CON", DosAccess::Read);
    ASSERT_TRUE(reader);
    EXPECT_EQ(dosWrite(reader.value, bytesOf("x")).error, DosError::AccessDenied);
    // Handles 0 to 2 are the standard ones and the reader is 3, so these sixteen fill the table of
    // 20.
    for (int handle = 4; handle < 20; ++handle)
        ASSERT_TRUE(dosOpen("con", DosAccess::Write)) << handle;
    EXPECT_EQ(dosOpen("con", DosAccess::Write).error, DosError::TooManyOpenFiles);
    // The table is still full, yet the answer is about the access mode, so the mode is checked
    // before a free handle is looked for.
    EXPECT_EQ(dosOpen("con", static_cast<DosAccess>(3)).error, DosError::InvalidAccess);
}

} // namespace
} // namespace qv::test
