// Drives both builds of Dalmet through their escape, with the JX-300 or JX-450 on a GPIB card, and checks
// every delivered line against the scanner page computed apart from the simulator.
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

// Describes a machine for either model, loads the matching driver on it, scans, and compares the
// delivered pixels with page(), which works them out without the driver. Dalmet gives the driver
// the channel and address that the machine has, so a test need only set a window and scan. The
// wire tests read the log of bus exchanges for the commands' text and order. The fault tests make
// a numbered exchange fail, then scan again on the same context to show that the driver recovered.
constexpr std::array<int, 5> kDpi{75, 100, 150, 200, 300};

// What differs between the two set-ups: the driver module, the scanner, card and channel written
// into the machine's settings, and jx300 to pick the expectations that depend on the model.
struct Build {
    const char* module;
    const char* scanner;
    const char* card;
    int dma;
    bool jx300;
};
constexpr Build kJx300{"DALMET300.DRV", "jx300", "gpib8", 1, true};
constexpr Build kJx450{"DALMET450.DRV", "jx450", "gpib16", 5, false};

std::string machineWith(const Build& build, std::string_view faults = "", int address = 7)
{
    return "[Scanner]\nDevice=" + std::string(build.card) +
           "\nModule=gpibcard\nPort=2D0h\nDma=" + std::to_string(build.dma) + "\nScanner=" + build.scanner +
           "\nAddress=" + std::to_string(address) + "\nFaults=" + std::string(faults) + "\n";
}

/// The driver loaded on its card, with the card's channel set.
class Dalmet : public PluggedScanner {
public:
    explicit Dalmet(const Build& build, std::string_view faults = "", int address = 7)
        : PluggedScanner(machineWith(build, faults, address), build.module)
    {
        // Must match the Dma and Address that machineWith wrote. EXPECT stands here because
        // GoogleTest's ASSERT macros return from the function and can't be used in a constructor.
        EXPECT_EQ(set(context(), SCANATTR_DMACHANNEL, static_cast<int16_t>(build.dma)), SCAN_OK);
        EXPECT_EQ(set(context(), SCANATTR_GPIBADDR, static_cast<int16_t>(address)), SCAN_OK);
    }
};

/// The page as the scanner frames it: its area starts on a grid of 1/25 inch, at or after the window's
/// first pixel and at or before its first line; a mono JX-300 scan is lit red, a JX-450 one white; bits
/// are set at or above the threshold of 128.
ExpectedPixel page(const Build& build, const ScanInfoBlock& info, bool colour, bool bits)
{
    // A grid step is dpi / 25 pixels, so dpi must be at least 25. At 75 dpi the step is 3: a first
    // pixel of 8 rounds up to 9 and a first line of 7 rounds down to 6.
    const int dpi = info.dpi, grid = info.dpi / 25;
    const int left = (info.firstPixel + grid - 1) / grid * grid, top = info.firstLine / grid * grid;
    // Captures by value, as the lambda outlives this call. x and y count from the page's origin
    // and are shifted onto the grid: with a first pixel of 8 and left at 9, x 10 reads page column
    // 11.
    return [=](int plane, int x, int y) -> uint8_t {
        const PageColour light = colour        ? static_cast<PageColour>(plane)
                                 : build.jx300 ? PageColour::Red
                                               : PageColour::Gray;
        const uint8_t value =
            expectedPageValue(light, left + x - info.firstPixel, top + y - info.firstLine, dpi, dpi);
        return bits ? (value >= 128 ? 1 : 0) : value;
    };
}

class DalmetBuild : public ::testing::TestWithParam<Build> {};

