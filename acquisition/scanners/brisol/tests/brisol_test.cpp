// Drives Brisol's 600Z build through its escape, with the 600Z on Microtek's card, and checks every
// delivered line against the scanner page computed apart from the simulator.
#include "acquisition/scanners/brisol/tests/microtek_packets.h"
#include "platform/machine/addresses.h"
#include "platform/machine/ports.h"
#include "platform/machine/power.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"
#include "testing/scanner_driver.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

constexpr const char* kModule = "BRISOL600Z.DRV";
constexpr std::array<int, 5> kDpi{75, 120, 150, 200, 300};

std::string card(std::string_view faults = "")
{
    return "[Scanner]\nDevice=microtek\nModule=microtekcard\nPort=300h\nDma=1\nFaults=" +
           std::string(faults) + "\n";
}

/// The machine with the card, or the configuration given, and Brisol loaded on it.
class Brisol : private PoweredMachine, public ScannerDriver {
public:
    explicit Brisol(const std::string& configuration) : PoweredMachine(configuration), ScannerDriver(kModule)
    {
    }
};

/// The 600Z's own rules: 8-bit values as they are (brightness at its middle), and a bit set at 1 bit for
/// a value at or above 17 times the level code (7 by default), since the driver complements the scanner's
/// dark bits.
ExpectedPixel page(int dpi, bool colour, bool bits)
{
    return pageAtBits(dpi, colour, bits ? 1 : 8, 17 * 7);
}

TEST(BrisolInterface, DescribesTheScannerAndFindsItsCard)
{
    const Brisol brisol(card());
    ASSERT_TRUE(brisol.loaded());
    const int16_t context = brisol.open();
    EXPECT_EQ(brisol.deviceName(context), "Microtek 600Z");
    EXPECT_EQ(GetProcAddress(brisol.module(), "CONFIGDLGPROC"), nullptr);
    EXPECT_EQ(brisol.get(context, SCANATTR_PORT), 0x300);
    EXPECT_EQ(brisol.get(context, SCANATTR_DPIENTRY), 4);
    EXPECT_EQ(brisol.get(context, SCANATTR_BWLEVEL), 6);
    EXPECT_EQ(brisol.get(context, SCANATTR_GPIBADDR), -99);

    ScanCapsBlock caps{};
    EXPECT_EQ(brisol.defaultEntry(context, caps), SCAN_OK);
    EXPECT_EQ(caps.header.deviceCode, 0x0015);
    EXPECT_EQ(caps.entries[0].width, 2536);
    EXPECT_EQ(caps.entries[0].height, 4200);
    EXPECT_EQ(caps.entries[0].depths, 0x81);

    const ScanInfoBlock info = brisol.info(context);
    EXPECT_EQ(info.kind, SCANKIND_BILEVEL);
    EXPECT_EQ(info.bytesPerLine, 317);
    EXPECT_EQ(brisol.set(context, SCANATTR_SCANTYPE, 4), SCAN_OK);
    EXPECT_EQ(brisol.set(context, SCANATTR_DEPTH, 8), SCAN_OK);
    EXPECT_EQ(brisol.get(context, SCANATTR_DEPTH), 0x80);
    const ScanInfoBlock colour = brisol.info(context);
    EXPECT_EQ(colour.kind, SCANKIND_RGB3PASS);
    EXPECT_EQ(colour.lines, 3 * 4200);
    EXPECT_EQ(colour.bytesPerLine, 2536);
    EXPECT_EQ(brisol(context, SCAN_CLOSE), SCAN_OK);
}

TEST(BrisolInterface, RefusesSettingsOutOfRangeAtTheSetAndAtTheStart)
{
    const Brisol brisol(card());
    const int16_t context = brisol.open();
    expectRefused(brisol, context,
                  {
                      {SCANATTR_SCANTYPE, 2, SCANERR_SCANTYPE, 1},
                      {SCANATTR_DPIENTRY, 5, SCANERR_RESOLUTION, 4},
                      {SCANATTR_DPIENTRY, -2, SCANERR_RESOLUTION, 4},
                      {SCANATTR_BWLEVEL, 14, SCANERR_RANGE, 6},
                      {SCANATTR_BLUELEVEL, -2, SCANERR_RANGE, 6},
                      {SCANATTR_CONTRAST, 14, SCANERR_RANGE, 6},
                      {SCANATTR_HALFTONE, 13, SCANERR_RANGE, 0},
                      {SCANATTR_HALFTONE, -4, SCANERR_RANGE, 0},
                      {SCANATTR_TOP, -2, SCANERR_VERTICAL, 0},
                      {SCANATTR_LEFT, -5, SCANERR_HORIZONTAL, 0},
                      {SCANATTR_RIGHT, 2537, SCANERR_HORIZONTAL, 2535},
                      {SCANATTR_RIGHT, 2536, SCAN_OK, 2535, SCANERR_HORIZONTAL},
                      {SCANATTR_BOTTOM, 4201, SCANERR_VERTICAL, 4199, SCANERR_EXTENT},
                      {SCANATTR_BOTTOM, 4200, SCAN_OK, 4199, SCANERR_EXTENT},
                  });
    // The brightness is a level of 8-bit scans only.
    EXPECT_EQ(brisol.set(context, SCANATTR_BRIGHTNESS, 14), SCANERR_RANGE);
    EXPECT_EQ(brisol.set(context, SCANATTR_DEPTH, 0x80), SCAN_OK);
    EXPECT_EQ(brisol(context, SCAN_START), SCANERR_RANGE);
    EXPECT_EQ(brisol(context, SCAN_END), SCAN_OK);
    EXPECT_EQ(brisol(context, SCAN_CLOSE), SCAN_OK);
}

