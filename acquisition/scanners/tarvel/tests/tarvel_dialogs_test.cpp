// Works Tarvel's margins, setup, configuration and about dialogs as a person would, and reads back what
// they left in the context through the escape.
#include "common/scanner.h"
#include "platform/controls/controls.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/user/window.h"
#include "testing/driver/dialog_driver.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"
#include "testing/scanner_driver.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace qv::test {
namespace {

// Port, DMA channel and address equal the device layer's defaults, so a scan can start on this
// machine without a visit to the configuration dialog.
constexpr const char* kMachine = "[Scanner]\nDevice=gpib16\nModule=gpibcard\nPort=2C0h\nDma=5\nAddress=1\n";

// Control ids are unique within one dialog only: 100 is the DPI list in setup and the port list in
// configuration.
enum MarginsControl { kPreview = 102, kPicture = 103, kTop = 104, kLeft = 105, kWidth = 106, kHeight = 107 };
constexpr int kPage = 112, kUnits = 113;
enum SetupControl { kDpi = 100, kBlackWhiteText = 201, kBlackWhiteBar = 202, kRedBar = 207, kMono = 300 };
constexpr int kColour = 301, kDepth = 302, kReversal = 400, kConfigure = 500, kAbout = 501;
enum ConfigControl { kPort = 100, kChannel = 102, kAddressBar = 103, kAddressText = 104 };

/// Pixels at 200 dpi as the margins dialog shows inches: rounded to hundredths.
std::string inches(int pixels)
{
    // Works in thousandths of an inch, then adds 5 and drops a digit to round: 2338 pixels give
    // 11690, then 1169, shown as 11.69.
    const int hundredths = (pixels * 1000 / 200 + 5) / 10;
    return std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10) +
           std::to_string(hundredths % 10);
}

/// Where a click steps a horizontal scroll bar one line up.
POINT rightArrow(HWND dialog, int id)
{
    const HWND bar = GetDlgItem(dialog, id);
    const RECT client = clientRect(bar);
    // Three pixels in from the right end lands on the bar's arrow, half way down.
    return at(bar, client.right - 3, client.bottom / 2);
}

// Members are built in the order of declaration: the machine must exist before the driver is
// loaded, and the driver before its entries are looked up and a context is opened. The
// destructor's body closes the context while all of them are still alive.
class TarvelDialogs : public testing::Test {
protected:
    ~TarvelDialogs() override { tarvel_(context_, SCAN_CLOSE); }

    int16_t get(int16_t id) const { return tarvel_.get(context_, id); }
    int16_t set(int16_t id, int16_t value) const { return tarvel_.set(context_, id, value); }
    ScanInfoBlock info() const { return tarvel_.info(context_); }
    int16_t margins() { return margins_({}, context_, 0, 0); }
    int16_t setup() { return setup_({}, context_, 0, 0); }

    /// A point of the preview's inner area, which starts 2 pixels inside its client area.
    static POINT inner(HWND dialog, int x, int y) { return at(GetDlgItem(dialog, kPicture), x + 2, y + 2); }
    static SIZE innerSize(HWND dialog)
    {
        const RECT client = clientRect(GetDlgItem(dialog, kPicture));
        // Takes off the 2-pixel border on both sides, the same border that inner adds to a point.
        return {static_cast<int16_t>(client.right - 4), static_cast<int16_t>(client.bottom - 4)};
    }

    DialogDriver driver;
    PoweredMachine machine{kMachine};
    ScannerDriver tarvel_{"TARVEL.DRV"};
    ScannerDriver::DialogEntry margins_ = tarvel_.dialogEntry("InitMarginsDlg");
    ScannerDriver::DialogEntry setup_ = tarvel_.dialogEntry("InitSetupDlg");
    int16_t context_ = tarvel_.open();
};