TEST_P(DalmetBuild, DescribesItsScannerAndRefusesSettingsOutOfRange)
{
    const Build& build = GetParam();
    const Dalmet dalmet(build);
    ASSERT_TRUE(dalmet.loaded());
    const int16_t context = dalmet.context();
    EXPECT_EQ(dalmet.deviceName(context), build.jx300 ? "Sharp JX-300" : "Sharp JX-450");
    EXPECT_EQ(dalmet.get(context, SCANATTR_PORT), 0x2D0);
    EXPECT_EQ(dalmet.get(context, SCANATTR_GAMMA), build.jx300 ? 1 : 2);
    EXPECT_EQ(dalmet.get(context, SCANATTR_HALFTONE), build.jx300 ? 0 : -99);
    EXPECT_EQ(dalmet.get(context, SCANATTR_DEPTH), 1) << "a fresh context can scan";
    ScanCapsBlock caps{};
    EXPECT_EQ(dalmet.defaultEntry(context, caps), SCAN_OK);
    EXPECT_EQ(caps.header.deviceCode, build.jx300 ? 0x0010 : 0x000C);
    EXPECT_EQ(caps.entries[0].width, build.jx300 ? 2552 : 3300);
    const ScanInfoBlock info = dalmet.info(context);
    EXPECT_EQ(info.width, build.jx300 ? 2552 : 3300);
    EXPECT_EQ(info.height, build.jx300 ? 3464 : 5100);

    // The rows try values just or well outside a range. The upper limits are exclusive: five
    // resolutions make entry 5 bad, eight curves make 8 bad on the JX-300, and a width of 2552
    // ends at pixel 2551. The negative values avoid -1, which the whole-bed windows below pass for
    // their edges.
    std::vector<RefusedSetting> cases{
        {SCANATTR_DPIENTRY, 5, SCANERR_RESOLUTION, 4},
        {SCANATTR_DPIENTRY, -3, SCANERR_RESOLUTION, 4},
        {SCANATTR_SCANTYPE, 4, SCANERR_SCANTYPE, 1},
        {SCANATTR_SCANTYPE, -2, SCANERR_SCANTYPE, 1},
        {SCANATTR_DEPTH, 8, SCANERR_BITS, 1},
        {SCANATTR_DEPTH, -128, SCANERR_BITS, 1},
        {SCANATTR_BWLEVEL, 256, SCANERR_RANGE, 128},
        {SCANATTR_REDLEVEL, -1 - 1, SCANERR_RANGE, 128},
        {SCANATTR_GAMMA, static_cast<int16_t>(build.jx300 ? 8 : 3), SCANERR_RANGE, 1},
        {SCANATTR_GAMMA, -2, SCANERR_RANGE, 1},
        {SCANATTR_TOP, -2, SCANERR_VERTICAL, 0},
        {SCANATTR_LEFT, -7, SCANERR_HORIZONTAL, 0},
        {SCANATTR_RIGHT, static_cast<int16_t>(info.width), SCANERR_HORIZONTAL,
         static_cast<int16_t>(info.width - 1)},
        {SCANATTR_BOTTOM, static_cast<int16_t>(info.height), SCANERR_VERTICAL,
         static_cast<int16_t>(info.height - 1)}};
    if (build.jx300) {
        cases.push_back({SCANATTR_HALFTONE, 4, SCANERR_RANGE, 0});
        cases.push_back({SCANATTR_DROPOUT, -2, SCANERR_RANGE, 0});
        // The brightness goes with 8-bit scans alone, so a mono start leaves it be.
        cases.push_back({SCANATTR_BRIGHTNESS, 8, SCANERR_RANGE, 3, SCAN_OK});
    }
    expectRefused(dalmet, context, cases);
}

