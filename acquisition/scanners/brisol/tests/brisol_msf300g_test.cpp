// Drives Brisol's MSF-300G build through its escape and dialogs, with the MSF-300G on Microtek's card, and
// checks every delivered line against the scanner page computed apart from the simulator.
#include "acquisition/scanners/brisol/tests/microtek_packets.h"
#include "common/scanner.h"
#include "platform/controls/controls.h"
#include "platform/machine/ports.h"
#include "platform/machine/power.h"
#include "platform/user/window.h"
#include "testing/driver/dialog_driver.h"
#include "testing/driver/margins_preview.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"
#include "testing/scanner_driver.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// Runs the driver on a simulated machine and checks it from outside, through escape calls, dialogs
// and the log of packets on the wire. card() gives the machine's configuration, Msf powers it and
// loads the module, and page() gives the pixels to expect. A scanning test opens a context, sets
// attributes, runs start, line reads and end, then closes it. Attributes last from scan to scan in
// a context, so repeated scans set anew what they depend on.
constexpr const char* kModule = "BRISOLMSF300G.DRV";
constexpr std::array<int, 5> kDpi{75, 120, 150, 200, 300};

std::string card(std::string_view faults = "")
{
    return "[Scanner]\nDevice=microtek\nModule=microtekcard\nScanner=msf300g\nPort=300h\nDma=1\nFaults=" +
           std::string(faults) + "\n";
}

// PoweredMachine stands first because C++ builds bases in the order listed and destroys them in
// reverse: the machine must exist before ScannerDriver loads the module, and must outlive it.
class Msf : private PoweredMachine, public ScannerDriver {
public:
    explicit Msf(const std::string& configuration = card())
        : PoweredMachine(configuration), ScannerDriver(kModule)
    {
    }
};

/// 8-bit values as the page has them; at 1 bit a set bit for a value at or above 17 times the level code
/// (7 by default), since the driver complements the scanner's dark bits.
ExpectedPixel page(int dpi, bool bits, int level = 7)
{
    // The level code is the attribute plus one, so the default attribute 6 gives code 7 and a
    // threshold of 119: a page value of 119 yields a set bit, 118 a clear one.
    return pageAtBits(dpi, false, bits ? 1 : 8, 17 * level);
}

TEST(BrisolMsfInterface, DescribesAGrayScannerOfTheOlderFamily)
{
    const Msf msf;
    ASSERT_TRUE(msf.loaded());
    const int16_t context = msf.open();
    EXPECT_EQ(msf.deviceName(context), "Microtek MSF-300G");
    EXPECT_EQ(GetProcAddress(msf.module(), "CONFIGDLGPROC"), nullptr);
    int16_t size = 0;
    EXPECT_EQ(msf(0, SCAN_INFOSIZE, nullptr, &size), SCAN_OK);
    EXPECT_EQ(size, 192);
    // Reading an attribute that this driver does not have, such as contrast or red level, gives
    // -99; setting one, as with brightness below, gives SCANERR_ATTRIBUTE. Top reads -1 because no
    // edge has been set yet.
    for (const auto& [id, value] :
         {std::pair{SCANATTR_PORT, 0x300}, std::pair{SCANATTR_DPIENTRY, 4}, std::pair{SCANATTR_SCANTYPE, 1},
          std::pair{SCANATTR_BWLEVEL, 6}, std::pair{SCANATTR_HALFTONE, 0}, std::pair{SCANATTR_DEPTH, 1},
          std::pair{SCANATTR_TOP, -1}, std::pair{SCANATTR_CONTRAST, -99}, std::pair{SCANATTR_REDLEVEL, -99}})
        EXPECT_EQ(msf.get(context, static_cast<int16_t>(id)), value) << id;
    EXPECT_EQ(msf.set(context, SCANATTR_BRIGHTNESS, 3), SCANERR_ATTRIBUTE);

    // Four header words, 74 words of entries and two spare ones. The fill pattern shows whether
    // the driver clears the unused entry words and whether it writes past the table.
    std::array<int16_t, 4 + 74 + 2> full{};
    full.fill(0x5A5A);
    // The request -1 goes in here, and the number of entries, 5, comes back in the same word.
    full[3] = -1;
    EXPECT_EQ(msf(context, SCAN_GETCAPS, nullptr, full.data()), SCAN_OK);
    EXPECT_EQ(full[0], 0x000A);
    EXPECT_EQ(full[2], 4);
    EXPECT_EQ(full[3], 5);
    // An entry takes 7 words, so the fifth starts 28 words after the header and the unused part
    // begins at 35. The last word is the depth mask, 0x81 for 1 and 8 bits.
    const std::array<int16_t, 7> last{4, 1, 2536, 4200, 300, 300, 0x81};
    EXPECT_TRUE(std::equal(last.begin(), last.end(), full.begin() + 4 + 28));
    EXPECT_TRUE(std::all_of(full.begin() + 4 + 35, full.begin() + 4 + 74, [](int16_t w) { return w == 0; }));
    EXPECT_EQ(full[4 + 74], 0x5A5A);

    const ScanInfoBlock info = msf.info(context);
    EXPECT_EQ(info.kind, SCANKIND_BILEVEL);
    // 2536 pixels at 1 bit make 2536 / 8 = 317 bytes.
    EXPECT_EQ(info.bytesPerLine, 317);
    EXPECT_EQ(msf(context, SCAN_CLOSE), SCAN_OK);
}

