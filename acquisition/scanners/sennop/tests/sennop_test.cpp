// Drives Sennop through its escape and dialogs with the Datacopy 730GS on its card, and checks every
// delivered line against the scanner page computed apart from the simulator.
#include "common/scanner.h"
#include "platform/controls/controls.h"
#include "platform/kernel/profile.h"
#include "platform/machine/ports.h"
#include "platform/machine/power.h"
#include "platform/user/window.h"
#include "testing/driver/dialog_driver.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"
#include "testing/scanner_driver.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// Runs the driver against a simulated scanner, from single calls up to whole scans, and compares
// results, delivered lines and the commands sent. The configuration built here decides which
// scanner answers and which exchange fails; Sennop powers that machine up and loads the driver on
// it. A test then opens a context, sets attributes, scans or asks, and closes the context again.
// Resolution comes before the window, because the window is counted in pixels of that resolution.
std::string machineWith(std::string_view faults = "", std::string_view ident = "H200 730G")
{
    return "[Scanner]\nDevice=datacopy\nModule=datacopy\nIdent=" + std::string(ident) +
           "\nFaults=" + std::string(faults) + "\n";
}

// The order of the bases matters: the machine is powered before the driver loads and goes only
// after it. Private inheritance lets tests use the object as a driver alone.
class Sennop : private PoweredMachine, public ScannerDriver {
public:
    explicit Sennop(const std::string& configuration = machineWith())
        : PoweredMachine(configuration), ScannerDriver("SENNOP.DRV")
    {
    }
};

// Indexed by the resolution entry, so it must keep the order of the driver's own entries: entry 7
// is 300 dpi, and 11 is the first entry refused.
constexpr std::array<int, 11> kDpi{60, 100, 120, 150, 180, 200, 240, 300, 360, 400, 450};

TEST(SennopInterface, AnswersTheOlderBlockAndFillsTheWindowFromTheBed)
{
    const Sennop sennop;
    ASSERT_TRUE(sennop.loaded());
    const int16_t context = sennop.open();
    int16_t size = 0;
    EXPECT_EQ(sennop(0, SCAN_INFOSIZE, nullptr, &size), SCAN_OK);
    EXPECT_EQ(size, 192);
    std::array<uint8_t, 200> block{};
    // The block is 8 bytes longer than the 192 asked for. The pattern shows where the driver
    // wrote: byte 191 must have changed, while bytes 192 to 199 must not.
    block.fill(0xA5);
    EXPECT_EQ(sennop(context, SCAN_GETINFO, nullptr, block.data()), SCAN_OK);
    EXPECT_EQ(block[191] == 0xA5 && block[192] == 0xA5, false);
    EXPECT_TRUE(std::all_of(block.begin() + 192, block.end(), [](uint8_t b) { return b == 0xA5; }));

    // A fresh context at 300 dpi; a first line fills in the rest of the window from the bed.
    EXPECT_EQ(sennop.get(context, SCANATTR_DPIENTRY), 7);
    // Setting the top alone settles the other three edges. The last line is 11.60 * 300 - 1 = 3479
    // and the last column 8.48 * 300 - 1 = 2543.
    EXPECT_EQ(sennop.set(context, SCANATTR_TOP, 10), SCAN_OK);
    EXPECT_EQ(sennop.get(context, SCANATTR_BOTTOM), 3479);
    EXPECT_EQ(sennop.get(context, SCANATTR_LEFT), 0);
    EXPECT_EQ(sennop.get(context, SCANATTR_RIGHT), 2543);

    // The 192 bytes of a context bring it back.
    EXPECT_EQ(sennop(context, SCAN_GETINFO, nullptr, block.data()), SCAN_OK);
    int16_t copy = 0;
    // The block was fetched again after the top was set, so the context opened from it has to show
    // 10.
    EXPECT_EQ(sennop(0, SCAN_OPEN, block.data(), &copy), SCAN_OK);
    EXPECT_EQ(sennop.get(copy, SCANATTR_TOP), 10);
    ScratchDirectory scratch;
    const std::string path = scratch / "scan.ini";
    ScanProfileRequest save{0, path.c_str(), "SENNOP.DRV"};
    EXPECT_EQ(sennop(copy, SCAN_PROFILE, &save), SCAN_OK);
    EXPECT_EQ(profileKeys("SENNOP.DRV", path),
              (std::vector<std::string>{"Setup0", "Setup1", "Setup2", "Setup3"}));

    // Each row holds an attribute, a value to refuse, the error expected and the value that must
    // still stand afterwards. The first column past the bed, 2544, is refused and 2543 stays;
    // depth 0x40 lies between the valid codes 0x20 and 0x80.
    expectRefused(sennop, context,
                  {
                      {SCANATTR_DPIENTRY, 11, SCANERR_RESOLUTION, 7},
                      {SCANATTR_SCANTYPE, 2, SCANERR_SCANTYPE, 1},
                      {SCANATTR_BWLEVEL, 16, SCANERR_RANGE, 7},
                      {SCANATTR_HALFTONE, 8, SCANERR_RANGE, 0},
                      {SCANATTR_CONTRAST, 4, SCANERR_RANGE, 0},
                      {SCANATTR_EFFECT2, 2, SCANERR_RANGE, 0},
                      {SCANATTR_DEPTH, 0x40, SCANERR_BITS, 1},
                      {SCANATTR_TOP, -3, SCANERR_VERTICAL, 10},
                      {SCANATTR_RIGHT, 2544, SCANERR_HORIZONTAL, 2543},
                  });
    EXPECT_EQ(sennop(copy, SCAN_CLOSE), SCAN_OK);
    EXPECT_EQ(sennop(context, SCAN_CLOSE), SCAN_OK);
}

