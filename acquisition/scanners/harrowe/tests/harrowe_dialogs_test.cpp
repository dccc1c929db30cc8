// Works Harrowe's setup and configuration dialogs as a person would, and reads back what they left in the
// context.
#include "platform/controls/controls.h"
#include "platform/user/window.h"
#include "testing/driver/dialog_driver.h"
#include "testing/driver/margins_preview.h"
#include "testing/hardware_pictures.h"
#include "testing/scanner_driver.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Opens Harrowe's dialogs through the driver's own entry points, operates them by control number
// and then reads the context's attributes. Each test builds its own simulated machine with the
// driver loaded. The handlers given to whenDialog must be in place before the call that opens
// their dialog, because they do their work while that call is still running. The setup test nests
// one handler in another, since the configuration dialog opens from a button of the setup dialog.
TEST(HarroweDialogs, SetupOffersTheEpsonListsAndTheConfigurationItsPortsAndLights)
{
    DialogDriver driver;
    const PluggedScanner harrowe("[Scanner]\nDevice=es300c\nModule=es300c\n", "HARROWE.DRV");
    const int16_t context = harrowe.context();
    const auto setup = harrowe.dialogEntry("InitSetupDlg");
    driver.whenDialog([&](HWND setupDialog) {
        EXPECT_EQ(GetWindowText(setupDialog), "Setup - Epson ES-300C");
        EXPECT_EQ(comboTexts(setupDialog, 100).size(), 18U);
        EXPECT_EQ(GetDlgItemText(setupDialog, 100), "300");
        EXPECT_EQ(comboTexts(setupDialog, 302),
                  (std::vector<std::string>{"binary", "4 bits", "6 bits", "8 bits"}));
        EXPECT_EQ(GetDlgItemText(setupDialog, 200), "Epson printer A");
        expectTidyLayout(setupDialog);
        driver.savePicture("pictures/harrowe_setup.png", setupDialog);
        // A halftone is for binary scans alone.
        driver.choose(setupDialog, 303, "Net Screen");
        // The halftone is chosen first, while its list is still enabled; going to 6 bits then
        // disables it.
        driver.choose(setupDialog, 302, "6 bits");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(setupDialog, 303)));
        // Registered before button 500 is clicked, as that click opens the configuration dialog.
        driver.whenDialog([&](HWND dialog) {
            EXPECT_EQ(GetWindowText(dialog), "Configuration - Epson ES-300C");
            EXPECT_EQ(comboTexts(dialog, 100), (std::vector<std::string>{"278 (LPT2)", "378 (LPT1)"}));
            EXPECT_EQ(GetDlgItemText(dialog, 101), "no dropout");
            expectTidyLayout(dialog);
            driver.savePicture("pictures/harrowe_config.png", dialog);
            driver.choose(dialog, 100, "378 (LPT1)");
            driver.choose(dialog, 101, "blue dropout");
            driver.clickControl(dialog, IDOK);
        });
        driver.clickControl(setupDialog, 500);
        driver.clickControl(setupDialog, IDOK);
    });
    EXPECT_EQ(setup({}, context, 0, 0), SCAN_OK);
    // 0x20 is the attribute's code for 6 bits, not a number of bits.
    EXPECT_EQ(harrowe.get(context, SCANATTR_DEPTH), 0x20);
    // The earlier choice of "Net Screen" survives although its list was disabled when OK was
    // clicked.
    EXPECT_EQ(harrowe.get(context, SCANATTR_HALFTONE), 3);
    EXPECT_EQ(harrowe.get(context, SCANATTR_PORT), 0x378);
    EXPECT_EQ(harrowe.get(context, SCANATTR_DROPOUT), 3);
}

TEST(HarroweDialogs, MarginsPreviewTheBed)
{
    DialogDriver driver;
    const PluggedScanner harrowe("[Scanner]\nDevice=es300c\nModule=es300c\n", "HARROWE.DRV");
    // The whole bed at the ES-300C's lowest resolution, 50 dpi, at 4 bits under white light.
    expectMarginsPreview(
        driver, harrowe.dialogEntry("InitMarginsDlg"), harrowe.context(), 424, 584,
        [](int i, int j) {
            // Keeps the high nibble and spreads it over 0 to 255: a page value of 200 gives 12,
            // then 204, and 255 gives 15, then 255.
            return static_cast<uint8_t>((expectedPageValue(PageColour::Gray, i, j, 50, 50) >> 4) * 17);
        },
        "pictures/harrowe_margins_preview.png");
    // After the preview, an ordinary scan on the same context must still deliver every line that
    // its info announces.
    EXPECT_EQ(scanLines(harrowe, harrowe.context()).size(),
              static_cast<size_t>(harrowe.info(harrowe.context()).lines));
}

} // namespace
} // namespace qv::test