TEST(BrisolScan, DeliversThePageForTheWholeBedAndOddWindowsInEveryKind)
{
    const Brisol brisol(card());
    const int16_t context = brisol.open();
    for (const ScanWindow& w : {
             ScanWindow{0, 1, 1, -1, -1, -1, -1},
             ScanWindow{0, 1, 0x80, -1, -1, -1, -1},
             ScanWindow{0, 4, 1, -1, -1, -1, -1},
             ScanWindow{0, 4, 0x80, -1, -1, -1, -1},
             ScanWindow{1, 1, 0x80, 13, 99, 7, 11},
             ScanWindow{2, 1, 1, 5, 1000, 300, 305},
             ScanWindow{3, 4, 1, 3, 20, 0, 2},
             ScanWindow{4, 4, 0x80, 1001, 2535, 4190, 4199},
             ScanWindow{4, 1, 1, 7, 2535, 10, 12},
         }) {
        SCOPED_TRACE(testing::Message() << "entry " << w.entry << " type " << w.type << " depth " << w.depth
                                        << " left " << w.left);
        setWindow(brisol, context, w);
        expectPage(brisol, context, page(kDpi[static_cast<size_t>(w.entry)], w.type == 4, w.depth == 1));
        for (const int16_t id : {SCANATTR_LEFT, SCANATTR_RIGHT, SCANATTR_TOP, SCANATTR_BOTTOM})
            ASSERT_EQ(brisol.set(context, id, 0), SCAN_OK);
        for (const int16_t id : {SCANATTR_RIGHT, SCANATTR_BOTTOM})
            ASSERT_EQ(brisol.set(context, id, 1), SCAN_OK);
    }
    EXPECT_TRUE(machine::interruptsEnabled());
    EXPECT_EQ(brisol(context, SCAN_CLOSE), SCAN_OK);
}

TEST(BrisolScan, SpeaksTheCommandSequenceAndStopsOnce)
{
    const Brisol brisol(card());
    const int16_t context = brisol.open();
    setWindow(brisol, context, {0, 1, 1, 13, 99, 7, 11});
    ASSERT_EQ(brisol.set(context, SCANATTR_HALFTONE, 11), SCAN_OK);
    ASSERT_EQ(brisol.set(context, SCANATTR_BWLEVEL, 2), SCAN_OK);
    ASSERT_EQ(brisol(context, SCAN_START), SCAN_OK);
    // The frame from pixel 8 to pixel 104 at 75 dpi, lines 7 to 11 with two lines of 1/300 inch more.
    const std::vector<std::string> sequence{"> !",   "< ! 0", "> X",   "> L 4200", "> F 32 28 416 46",
                                            "> H 0", "> G 0", "> K 7", "> R 31",   "> V 1",
                                            "> B 3", "> Z 1", "> S",   "< W 13 0"};
    EXPECT_EQ(packets(), sequence);

    std::array<uint8_t, 16> line{};
    for (int j = 0; j < 5; ++j)
        ASSERT_EQ(brisol(context, SCAN_READLINE, nullptr, line.data()), SCAN_OK);
    EXPECT_EQ(brisol(context, SCAN_END), SCAN_OK);
    const size_t ended = machine::wireLog("Scanner").size();
    EXPECT_EQ(brisol(context, SCAN_END), SCAN_OK);
    const std::vector<std::string> log = machine::wireLog("Scanner");
    EXPECT_EQ(log.size(), ended);

    // A colour scan makes its passes behind the red, green and blue filters, each opened by a status.
    ASSERT_EQ(brisol.set(context, SCANATTR_SCANTYPE, 4), SCAN_OK);
    const size_t before = log.size();
    EXPECT_EQ(scanLines(brisol, context).size(), 15U);
    std::vector<std::string> passes;
    const std::vector<std::string> after = machine::wireLog("Scanner");
    for (size_t i = before; i < after.size(); ++i)
        if (after[i] == "> !" || after[i].starts_with("> Z"))
            passes.push_back(after[i]);
    EXPECT_EQ(passes, (std::vector<std::string>{"> !", "> Z 8", "> !", "> Z 4", "> !", "> Z 2"}));
    EXPECT_EQ(brisol(context, SCAN_CLOSE), SCAN_OK);
}

class BrisolFaults : public ::testing::TestWithParam<ScanFault> {};