TEST(BrisolMsfInterface, RefusesSettingsOutOfRangeAtTheSetAndAtTheStart)
{
    const Msf msf;
    const int16_t context = msf.open();
    // A row holds the attribute, the value tried, the code from the set, a value in range and,
    // where it differs, the code from the start. Right 2536 equals the bed's width: the set takes
    // it, but the last pixel is 2535, so the start refuses it.
    expectRefused(msf, context,
                  {
                      {SCANATTR_SCANTYPE, 4, SCANERR_SCANTYPE, 1},
                      {SCANATTR_DPIENTRY, 5, SCANERR_RESOLUTION, 4},
                      {SCANATTR_BWLEVEL, 14, SCANERR_RANGE, 6},
                      {SCANATTR_BWLEVEL, -2, SCANERR_RANGE, 6},
                      {SCANATTR_HALFTONE, 14, SCANERR_RANGE, 0},
                      {SCANATTR_HALFTONE, -2, SCANERR_RANGE, 0},
                      {SCANATTR_LEFT, -5, SCANERR_HORIZONTAL, 0},
                      {SCANATTR_RIGHT, 2536, SCAN_OK, 2535, SCANERR_HORIZONTAL},
                      {SCANATTR_BOTTOM, 4200, SCAN_OK, 4199, SCANERR_EXTENT},
                      {SCANATTR_TOP, 4200, SCANERR_VERTICAL, 0},
                  });
    EXPECT_TRUE(machine::interruptsEnabled());
    EXPECT_EQ(msf(context, SCAN_CLOSE), SCAN_OK);
}

TEST(BrisolMsfScan, DeliversThePageForTheWholeBedAndOddWindows)
{
    const Msf msf;
    const int16_t context = msf.open();
    for (const ScanWindow& w : {
             ScanWindow{0, 1, 1, -1, -1, -1, -1},
             ScanWindow{0, 1, 0x80, -1, -1, -1, -1},
             ScanWindow{1, 1, 0x80, 13, 99, 7, 11},
             ScanWindow{1, 1, 1, 13, 99, 7, 11},
             ScanWindow{2, 1, 1, 1, 1000, 300, 305},
             ScanWindow{3, 1, 1, 1, 334, 1, 4},
             ScanWindow{3, 1, 0x80, 5, 6, 2799, 2799},
             ScanWindow{4, 1, 1, 3, 10, 0, 2},
             ScanWindow{4, 1, 0x80, 1001, 2535, 4190, 4199},
         }) {
        SCOPED_TRACE(testing::Message() << "entry " << w.entry << " depth " << w.depth << " left " << w.left);
        setWindow(msf, context, w);
        expectPage(msf, context, page(kDpi[static_cast<size_t>(w.entry)], w.depth == 1));
        for (const int16_t id : {SCANATTR_LEFT, SCANATTR_RIGHT, SCANATTR_TOP, SCANATTR_BOTTOM})
            ASSERT_EQ(msf.set(context, id, 0), SCAN_OK);
        for (const int16_t id : {SCANATTR_RIGHT, SCANATTR_BOTTOM})
            ASSERT_EQ(msf.set(context, id, 1), SCAN_OK);
    }
    // A negative 1-bit scan keeps the scanner's dark bits; the threshold follows the level.
    setWindow(msf, context, {2, 1, 1, 17, 90, 40, 44});
    ASSERT_EQ(msf.set(context, SCANATTR_NEGATIVE, 1), SCAN_OK);
    ASSERT_EQ(msf.set(context, SCANATTR_BWLEVEL, 9), SCAN_OK);
    // Attribute 9 goes out as level code 10, a threshold of 170. A page value of 180 is a set bit
    // in a plain scan, so a clear one is expected here.
    const ExpectedPixel bright = page(150, true, 10);
    expectLines(scanLines(msf, context), msf.info(context),
                [&](int plane, int x, int y) { return static_cast<uint8_t>(1 - bright(plane, x, y)); });
    EXPECT_EQ(msf.get(context, SCANATTR_LINEBUFFER), -99);
    EXPECT_TRUE(machine::interruptsEnabled());
    EXPECT_EQ(msf(context, SCAN_CLOSE), SCAN_OK);
}