TEST_F(TarvelDialogs, MarginsShowTheBedAndWindowInInchesAndSetTheWindowInPixels)
{
    ASSERT_EQ(set(SCANATTR_TOP, 200), SCAN_OK);
    ASSERT_EQ(set(SCANATTR_BOTTOM, 599), SCAN_OK);
    // The steps are handed over before margins is called, because that call does not return until
    // the dialog closes.
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Margins - Mitsubishi SC-7500");
        EXPECT_EQ(GetDlgItemText(dialog, kPage), "Page: 11.69 x 16.99 inches");
        EXPECT_EQ(GetDlgItemText(dialog, kTop), "1.00");
        EXPECT_EQ(GetDlgItemText(dialog, kLeft), "0.00");
        EXPECT_EQ(GetDlgItemText(dialog, kWidth), "11.69");
        EXPECT_EQ(GetDlgItemText(dialog, kHeight), "2.00");
        EXPECT_EQ(GetDlgItemText(dialog, kUnits), "Inches");
        driver.savePicture("pictures/tarvel_margins.png", dialog);

        driver.choose(dialog, kUnits, "Pixels");
        EXPECT_EQ(GetDlgItemText(dialog, kTop), "200");
        EXPECT_EQ(GetDlgItemText(dialog, kPage), "Page: 2338 x 3398 pixels");
        driver.fillIn(dialog, kLeft, "101");
        driver.fillIn(dialog, kWidth, "1000");
        // Going back to inches rewrites the texts from the pixels: 101 / 200 = 0.505 is shown as
        // 0.51. OK then reads the text, and 0.51 * 200 gives 102, so the left edge ends one pixel
        // from what was typed.
        driver.choose(dialog, kUnits, "Inches");
        EXPECT_EQ(GetDlgItemText(dialog, kLeft), "0.51");
        driver.fillIn(dialog, kHeight, "1.5");
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(margins(), SCAN_OK);
    EXPECT_EQ(get(SCANATTR_TOP), 200);
    // A height of 1.5 inches is 300 lines, and the bottom edge is the last line inside the window,
    // hence the - 1.
    EXPECT_EQ(get(SCANATTR_BOTTOM), 200 + 300 - 1);
    EXPECT_EQ(get(SCANATTR_LEFT), 102); // 0.51 inches at 200 dpi
    EXPECT_EQ(get(SCANATTR_RIGHT), 102 + 1000 - 1);
}

