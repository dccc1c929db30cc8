// Works the older family's margins and setup dialogs on Sennop as a person would.
#include "common/scanner.h"
#include "platform/controls/controls.h"
#include "platform/kernel/module.h"
#include "platform/user/window.h"
#include "testing/driver/dialog_driver.h"
#include "testing/machine.h"
#include "testing/scanner_driver.h"

#include <gtest/gtest.h>
#include <string>

namespace qv::test {
namespace {

// Opens the margins and setup dialogs through the driver's own entries and checks both what they
// show and what they leave in the context. A test first hands the dialog driver a callback, then
// calls run, which returns when the callback has closed the dialog; only then are the attributes
// read back. The derived fixtures change nothing but the machine's configuration, to take the
// scanner away, swap its identification or make it fail.
constexpr int kPreview = 102, kTop = 104, kLeft = 105, kWidth = 106, kHeight = 107, kUnits = 113;
constexpr int kDepth = 302, kNegative = 400;

// Members are built in the order of their declaration: the machine must be up before the driver is
// loaded, and the driver loaded before it can open a context. The destructor's body runs before
// any member goes, so the context is closed while driver and machine still exist.
class SennopDialogs : public testing::Test {
protected:
    explicit SennopDialogs(const char* machine = "[Scanner]\nDevice=datacopy\nModule=datacopy\n")
        : machine_(machine), sennop_("SENNOP.DRV"), context_(sennop_.open())
    {
    }
    ~SennopDialogs() override { sennop_(context_, SCAN_CLOSE); }

    int16_t run(const char* entry) { return sennop_.dialogEntry(entry)({}, context_, 0, 0); }

