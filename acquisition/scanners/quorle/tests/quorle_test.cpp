// Drives Quorle through its escape with the ScanJet on HP's card, and checks its lines against the scanner
// page computed apart from the simulator.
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

// Starts a simulated ScanJet and loads the driver on it, then checks the driver in three ways: by
// the commands it sends, by the lines it delivers and by its setup dialog. The machine is the
// first base, so it is running before the driver loads and outlasts it. Each test opens its own
// context and closes it at the end.
class Quorle : private PoweredMachine, public ScannerDriver {
public:
    Quorle()
        : PoweredMachine("[Scanner]\nDevice=hpcard\nModule=hpscanner\nModel=ScanJet\n"),
          ScannerDriver("QUORLE.DRV")
    {
    }
};

// Compares whole lines, so a command matches only with its exact digits and padding.
bool wasSent(std::string_view text)
{
    const std::vector<std::string> lines = sentLines();
    return std::ranges::find(lines, text) != lines.end();
}

TEST(QuorleInterface, ScansAtOneHundredDpiWithAThreeStepIntensityAndNoEightBits)
{
    const Quorle quorle;
    ASSERT_TRUE(quorle.loaded());
    const int16_t context = quorle.open();
    ScanCapsBlock caps{};
    EXPECT_EQ(quorle.defaultEntry(context, caps), SCAN_OK);
    EXPECT_EQ(caps.entries[0].horizontalDpi, 100);
    // The depths are a mask: 9 is 1 for one bit plus 8 for four bits. The flag for eight bits,
    // 0x80, is missing, which is why setting it is refused below.
    EXPECT_EQ(caps.entries[0].depths, 9);
    EXPECT_EQ(quorle.info(context).dpi, 100);
    EXPECT_EQ(quorle.set(context, SCANATTR_DEPTH, 0x80), SCANERR_BITS);
    EXPECT_EQ(quorle.set(context, SCANATTR_DEPTH, 1), SCAN_OK);
    // The three steps are 0, 1 and 2, so 3 is the first value out of range.
    EXPECT_EQ(quorle.set(context, SCANATTR_BWLEVEL, 3), SCANERR_RANGE);
    int16_t id = SCANATTR_CONTRAST, value = 0;
    EXPECT_EQ(quorle(context, SCAN_GETATTR, &id, &value), SCANERR_ATTRIBUTE);

    // At 100 dpi a first pixel of 10 goes as 45/300 inch; the intensity follows attribute 8.
    for (const auto& [attribute, value] :
         {std::pair{SCANATTR_TOP, 0}, std::pair{SCANATTR_BOTTOM, 1}, std::pair{SCANATTR_LEFT, 10},
          std::pair{SCANATTR_RIGHT, 40}, std::pair{SCANATTR_BWLEVEL, 0}})
        ASSERT_EQ(quorle.set(context, attribute, static_cast<int16_t>(value)), SCAN_OK);
    // Top 0 and bottom 1 are both inclusive, which gives two lines.
    EXPECT_EQ(scanLines(quorle, context, quorle.info(context)).size(), 2U);
    // The left edge of 10 gains 5 pixels, and 15 pixels at 100 dpi are 15 * 300 / 100 = 45.
    EXPECT_TRUE(wasSent("ESC*f0045X"));
    // Steps 0 to 2 are sent centred on zero: step 0 goes out as -1 here, and step 2 as 1 further
    // down.
    EXPECT_TRUE(wasSent("ESC*a-001L"));
    EXPECT_FALSE(
        std::ranges::any_of(sentLines(), [](const std::string& line) { return line.ends_with("K"); }));
    ASSERT_EQ(quorle.set(context, SCANATTR_BWLEVEL, 2), SCAN_OK);
    ASSERT_EQ(quorle.set(context, SCANATTR_DPIENTRY, 4), SCAN_OK);
    EXPECT_EQ(scanLines(quorle, context, quorle.info(context)).size(), 2U);
    // The left edge is still 10, but this resolution adds nothing: 10 * 300 / 150 = 20.
    EXPECT_TRUE(wasSent("ESC*f0020X"));
    EXPECT_TRUE(wasSent("ESC*a001L"));
    EXPECT_EQ(quorle(context, SCAN_CLOSE), SCAN_OK);
}

struct Window {
    // The edges stand here as top, left, bottom, right, while setWindow takes left, right, top,
    // bottom; the test body reorders them.
    int16_t entry, depth, top, left, bottom, right;
    int shift; ///< the pixels that the scanner's window lies to the right of the driver's
};

class QuorleScan : public ::testing::TestWithParam<Window> {};

TEST_P(QuorleScan, DeliversThePageIntoGuardedLines)
{
    const Window& w = GetParam();
    const Quorle quorle;
    const int16_t context = quorle.open();
    // The 1 is the scan type, which stays the same for all the windows; only resolution, depth and
    // edges vary.
    setWindow(quorle, context, {w.entry, 1, w.depth, w.left, w.right, w.top, w.bottom});
    const ScanInfoBlock info = quorle.info(context);
    const int dpi = kHpDpi[static_cast<size_t>(w.entry)];
    // Depth 1 means one bit per pixel; the other depth used here, 8, is the flag for four bits.
    const ExpectedPixel page = pageAtBits(dpi, false, w.depth == 1 ? 1 : 4, 126);
    // The shift moves the expected page down as well as to the right, since the driver adds its 5
    // pixels to both positions.
    expectLines(
        scanLines(quorle, context, info), info,
        [&](int plane, int x, int y) { return page(plane, x + w.shift, y + w.shift); }, false);
    EXPECT_EQ(quorle(context, SCAN_CLOSE), SCAN_OK);
}

// At 100 and 200 dpi the driver adds 5 pixels to every position, so the page comes 5 pixels further on.
INSTANTIATE_TEST_SUITE_P(Windows, QuorleScan,
                         ::testing::Values(Window{4, 8, 11, 33, 60, 250, 0}, Window{0, 1, 5, 7, 30, 200, 0},
                                           Window{2, 1, 10, 21, 30, 100, 5}),
                         [](const auto& info) { return "window" + std::to_string(info.index); });

TEST(QuorleSetup, OffersBinaryAndFourBitsOnly)
{
    DialogDriver driver;
    const Quorle quorle;
    const int16_t context = quorle.open();
    const auto setup = quorle.dialogEntry("InitSetupDlg");
    // Registered before the setup call below, which returns only once the dialog has been closed.
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessage(dialog, 302, CB_GETCOUNT), 2);
        driver.choose(dialog, 302, "4 bits per pixel");
        driver.savePicture("pictures/quorle_setup.png", dialog);
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(setup({}, context, 0, 0), SCAN_OK);
    // Four bits per pixel is stored as the flag 8, not as the number 4.
    EXPECT_EQ(quorle.get(context, SCANATTR_DEPTH), 8);
    EXPECT_EQ(quorle(context, SCAN_CLOSE), SCAN_OK);
}

} // namespace
} // namespace qv::test