TEST_F(TarvelDialogs, MarginsInMillimetresWhereTheDesktopMeasuresSo)
{
    const std::string desktop = joinPath(configurationDirectory(), "win.ini");
    // The value 0 means metric in the desktop's settings. It has to be written before the dialog
    // opens for the texts below to be in millimetres.
    WritePrivateProfileString("intl", "iMeasure", "0", desktop);
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(GetDlgItemText(dialog, kPage), "Page: 296.9 x 431.5 mm");
        EXPECT_EQ(GetDlgItemText(dialog, kUnits), "mm");
        // 25.4 mm is one inch, or 200 lines, and 50.8 mm is 400 lines, which gives the edges 200
        // and 599 at the end.
        driver.fillIn(dialog, kTop, "25.4");
        driver.fillIn(dialog, kHeight, "50.8");
        // A drag shows the right edge's pixels in tenths of a millimetre, rounded.
        const SIZE size = innerSize(dialog);
        driver.drag(inner(dialog, size.width - 1, size.height / 2),
                    inner(dialog, size.width / 2 - 1, size.height / 2));
        // One pixel at 200 dpi is 0.127 mm. The division by 2000 leaves hundredths of a
        // millimetre, and adding 5 before dividing by 10 rounds to tenths: 1169 pixels give 14846,
        // then 1485, shown as 148.5.
        const int tenths = (254 * (2338 * (size.width / 2) / size.width) * 100 / 2000 + 5) / 10;
        EXPECT_EQ(GetDlgItemText(dialog, kWidth),
                  std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(margins(), SCAN_OK);
    // Writing no value deletes the key, so the metric setting does not outlast this test. It
    // stands before the last checks and after an EXPECT, which lets the test go on when it fails.
    WritePrivateProfileString("intl", "iMeasure", std::nullopt, desktop);
    EXPECT_EQ(get(SCANATTR_TOP), 200);
    EXPECT_EQ(get(SCANATTR_BOTTOM), 599);
}

// Each case opens a fresh dialog, spoils one edit, presses OK and expects a message, the old text
// back and the focus on the edit to correct.
TEST_F(TarvelDialogs, MarginsRefuseBadWindowsAndKeepTheLastGoodTexts)
{
    struct Case {
        int edit;
        const char* text;
        int reset; ///< the edit that gets its last shown text back and the focus
        const char* message;
    };
    // The last two cases overrun the bed by little: 1.00 + 16 = 17.00 against a height of 16.99
    // inches, and 0.01 + 11.69 = 11.70 against a width of 11.69. In the last one the width is put
    // back although the left margin was typed.
    constexpr std::array<Case, 4> kCases{{
        {kTop, "1,5", kTop, "Non-numeric characters in margin setting."},
        {kWidth, "0", kWidth, "Width or height of zero is invalid."},
        {kHeight, "16", kHeight, "Top margin + Scan height exceeds scanner capacity."},
        {kLeft, "0.01", kWidth, "Left margin + Scan width exceeds scanner capacity."},
    }};
    for (const Case& bad : kCases) {
        driver.whenDialog([&](HWND dialog) {
            // Read before any typing, so the text that must return is the one the dialog itself
            // showed, not the 1.00 typed into the top edit.
            const std::string shown = GetDlgItemText(dialog, bad.reset);
            // Needed by the height case, since 16 inches fit on the bed when the top margin is 0.
            driver.fillIn(dialog, kTop, "1.00");
            driver.fillIn(dialog, bad.edit, bad.text);
            driver.answerMessageBox(IDOK, bad.message);
            driver.clickControl(dialog, IDOK);
            EXPECT_EQ(GetDlgItemText(dialog, bad.reset), shown) << bad.text;
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, bad.reset)) << bad.text;
            driver.clickControl(dialog, IDCANCEL);
        });
        EXPECT_EQ(margins(), SCAN_OK);
    }
    // Cancel leaves the context alone: the top that was typed in all four rounds never reaches it.
    EXPECT_EQ(get(SCANATTR_TOP), SCAN_UNSET);
}