TEST(BrisolMsfScan, FramesTheWindowItselfAndSendsOnlyWhatTheDepthUses)
{
    const Msf msf;
    const int16_t context = msf.open();
    setWindow(msf, context, {4, 1, 1, 3, 10, 7, 11});
    ASSERT_EQ(msf.set(context, SCANATTR_HALFTONE, 11), SCAN_OK);
    ASSERT_EQ(msf.set(context, SCANATTR_BWLEVEL, 2), SCAN_OK);
    ASSERT_EQ(msf(context, SCAN_START), SCAN_OK);
    // Pixels 3 to 10 and lines 7 to 11 at 300 dpi, the bottom edge the line after the window.
    EXPECT_EQ(packets(),
              (std::vector<std::string>{"> !", "< ! 0", "> X", "> L 4200", "> F 3 7 10 12", "> H 0", "> G 0",
                                        "> K 3", "> B 3", "> R 16", "> V 1", "> S", "< W 1 0"}));
    std::array<uint8_t, 16> line{};
    // Reads four of the five lines, so that the last is still due when the end packet arrives.
    for (int j = 0; j < 4; ++j)
        ASSERT_EQ(msf(context, SCAN_READLINE, nullptr, line.data()), SCAN_OK);
    // The last line is released: the scanner's end packet comes while the caller takes its time, the read
    // of that line finds it, and a further line is past the window.
    machine::idle(40000);
    ASSERT_EQ(msf(context, SCAN_READLINE, nullptr, line.data()), SCAN_OK);
    EXPECT_EQ(msf(context, SCAN_READLINE, nullptr, line.data()), SCANERR_EXTENT);
    const size_t ended = machine::wireLog("Scanner").size();
    EXPECT_EQ(msf(context, SCAN_END), SCAN_OK);
    EXPECT_EQ(machine::wireLog("Scanner").size(), ended) << "nothing is sent after the end packet";

    // Every halftone past 10 sends code 0; each resolution frames in truncated 1/300 inch.
    struct Case {
        int16_t entry, depth, halftone;
        std::vector<std::string> sent;
    };
    // At 150 dpi the factor is 2, so right 3 becomes 6 and bottom (4 + 1) x 2 = 10. At 200 dpi it
    // is 1.5, so right 4.5 is cut to 4 and bottom 7.5 to 7. The 8-bit case sends neither halftone
    // nor level packets.
    for (const Case& c : {
             Case{2,
                  0x80,
                  0,
                  {"> !", "< ! 0", "> X", "> L 4200", "> F 2 2 6 10", "> R 26", "> V 5", "> S", "< W 3 0"}},
             Case{3,
                  1,
                  13,
                  {"> !", "< ! 0", "> X", "> L 4200", "> F 1 1 4 7", "> H 0", "> G 0", "> K 7", "> B 7",
                   "> R 23", "> V 1", "> S", "< W 1 0"}},
             Case{3,
                  1,
                  0,
                  {"> !", "< ! 0", "> X", "> L 4200", "> F 1 1 4 7", "> T 0", "> K 7", "> B 7", "> R 23",
                   "> V 1", "> S", "< W 1 0"}},
         }) {
        setWindow(msf, context, {c.entry, 1, c.depth, 1, 3, 1, 4});
        ASSERT_EQ(msf.set(context, SCANATTR_HALFTONE, c.halftone), SCAN_OK);
        ASSERT_EQ(msf.set(context, SCANATTR_BWLEVEL, 6), SCAN_OK);
        const size_t before = machine::wireLog("Scanner").size();
        ASSERT_EQ(msf(context, SCAN_START), SCAN_OK);
        EXPECT_EQ(packets(before), c.sent) << "entry " << c.entry;
        EXPECT_EQ(msf(context, SCAN_END), SCAN_OK);
    }
    EXPECT_EQ(msf(context, SCAN_CLOSE), SCAN_OK);
}

