// Drives Vantry through its escape with the ScanJet Plus on HP's card, and checks every delivered line
// against the scanner page computed apart from the simulator.
#include "acquisition/scanners/scl/tests/hp_scans.h"
#include "common/scanner.h"
#include "platform/machine/ports.h"
#include "platform/machine/power.h"
#include "platform/user/window.h"
#include "testing/driver/dialog_driver.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"
#include "testing/scanner_driver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// The port goes into the configuration as text, in the hexadecimal form with a trailing h, and not
// as a number.
std::string machineWith(std::string_view faults = "", std::string_view port = "268h")
{
    return "[Scanner]\nDevice=hpcard\nModule=hpscanner\nModel=Plus\nPort=" + std::string(port) +
           "\nWindow=3\nFaults=" + std::string(faults) + "\n";
}

// The machine is the first base, so the simulated card is in place before VANTRY.DRV is loaded and
// outlives it.
class Vantry : private PoweredMachine, public ScannerDriver {
public:
    explicit Vantry(const std::string& configuration = machineWith())
        : PoweredMachine(configuration), ScannerDriver("VANTRY.DRV")
    {
    }
};

TEST(VantryInterface, ChecksEachSettingAndFindsTheCardAtEitherBase)
{
    // Each base gets a new machine and a newly loaded driver. The test never tells the driver the
    // port, so the scan below succeeds only if the driver finds the card itself.
    for (const char* port : {"268h", "278h"}) {
        const Vantry vantry(machineWith("", port));
        ASSERT_TRUE(vantry.loaded());
        const int16_t context = vantry.open();
        int16_t size = 0;
        EXPECT_EQ(vantry(0, SCAN_INFOSIZE, nullptr, &size), SCAN_OK);
        EXPECT_EQ(size, 192);
        EXPECT_EQ(vantry.deviceName(context), "HP ScanJet Plus");
        ASSERT_EQ(vantry.set(context, SCANATTR_DPIENTRY, 0), SCAN_OK);
        // Edges are inclusive, so a bottom of 3 gives the four lines counted below.
        ASSERT_EQ(vantry.set(context, SCANATTR_BOTTOM, 3), SCAN_OK);
        EXPECT_EQ(scanLines(vantry, context, vantry.info(context)).size(), 4U) << port;

        expectRefused(vantry, context,
                      {{SCANATTR_SCANTYPE, 2, SCANERR_SCANTYPE, 1},
                       {SCANATTR_DPIENTRY, 7, SCANERR_RESOLUTION, 0},
                       {SCANATTR_DEPTH, 2, SCANERR_BITS, 1},
                       {SCANATTR_BWLEVEL, 256, SCANERR_RANGE, 127},
                       {SCANATTR_HALFTONE, 5, SCANERR_RANGE, 0},
                       {SCANATTR_LEFT, -1 - 1, SCANERR_HORIZONTAL, 0}});
        // A variable resolution of 59 is refused when it is set, and selecting the variable entry
        // afterwards is refused with the same code.
        EXPECT_EQ(vantry.set(context, SCANATTR_VARDPI, 59), SCANERR_RESOLUTION);
        EXPECT_EQ(vantry.set(context, SCANATTR_DPIENTRY, SCAN_VARIABLEDPI), SCANERR_RESOLUTION);
        EXPECT_EQ(vantry(context, SCAN_CLOSE), SCAN_OK);

        // A fresh context carries its information from the start, and its bed is the default entry's.
        const int16_t fresh = vantry.open();
        // The edges are set before any information is requested. The last good pixel is 2549, so
        // with the left edge unset the width is 2550, which is 8.5 inches at 300 dpi.
        EXPECT_EQ(vantry.set(fresh, SCANATTR_RIGHT, 2549), SCAN_OK);
        EXPECT_EQ(vantry.set(fresh, SCANATTR_BOTTOM, 3479), SCAN_OK);
        EXPECT_EQ(vantry.info(fresh).width, 2550);
        EXPECT_EQ(vantry(fresh, SCAN_CLOSE), SCAN_OK);
    }
}

