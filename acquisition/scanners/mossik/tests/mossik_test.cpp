// Drives Mossik through its escape, with the Howtek scanner on its card, and checks every delivered line
// against the scanner page computed apart from the simulator.
#include "platform/machine/ports.h"
#include "platform/machine/power.h"
#include "testing/hardware_pictures.h"
#include "testing/scanner_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

std::string machineWith(std::string_view faults = "")
{
    return "[Scanner]\nDevice=howtek\nModule=howtekcard\nPort=200h\nFaults=" + std::string(faults) + "\n";
}

/// The machine, and Mossik loaded on it with a context open.
class Mossik : public PluggedScanner {
public:
    explicit Mossik(const std::string& configuration = machineWith())
        : PluggedScanner(configuration, "MOSSIK.DRV")
    {
    }
};

/// The Howtek's values: a mono scan under the green light, bits set at or above the threshold of 128.
ExpectedPixel page(int dpi, bool colour, bool bits)
{
    return pageAtBits(dpi, colour, bits ? 1 : 8, 128, PageColour::Green);
}

int dpiOf(int16_t entry, int16_t variable)
{
    return entry == SCAN_VARIABLEDPI ? variable : 100 + 25 * entry;
}

TEST(MossikInterface, DescribesTheScannerAndRefusesSettingsOutOfRange)
{
    const Mossik mossik;
    ASSERT_TRUE(mossik.loaded());
    const int16_t context = mossik.context();
    EXPECT_EQ(mossik.deviceName(context), "Howtek Personal Color Scanner");
    EXPECT_EQ(GetProcAddress(mossik.module(), "ABOUTDLGPROC"), nullptr);
    ScanCapsBlock caps{};
    EXPECT_EQ(mossik.defaultEntry(context, caps), SCAN_OK);
    EXPECT_EQ(caps.header.deviceCode, 0x0012);
    EXPECT_EQ(caps.header.entries, 10);
    EXPECT_EQ(caps.entries[0].width, 2550);
    EXPECT_EQ(mossik.get(context, SCANATTR_PORT), 0x200);
    EXPECT_EQ(mossik.get(context, SCANATTR_DROPOUT), 1);

    expectRefused(mossik, context,
                  {
                      {SCANATTR_DPIENTRY, 9, SCANERR_RESOLUTION, 8},
                      {SCANATTR_DPIENTRY, -2, SCANERR_RESOLUTION, 8},
                      {SCANATTR_SCANTYPE, 2, SCANERR_SCANTYPE, 1},
                      {SCANATTR_DEPTH, 0x80 | 1, SCANERR_BITS, 1},
                      {SCANATTR_NEGATIVE, 2, SCANERR_RANGE, 0},
                      {SCANATTR_BWLEVEL, 255, SCANERR_RANGE, 128},
                      {SCANATTR_REDLEVEL, -4, SCANERR_RANGE, 128},
                      {SCANATTR_GAMMA, 0, SCANERR_DEPTHMISMATCH, 1},
                      {SCANATTR_GAMMA, -1 - 1, SCANERR_DEPTHMISMATCH, 1},
                      {SCANATTR_UNITS, -3, SCANERR_RANGE, 0},
                      {SCANATTR_TOP, -2, SCANERR_VERTICAL, 0},
                      {SCANATTR_RIGHT, 2550, SCANERR_HORIZONTAL, 2549},
                  });
    // The variable resolution lies from 10 to 300 dpi; the light has a mode digit only for red, green, blue.
    ASSERT_EQ(mossik.set(context, SCANATTR_VARDPI, 9), SCAN_OK);
    EXPECT_EQ(mossik.set(context, SCANATTR_DPIENTRY, SCAN_VARIABLEDPI), SCANERR_RESOLUTION);
    EXPECT_EQ(mossik.set(context, SCANATTR_VARDPI, 60), SCAN_OK);
    setWindow(mossik, context, {SCAN_VARIABLEDPI, 1, 1, 0, 509, 0, 839});
    EXPECT_EQ(mossik.info(context).dpi, 60);
    EXPECT_EQ(mossik.set(context, SCANATTR_RIGHT, 510), SCANERR_HORIZONTAL);
    ASSERT_EQ(mossik.set(context, SCANATTR_RIGHT, 509), SCAN_OK);
    ASSERT_EQ(mossik.set(context, SCANATTR_DROPOUT, 3), SCAN_OK);
    EXPECT_EQ(mossik(context, SCAN_START), SCANERR_RANGE);
    EXPECT_EQ(mossik(context, SCAN_END), SCAN_OK);
}

