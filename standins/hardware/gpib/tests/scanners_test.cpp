// Speaks to the SC-7500 and the JX scanners on the 8-bit GPIB card port by port, as a program would, and
// checks the lines that they send against the scanner page computed apart from the simulator.
#include "standins/hardware/gpib/tests/gpib_controller.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr uint16_t kBase = 0x2B8;
constexpr uint8_t kUnlisten = 0x3F, kUntalk = 0x5F, kMyTalk = 0x40, kDeviceClear = 0x14, kTrigger = 0x08;

std::string machineWith(std::string_view scanner, int address)
{
    return "[Scanner]\nDevice=gpib8\nModule=gpibcard\nPort=2B8h\nDma=1\nScanner=" + std::string(scanner) +
           "\nAddress=" + std::to_string(address) + "\n";
}

/// The SC-7500's form of a command: ESC, the command, CR LF.
std::string escaped(std::string_view command)
{
    return "\x1B" + std::string(command) + "\r\n";
}

uint16_t word(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

/// Line y of a colour scan at 8 bits, from pixel 0: its red, green and blue planes one after the other.
std::vector<uint8_t> colourLine(int pixels, int y, int dpi)
{
    std::vector<uint8_t> line;
    for (const PageColour colour : {PageColour::Red, PageColour::Green, PageColour::Blue})
        for (int x = 0; x < pixels; ++x)
            line.push_back(expectedPageValue(colour, x, y, dpi, dpi));
    return line;
}

TEST(Sc7500, AScanKeepsTheSettingsThatItsGoAcceptedWhateverCommandsComeAfterIt)
{
    const PoweredMachine machine(machineWith("sc7500", 1));
    ASSERT_THAT(machine.problems(), IsEmpty());
    GpibController bus(kBase, 1);
    bus.reset();
    ASSERT_TRUE(bus.commands({kUnlisten, kUntalk, kMyTalk, 0x21, kDeviceClear}));
    ASSERT_TRUE(bus.serviceRequested(5));
    ASSERT_EQ(bus.serialPoll(), 'A');

    // A colour scan at 25 dpi and 8 bits of the bed's top left inch: 25 pixels, 25 lines.
    for (const char* command : {"AY", "D025", "CF", "Z0000,0000,0400,0400", "X0", "SR128", "SG128", "SB128",
                                "R256", "OP", "Y100,100,100", "G"})
        ASSERT_TRUE(bus.send(escaped(command))) << command;
    ASSERT_TRUE(bus.serviceRequested(200));
    ASSERT_EQ(bus.serialPoll(), 'B');

    // A resolution that the scanner does not have, between the go and the trigger.
    ASSERT_TRUE(bus.send(escaped("D000")));
    ASSERT_TRUE(bus.commands({kUnlisten, kMyTalk, 0x21, kTrigger}));
    ASSERT_TRUE(bus.listenToScanner());
    const std::vector<uint8_t> record = bus.receive(256);
    ASSERT_EQ(record.size(), 256U);
    EXPECT_EQ(std::string(record.begin(), record.begin() + 5), "Image");
    EXPECT_THAT((std::vector{word(record, 8), word(record, 10), word(record, 12), word(record, 14)}),
                ElementsAre(75, 25, 25, 25));
    EXPECT_EQ(bus.receive(75), colourLine(25, 0, 25));

    // Every setting changed while the scan runs, to values that would make no scan, then a go that the
    // scanner refuses for them.
    for (const char* command :
         {"AY", "D000", "CX", "Z0000,0000,4000,4000", "R016", "ON", "SR000", "SG255", "G"})
        ASSERT_TRUE(bus.send(escaped(command))) << command;
    ASSERT_TRUE(bus.listenToScanner());
    for (int line = 1; line < 25; ++line)
        EXPECT_EQ(bus.receive(75), colourLine(25, line, 25)) << "line " << line;
    EXPECT_THAT(bus.receive(1), IsEmpty());
    ASSERT_TRUE(bus.serviceRequested(200));
    EXPECT_EQ(bus.serialPoll(), 'E');
}

struct JxCase {
    const char* scanner;
    bool jx300;
};

/// Line y of a mono scan at 1 bit of 75 pixels from pixel 0 at 75 dpi: the JX-300 lit green sets a bit
/// where the value is at least 128, the JX-450 where the darkness of gray is at most 128.
std::vector<uint8_t> bilevelLine(const JxCase& jx, int y)
{
    std::vector<uint8_t> line(10, 0);
    for (int x = 0; x < 75; ++x) {
        const int value = expectedPageValue(jx.jx300 ? PageColour::Green : PageColour::Gray, x, y, 75, 75);
        if (jx.jx300 ? value >= 128 : 255 - value <= 128)
            line[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> x % 8);
    }
    return line;
}

TEST(SharpJx, AScanKeepsTheSettingsThatItsStartFoundWhateverCommandsComeDuringIt)
{
    for (const JxCase& jx : {JxCase{"jx300", true}, JxCase{"jx450", false}}) {
        SCOPED_TRACE(jx.scanner);
        const PoweredMachine machine(machineWith(jx.scanner, 3));
        ASSERT_THAT(machine.problems(), IsEmpty());
        GpibController bus(kBase, 3);
        bus.reset();

        // A mono scan at 75 dpi and 1 bit of an inch by 0.4 inch from the bed's top left corner: 75 pixels
        // in 10 bytes, 30 lines.
        for (const char* command :
             {"E2", "F3", "B0;128/128/128/128;", "T1", "A0;003,025,010,010;", "D5", "C4", "L2", "S"})
            ASSERT_TRUE(bus.send(std::string(command) + "\r\n")) << command;
        ASSERT_TRUE(bus.listenToScanner());
        EXPECT_THAT(bus.receive(4), ElementsAre(75, 0, 30, 0));
        EXPECT_EQ(bus.receive(10), bilevelLine(jx, 0));

        // An unknown resolution and light, colour, new thresholds, area and gamma, and a start that they
        // make the scanner refuse, while the scan runs.
        for (const char* command :
             {"D9", "L9", "C1", "T2", "B0;000/000/000/000;", "A0;050,100,050,100;", "G1+5", "S"})
            ASSERT_TRUE(bus.send(std::string(command) + "\r\n")) << command;
        ASSERT_TRUE(bus.listenToScanner());
        for (int line = 1; line < 30; ++line)
            EXPECT_EQ(bus.receive(10), bilevelLine(jx, line)) << "line " << line;
        EXPECT_THAT(bus.receive(1), IsEmpty());
    }
}

} // namespace
} // namespace qv::test