TEST(SennopInterface, LearnsFromTheIdentificationWhetherTheScannerHasEightBits)
{
    for (const bool eightBits : {true, false}) {
        const Sennop sennop(machineWith("", eightBits ? "H200 730G" : "H201 730G"));
        const int16_t context = sennop.open();
        // Four words of header, then 158 words of table. The -1 in the last header word asks for
        // the table and not just the header.
        std::array<int16_t, 4 + 158> full{};
        full[3] = -1;
        EXPECT_EQ(sennop(context, SCAN_GETCAPS, nullptr, full.data()), SCAN_OK);
        // The depth codes are joined as bits: 0x01 + 0x08 + 0x20 + 0x80 = 0xA9. Without eight bits
        // 0x80 drops out and 0x29 is left.
        EXPECT_EQ(full[4 + 6], eightBits ? 0xA9 : 0x29);
        // Ten entries of seven words are stepped over to reach entry 10, whose resolution is 450.
        EXPECT_EQ(full[4 + 7 * 10 + 4], 450);
        EXPECT_EQ(full[4 + 157], 0);
        EXPECT_EQ(sennop.set(context, SCANATTR_DEPTH, 0x80), eightBits ? SCAN_OK : SCANERR_BITS);
        EXPECT_EQ(sennop(context, SCAN_CLOSE), SCAN_OK);
    }
    const Sennop checksum(machineWith("checksum@2"));
    ScanCapsBlock caps{};
    const int16_t context = checksum.open();
    // The fault spoils the first lookup only. The failure must not be remembered, or the second
    // call could not succeed.
    EXPECT_EQ(checksum.defaultEntry(context, caps), SCANERR_IO);
    EXPECT_EQ(checksum(context, SCAN_GETCAPS, nullptr, &caps), SCAN_OK) << "the next lookup tries again";
    EXPECT_EQ(checksum(context, SCAN_CLOSE), SCAN_OK);
}