    DialogDriver driver;
    PoweredMachine machine_;
    ScannerDriver sennop_;
    int16_t context_;
};

TEST_F(SennopDialogs, MarginsTakeOutWhatIsNoNumberAsItIsTyped)
{
    driver.whenDialog([&](HWND dialog) {
        // At 300 dpi the bed is 2544 by 3480 pixels: 2544 / 300 = 8.48 and 3480 / 300 = 11.60.
        EXPECT_EQ(GetDlgItemText(dialog, 112), "Page: 8.48 x 11.60 inches");
        driver.fillIn(dialog, kHeight, "10");
        const int beeps = driver.beeps();
        // The second point is dropped with a single beep and the digits after it stay. The comma
        // below is dropped too, which turns 1,5 into 15 and not into 1.5.
        driver.fillIn(dialog, kTop, "1.2.3");
        EXPECT_EQ(GetDlgItemText(dialog, kTop), "1.23");
        EXPECT_EQ(driver.beeps(), beeps + 1);
        driver.fillIn(dialog, kTop, "1,5");
        EXPECT_EQ(GetDlgItemText(dialog, kTop), "15");
        driver.fillIn(dialog, kTop, "1");

        // A width of 0 is not taken; OK tells of it and stays.
        driver.fillIn(dialog, kWidth, "0");
        // The answer has to be laid down before the click, since the box comes up while the click
        // is still being handled.
        driver.answerMessageBox(IDOK, "Left margin + Scan width exceeds scanner capacity.");
        driver.clickControl(dialog, IDOK);
        driver.fillIn(dialog, kWidth, "4");
        driver.savePicture("pictures/sennop_margins.png", dialog);
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(run("InitMarginsDlg"), SCAN_OK);
    EXPECT_EQ(sennop_.get(context_, SCANATTR_TOP), 300);
    EXPECT_EQ(sennop_.get(context_, SCANATTR_LEFT), 0);
    EXPECT_EQ(sennop_.get(context_, SCANATTR_RIGHT), 1199);
    EXPECT_EQ(sennop_.get(context_, SCANATTR_BOTTOM), 300 + 3000 - 1);
}

TEST_F(SennopDialogs, ASwitchOfUnitsTakesTheTruncatedTextsOver)
{
    driver.whenDialog([&](HWND dialog) {
        driver.choose(dialog, kUnits, "Pixels");
        driver.fillIn(dialog, kWidth, "1000");
        // 101 pixels are 0.3366 inches, cut to 0.33. OK reads that text back, and 0.33 * 300 gives
        // 99, so the switch of units costs two pixels.
        driver.fillIn(dialog, kLeft, "101");
        driver.choose(dialog, kUnits, "Inches");
        EXPECT_EQ(GetDlgItemText(dialog, kLeft), "0.33");
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(run("InitMarginsDlg"), SCAN_OK);
    EXPECT_EQ(sennop_.get(context_, SCANATTR_LEFT), 99);
}

TEST_F(SennopDialogs, APreviewEndsWithCancelAgainAndTellsOnlyOfAFailure)
{
    driver.whenDialog([&](HWND dialog) {
        driver.clickControl(dialog, kPreview);
        EXPECT_EQ(GetDlgItemText(dialog, IDCANCEL), "Cancel");
        driver.savePicture("pictures/sennop_margins_preview.png", dialog);
        // Cancel still makes the entry return SCAN_OK, so the result does not tell whether the
        // settings were taken.
        driver.clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(run("InitMarginsDlg"), SCAN_OK);
}

class SennopWithoutCard : public SennopDialogs {
protected:
    // An empty configuration leaves the machine without a scanner, yet the driver still loads and
    // opens a context.
    SennopWithoutCard() : SennopDialogs("") {}
};

TEST_F(SennopWithoutCard, TheDialogsFindNoEntryOfAScannerThatCannotBeIdentified)
{
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessage(dialog, kDepth, CB_GETCOUNT), 0);
        driver.clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(run("InitSetupDlg"), SCAN_OK);
    // The margins have no bed to show: the dialog ends before it waits for anyone.
    EXPECT_EQ(run("InitMarginsDlg"), SCAN_OK);
}

class SennopWithoutEightBits : public SennopDialogs {
protected:
    // Only the identification differs, H201 in place of H200, and that alone takes away the fourth
    // depth.
    SennopWithoutEightBits() : SennopDialogs("[Scanner]\nDevice=datacopy\nModule=datacopy\nIdent=H201 730G\n")
    {
    }
};

TEST_F(SennopWithoutEightBits, SetupIdentifiesTheScannerBeforeItOffersItsDepths)
{
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessage(dialog, kDepth, CB_GETCOUNT), 3);
        EXPECT_EQ(comboTexts(dialog, kDepth),
                  (std::vector<std::string>{"binary", "4 bits per pixel", "6 bits per pixel"}));
        driver.clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(run("InitSetupDlg"), SCAN_OK);
}

class SennopStuck : public SennopDialogs {
protected:
    // The fault lets the margins dialog open and strikes in the preview.
    SennopStuck() : SennopDialogs("[Scanner]\nDevice=datacopy\nModule=datacopy\nFaults=busy@3\n") {}
};

TEST_F(SennopStuck, AFailedPreviewIsReported)
{
    driver.whenDialog([&](HWND dialog) {
        driver.answerMessageBox(IDOK, "Error during preview, aborted");
        driver.clickControl(dialog, kPreview);
        // A failed preview must leave the dialog usable: the button reads Cancel and OK can be
        // clicked.
        EXPECT_EQ(GetDlgItemText(dialog, IDCANCEL), "Cancel");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        driver.clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(run("InitMarginsDlg"), SCAN_OK);
}

TEST_F(SennopDialogs, SetupNamesItsDepthsPerPixelAndChecksNegativeForOne)
{
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Setup - Datacopy 730GS");
        EXPECT_EQ(SendDlgItemMessage(dialog, kDepth, CB_GETCOUNT), 4);
        EXPECT_FALSE(IsDlgButtonChecked(dialog, kNegative));
        driver.choose(dialog, 303, "16 dot Spiral A");
        driver.choose(dialog, kDepth, "6 bits per pixel");
        driver.setCheck(dialog, kNegative, true);
        driver.savePicture("pictures/sennop_setup.png", dialog);
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(run("InitSetupDlg"), SCAN_OK);
    // Depths are kept as codes: 0x20 stands for 6 bits per pixel. The halftone chosen before the
    // depth is kept as well, as its position in the list, 4.
    EXPECT_EQ(sennop_.get(context_, SCANATTR_DEPTH), 0x20);
    EXPECT_EQ(sennop_.get(context_, SCANATTR_NEGATIVE), 1);
    EXPECT_EQ(sennop_.get(context_, SCANATTR_HALFTONE), 4);
}

} // namespace
} // namespace qv::test
