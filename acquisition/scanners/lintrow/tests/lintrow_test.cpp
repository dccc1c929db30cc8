// Drives Lintrow through its escape with the ScanJet IIc behind the DOS device "HPSCAN", and checks every
// delivered line against the scanner page computed apart from the simulator.
#include "common/scanner.h"
#include "platform/machine/ports.h"
#include "platform/machine/power.h"
#include "platform/user/window.h"
#include "testing/driver/dialog_driver.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"
#include "testing/scanner_driver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

std::string machineWith(std::string_view faults = "")
{
    return "[Scanner]\nDevice=hpscan\nModule=hpscanner\nModel=IIc\nFaults=" + std::string(faults) + "\n";
}

class Lintrow : private PoweredMachine, public ScannerDriver {
public:
    explicit Lintrow(std::string_view faults = "")
        : PoweredMachine(machineWith(faults)), ScannerDriver("LINTROW.DRV")
    {
    }
};

constexpr std::array<int, 7> kDpi{60, 75, 100, 120, 150, 200, 300};

TEST(LintrowInterface, ChecksEachSettingAndRefusesItAgainAtTheStart)
{
    const Lintrow lintrow;
    ASSERT_TRUE(lintrow.loaded());
    const int16_t context = lintrow.open();
    EXPECT_EQ(lintrow.get(context, SCANATTR_DPIENTRY), 6);
    ScanCapsBlock caps{};
    EXPECT_EQ(lintrow.defaultEntry(context, caps), SCAN_OK);
    EXPECT_EQ(caps.header.deviceCode, 0x0016);
    EXPECT_EQ(caps.entries[0].horizontalDpi, 300);
    EXPECT_EQ(lintrow.deviceName(context), "HP ScanJet IIc");

    expectRefused(lintrow, context,
                  {{SCANATTR_DPIENTRY, 7, SCANERR_RESOLUTION, 6},
                   {SCANATTR_SCANTYPE, 4, SCANERR_SCANTYPE, 1},
                   {SCANATTR_DEPTH, 2, SCANERR_BITS, 1},
                   {SCANATTR_DEPTH, 3, SCANERR_BITS, 1},
                   {SCANATTR_BWLEVEL, 256, SCANERR_RANGE, 127},
                   {SCANATTR_BWLEVEL, -2, SCANERR_RANGE, 127},
                   {SCANATTR_CONTRAST, 300, SCANERR_RANGE, 127},
                   {SCANATTR_HALFTONE, 5, SCANERR_RANGE, 0},
                   {SCANATTR_TOP, -5, SCANERR_VERTICAL, 0},
                   {SCANATTR_BOTTOM, 4200, SCANERR_VERTICAL, 4199},
                   {SCANATTR_RIGHT, 2550, SCANERR_HORIZONTAL, 2549},
                   {SCANATTR_LEFT, -2, SCANERR_HORIZONTAL, 0}});

    // The variable resolution lies in 60 to 300 dpi; colour has no 4 bits, whichever comes first.
    EXPECT_EQ(lintrow.set(context, SCANATTR_VARDPI, 59), SCANERR_RESOLUTION);
    EXPECT_EQ(lintrow.set(context, SCANATTR_DPIENTRY, SCAN_VARIABLEDPI), SCANERR_RESOLUTION);
    EXPECT_EQ(lintrow.set(context, SCANATTR_VARDPI, 90), SCAN_OK);
    EXPECT_EQ(lintrow.set(context, SCANATTR_DPIENTRY, SCAN_VARIABLEDPI), SCAN_OK);
    EXPECT_EQ(lintrow.info(context).bedWidth, 90 * 17 / 2);
    EXPECT_EQ(lintrow.info(context).bedHeight, 90 * 14);
    EXPECT_EQ(lintrow.set(context, SCANATTR_SCANTYPE, 2), SCAN_OK);
    EXPECT_EQ(lintrow.set(context, SCANATTR_DEPTH, 8), SCANERR_BITS);
    EXPECT_EQ(lintrow(context, SCAN_START), SCANERR_BITS);
    EXPECT_EQ(lintrow(context, SCAN_END), SCAN_OK);
    EXPECT_EQ(lintrow.set(context, SCANATTR_SCANTYPE, 1), SCAN_OK);
    EXPECT_EQ(lintrow.set(context, SCANATTR_DEPTH, 8), SCAN_OK);
    EXPECT_EQ(lintrow.set(context, SCANATTR_SCANTYPE, 2), SCANERR_BITS);
    EXPECT_EQ(lintrow(context, SCAN_CLOSE), SCAN_OK);
}

struct Window {
    int16_t entry, type, depth, top, left, bottom, right;
    int16_t variableDpi = 0;
};

class LintrowScan : public ::testing::TestWithParam<Window> {};

TEST_P(LintrowScan, DeliversThePageIntoGuardedLines)
{
    const Window& w = GetParam();
    const Lintrow lintrow;
    const int16_t context = lintrow.open();
    if (w.entry == SCAN_VARIABLEDPI) {
        ASSERT_EQ(lintrow.set(context, SCANATTR_VARDPI, w.variableDpi), SCAN_OK);
    }
    setWindow(lintrow, context, {w.entry, w.type, w.depth, w.left, w.right, w.top, w.bottom});
    const ScanInfoBlock info = lintrow.info(context);
    const int dpi = w.entry == SCAN_VARIABLEDPI ? w.variableDpi : kDpi[static_cast<size_t>(w.entry)];
    const int bits = w.depth == 1 ? 1 : w.depth == 8 ? 4 : 8;
    expectLines(scanLines(lintrow, context, info), info, pageAtBits(dpi, w.type == 2, bits, 127), false);
    EXPECT_TRUE(machine::interruptsEnabled());
    EXPECT_EQ(lintrow(context, SCAN_CLOSE), SCAN_OK);
}