TEST_P(BrisolFaults, AFailedExchangeEndsWithItsCodeAndTheNextScanIsGood)
{
    const ScanFault& c = GetParam();
    const Brisol brisol(card(c.faults));
    const int16_t context = brisol.open();
    expectFaultThenPage(brisol, context, c, page(75, false, true));
    EXPECT_EQ(brisol(context, SCAN_CLOSE), SCAN_OK);
}

// Exchanges: the packets "!" (1), "X", "L", "F" (4), "T", "K", "R", "V", "B", "Z" (10) and "S" (11), the
// two settling lines (12, 13), the window's three lines (14 to 16) and the end packet (17).
INSTANTIATE_TEST_SUITE_P(
    Exchanges, BrisolFaults,
    ::testing::Values(
        ScanFault{"checksum@1", SCAN_OK, SCAN_OK}, ScanFault{"short@1", SCANERR_IO, SCAN_OK},
        ScanFault{"busy@4", SCAN_OK, SCAN_OK}, ScanFault{"checksum@4", SCAN_OK, SCAN_OK},
        ScanFault{"wrong@4", SCANERR_IO, SCAN_OK}, ScanFault{"long@11", SCANERR_IO, SCAN_OK},
        ScanFault{"wrong@11", SCANERR_IO, SCAN_OK}, ScanFault{"checksum@11", SCANERR_IO, SCAN_OK},
        ScanFault{"short@11", SCANERR_IO, SCAN_OK}, ScanFault{"busy@13", SCAN_OK, SCANERR_TIMEOUT},
        ScanFault{"busy@15", SCAN_OK, SCANERR_TIMEOUT}, ScanFault{"short@15", SCAN_OK, SCANERR_TIMEOUT},
        ScanFault{"long@15", SCAN_OK, SCAN_OK}),
    faultName);

TEST(BrisolNoScanner, FailsEveryStartWithNoDevice)
{
    for (const char* configuration :
         {"", "[Scanner]\nDevice=microtek\nModule=microtekcard\nFaults=absent\n"}) {
        const Brisol brisol(configuration);
        const int16_t context = brisol.open();
        EXPECT_EQ(brisol.get(context, SCANATTR_PORT), static_cast<int16_t>(0xFFFA));
        // The card's ports at that base would wrap round to the DMA controller's: channel 3's count stays.
        programDma(3, 0x44, 0x1000, 100);
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(brisol(context, SCAN_START), SCANERR_NODEVICE);
            EXPECT_EQ(brisol(context, SCAN_END), SCAN_OK);
        }
        EXPECT_EQ(dmaCount(3), 99);
        // A base where no card can sit is refused before any port is touched.
        for (const int16_t port : {int16_t{0x20}, int16_t{0xF8}, int16_t{0x400}}) {
            EXPECT_EQ(brisol.set(context, SCANATTR_PORT, port), SCAN_OK);
            EXPECT_EQ(brisol(context, SCAN_START), SCANERR_RANGE);
            EXPECT_EQ(brisol(context, SCAN_END), SCAN_OK);
        }
        EXPECT_EQ(dmaCount(3), 99);
        EXPECT_TRUE(machine::interruptsEnabled());
        EXPECT_EQ(brisol(context, SCAN_CLOSE), SCAN_OK);
    }
}

TEST(BrisolNoLinearSpace, LoadsItsDefaultsAndRefusesToScanIntoMemoryThatDmaCannotReach)
{
    // Every window of the linear space below 16 MB is taken before the driver asks for its own.
    const PoweredMachine machine(card());
    std::vector<uint8_t> memory(241 * 65536);
    for (size_t at = 0; at < memory.size() && machine::linearAddressFor(HINSTANCE{1}, &memory[at]);)
        at += 65536;
    const ScannerDriver brisol(kModule);
    const int16_t context = brisol.open();
    EXPECT_EQ(brisol.get(context, SCANATTR_DPIENTRY), 4);
    EXPECT_EQ(brisol.get(context, SCANATTR_PORT), 0x300);
    EXPECT_EQ(brisol(context, SCAN_START), -40);
    EXPECT_EQ(brisol(context, SCAN_END), SCAN_OK);
    EXPECT_EQ(brisol(context, SCAN_CLOSE), SCAN_OK);
}

TEST(BrisolFaults, EveryExchangeThatFailsGivesADocumentedCodeAndTheNextScanIsGood)
{
    // A 3-line scan takes 16 exchanges, and the end packet when it comes before the stop; the faults here
    // strike at once, with no time-out to wait out.
    sweepFaults({{"wrong", "checksum", "long", "short"}, 16, {SCANERR_TIMEOUT, SCANERR_IO}},
                [](const std::string& faults) {
                    const Brisol brisol(card(faults));
                    const int16_t context = brisol.open();
                    const int16_t result = scanThenPage(brisol, context, page(75, false, true));
                    EXPECT_EQ(brisol(context, SCAN_CLOSE), SCAN_OK);
                    return result;
                });
}

} // namespace
} // namespace qv::test