TEST(MossikScan, DeliversThePageForTheWholeBedAndOddWindowsInEveryKind)
{
    const Mossik mossik;
    const int16_t context = mossik.context();
    // The whole bed at 30 dpi: 255 pixels by 420 lines. A window still unset takes the extent of the first
    // resolution it is checked at, so the bed's edges are set here.
    ASSERT_EQ(mossik.set(context, SCANATTR_VARDPI, 30), SCAN_OK);
    for (const ScanWindow& w : {
             ScanWindow{SCAN_VARIABLEDPI, 1, 1, 0, 254, 0, 419},
             ScanWindow{SCAN_VARIABLEDPI, 1, 0x80, 0, 254, 0, 419},
             ScanWindow{SCAN_VARIABLEDPI, 4, 1, 0, 254, 0, 419},
             ScanWindow{SCAN_VARIABLEDPI, 4, 0x80, 0, 254, 0, 419},
             ScanWindow{0, 1, 0x80, 13, 99, 7, 11},
             ScanWindow{3, 1, 1, 5, 1000, 300, 305},
             ScanWindow{5, 4, 1, 3, 20, 1, 3},
             ScanWindow{8, 4, 0x80, 1001, 2549, 4190, 4199},
         }) {
        SCOPED_TRACE(testing::Message() << "entry " << w.entry << " type " << w.type << " depth " << w.depth
                                        << " left " << w.left);
        setWindow(mossik, context, w);
        expectPage(mossik, context, page(dpiOf(w.entry, 30), w.type == 4, w.depth == 1));
    }
    // A colour scan of two lines delivers its three passes, and then no more.
    setWindow(mossik, context, {0, 4, 0x80, 0, 40, 0, 1});
    std::vector<uint8_t> line(64);
    ASSERT_EQ(mossik(context, SCAN_START), SCAN_OK);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(mossik(context, SCAN_READLINE, nullptr, line.data()), SCAN_OK) << j;
    EXPECT_EQ(mossik(context, SCAN_READLINE, nullptr, line.data()), SCANERR_EXTENT);
    EXPECT_EQ(mossik(context, SCAN_END), SCAN_OK);
}

TEST(MossikScan, SpeaksTheCommandSequenceWithTheTimerAloneUnmasked)
{
    const Mossik mossik;
    const int16_t context = mossik.context();
    setWindow(mossik, context, {0, 1, 1, 13, 99, 7, 11});
    ASSERT_EQ(mossik.set(context, SCANATTR_GREENLEVEL, 40), SCAN_OK);
    EXPECT_EQ(scanLines(mossik, context).size(), 5U);
    // The window 13 to 99 and 7 to 11 at 100 dpi, in 1/300 inch.
    const std::vector<std::string> expected{"> I",
                                            "< HOWTEK PERSONAL COLOR SCANNER",
                                            "> A0;39,261,21,15;",
                                            "> G1",
                                            "> B0;128/40/128/128;",
                                            "> C3",
                                            "> D9",
                                            "> E2",
                                            "> T2",
                                            "> Z1",
                                            "> M",
                                            "< READY",
                                            "> S1",
                                            "< record, 87 pixels, 5 lines",
                                            "> I"};
    EXPECT_EQ(exchangedLines(), expected);
    EXPECT_EQ(machine::inp(0x21), 0xB8);
}

class MossikFaults : public ::testing::TestWithParam<ScanFault> {};

TEST_P(MossikFaults, AFailedExchangeEndsWithItsCodeAndTheNextScanIsGood)
{
    const ScanFault& c = GetParam();
    const Mossik mossik(machineWith(c.faults));
    const int16_t context = mossik.context();
    expectFaultThenPage(mossik, context, c, page(100, false, true));
}

// Exchanges: "I" and its reply (1), the nine set-up commands (2 to 10, "M" with its reply), "S1" (11), its
// record (12) and the lines (13 on).
INSTANTIATE_TEST_SUITE_P(
    Exchanges, MossikFaults,
    ::testing::Values(ScanFault{"busy@1", SCANERR_IO, SCAN_OK}, ScanFault{"long@1", SCANERR_IO, SCAN_OK},
                      ScanFault{"busy@10", SCANERR_IO, SCAN_OK}, ScanFault{"wrong@12", SCANERR_IO, SCAN_OK},
                      ScanFault{"long@12", SCANERR_IO, SCAN_OK}, ScanFault{"short@12", SCANERR_IO, SCAN_OK},
                      ScanFault{"busy@13", SCAN_OK, SCANERR_TIMEOUT},
                      ScanFault{"short@14", SCAN_OK, SCANERR_TIMEOUT}),
    faultName);

TEST(MossikNoCard, FailsTheStartBeforeAnyCommand)
{
    for (const char* configuration : {"", "[Scanner]\nDevice=howtek\nModule=howtekcard\nFaults=absent\n"}) {
        const Mossik mossik(configuration);
        const int16_t context = mossik.context();
        EXPECT_EQ(mossik(context, SCAN_START), SCANERR_IO);
        EXPECT_EQ(mossik(context, SCAN_END), SCAN_OK);
        EXPECT_EQ(machine::inp(0x21), 0xB8);
    }
    // A base where no card can sit, such as the interrupt controller's, is refused before it is touched.
    const Mossik mossik(machineWith(""));
    const int16_t context = mossik.context();
    for (const int16_t port : {int16_t{0x20}, int16_t{0xF8}, int16_t{0x3FA}}) {
        EXPECT_EQ(mossik.set(context, SCANATTR_PORT, port), SCAN_OK);
        EXPECT_EQ(mossik(context, SCAN_START), SCANERR_RANGE) << port;
        EXPECT_EQ(mossik(context, SCAN_END), SCAN_OK);
        EXPECT_EQ(machine::inp(0x21), 0xB8);
    }
    EXPECT_EQ(mossik.set(context, SCANATTR_PORT, 0x200), SCAN_OK);
    EXPECT_EQ(scanOnce(mossik, context, 3), SCAN_OK);
}

TEST(MossikFaults, EveryExchangeThatFailsGivesADocumentedCodeAndTheNextScanIsGood)
{
    // A 3-line scan takes 15 exchanges; these faults strike at once.
    sweepFaults({{"wrong", "long"}, 15, {SCANERR_IO}}, [](const std::string& faults) {
        const Mossik mossik(machineWith(faults));
        return scanThenPage(mossik, mossik.context(), page(100, false, true));
    });
}

} // namespace
} // namespace qv::test