INSTANTIATE_TEST_SUITE_P(Windows, LintrowScan,
                         ::testing::Values(Window{0, 1, 1, -1, -1, -1, -1},
                                           Window{1, 2, 0x80, -1, -1, -1, -1},
                                           Window{4, 1, 8, 101, 33, 140, 250},
                                           Window{5, 1, 0x80, 10, 20, 12, 30}, Window{2, 2, 1, 7, 13, 60, 92},
                                           Window{SCAN_VARIABLEDPI, 1, 1, 5, 3, 40, 121, 90}),
                         [](const auto& info) { return "window" + std::to_string(info.index); });

TEST(LintrowConversation, SetsTheScanUpAndAsksForMoreLinesUntilTheScannerHasThemAll)
{
    const Lintrow lintrow;
    const int16_t context = lintrow.open();
    ASSERT_EQ(lintrow.set(context, SCANATTR_DPIENTRY, 5), SCAN_OK);
    for (const auto& [id, value] : {std::pair{SCANATTR_TOP, 10}, std::pair{SCANATTR_BOTTOM, 12},
                                    std::pair{SCANATTR_LEFT, 20}, std::pair{SCANATTR_RIGHT, 30}})
        ASSERT_EQ(lintrow.set(context, id, static_cast<int16_t>(value)), SCAN_OK);
    ASSERT_EQ(lintrow.set(context, SCANATTR_HALFTONE, 2), SCAN_OK);
    EXPECT_EQ(scanLines(lintrow, context, lintrow.info(context)).size(), 3U);
    // Three lines at 200 dpi are 4/300 inch, which the scanner takes as two lines; six are three.
    const std::vector<std::string> expected{"ESCE",
                                            "ESC*a200RESC*a200S",
                                            "ESC*a100EESC*a100F",
                                            "ESC*a001L",
                                            "ESC*a001K",
                                            "ESC*a1I",
                                            "ESC*a3T",
                                            "ESC*a1J",
                                            "ESC*f0015Y",
                                            "ESC*f0030X",
                                            "ESC*f0004Q",
                                            "ESC*f0016P",
                                            "ESC*s1025E",
                                            "ESC*s1024E",
                                            "ESC*s1026E",
                                            "ESC*f0006Q",
                                            "ESC*f0016P",
                                            "ESC*s1025E",
                                            "ESC*s1024E",
                                            "ESC*s1026E",
                                            "ESC*f0S",
                                            "stop"};
    EXPECT_EQ(sentLines(), expected);
    EXPECT_EQ(lintrow(context, SCAN_CLOSE), SCAN_OK);
}

TEST(LintrowFaults, AFailedExchangeAnywhereEndsWithADocumentedCodeAndTheNextScanIsGood)
{
    sweepFaults({{"busy", "short", "checksum", "long"}, 22, {SCANERR_IO, SCANERR_EXTENT}, true},
                [](const std::string& faults) { return scanFirstLinesTwice(Lintrow(faults), 3); });
}

TEST(LintrowNoScanner, RefusesTheStartWhenTheDeviceCannotBeOpened)
{
    const PoweredMachine machine("");
    const ScannerDriver lintrow("LINTROW.DRV");
    const int16_t context = lintrow.open();
    EXPECT_EQ(lintrow(context, SCAN_START), SCANERR_DEPTHMISMATCH);
    EXPECT_EQ(lintrow(context, SCAN_END), SCAN_OK);
    EXPECT_EQ(lintrow(context, SCAN_CLOSE), SCAN_OK);
}

TEST(LintrowSetup, OffersTheVariableResolutionOnItsSlider)
{
    DialogDriver driver;
    const Lintrow lintrow;
    const int16_t context = lintrow.open();
    const auto setup = lintrow.dialogEntry("InitSetupDlg");
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Setup - HP ScanJet IIc");
        EXPECT_EQ(GetDlgItemText(dialog, 100), "300");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 101)));
        driver.choose(dialog, 100, "Variable");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 101)));
        EXPECT_EQ(GetDlgItemText(dialog, 102), "60");
        driver.choose(dialog, 302, "8 bits");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 204))) << "brightness";
        driver.savePicture("pictures/lintrow_setup.png", dialog);
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(setup({}, context, 0, 0), SCAN_OK);
    EXPECT_EQ(lintrow.get(context, SCANATTR_DPIENTRY), SCAN_VARIABLEDPI);
    EXPECT_EQ(lintrow.get(context, SCANATTR_VARDPI), 60);
    EXPECT_EQ(lintrow.get(context, SCANATTR_DEPTH), 0x80);
    EXPECT_EQ(lintrow.info(context).bedWidth, 510);
    EXPECT_EQ(lintrow(context, SCAN_CLOSE), SCAN_OK);
}

} // namespace
} // namespace qv::test
