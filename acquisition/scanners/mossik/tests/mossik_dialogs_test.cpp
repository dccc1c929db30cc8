// Works Mossik's setup and configuration dialogs as a person would, and reads back what they left in the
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

// Runs the dialogs modally against a simulated Howtek. Each handler is handed to the driver before
// the call or click that brings its dialog up, so the handler for the configuration is nested
// inside the one for the setup. The choices are checked afterwards through the context's
// attributes. A second test covers the margins preview and then scans with the same context.
TEST(MossikDialogs, SetupOffersTheVariableResolutionAndTheConfigurationItsPortsAndLights)
{
    DialogDriver driver;
    const PluggedScanner mossik("[Scanner]\nDevice=howtek\nModule=howtekcard\n", "MOSSIK.DRV");
    const int16_t context = mossik.context();
    const auto setup = mossik.dialogEntry("InitSetupDlg");
    driver.whenDialog([&](HWND setupDialog) {
        EXPECT_EQ(GetWindowText(setupDialog), "Setup - Howtek Personal Color Scanner");
        // The nine listed resolutions and "Variable" make ten.
        EXPECT_EQ(comboTexts(setupDialog, 100).size(), 10U);
        EXPECT_EQ(GetDlgItemText(setupDialog, 100), "300");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(setupDialog, 101)));
        driver.choose(setupDialog, 100, "Variable");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(setupDialog, 101)));
        expectTidyLayout(setupDialog);
        driver.savePicture("pictures/mossik_setup.png", setupDialog);
        // Has to be registered before the click on 500 below, which brings up the configuration
        // while the setup is still open.
        driver.whenDialog([&](HWND dialog) {
            EXPECT_EQ(GetWindowText(dialog), "Configuration - Howtek Personal Color Scanner");
            EXPECT_EQ(comboTexts(dialog, 100), (std::vector<std::string>{"190h", "200h"}));
            EXPECT_EQ(GetDlgItemText(dialog, 100), "200h");
            EXPECT_EQ(GetDlgItemText(dialog, 101), "green dropout");
            expectTidyLayout(dialog);
            driver.savePicture("pictures/mossik_config.png", dialog);
            driver.choose(dialog, 100, "190h");
            driver.choose(dialog, 101, "red dropout");
            driver.clickControl(dialog, IDOK);
        });
        driver.clickControl(setupDialog, 500);
        driver.clickControl(setupDialog, IDOK);
    });
    EXPECT_EQ(setup({}, context, 0, 0), SCAN_OK);
    // Both dialogs were closed with IDOK, so the choices of both have to be in the context: the
    // port as its value, the light as its position in the list, where red is 0.
    EXPECT_EQ(mossik.get(context, SCANATTR_DPIENTRY), SCAN_VARIABLEDPI);
    EXPECT_EQ(mossik.get(context, SCANATTR_PORT), 0x190);
    EXPECT_EQ(mossik.get(context, SCANATTR_DROPOUT), 0);
}

// The expected 850 by 1400 pixels are a bed of 8.5 by 14 inches at 100 dpi.
TEST(MossikDialogs, MarginsPreviewTheBed)
{
    DialogDriver driver;
    const PluggedScanner mossik("[Scanner]\nDevice=howtek\nModule=howtekcard\n", "MOSSIK.DRV");
    // The whole bed at the Howtek's lowest resolution, 100 dpi, at 8 bits under the green light.
    expectMarginsPreview(
        driver, mossik.dialogEntry("InitMarginsDlg"), mossik.context(), 850, 1400,
        [](int i, int j) { return expectedPageValue(PageColour::Green, i, j, 100, 100); },
        "pictures/mossik_margins_preview.png");
    // A full scan after the preview shows that the context still delivers as many lines as it
    // reports.
    EXPECT_EQ(scanLines(mossik, mossik.context()).size(),
              static_cast<size_t>(mossik.info(mossik.context()).lines));
}

} // namespace
} // namespace qv::test
