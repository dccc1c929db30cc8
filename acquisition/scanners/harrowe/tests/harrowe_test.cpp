// Drives Harrowe through its escape, with the ES-300C on a parallel port of an ISA or a Micro Channel
// machine, and checks every delivered line against the scanner page computed apart from the simulator.
#include "platform/machine/ports.h"
#include "platform/machine/power.h"
#include "testing/hardware_pictures.h"
#include "testing/scanner_driver.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

std::string machineWith(std::string_view faults = "", std::string_view port = "278h")
{
    return "[Scanner]\nDevice=es300c\nModule=es300c\nPort=" + std::string(port) +
           "\nFaults=" + std::string(faults) + "\n";
}

/// The machine, and Harrowe loaded on it with a context open.
class Harrowe : public PluggedScanner {
public:
    explicit Harrowe(const std::string& configuration = machineWith())
        : PluggedScanner(configuration, "HARROWE.DRV")
    {
    }
};

/// The ES-300C's values: white light for mono; a bit at or above 128; 4 bits as the high nibble, spread
/// over 0 to 255 for gray and times 16 for colour; 6 bits as the top six, spread for gray and as they
/// are for colour.
ExpectedPixel page(int dpi, bool colour, int bits)
{
    return [=](int plane, int x, int y) -> uint8_t {
        const PageColour light = colour ? static_cast<PageColour>(plane) : PageColour::Gray;
        const int value = expectedPageValue(light, x, y, dpi, dpi);
        switch (bits) {
        case 1:
            return value >= 128 ? 1 : 0;
        case 4:
            return static_cast<uint8_t>((value >> 4) * (colour ? 16 : 17));
        case 6:
            return static_cast<uint8_t>(colour ? value & 0xFC : ((value >> 2) * 255 + 62) / 63);
        default:
            return static_cast<uint8_t>(value);
        }
    };
}

int bitsOf(int16_t depth)
{
    return depth == 1 ? 1 : depth == 8 ? 4 : depth == 0x20 ? 6 : 8;
}

constexpr std::array<int, 18> kDpi{50,  72,  75,  80,  90,  100, 120, 144, 150,
                                   180, 200, 240, 300, 320, 360, 400, 480, 600};

TEST(HarroweInterface, DescribesTheScannerAndRefusesSettingsOutOfRange)
{
    const Harrowe harrowe;
    ASSERT_TRUE(harrowe.loaded());
    const int16_t context = harrowe.context();
    EXPECT_EQ(harrowe.deviceName(context), "Epson ES-300C");
    ScanCapsBlock caps{};
    EXPECT_EQ(harrowe.defaultEntry(context, caps), SCAN_OK);
    EXPECT_EQ(caps.header.deviceCode, 0x000F);
    EXPECT_EQ(caps.header.entries, 18);
    EXPECT_EQ(caps.entries[0].horizontalDpi, 300);
    EXPECT_EQ(caps.entries[0].depths, 0xA9);
    // The full table holds all eighteen entries.
    caps = {};
    caps.header.entries = -1;
    EXPECT_EQ(harrowe(context, SCAN_GETCAPS, nullptr, &caps), SCAN_OK);
    EXPECT_EQ(caps.entries[17].number, 17);
    EXPECT_EQ(caps.entries[17].width, 4096);
    EXPECT_EQ(caps.entries[17].height, 7016);
    EXPECT_EQ(caps.entries[17].horizontalDpi, 600);
    EXPECT_EQ(harrowe.get(context, SCANATTR_PORT), -1);
    EXPECT_EQ(harrowe.get(context, SCANATTR_GAMMA), 2);
    EXPECT_EQ(harrowe.get(context, SCANATTR_CONTRAST), -99);

    expectRefused(harrowe, context,
                  {
                      {SCANATTR_DPIENTRY, 18, SCANERR_RESOLUTION, 12},
                      {SCANATTR_DPIENTRY, -2, SCANERR_RESOLUTION, 12},
                      {SCANATTR_SCANTYPE, 3, SCANERR_SCANTYPE, 1},
                      {SCANATTR_SCANTYPE, 4, SCANERR_SCANTYPE, 1},
                      {SCANATTR_DEPTH, 0x10, SCANERR_BITS, 1},
                      {SCANATTR_DEPTH, 0x81, SCANERR_BITS, 1},
                      {SCANATTR_NEGATIVE, 2, SCANERR_RANGE, 0},
                      {SCANATTR_BWLEVEL, 7, SCANERR_RANGE, 3},
                      {SCANATTR_BRIGHTNESS, -2, SCANERR_RANGE, 3},
                      {SCANATTR_HALFTONE, 4, SCANERR_RANGE, 0},
                      {SCANATTR_GAMMA, 5, SCANERR_RANGE, 2},
                      {SCANATTR_DROPOUT, -3, SCANERR_RANGE, 0},
                      {SCANATTR_PORT, 0xFF, SCANERR_RANGE, 0x278},
                      {SCANATTR_UNITS, -8, SCANERR_RANGE, 0},
                      {SCANATTR_TOP, -5, SCANERR_VERTICAL, 0},
                      {SCANATTR_BOTTOM, 3507, SCANERR_VERTICAL, 3506},
                      {SCANATTR_LEFT, 2552, SCANERR_HORIZONTAL, 0},
                      {SCANATTR_RIGHT, -7, SCANERR_HORIZONTAL, 2551},
                  });
    // A window of one line or one pixel is refused: the first edge lies before the last.
    EXPECT_EQ(harrowe.set(context, SCANATTR_BOTTOM, 0), SCANERR_VERTICAL);
}