TEST(BrisolMsfFaults, AFailedExchangeAnywhereEndsWithADocumentedCodeAndTheNextScanIsGood)
{
    // Exchanges: the packets "!" (1), "X", "L", "F", "T", "K", "B", "R", "V" (9) and "S" (10) and the
    // window's three lines (11 to 13). The scan's end answers the stop with an end packet of its own.
    sweepFaults({{"busy", "checksum", "wrong", "short", "long"},
                 13,
                 {SCANERR_NODEVICE, SCANERR_TIMEOUT, SCANERR_IO},
                 true},
                [](const std::string& faults) {
                    // Each fault gets a machine and a driver of its own, so no failure carries
                    // over into the next case. The good scan, however, runs in the same context as
                    // the failed one.
                    const Msf msf(card(faults));
                    const int16_t context = msf.open();
                    const int16_t result = scanThenPage(msf, context, page(75, true));
                    EXPECT_EQ(msf(context, SCAN_CLOSE), SCAN_OK);
                    return result;
                });
}

TEST(BrisolMsfNoScanner, FailsEveryStartWithNoDevice)
{
    for (const char* configuration :
         {"", "[Scanner]\nDevice=microtek\nModule=microtekcard\nScanner=msf300g\nFaults=absent\n"}) {
        const Msf msf(configuration);
        const int16_t context = msf.open();
        // As a signed 16-bit attribute 0xFFFA reads -6, hence the cast.
        EXPECT_EQ(msf.get(context, SCANATTR_PORT), static_cast<int16_t>(0xFFFA));
        // The second attempt shows that a failed start and its end leave nothing behind that
        // changes the answer.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(msf(context, SCAN_START), SCANERR_NODEVICE);
            EXPECT_EQ(msf(context, SCAN_END), SCAN_OK);
        }
        EXPECT_TRUE(machine::interruptsEnabled());
        EXPECT_EQ(msf(context, SCAN_CLOSE), SCAN_OK);
    }
}

TEST(BrisolMsfDialogs, SetupOffersTheThresholdDepthsHalftonesAndNegative)
{
    DialogDriver driver;
    const PluggedScanner msf(card(), kModule);
    const int16_t context = msf.context();
    const auto setup = msf.dialogEntry("InitSetupDlg");
    // The handler must be in place before `setup` is called, since that call returns only once the
    // click on IDOK has closed the dialog.
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Setup - Microtek MSF-300G");
        EXPECT_EQ(comboTexts(dialog, 100), (std::vector<std::string>{"75", "120", "150", "200", "300"}));
        EXPECT_EQ(comboTexts(dialog, 302), (std::vector<std::string>{"binary", "8 bits per pixel"}));
        EXPECT_EQ(comboTexts(dialog, 303).size(), 14U);
        EXPECT_FALSE(IsDlgButtonChecked(dialog, 400));
        expectTidyLayout(dialog);
        driver.choose(dialog, 303, "8x8 53 grays");
        driver.choose(dialog, 100, "150");
        driver.setCheck(dialog, 400, true);
        driver.savePicture("pictures/brisol_msf300g_setup.png", dialog);
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(setup({}, context, 0, 0), SCAN_OK);
    // The attributes take the position of the choice in its list: the last of 14 halftones is 13,
    // and "150" is entry 2.
    EXPECT_EQ(msf.get(context, SCANATTR_HALFTONE), 13);
    EXPECT_EQ(msf.get(context, SCANATTR_DPIENTRY), 2);
    EXPECT_EQ(msf.get(context, SCANATTR_NEGATIVE), 1);
}

TEST(BrisolMsfDialogs, MarginsPreviewTheBed)
{
    DialogDriver driver;
    const PluggedScanner msf(card(), kModule);
    // The whole bed at 75 dpi and 8 bits.
    expectMarginsPreview(
        driver, msf.dialogEntry("InitMarginsDlg"), msf.context(), 637, 1050,
        [](int i, int j) { return expectedPageValue(PageColour::Gray, i, j, 75, 75); },
        "pictures/brisol_msf300g_margins_preview.png");
    EXPECT_TRUE(machine::interruptsEnabled());
}

} // namespace
} // namespace qv::test
