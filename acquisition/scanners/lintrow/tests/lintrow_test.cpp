// Drives Lintrow through its escape with the ScanJet IIc behind the DOS device "HPSCAN", and checks every
// delivered line against the scanner page computed apart from the simulator.
#include "acquisition/scanners/scl/tests/hp_scans.h"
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

// Runs the Lintrow driver against a simulated ScanJet IIc and checks its settings, delivered
// lines, command text, fault codes and setup dialog. machineWith() writes the machine's
// configuration, with any faults to inject, and the Lintrow fixture powers that machine and loads
// the driver on it. Tests then open a context, set attributes, scan and compare. Faults are fixed
// when the fixture is built, so a different fault needs a new one.
std::string machineWith(std::string_view faults = "")
{
    return "[Scanner]\nDevice=hpscan\nModule=hpscanner\nModel=IIc\nFaults=" + std::string(faults) + "\n";
}

// The order of the bases matters: the machine is powered before the driver loads, and outlives it
// on destruction.
class Lintrow : private PoweredMachine, public ScannerDriver {
public:
    explicit Lintrow(std::string_view faults = "")
        : PoweredMachine(machineWith(faults)), ScannerDriver("LINTROW.DRV")
    {
    }
};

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

    // Each row holds an attribute, a value to refuse, the expected code and a value within range.
    // The edges are those of entry 6, 2550 by 4200, so 2549 and 4199 are the last valid positions.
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
    // Selecting the variable entry fails until a valid variable resolution is set; after 90 the
    // same call succeeds.
    EXPECT_EQ(lintrow.set(context, SCANATTR_DPIENTRY, SCAN_VARIABLEDPI), SCANERR_RESOLUTION);
    EXPECT_EQ(lintrow.set(context, SCANATTR_VARDPI, 90), SCAN_OK);
    EXPECT_EQ(lintrow.set(context, SCANATTR_DPIENTRY, SCAN_VARIABLEDPI), SCAN_OK);
    // The bed is 8.5 by 14 inches. Multiplying before halving keeps the half inch: 90 * 17 / 2 is
    // 765 pixels, and the height is 1260 lines.
    EXPECT_EQ(lintrow.info(context).bedWidth, 90 * 17 / 2);
    EXPECT_EQ(lintrow.info(context).bedHeight, 90 * 14);
    EXPECT_EQ(lintrow.set(context, SCANATTR_SCANTYPE, 2), SCAN_OK);
    EXPECT_EQ(lintrow.set(context, SCANATTR_DEPTH, 8), SCANERR_BITS);
    // The refused depth stays in the context, so the start finds the same conflict and answers
    // with the same code. Ending after a failed start still succeeds.
    EXPECT_EQ(lintrow(context, SCAN_START), SCANERR_BITS);
    EXPECT_EQ(lintrow(context, SCAN_END), SCAN_OK);
    EXPECT_EQ(lintrow.set(context, SCANATTR_SCANTYPE, 1), SCAN_OK);
    EXPECT_EQ(lintrow.set(context, SCANATTR_DEPTH, 8), SCAN_OK);
    // The same conflict from the other side: with 4 bits already set, it is the change to colour
    // that is refused, again with the code for depth.
    EXPECT_EQ(lintrow.set(context, SCANATTR_SCANTYPE, 2), SCANERR_BITS);
    EXPECT_EQ(lintrow(context, SCAN_CLOSE), SCAN_OK);
}

class LintrowScan : public ::testing::TestWithParam<HpWindow> {};

// The temporary fixture lasts until the full expression ends, so each window runs on a freshly
// powered machine and driver.
TEST_P(LintrowScan, DeliversThePageIntoGuardedLines)
{
    expectHpWindow(Lintrow(), GetParam());
}

// Colour, type 2, appears only with depths 1 and 0x80 because the driver refuses it with 8. The
// last window uses the variable entry and therefore carries a resolution of its own, 90.
INSTANTIATE_TEST_SUITE_P(
    Windows, LintrowScan,
    ::testing::Values(HpWindow{0, 1, 1, -1, -1, -1, -1}, HpWindow{1, 2, 0x80, -1, -1, -1, -1},
                      HpWindow{4, 1, 8, 101, 33, 140, 250}, HpWindow{5, 1, 0x80, 10, 20, 12, 30},
                      HpWindow{2, 2, 1, 7, 13, 60, 92}, HpWindow{SCAN_VARIABLEDPI, 1, 1, 5, 3, 40, 121, 90}),
    [](const auto& info) { return "window" + std::to_string(info.index); });

TEST(LintrowConversation, SetsTheScanUpAndAsksForMoreLinesUntilTheScannerHasThemAll)
{
    const Lintrow lintrow;
    const int16_t context = lintrow.open();
    setConversationWindow(lintrow, context);
    ASSERT_EQ(lintrow.set(context, SCANATTR_HALFTONE, 2), SCAN_OK);
    EXPECT_EQ(scanLines(lintrow, context, lintrow.info(context)).size(), 3U);
    // The whole list is compared, so an extra, absent or reordered command fails the test. The
    // set-up commands are spelled out here, and the requests that follow them come from the shared
    // helper.
    std::vector<std::string> expected{
        "ESCE",   "ESC*a200RESC*a200S", "ESC*a100EESC*a100F", "ESC*a001L", "ESC*a001K", "ESC*a1I", "ESC*a3T",
        "ESC*a1J"};
    std::ranges::copy(conversationWindowRequests(), std::back_inserter(expected));
    EXPECT_EQ(sentLines(), expected);
    EXPECT_EQ(lintrow(context, SCAN_CLOSE), SCAN_OK);
}

TEST(LintrowFaults, AFailedExchangeAnywhereEndsWithADocumentedCodeAndTheNextScanIsGood)
{
    // The two permitted codes are those that the device layer assigns to a failed line and an
    // empty line. Every run builds a new fixture with its own fault and scans twice, to show that
    // a failure does not spoil the next scan.
    sweepFaults({{"busy", "short", "checksum", "long"}, 22, {SCANERR_IO, SCANERR_EXTENT}, true},
                [](const std::string& faults) { return scanFirstLinesTwice(Lintrow(faults), 3); });
}

TEST(LintrowNoScanner, RefusesTheStartWhenTheDeviceCannotBeOpened)
{
    // An empty configuration gives no HPSCAN device, so opening it fails in prepare(). The Lintrow
    // fixture can't be used here, as its configuration always includes the scanner.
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
    // Registered before setup() is called below, since the dialog is worked while that call runs.
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Setup - HP ScanJet IIc");
        EXPECT_EQ(GetDlgItemText(dialog, 100), "300");
        // The slider belongs to the variable resolution alone, so it is disabled while the fixed
        // 300 is selected.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 101)));
        driver.choose(dialog, 100, "Variable");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 101)));
        // With no variable resolution chosen yet, the slider shows 60, the lowest that the scanner
        // accepts.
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
    // The info follows the dialog's choice: 60 dpi over 8.5 inches is 510 pixels.
    EXPECT_EQ(lintrow.info(context).bedWidth, 510);
    EXPECT_EQ(lintrow(context, SCAN_CLOSE), SCAN_OK);
}

} // namespace
} // namespace qv::test