// Moves an edge of the frame, then the whole frame, and compares the texts with bed pixels worked
// out from the size of the inner area. Later drags start from where the earlier ones left the
// frame.
TEST_F(TarvelDialogs, DraggingTheFrameSetsTheWindow)
{
    constexpr int kBedWidth = 2338, kBedHeight = 3398;
    int top = 0;
    driver.whenDialog([&](HWND dialog) {
        const SIZE size = innerSize(dialog);
        // The right edge, dragged half way, gives the bed's pixels of the inner area's left half.
        driver.drag(inner(dialog, size.width - 1, size.height / 2),
                    inner(dialog, size.width / 2 - 1, size.height / 2));
        EXPECT_EQ(GetDlgItemText(dialog, kWidth), inches(kBedWidth * (size.width / 2) / size.width));

        // The bottom edge up to a quarter, then the whole frame down by ten control pixels.
        driver.choose(dialog, kUnits, "Pixels");
        // Leaves rows 0 to height / 4 - 1 inside the frame, a quarter of the inner area.
        driver.drag(inner(dialog, 0, size.height - 1), inner(dialog, 0, size.height / 4 - 1));
        EXPECT_EQ(GetDlgItemText(dialog, kHeight),
                  std::to_string(kBedHeight * (size.height / 4) / size.height));
        // The frame now covers the left half and the top quarter, so this point is its centre, far
        // from the edges, and the drag moves it instead of resizing it.
        const POINT middle = inner(dialog, size.width / 4, size.height / 8);
        driver.drag(middle, makePoint(middle.x, middle.y + 10));
        top = kBedHeight * 10 / size.height;
        EXPECT_EQ(GetDlgItemText(dialog, kTop), std::to_string(top));

        // Past the left edge the right edge stops one control pixel to its right.
        driver.drag(inner(dialog, size.width / 2 - 1, size.height / 4), inner(dialog, -20, size.height / 4));
        EXPECT_EQ(GetDlgItemText(dialog, kWidth), std::to_string(kBedWidth * 2 / size.width));
        driver.savePicture("pictures/tarvel_margins_dragged.png", dialog);
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(margins(), SCAN_OK);
    EXPECT_EQ(get(SCANATTR_LEFT), 0);
    EXPECT_EQ(get(SCANATTR_TOP), top);
}

// Lets one preview run to its end and compares samples with the page, then interrupts another and
// shows by the unpainted bottom row that it stopped early.
TEST_F(TarvelDialogs, APreviewDrawsTheBedAndCancelStopsItAfterTheCurrentLine)
{
    driver.whenDialog([&](HWND dialog) {
        const HWND picture = GetDlgItem(dialog, kPicture);
        const SIZE size = innerSize(dialog);
        driver.clickControl(dialog, kPreview);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kPreview)));
        driver.savePicture("pictures/tarvel_margins_preview.png", dialog);
        // The lowest resolution's bed, 292 by 424 pixels at 25 dpi and 4 bits in the green dropout, fills the
        // inner area; a picture pixel shows one of the page's pixels around the place that it maps to.
        for (const int x : {10, size.width / 2, size.width - 10})
            for (const int y : {10, size.height / 3, size.height - 10}) {
                // Maps a place in the picture to a scan pixel in proportion: the middle column
                // gives about 292 / 2 = 146.
                const int i = x * 292 / size.width, j = y * 424 / size.height;
                const uint8_t shown = GetRValue(driver.pixel(at(picture, x + 2, y + 2)));
                bool near = false;
                for (int di = -1; di <= 1; ++di)
                    for (int dj = -1; dj <= 1; ++dj)
                        near =
                            near ||
                            shown == (expectedPageValue(PageColour::Green, i + di, j + dj, 25, 25) >> 4) * 17;
                EXPECT_TRUE(near) << x << ", " << y << " shows " << int{shown};
            }

        // The second inner row from the bottom, inside the frame, which is white until a preview reaches it.
        const auto whiteNearTheBottom = [&] {
            // In client coordinates the inner area starts at 2, so this is one row, inner row
            // height - 2, from inner column 1 up to but not including width - 1. That makes width
            // - 2 pixels when all are white.
            const POINT left = at(picture, 3, size.height),
                        right = at(picture, size.width + 1, size.height + 1);
            return driver.countPixels({left.x, left.y, right.x, right.y}, RGB(255, 255, 255));
        };
        driver.clickControl(dialog, kPreview); // a second preview on a picture that a repaint cleared
        InvalidateRect(picture, nullptr, true);
        driver.settle();
        // Establishes that the row is white before the interrupted preview, without which the same
        // count afterwards would prove nothing.
        EXPECT_EQ(whiteNearTheBottom(), size.width - 2);
        // The click on Cancel follows while the preview is running, so it stops the preview and
        // leaves the dialog open. The Cancel further down, with no preview running, closes it.
        driver.clickInTurn({centreOf(GetDlgItem(dialog, kPreview)), centreOf(GetDlgItem(dialog, IDCANCEL))});
        EXPECT_EQ(whiteNearTheBottom(), size.width - 2) << "the preview ran to its end";
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kPreview)));
        driver.clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(margins(), SCAN_OK);
    // The preview scans with the 25 dpi entry, yet the context must keep its own entry and its
    // unset window.
    EXPECT_EQ(get(SCANATTR_DPIENTRY), 2);
    EXPECT_EQ(get(SCANATTR_TOP), SCAN_UNSET);
}