TEST(SennopInterface, WithoutTheCardEveryLookupButTheHeaderFails)
{
    const PoweredMachine machine("");
    const ScannerDriver sennop("SENNOP.DRV");
    const int16_t context = sennop.open();
    ScanCapsBlock caps{};
    // The zeroed block asks for no entries, so the header can be answered without a scanner.
    // Asking for one entry below needs the identification and fails.
    EXPECT_EQ(sennop(context, SCAN_GETCAPS, nullptr, &caps), SCAN_OK);
    EXPECT_EQ(caps.header.deviceCode, 2);
    caps.header.entries = 1;
    caps.entries[0].number = -1;
    EXPECT_EQ(sennop(context, SCAN_GETCAPS, nullptr, &caps), SCANERR_IO);
    EXPECT_EQ(sennop(context, SCAN_START), SCANERR_IO);
    // SCAN_END is accepted even though the start failed, so a caller may end without checking.
    EXPECT_EQ(sennop(context, SCAN_END), SCAN_OK);
    EXPECT_EQ(sennop(context, SCAN_CLOSE), SCAN_OK);
}

// Edges are inclusive pixels at the entry's resolution. A negative top leaves the window unset, so
// the scan takes the fresh context's window.
struct Window {
    int16_t entry, depth, halftone, top, left, bottom, right;
};

class SennopScan : public ::testing::TestWithParam<Window> {};

TEST_P(SennopScan, DeliversThePageIntoGuardedLines)
{
    const Window& w = GetParam();
    const Sennop sennop;
    const int16_t context = sennop.open();
    // Resolution goes first because the edges are checked against the bed at the resolution in
    // force: column 3815 is the last at 450 dpi but would be refused at 300, where 2543 is the
    // last.
    ASSERT_EQ(sennop.set(context, SCANATTR_DPIENTRY, w.entry), SCAN_OK);
    ASSERT_EQ(sennop.set(context, SCANATTR_DEPTH, w.depth), SCAN_OK);
    if (w.top >= 0) {
        ASSERT_EQ(sennop.set(context, SCANATTR_TOP, w.top), SCAN_OK);
        ASSERT_EQ(sennop.set(context, SCANATTR_BOTTOM, w.bottom), SCAN_OK);
        ASSERT_EQ(sennop.set(context, SCANATTR_LEFT, w.left), SCAN_OK);
        ASSERT_EQ(sennop.set(context, SCANATTR_RIGHT, w.right), SCAN_OK);
    }
    const ScanInfoBlock info = sennop.info(context);
    const int dpi = kDpi[static_cast<size_t>(w.entry)];
    // Turns the depth code into bits per pixel: 1, 8, 0x20 and 0x80 mean 1, 4, 6 and 8.
    const int bits = w.depth == 1 ? 1 : w.depth == 8 ? 4 : w.depth == 0x20 ? 6 : 8;
    // The threshold 16 * 7 + 8 = 120 is the middle of step 7 when 256 greys are cut into sixteen,
    // and 7 is the level a fresh context holds.
    expectLines(scanLines(sennop, context, info), info, pageAtBits(dpi, false, bits, 16 * 7 + 8));
    // A scan must hand the machine back with interrupts on.
    EXPECT_TRUE(machine::interruptsEnabled());
    EXPECT_EQ(sennop(context, SCAN_CLOSE), SCAN_OK);
}

// The windows cover each depth and start or end off byte borders: columns 33 to 131 are 99 pixels,
// an odd count at two pixels to the byte. Others reach the last line at 60 dpi, 11.60 * 60 - 1 =
// 695, and the last column at 450 dpi.
INSTANTIATE_TEST_SUITE_P(Windows, SennopScan,
                         ::testing::Values(Window{0, 1, 0, -1, -1, -1, -1}, Window{3, 1, 0, 5, 3, 14, 10},
                                           Window{1, 8, 0, 20, 33, 60, 131},
                                           Window{2, 0x20, 0, 7, 10, 19, 300},
                                           Window{0, 0x80, 0, 0, 0, 695, 508},
                                           Window{10, 0x80, 0, 100, 0, 104, 3815}),
                         [](const auto& info) { return "window" + std::to_string(info.index); });

