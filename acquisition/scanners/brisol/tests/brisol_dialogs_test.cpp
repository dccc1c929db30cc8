// Works Brisol's setup dialog as a person would, and reads back what it left in the context.
#include "platform/controls/controls.h"
#include "platform/user/window.h"
#include "testing/driver/dialog_driver.h"
#include "testing/driver/margins_preview.h"
#include "testing/hardware_pictures.h"
#include "testing/scanner_driver.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Checks what the dialog shows at first, then changes three controls and reads the attributes back
// through the driver.
TEST(BrisolDialogs, SetupOffersTheResolutionsHalftonesAndLevelsOfThe600z)
{
    DialogDriver driver;
    const PluggedScanner brisol("[Scanner]\nDevice=microtek\nModule=microtekcard\n", "BRISOL600Z.DRV");
    const int16_t context = brisol.context();
    const auto setup = brisol.dialogEntry("InitSetupDlg");
    // Registered before the setup call below, which runs the dialog and brings this handler into
    // play.
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Setup - Microtek 600Z");
        EXPECT_EQ(comboTexts(dialog, 100), (std::vector<std::string>{"75", "120", "150", "200", "300"}));
        // The default entry 4 shows as 300 dpi before anything is chosen.
        EXPECT_EQ(GetDlgItemText(dialog, 100), "300");
        EXPECT_EQ(comboTexts(dialog, 302), (std::vector<std::string>{"binary", "8 bits"}));
        // "None" and twelve patterns, one for each halftone index.
        EXPECT_EQ(comboTexts(dialog, 303).size(), 13U);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 202)));
        expectTidyLayout(dialog);
        driver.savePicture("pictures/brisol_setup.png", dialog);
        driver.choose(dialog, 100, "150");
        driver.choose(dialog, 303, "5x5 26 levels");
        driver.setCheck(dialog, 400, false);
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(setup({}, context, 0, 0), SCAN_OK);
    EXPECT_EQ(brisol.get(context, SCANATTR_DPIENTRY), 2);
    EXPECT_EQ(brisol.get(context, SCANATTR_HALFTONE), 6);
    // Clearing box 400 leaves the attribute at 1, so the box and the attribute run opposite ways.
    EXPECT_EQ(brisol.get(context, SCANATTR_NEGATIVE), 1);
    // The width of entry 2 at 150 dpi, which shows that the bed follows the resolution chosen.
    EXPECT_EQ(brisol.info(context).bedWidth, 1275);
}

TEST(BrisolDialogs, MarginsPreviewTheBed)
{
    DialogDriver driver;
    const PluggedScanner brisol("[Scanner]\nDevice=microtek\nModule=microtekcard\n", "BRISOL600Z.DRV");
    // The whole bed at the 600Z's lowest resolution, 75 dpi, at 8 bits under white light.
    expectMarginsPreview(
        driver, brisol.dialogEntry("InitMarginsDlg"), brisol.context(), 637, 1050,
        [](int i, int j) { return expectedPageValue(PageColour::Gray, i, j, 75, 75); },
        "pictures/brisol_margins_preview.png");
    // A scan in the same context afterwards must still deliver as many lines as the driver
    // reports.
    EXPECT_EQ(scanLines(brisol, brisol.context()).size(),
              static_cast<size_t>(brisol.info(brisol.context()).lines));
}

} // namespace
} // namespace qv::test
