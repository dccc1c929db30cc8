// Works the setup and configuration dialogs of both Dalmet builds as a person would, and reads back what
// they left in the context.
#include "platform/controls/controls.h"
#include "platform/user/window.h"
#include "testing/driver/dialog_driver.h"
#include "testing/driver/margins_preview.h"
#include "testing/hardware_pictures.h"
#include "testing/scanner_driver.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Each test loads one build on a simulated machine, registers the steps to take in a dialog and
// then calls the driver's dialog entry, which returns once those steps have closed it. The steps
// compare the opening texts and lists, check the layout, save a picture, choose and press OK. The
// attributes read from the context afterwards show whether OK stored the choices. The last test
// goes from a margins preview to a real scan on one context.
constexpr const char* kMachine =
    "[Scanner]\nDevice=gpib8\nModule=gpibcard\nPort=2D0h\nDma=1\nScanner=jx300\nAddress=7\n";

TEST(DalmetDialogs, TheJx300SetupOffersItsCurvesAndHalftonesAndOpensTheConfiguration)
{
    DialogDriver driver;
    const PluggedScanner dalmet(kMachine, "DALMET300.DRV");
    const int16_t context = dalmet.context();
    const auto setup = dalmet.dialogEntry("InitSetupDlg");
    // Registered before setup runs, since that call stays inside the dialog until OK ends it;
    // registered later, nothing would press its buttons.
    driver.whenDialog([&](HWND setupDialog) {
        EXPECT_EQ(GetWindowText(setupDialog), "Setup - Sharp JX-300");
        EXPECT_EQ(comboTexts(setupDialog, 200).size(), 8U);
        EXPECT_EQ(GetDlgItemText(setupDialog, 200), "Linear");
        EXPECT_EQ(comboTexts(setupDialog, 303),
                  (std::vector<std::string>{"none", "Pattern A", "Pattern B", "Pattern C"}));
        expectTidyLayout(setupDialog);
        driver.savePicture("pictures/dalmet300_setup.png", setupDialog);
        driver.choose(setupDialog, 200, "Curve 2");
        driver.choose(setupDialog, 303, "Pattern B");
        // Registered inside the outer steps and before the click on 500, which opens this second
        // dialog; the outer steps go on to their own OK once this one has ended.
        driver.whenDialog([&](HWND dialog) {
            EXPECT_EQ(GetWindowText(dialog), "Configuration - Sharp JX-300");
            EXPECT_EQ(GetDlgItemText(dialog, 100), "2D0h");
            EXPECT_EQ(GetDlgItemText(dialog, 102), "DMA Ch 1");
            EXPECT_EQ(GetDlgItemText(dialog, 104), "7");
            expectTidyLayout(dialog);
            driver.savePicture("pictures/dalmet300_config.png", dialog);
            driver.choose(dialog, 102, "DMA Ch 5");
            driver.clickControl(dialog, IDOK);
        });
        driver.clickControl(setupDialog, 500);
        driver.clickControl(setupDialog, IDOK);
    });
    EXPECT_EQ(setup({}, context, 0, 0), SCAN_OK);
    // The position in the list is the value: Linear, the default, is 1 and Curve 2 is 4. Pattern B
    // comes after none at 0 and Pattern A at 1, so it is 2.
    EXPECT_EQ(dalmet.get(context, SCANATTR_GAMMA), 4);
    EXPECT_EQ(dalmet.get(context, SCANATTR_HALFTONE), 2);
    EXPECT_EQ(dalmet.get(context, SCANATTR_DMACHANNEL), 5);
}

TEST(DalmetDialogs, TheJx450SetupHasThreeCurvesAndNoHalftone)
{
    DialogDriver driver;
    const PluggedScanner dalmet(kMachine, "DALMET450.DRV");
    const int16_t context = dalmet.context();
    const auto setup = dalmet.dialogEntry("InitSetupDlg");
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Setup - Sharp JX-450");
        EXPECT_EQ(comboTexts(dialog, 200), (std::vector<std::string>{"None", "Linear", "0.45"}));
        // The JX-450 starts at gamma 2, the third entry counted from 0, so choosing None must
        // bring the attribute down to 0.
        EXPECT_EQ(GetDlgItemText(dialog, 200), "0.45");
        EXPECT_EQ(GetDlgItem(dialog, 303), HWND{});
        expectTidyLayout(dialog);
        driver.savePicture("pictures/dalmet450_setup.png", dialog);
        driver.choose(dialog, 200, "None");
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(setup({}, context, 0, 0), SCAN_OK);
    EXPECT_EQ(dalmet.get(context, SCANATTR_GAMMA), 0);
}

TEST(DalmetDialogs, MarginsPreviewTheBed)
{
    DialogDriver driver;
    const PluggedScanner dalmet(kMachine, "DALMET300.DRV");
    // The whole bed at the JX-300's lowest resolution, 75 dpi, at 8 bits under its red light.
    expectMarginsPreview(
        driver, dalmet.dialogEntry("InitMarginsDlg"), dalmet.context(), 632, 864,
        [](int i, int j) { return expectedPageValue(PageColour::Red, i, j, 75, 75); },
        "pictures/dalmet_margins_preview.png");
    // The depth has no default, and the scan after the preview takes one of its own.
    ASSERT_EQ(dalmet.set(dalmet.context(), SCANATTR_DEPTH, 1), SCAN_OK);
    EXPECT_EQ(scanLines(dalmet, dalmet.context()).size(),
              static_cast<size_t>(dalmet.info(dalmet.context()).lines));
}

} // namespace
} // namespace qv::test