TEST(HarroweScan, DeliversThePageForTheWholeBedAndOddWindowsInEveryKind)
{
    const Harrowe harrowe;
    const int16_t context = harrowe.context();
    for (const ScanWindow& w : {
             ScanWindow{0, 1, 1, -1, -1, -1, -1},
             ScanWindow{0, 1, 8, -1, -1, -1, -1},
             ScanWindow{0, 1, 0x20, -1, -1, -1, -1},
             ScanWindow{0, 1, 0x80, -1, -1, -1, -1},
             ScanWindow{0, 2, 1, -1, -1, -1, -1},
             ScanWindow{0, 2, 0x80, -1, -1, -1, -1},
             ScanWindow{5, 1, 8, 13, 99, 7, 11},
             ScanWindow{5, 1, 8, 13, 20, 7, 9},
             ScanWindow{5, 2, 8, 13, 99, 7, 11},
             ScanWindow{6, 2, 0x20, 5, 40, 1, 4},
             ScanWindow{6, 1, 0x20, 5, 40, 1, 4},
             ScanWindow{8, 2, 1, 3, 200, 300, 302},
             ScanWindow{17, 2, 0x80, 0, 4095, 7000, 7001},
         }) {
        SCOPED_TRACE(testing::Message() << "entry " << w.entry << " type " << w.type << " depth " << w.depth
                                        << " left " << w.left);
        setWindow(harrowe, context, w);
        const ScanInfoBlock info = harrowe.info(context);
        const std::vector<std::vector<uint8_t>> lines = scanLines(harrowe, context);
        expectLines(lines, info, page(kDpi[static_cast<size_t>(w.entry)], w.type == 2, bitsOf(w.depth)),
                    false);
    }
    // After the area's last line the scanner has nothing more.
    setWindow(harrowe, context, {0, 1, 1, 0, 15, 0, 1});
    std::array<uint8_t, 8> line{};
    ASSERT_EQ(harrowe(context, SCAN_START), SCAN_OK);
    EXPECT_EQ(harrowe(context, SCAN_READLINE, nullptr, line.data()), SCAN_OK);
    EXPECT_EQ(harrowe(context, SCAN_READLINE, nullptr, line.data()), SCAN_OK);
    EXPECT_EQ(harrowe(context, SCAN_READLINE, nullptr, line.data()), SCANERR_EXTENT);
    EXPECT_EQ(harrowe(context, SCAN_END), SCAN_OK);
}