TEST(SennopConversation, SetsTheScanUpAndAsksForTheWindowInBytes)
{
    const Sennop sennop;
    const int16_t context = sennop.open();
    ASSERT_EQ(sennop.set(context, SCANATTR_DPIENTRY, 3), SCAN_OK);
    for (const auto& [id, value] : {std::pair{SCANATTR_TOP, 5}, std::pair{SCANATTR_BOTTOM, 9},
                                    std::pair{SCANATTR_LEFT, 3}, std::pair{SCANATTR_RIGHT, 10}})
        ASSERT_EQ(sennop.set(context, id, static_cast<int16_t>(value)), SCAN_OK);
    ASSERT_EQ(sennop.set(context, SCANATTR_BWLEVEL, 0), SCAN_OK);
    EXPECT_EQ(scanLines(sennop, context, sennop.info(context)).size(), 5U);
    // The attributes pile up in one context: the third scan still has negative set, and so sends
    // IVS like the second.
    ASSERT_EQ(sennop.set(context, SCANATTR_HALFTONE, 7), SCAN_OK);
    ASSERT_EQ(sennop.set(context, SCANATTR_NEGATIVE, 1), SCAN_OK);
    EXPECT_EQ(scanLines(sennop, context, sennop.info(context)).size(), 5U);
    // At four bits two pixels share a byte, so columns 3 to 10 lie in bytes 1 to 5: start 1,
    // length 5. The window command and the line length both follow.
    ASSERT_EQ(sennop.set(context, SCANATTR_DEPTH, 8), SCAN_OK);
    EXPECT_EQ(scanLines(sennop, context, sennop.info(context)).size(), 5U);
    // The list is compared whole, so order counts as much as content. VR is sent once, in the
    // first scan, and not repeated by the later ones; a reset follows each scan.
    const std::vector<std::string> expected{"reset",
                                            "VR",
                                            "TOR",
                                            "DN150",
                                            "IVR",
                                            "WH1",
                                            "RFR",
                                            "LVF",
                                            "BN",
                                            "GM0",
                                            "RD(0000+0002,0005+0005)",
                                            "line length 2",
                                            "start",
                                            "reset",
                                            "TOR",
                                            "DN150",
                                            "IVS",
                                            "WH1",
                                            "RFR",
                                            "DMG",
                                            "HF",
                                            "GM0",
                                            "RD(0000+0002,0005+0005)",
                                            "line length 2",
                                            "start",
                                            "reset",
                                            "TOR",
                                            "DN150",
                                            "IVS",
                                            "WH1",
                                            "RFR",
                                            "MV",
                                            "RD(0001+0005,0005+0005)",
                                            "line length 5",
                                            "start",
                                            "reset"};
    EXPECT_EQ(sentLines(), expected);
    EXPECT_EQ(sennop(context, SCAN_CLOSE), SCAN_OK);
}

TEST(SennopFaults, AFailedExchangeAnywhereEndsWithADocumentedCodeAndNeverHangs)
{
    // The sweep calls the function with one fault text after another and holds the code it returns
    // against the list given here.
    sweepFaults({{"busy", "short", "checksum"},
                 16,
                 {SCANERR_IO, SCANERR_TIMEOUT, SCANERR_NODEVICE, SCANERR_EXTENT},
                 true},
                [](const std::string& faults) {
                    const Sennop sennop(machineWith(faults));
                    const int16_t context = sennop.open();
                    EXPECT_EQ(sennop.set(context, SCANATTR_DPIENTRY, 0), SCAN_OK);
                    EXPECT_EQ(sennop.set(context, SCANATTR_BOTTOM, 2), SCAN_OK);
                    ScanCapsBlock caps{};
                    // This lookup makes the driver identify the scanner before the scan, so a
                    // fault may strike here already. Then no scan is started, but ending must
                    // still succeed and interrupts must be on.
                    int16_t result = sennop.defaultEntry(context, caps);
                    if (result == SCAN_OK) {
                        result = scanOnce(sennop, context, 3);
                    } else {
                        EXPECT_EQ(sennop(context, SCAN_END), SCAN_OK);
                        EXPECT_TRUE(machine::interruptsEnabled());
                    }
                    EXPECT_EQ(sennop(context, SCAN_CLOSE), SCAN_OK);
                    return result;
                });
}

} // namespace
} // namespace qv::test