class VantryScan : public ::testing::TestWithParam<HpWindow> {};

TEST_P(VantryScan, DeliversThePageIntoGuardedLines)
{
    // The temporary driver lives until the call ends, so each window runs on a machine and a
    // context table of its own.
    expectHpWindow(Vantry(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, VantryScan,
                         ::testing::Values(HpWindow{0, 1, 1, -1, -1, -1, -1},
                                           HpWindow{4, 1, 8, 101, 33, 140, 250},
                                           HpWindow{5, 1, 0x80, 10, 20, 12, 30},
                                           HpWindow{2, 1, 1, 7, 13, 60, 92},
                                           HpWindow{SCAN_VARIABLEDPI, 1, 0x80, 5, 3, 40, 121, 90}),
                         [](const auto& info) { return "window" + std::to_string(info.index); });

TEST(VantryConversation, SetsTheCardAndTheScanUp)
{
    const Vantry vantry;
    const int16_t context = vantry.open();
    setConversationWindow(vantry, context);
    // A depth of 0x80 means eight bits per pixel and appears in the conversation as the data width
    // request ESC*a8G.
    ASSERT_EQ(vantry.set(context, SCANATTR_DEPTH, 0x80), SCAN_OK);
    EXPECT_EQ(scanLines(vantry, context, vantry.info(context)).size(), 3U);
    std::vector<std::string> expected{
        "reset",   "ESCE",   "ESC*a200RESC*a200S", "ESC*a100EESC*a100F", "ESC*a001L", "ESC*a001K", "ESC*a1I",
        "ESC*a4T", "ESC*a8G"};
    // The window's requests follow the fixed setup. The whole list is compared, so an extra,
    // absent or reordered request fails the test.
    std::ranges::copy(conversationWindowRequests(), std::back_inserter(expected));
    EXPECT_EQ(sentLines(), expected);
    EXPECT_EQ(vantry(context, SCAN_CLOSE), SCAN_OK);
}

// SCANERR_EXTENT is among the accepted codes because this model reports a failed or empty line
// with it. Every run builds its own machine, so faults do not carry over from one run to the next.
TEST(VantryFaults, AFailedExchangeAnywhereEndsWithADocumentedCodeAndTheNextScanIsGood)
{
    // A scan of three lines is 21 exchanges: the writes, the three replies and the lines.
    sweepFaults(
        {{"busy", "short", "checksum", "long"}, 21, {SCANERR_IO, SCANERR_EXTENT, SCANERR_TIMEOUT}, true},
        [](const std::string& faults) { return scanFirstLinesTwice(Vantry(machineWith(faults)), 3); });
}

TEST(VantrySetup, OffersItsDepthsAndTheVariableResolution)
{
    DialogDriver driver;
    const Vantry vantry;
    const int16_t context = vantry.open();
    const auto setup = vantry.dialogEntry("InitSetupDlg");
    // The driver exports a setup dialog but no configuration dialog procedure.
    EXPECT_EQ(GetProcAddress(vantry.module(), "ConfigDlgProc"), nullptr);
    // Must be registered before the setup entry is called, because that call returns only after
    // the dialog has been closed, here by the click on OK.
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(GetDlgItemText(dialog, 100), "300");
        driver.choose(dialog, 302, "8 bits per pixel");
        driver.choose(dialog, 100, "Variable");
        driver.savePicture("pictures/vantry_setup.png", dialog);
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(setup({}, context, 0, 0), SCAN_OK);
    // OK carries the choices into the context: the eight-bit text becomes the depth code 0x80, and
    // "Variable" becomes SCAN_VARIABLEDPI and not an entry's number.
    EXPECT_EQ(vantry.get(context, SCANATTR_DEPTH), 0x80);
    EXPECT_EQ(vantry.get(context, SCANATTR_DPIENTRY), SCAN_VARIABLEDPI);
    EXPECT_EQ(vantry(context, SCAN_CLOSE), SCAN_OK);
}

} // namespace
} // namespace qv::test