TEST(HarroweScan, SpeaksTheCommandSequence)
{
    const Harrowe harrowe;
    const int16_t context = harrowe.context();
    setWindow(harrowe, context, {5, 1, 1, 13, 99, 7, 11});
    ASSERT_EQ(harrowe.set(context, SCANATTR_HALFTONE, 1), SCAN_OK);
    ASSERT_EQ(harrowe.set(context, SCANATTR_BWLEVEL, 5), SCAN_OK);
    ASSERT_EQ(harrowe.set(context, SCANATTR_DROPOUT, 2), SCAN_OK);
    EXPECT_EQ(scanLines(harrowe, context).size(), 5U);
    // Hard Tone, a threshold of +2 and green light; 100 dpi; the area 13, 7, 88 pixels (87 rounded up to
    // 8) and 5 lines.
    std::vector<std::string> expected{"> ESC C", "> 20",
                                      "> ESC D", "> 01",
                                      "> ESC B", "> 00",
                                      "> ESC L", "> 02",
                                      "> ESC Z", "> 00",
                                      "> ESC M", "> 80",
                                      "> ESC R", "> 64 00 64 00",
                                      "> ESC H", "> 64 64",
                                      "> ESC A", "> 0D 00 07 00 58 00 05 00",
                                      "> ESC S", "< block, status 00, 2 bytes",
                                      "> ESC G"};
    for (int block = 0; block < 5; ++block)
        expected.push_back("< block, status " + std::string(block == 4 ? "20" : "00") + ", 11 bytes");
    EXPECT_EQ(exchangedLines(), expected);
}

TEST(HarroweMicroChannel, UsesTheSystemBoardsPortInBothDirections)
{
    const std::string board = "[Machine]\nBus=MicroChannel\nParallelPort=378h\n";
    {
        const Harrowe harrowe(board + machineWith("", "378h"));
        const int16_t context = harrowe.context();
        setWindow(harrowe, context, {0, 1, 0x80, 0, 30, 0, 3});
        expectPage(harrowe, context, page(50, false, 8));
        EXPECT_TRUE(machine::interruptsEnabled());
    }
    // A card of its own at 278h is not the system board's, and the BIOS knows no second port.
    const Harrowe harrowe(board + machineWith("", "278h"));
    const int16_t context = harrowe.context();
    setWindow(harrowe, context, {0, 1, 0x80, 0, 30, 0, 3});
    ASSERT_EQ(harrowe.set(context, SCANATTR_PORT, 0x278), SCAN_OK);
    EXPECT_EQ(harrowe(context, SCAN_START), SCANERR_RANGE);
    EXPECT_EQ(harrowe(context, SCAN_END), SCAN_OK);
    EXPECT_TRUE(machine::interruptsEnabled());
}

class HarroweFaults : public ::testing::TestWithParam<ScanFault> {};

TEST_P(HarroweFaults, AFailedExchangeEndsWithItsCodeAndTheNextScanIsGood)
{
    const ScanFault& c = GetParam();
    const Harrowe harrowe(machineWith(c.faults));
    const int16_t context = harrowe.context();
    expectFaultThenPage(harrowe, context, c, page(50, false, 1), false);
}

// Exchanges: ESC "C", "D", "B", "L", "Z", "M", "R", "H", "A" (1 to 9), "S" with its block (10), "G" (11)
// and the line blocks (12 on).
INSTANTIATE_TEST_SUITE_P(
    Exchanges, HarroweFaults,
    ::testing::Values(ScanFault{"busy@1", SCANERR_IO, SCAN_OK}, ScanFault{"wrong@3", SCANERR_IO, SCAN_OK},
                      ScanFault{"wrong@10", SCANERR_IO, SCAN_OK}, ScanFault{"long@10", SCANERR_IO, SCAN_OK},
                      ScanFault{"short@10", SCANERR_TIMEOUT, SCAN_OK},
                      ScanFault{"busy@11", SCAN_OK, SCANERR_IO}, ScanFault{"wrong@12", SCAN_OK, SCANERR_IO},
                      ScanFault{"short@13", SCAN_OK, SCANERR_TIMEOUT},
                      ScanFault{"long@14", SCAN_OK, SCANERR_IO}),
    faultName);

TEST(HarroweNoScanner, FailsTheStartAndEndsCleanly)
{
    const Harrowe harrowe("");
    const int16_t context = harrowe.context();
    setWindow(harrowe, context, kThreeLines);
    EXPECT_EQ(harrowe(context, SCAN_START), SCANERR_IO);
    EXPECT_EQ(harrowe(context, SCAN_END), SCAN_OK);
}

TEST(HarroweFaults, EveryExchangeThatFailsGivesADocumentedCodeAndTheNextScanIsGood)
{
    // A 3-line scan takes 14 exchanges; these faults strike at once.
    sweepFaults({{"wrong", "long"}, 14, {SCANERR_IO}}, [](const std::string& faults) {
        const Harrowe harrowe(machineWith(faults));
        return scanThenPage(harrowe, harrowe.context(), page(50, false, 1), false);
    });
}

} // namespace
} // namespace qv::test