// Checks which controls are live as the scan type and depth change, then what OK stores.
TEST_F(TarvelDialogs, SetupOffersTheEntrysDepthsAndEnablesTheLevelsThatApply)
{
    driver.whenDialog([&](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Setup - Mitsubishi SC-7500");
        EXPECT_EQ(comboTexts(dialog, kDpi), (std::vector<std::string>{" 25", "150", "200", "300", "400"}));
        EXPECT_EQ(GetDlgItemText(dialog, kDpi), "200");
        EXPECT_EQ(comboTexts(dialog, kDepth), (std::vector<std::string>{"binary", "4 bits", "8 bits"}));
        // The default level is 128. Both this text and the one after a step agree with (level + 1)
        // / 256 cut to tenths: 129 / 256 is 50.39% and 130 / 256 is 50.78%.
        EXPECT_EQ(GetDlgItemText(dialog, kBlackWhiteText), "50.3%");
        EXPECT_TRUE(IsDlgButtonChecked(dialog, kMono));
        // The box runs opposite to the attribute: it is ticked while SCANATTR_NEGATIVE is 0, and
        // clearing it stores 1.
        EXPECT_TRUE(IsDlgButtonChecked(dialog, kReversal));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kBlackWhiteBar)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kRedBar)));
        driver.savePicture("pictures/tarvel_setup.png", dialog);

        driver.click(rightArrow(dialog, kBlackWhiteBar));
        EXPECT_EQ(GetDlgItemText(dialog, kBlackWhiteText), "50.7%");
        driver.clickControl(dialog, kColour);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kBlackWhiteBar)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kRedBar)));
        driver.choose(dialog, kDepth, "4 bits");
        // With more than one bit a pixel the colour levels go dead as well, even though the scan
        // is still in colour.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kRedBar)));
        driver.setCheck(dialog, kReversal, false);
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(setup(), SCAN_OK);
    EXPECT_EQ(get(SCANATTR_SCANTYPE), 2);
    // "4 bits" is stored as 8, one of the three values that the device layer accepts for the
    // depth.
    EXPECT_EQ(get(SCANATTR_DEPTH), 8);
    // The single step from 128 is kept, although choosing colour disabled the bar afterwards.
    EXPECT_EQ(get(SCANATTR_BWLEVEL), 129);
    EXPECT_EQ(get(SCANATTR_NEGATIVE), 1);
}