TEST_P(DalmetBuild, DeliversThePageForTheWholeBedAndOddWindowsInEveryKind)
{
    const Build& build = GetParam();
    const Dalmet dalmet(build);
    const int16_t context = dalmet.context();
    // A row gives entry, type, depth, left, right, top and bottom. Type 1 is mono and 2 colour;
    // depth 1 is bits and 0x80 is 8-bit values. The rows pass through all five resolutions, and
    // the last two reach the final pixel of the widest line.
    for (const ScanWindow& w : {
             ScanWindow{0, 1, 1, -1, -1, -1, -1},
             ScanWindow{0, 1, 0x80, -1, -1, -1, -1},
             ScanWindow{0, 2, 1, -1, -1, -1, -1},
             ScanWindow{0, 2, 0x80, -1, -1, -1, -1},
             ScanWindow{1, 1, 0x80, 13, 99, 7, 11},
             ScanWindow{2, 1, 1, 5, 1000, 300, 305},
             ScanWindow{3, 2, 1, 3, 20, 0, 2},
             ScanWindow{4, 2, 0x80, 0, static_cast<int16_t>(build.jx300 ? 2551 : 3299), 40, 42},
             ScanWindow{4, 1, 1, 1008, static_cast<int16_t>(build.jx300 ? 2551 : 3299), 3400, 3402},
         }) {
        SCOPED_TRACE(testing::Message() << "entry " << w.entry << " type " << w.type << " depth " << w.depth
                                        << " left " << w.left);
        setWindow(dalmet, context, w);
        const ScanInfoBlock info = dalmet.info(context);
        const std::vector<std::vector<uint8_t>> lines = scanLines(dalmet, context);
        expectLines(lines, info, page(build, info, w.type != 1, w.depth == 1), false);
        for (const int16_t id : {SCANATTR_LEFT, SCANATTR_TOP})
            ASSERT_EQ(dalmet.set(context, id, 0), SCAN_OK);
    }
    EXPECT_TRUE(machine::interruptsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Models, DalmetBuild, ::testing::Values(kJx300, kJx450),
                         [](const auto& info) { return std::string(info.param.scanner); });

TEST(DalmetWire, SpeaksTheCommandSequenceAtTheScannersAddress)
{
    // Address 5 differs from the 7 used elsewhere, so the search for LAD7 at the end catches a
    // driver that ignores its attribute.
    const Dalmet dalmet(kJx300, "", 5);
    const int16_t context = dalmet.context();
    setWindow(dalmet, context, {0, 1, 1, 13, 99, 7, 11});
    ASSERT_EQ(dalmet.set(context, SCANATTR_HALFTONE, 2), SCAN_OK);
    ASSERT_EQ(dalmet.set(context, SCANATTR_REDLEVEL, 0), SCAN_OK);
    EXPECT_EQ(scanLines(dalmet, context).size(), 5U);
    // The area from 13 to 99 and 7 to 11 at 75 dpi, in 1/25 inch from the scanner's origin.
    const std::string address = "> UNL UNT MTA LAD5";
    std::vector<std::string> expected{"> IFC", "> LAD5 MTA UNL UNT MTA LAD5"};
    for (const char* command : {"E2", "F3", "B0;001/128/128/128;", "T1", "A0;008,032,012,012;", "D5", "C4",
                                "Q3", "L1", "G1", "S"}) {
        // The second expected line already ends with the addressing that the first command needs,
        // so only the later commands get an address line of their own.
        if (expected.size() > 2)
            expected.push_back(address);
        expected.push_back("> " + std::string(command));
    }
    for (const char* rest : {"< start, 96 pixels, 36 lines", "> UNL UNT TAD5 MLA", "> IFC"})
        expected.push_back(rest);
    EXPECT_EQ(exchangedLines(), expected);

    // An 8-bit scan sends the last thresholds again and the brightness with the curve; a curve of 0
    // downloads four identity tables.
    ASSERT_EQ(dalmet.set(context, SCANATTR_DEPTH, 0x80), SCAN_OK);
    ASSERT_EQ(dalmet.set(context, SCANATTR_BRIGHTNESS, 4), SCAN_OK);
    // Marks the log's end, so that exchangedLines(before) gives the next scan alone. After two
    // opening lines each command shares a pair with an address line, so command n, counted from 0,
    // stands at 2 + 2n: B is command 2 at 6, and G is command 9 at 20.
    size_t before = machine::wireLog("Scanner").size();
    EXPECT_EQ(scanLines(dalmet, context).size(), 5U);
    std::vector<std::string> lines = exchangedLines(before);
    EXPECT_EQ(lines[6], "> B0;001/128/128/128;");
    EXPECT_EQ(lines[8], "> T2");
    EXPECT_EQ(lines[14], "> C3");
    EXPECT_EQ(lines[20], "> G1+0");
    ASSERT_EQ(dalmet.set(context, SCANATTR_GAMMA, 0), SCAN_OK);
    before = machine::wireLog("Scanner").size();
    const ScanInfoBlock info = dalmet.info(context);
    const std::vector<std::vector<uint8_t>> identity = scanLines(dalmet, context);
    lines = exchangedLines(before);
    // G0; takes 3 bytes, and 4 tables of 256 values at 4 characters each, three digits and a
    // separator, take 4096, which makes 4099.
    EXPECT_EQ(lines[20], "> G0;000,001,002,003,004,005,006,007,008,0... (4099 bytes)");
    expectLines(identity, info, page(kJx300, info, false, false), false);
    for (const std::string& line : machine::wireLog("Scanner"))
        EXPECT_EQ(line.find("LAD7"), std::string::npos) << line;
}

TEST(DalmetWire, TheJx450SendsItsThresholdsInvertedAndItsCurveWhole)
{
    const Dalmet dalmet(kJx450);
    const int16_t context = dalmet.context();
    setWindow(dalmet, context, {0, 1, 0x80, 0, 99, 0, 1});
    EXPECT_EQ(scanLines(dalmet, context).size(), 2U);
    ASSERT_EQ(dalmet.set(context, SCANATTR_DEPTH, 1), SCAN_OK);
    ASSERT_EQ(dalmet.set(context, SCANATTR_BWLEVEL, 0), SCAN_OK);
    ASSERT_EQ(dalmet.set(context, SCANATTR_GREENLEVEL, 255), SCAN_OK);
    EXPECT_EQ(scanLines(dalmet, context).size(), 2U);
    std::vector<std::string> commands;
    // Lines with MTA are dropped because the address line that starts with LAD would otherwise
    // pass for an L command.
    for (const std::string& line : exchangedLines())
        if (line.find("MTA") == std::string::npos && (line.starts_with("> B") || line.starts_with("> G") ||
                                                      line.starts_with("> Q") || line.starts_with("> L")))
            commands.push_back(line);
    // B lists red, green, blue and mono. The 8-bit scan sends the plain 128s; the bit scan sends
    // 255 minus each level, so 128 gives 127, the mono 0 gives 255 and the green 255 gives 0,
    // which goes as 001. No Q or L may appear for this model.
    EXPECT_EQ(commands,
              (std::vector<std::string>{"> B0;128/128/128/128;", "> G2", "> B0;127/001/127/255;", "> G2"}));
}

class DalmetFaults : public ::testing::TestWithParam<ScanFault> {};

TEST_P(DalmetFaults, AFailedExchangeEndsWithItsCodeAndTheNextScanIsGood)
{
    const ScanFault& c = GetParam();
    const Dalmet dalmet(kJx300, c.faults);
    const int16_t context = dalmet.context();
    setWindow(dalmet, context, kThreeLines);
    // A fault up to exchange 12 strikes during the start, which returns the error; from 13 on the
    // start succeeds and the error comes with the lines.
    expectFault(dalmet, context, c, 3);
    const ScanInfoBlock info = dalmet.info(context);
    expectLines(scanLines(dalmet, context), info, page(kJx300, info, false, true), false);
}

// Exchanges: the nine commands (1 to 9), the gamma command (10), "S" (11), the start reply (12) and the
// lines (13 on).
INSTANTIATE_TEST_SUITE_P(
    Exchanges, DalmetFaults,
    ::testing::Values(ScanFault{"busy@1", SCANERR_IO, SCAN_OK}, ScanFault{"busy@11", SCANERR_IO, SCAN_OK},
                      ScanFault{"busy@12", SCANERR_IO, SCAN_OK}, ScanFault{"short@12", SCANERR_IO, SCAN_OK},
                      ScanFault{"long@12", SCANERR_IO, SCAN_OK}, ScanFault{"wrong@12", SCANERR_IO, SCAN_OK},
                      ScanFault{"short@13", SCAN_OK, SCANERR_IO}, ScanFault{"busy@14", SCAN_OK, SCANERR_IO}),
    faultName);

TEST(DalmetNoCard, FailsTheStartAndEndsCleanly)
{
    const PoweredMachine machine("");
    const ScannerDriver dalmet(kJx450.module);
    const int16_t context = dalmet.open();
    EXPECT_EQ(dalmet(context, SCAN_START), SCANERR_IO);
    EXPECT_EQ(dalmet(context, SCAN_END), SCAN_OK);
    EXPECT_EQ(dalmet(context, SCAN_CLOSE), SCAN_OK);
}

TEST(DalmetFaults, EveryExchangeThatFailsGivesADocumentedCodeAndTheNextScanIsGood)
{
    // A 3-line scan takes 15 exchanges; these faults strike at once.
    sweepFaults({{"wrong", "long", "short"}, 15, {SCANERR_IO}}, [](const std::string& faults) {
        // Loaded anew for each fault text, so that one case can't affect the next. The failed
        // scan's code goes back to the sweep after the second scan has been checked.
        const Dalmet dalmet(kJx450, faults);
        const int16_t context = dalmet.context();
        setWindow(dalmet, context, kThreeLines);
        const int16_t result = scanOnce(dalmet, context, 3);
        const ScanInfoBlock info = dalmet.info(context);
        expectLines(scanLines(dalmet, context), info, page(kJx450, info, false, true), false);
        return result;
    });
}

TEST(DalmetWire, ACurveOfNoneSendsTheCallersTablesWhereTheAttributesPointAtThem)
{
    const Dalmet dalmet(kJx300);
    const int16_t context = dalmet.context();
    setWindow(dalmet, context, {0, 1, 0x80, 0, 99, 0, 1});
    ASSERT_EQ(dalmet.set(context, SCANATTR_GAMMA, 0), SCAN_OK);
    // Red, green, blue and mono tables: the red one turns every value into 255 minus it.
    std::array<std::array<uint8_t, 256>, 4> tables{};
    for (size_t t = 0; t < tables.size(); ++t)
        for (int i = 0; i < 256; ++i)
            tables[t][static_cast<size_t>(i)] = static_cast<uint8_t>(t == 0 ? 255 - i : i);
    // Attributes 17 to 24 hold four far pointers, each as an offset and then a selector: red in 17
    // and 18, mono in 23 and 24. They hold addresses, not values, so tables must live until the
    // last scan.
    for (size_t t = 0; t < tables.size(); ++t) {
        const std::optional<machine::FarPointer> far = machine::farPointer(tables[t].data());
        ASSERT_TRUE(far);
        ASSERT_EQ(dalmet.set(context, static_cast<int16_t>(17 + 2 * t), static_cast<int16_t>(far->offset)),
                  SCAN_OK);
        ASSERT_EQ(dalmet.set(context, static_cast<int16_t>(18 + 2 * t), static_cast<int16_t>(far->selector)),
                  SCAN_OK);
    }
    // A mono scan of the JX-300 is lit red, so it goes through the red table.
    const ScanInfoBlock info = dalmet.info(context);
    const ExpectedPixel plain = page(kJx300, info, false, false);
    expectLines(
        scanLines(dalmet, context), info,
        [&](int plane, int x, int y) { return static_cast<uint8_t>(255 - plain(plane, x, y)); }, false);
    const std::vector<std::string> log = machine::wireLog("Scanner");
    const auto download =
        std::ranges::find_if(log, [](const std::string& line) { return line.starts_with("> G0;"); });
    ASSERT_NE(download, log.end());
    EXPECT_EQ(*download, "> G0;255,254,253,252,251,250,249,248,247,2... (4099 bytes)");

    // A table that would run past the end of its selector's 64 KB goes as the identity.
    ASSERT_EQ(dalmet.set(context, 17, static_cast<int16_t>(0xFF01)), SCAN_OK);
    expectLines(scanLines(dalmet, context), info, plain, false);
    const std::vector<std::string> again = machine::wireLog("Scanner");
    // The log holds both scans, but the first download starts with 255, so just the second one
    // counts.
    EXPECT_EQ(std::count_if(again.begin(), again.end(),
                            [](const std::string& line) { return line.starts_with("> G0;000,001,002,"); }),
              1);
}

} // namespace
} // namespace qv::test