// Runs the same change of resolution twice, once cancelled and once accepted. The small odd edges
// make rounding show.
TEST_F(TarvelDialogs, AResolutionChangeKeepsTheWindowInPlaceAndCancelRestoresEverything)
{
    ASSERT_EQ(set(SCANATTR_TOP, 1), SCAN_OK);
    ASSERT_EQ(set(SCANATTR_LEFT, 3), SCAN_OK);
    const ScanInfoBlock before = info();
    driver.whenDialog([&](HWND dialog) {
        driver.click(rightArrow(dialog, kBlackWhiteBar));
        driver.choose(dialog, kDpi, "400");
        driver.clickControl(dialog, kColour);
        driver.clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(setup(), SCAN_OK);
    const ScanInfoBlock after = info();
    // Compares every attribute, so a change that Cancel forgets to undo is caught even if no other
    // test looks at it.
    EXPECT_TRUE(std::equal(std::begin(before.attributes), std::end(before.attributes), after.attributes));
    // The bed belongs to the entry and not to the attributes, so it needs its own check: 2338 is
    // the 200 dpi width, not the 4677 of 400 dpi.
    EXPECT_EQ(after.bedWidth, 2338);

    driver.whenDialog([&](HWND dialog) {
        driver.choose(dialog, kDpi, "400");
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(setup(), SCAN_OK);
    EXPECT_EQ(get(SCANATTR_DPIENTRY), 4);
    // Edges are scaled by the ratio of the beds and cut to whole pixels: the top gives 6799 / 3398
    // = 2 and the left 14031 / 2338 = 6.
    EXPECT_EQ(get(SCANATTR_TOP), 1 * 6799 / 3398);
    EXPECT_EQ(get(SCANATTR_BOTTOM), 6796);
    EXPECT_EQ(get(SCANATTR_LEFT), 3 * 4677 / 2338);
    EXPECT_EQ(get(SCANATTR_RIGHT), 4674);
}

// Opens a context from a saved block with an unset address, changes the card's settings in the
// nested dialog and looks for them in the context after both dialogs close.
TEST_F(TarvelDialogs, ConfigurationAndAboutOpenFromSetup)
{
    ScanInfoBlock saved = info();
    saved.attributes[SCANATTR_GPIBADDR] = SCAN_UNSET;
    saved.attributes[SCANATTR_PORT] = 0x2B8;
    // The fixture's context is closed first, and the open below puts its replacement into
    // context_, which the destructor then closes.
    tarvel_(context_, SCAN_CLOSE);
    ASSERT_EQ(tarvel_(0, SCAN_OPEN, &saved, &context_), SCAN_OK);
    driver.whenDialog([&](HWND setupDialog) {
        // Nested steps are registered before the click that opens their dialog, since that dialog
        // runs inside the click.
        driver.whenDialog([&](HWND dialog) {
            EXPECT_EQ(GetWindowText(dialog), "Configuration - Mitsubishi SC-7500");
            EXPECT_EQ(GetDlgItemText(dialog, kPort), "2B8h");
            // Ports from 0x100 to 0x3F8 in steps of 8 make 95 steps and so 96 rows.
            EXPECT_EQ(comboTexts(dialog, kPort).size(), 96U);
            EXPECT_EQ(GetDlgItemText(dialog, kChannel), "DMA Ch 5");
            // An unset address is shown as 7, so one step of the bar gives 8.
            EXPECT_EQ(GetDlgItemText(dialog, kAddressText), "7");
            driver.savePicture("pictures/tarvel_config.png", dialog);
            driver.choose(dialog, kChannel, "DMA Ch 3");
            driver.choose(dialog, kPort, "300h");
            driver.click(rightArrow(dialog, kAddressBar));
            EXPECT_EQ(GetDlgItemText(dialog, kAddressText), "8");
            driver.clickControl(dialog, IDOK);
        });
        driver.clickControl(setupDialog, kConfigure);
        driver.whenDialog([&](HWND dialog) {
            EXPECT_EQ(GetDlgItemText(dialog, 100), "Mitsubishi SC-7500");
            driver.savePicture("pictures/tarvel_about.png", dialog);
            driver.clickControl(dialog, IDOK);
        });
        driver.clickControl(setupDialog, kAbout);
        driver.clickControl(setupDialog, IDOK);
    });
    EXPECT_EQ(setup(), SCAN_OK);
    EXPECT_EQ(get(SCANATTR_PORT), 0x300);
    EXPECT_EQ(get(SCANATTR_DMACHANNEL), 3);
    EXPECT_EQ(get(SCANATTR_GPIBADDR), 8);
}

// Neither 115 nor 99 was opened by this test, so both entries must refuse them before showing a
// dialog. No steps are registered here, as none of these calls should open one.
TEST_F(TarvelDialogs, TheEntriesRefuseAClosedContextAndARunningScan)
{
    EXPECT_EQ(margins_({}, 115, 0, 0), SCANERR_BADCONTEXT);
    EXPECT_EQ(setup_({}, 99, 0, 0), SCANERR_BADCONTEXT);
    // The result is not tested here; the two busy answers show that the scan is running. Ending it
    // afterwards leaves the context free for the destructor to close.
    tarvel_(context_, SCAN_START);
    EXPECT_EQ(margins(), SCANERR_BUSY);
    EXPECT_EQ(setup(), SCANERR_BUSY);
    EXPECT_EQ(tarvel_(context_, SCAN_END), SCAN_OK);
}

} // namespace
} // namespace qv::test
