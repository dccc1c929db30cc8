/*
 * Drives the colour editor through its exported function, as another program would, and checks the
 * record that comes back. Each test hands edit a starting colour and a function that works the
 * dialog's controls while the editor runs, then closes it with OK or Cancel. The answer and the
 * record are looked at after the dialog has gone, the fields and pixels while it is still open.
 */
#include "extensions/colour/huebench/huebench.h"
#include "platform/controls/combo_box.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/arithmetic.h"
#include "platform/kernel/module.h"
#include "testing/application/running_app.h"

#include <gtest/gtest.h>

#include <set>

namespace qv::test {
namespace {

constexpr int kField = 100, kColumn = 101, kModels = 120, kSpin = 130, kSwatch = 140;
constexpr int kFirst = 110, kSecond = 111, kThird = 112;

class Huebench : public ::testing::Test, protected RunningApp {
protected:
    /// Edits a colour, doing `act` in the editor first.
    uint16_t edit(EditColorRecord& colour, const std::function<void(HWND)>& act)
    {
        // The editor is modal, so its call returns only once the dialog is closed. The action has
        // to be lined up before that call, and has to close the dialog itself.
        whenDialog(act);
        return editColour_(activeWindow() ? activeWindow() : frame(), &colour);
    }

    void useHsv(HWND dialog) { choose(dialog, kModels, "HSV"); }

private:
    Library module_{LoadLibrary("HUEBENCH.DLL")};
    // Declared after the library it searches: members are built in this order, so the module is
    // loaded before its export is looked up.
    decltype(EDITCOLOR)* editColour_ = findExport<decltype(EDITCOLOR)>(module_.get(), "EDITCOLOR");
};

TEST_F(Huebench, CancelLeavesTheColourAsItWas)
{
    // The record lists blue, green, red, while the fields run red, green, blue. So 0x30, the last
    // value here, shows as 48 in the first field.
    EditColorRecord colour{0x10, 0x20, 0x30};
    const uint16_t answer = edit(colour, [&](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), "Edit Selected Color");
        EXPECT_EQ(GetDlgItemText(dialog, kFirst), "48");
        EXPECT_EQ(GetDlgItemText(dialog, kThird), "16");
        fillIn(dialog, kFirst, "200");
        savePicture("pictures/huebench_rgb.png", dialog);
        clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(colour.blue, 0x10);
    EXPECT_EQ(colour.green, 0x20);
    EXPECT_EQ(colour.red, 0x30);
}

TEST_F(Huebench, OkInHsvGivesTheColourBackInRgb)
{
    EditColorRecord colour{0, 0, 0};
    const uint16_t answer = edit(colour, [&](HWND dialog) {
        useHsv(dialog);
        // Black has no hue, and the field shows 360 for that. The same number cannot be typed, as
        // the test of the limits shows.
        EXPECT_EQ(GetDlgItemText(dialog, kFirst), "360");
        fillIn(dialog, kFirst, "0");
        fillIn(dialog, kSecond, "100");
        fillIn(dialog, kThird, "100");
        savePicture("pictures/huebench_hsv.png", dialog);
        clickControl(dialog, IDOK);
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(colour.red, 255);
    EXPECT_EQ(colour.green, 0);
    EXPECT_EQ(colour.blue, 0);
}

TEST_F(Huebench, RefusesValuesBeyondTheModelsLimits)
{
    EditColorRecord colour{1, 2, 3};
    edit(colour, [&](HWND dialog) {
        // Counted from here, since each of the three refusals below adds one beep.
        const int beeps = this->beeps();
        // Only the keystroke that goes too far is undone.
        fillIn(dialog, kFirst, "256");
        EXPECT_EQ(GetDlgItemText(dialog, kFirst), "25");
        fillIn(dialog, kSecond, "-1");
        // The minus sign is refused and the 1 after it is taken, so what stays is 1.
        EXPECT_EQ(GetDlgItemText(dialog, kSecond), "1");
        useHsv(dialog);
        fillIn(dialog, kFirst, "360");
        // A typed hue has to stay below 360: 3 and 36 pass, and the final 0 is undone.
        EXPECT_EQ(GetDlgItemText(dialog, kFirst), "36");
        EXPECT_EQ(this->beeps(), beeps + 3);
        clickControl(dialog, IDCANCEL);
    });
}

TEST_F(Huebench, DraggingInTheFieldSetsTheTwoOtherComponents)
{
    EditColorRecord colour{0, 0, 90};
    EXPECT_EQ(edit(colour,
                   [&](HWND dialog) {
                       const HWND field = findControl(dialog, kField);
                       const RECT client = clientRect(field);
                       // The drag ends beyond the upper right corner, so both components stop at
                       // their upper limit of 255, while red, the first one, keeps its 90.
                       drag(at(field, 50, 50), at(field, client.right + 20, -20));
                       EXPECT_EQ(GetDlgItemText(dialog, kSecond), "255");
                       EXPECT_EQ(GetDlgItemText(dialog, kThird), "255");
                       clickControl(dialog, IDOK);
                   }),
              1);
    EXPECT_EQ(colour.red, 90);
    EXPECT_EQ(colour.green, 255);
    EXPECT_EQ(colour.blue, 255);
}

TEST_F(Huebench, TheSliderAndItsArrowsSetTheFirstComponent)
{
    EditColorRecord colour{0, 0, 0};
    edit(colour, [&](HWND dialog) {
        const HWND column = findControl(dialog, kColumn);
        const RECT strip = windowRect(findControl(dialog, 150));
        // The marker of red 0 lies at the bottom of the column.
        const POINT marker{int16_t(strip.left + 5), int16_t(windowRect(column).bottom - 2)};
        drag(marker, POINT{marker.x, int16_t(windowRect(column).top - 30)});
        EXPECT_EQ(GetDlgItemText(dialog, kFirst), "255");
        const HWND spin = findControl(dialog, kSpin);
        // Two pixels above the lower edge lies the down arrow, which takes one off 255.
        click(at(spin, 8, clientRect(spin).bottom - 2));
        EXPECT_EQ(GetDlgItemText(dialog, kFirst), "254");
        clickControl(dialog, IDOK);
    });
    EXPECT_EQ(colour.red, 254);
}

TEST_F(Huebench, TheSwatchShowsTheOldColourBesideTheNew)
{
    EditColorRecord colour{0, 0, 255};
    edit(colour, [&](HWND dialog) {
        fillIn(dialog, kFirst, "0");
        fillIn(dialog, kThird, "255");
        const HWND swatch = findControl(dialog, kSwatch);
        const RECT client = clientRect(swatch);
        // The new colour is blue, yet the left part is still red: the old colour is on the left
        // and the new one on the right.
        EXPECT_EQ(pixel(at(swatch, 5, client.bottom / 2)), RGB(255, 0, 0));
        EXPECT_EQ(pixel(at(swatch, client.right - 5, client.bottom / 2)), RGB(0, 0, 255));
        clickControl(dialog, IDCANCEL);
    });
}

TEST_F(Huebench, OnAPaletteScreenTheColourAreasAreDrawnInTheDisplayPalette)
{
    // Set up before the depth changes, so that a failed assertion, which leaves the test early,
    // still brings back 24 bits.
    const AtScopeEnd restoreDepth([] { setScreenDepth(24); });
    ASSERT_TRUE(setScreenDepth(8));
    std::set<COLORREF> entries;
    // The display palette has three bits of red, three of green and two of blue. The steps are
    // 36.43 and 85, so that the highest values, 7 and 3, both give 255.
    for (int i = 0; i < 256; ++i)
        entries.insert(RGB(MulDiv(i >> 5, 3643, 100), MulDiv((i >> 2) & 7, 3643, 100), (i & 3) * 85));
    EditColorRecord colour{0, 0, 255};
    edit(colour, [&](HWND dialog) {
        const HWND swatch = findControl(dialog, kSwatch);
        const RECT client = clientRect(swatch);
        EXPECT_EQ(pixel(at(swatch, client.right - 5, client.bottom / 2)), RGB(255, 0, 0));
        for (const int id : {kField, kColumn}) {
            const HWND area = findControl(dialog, id);
            // Two pixels are left out on each side, so the edges of the areas are not checked.
            const RECT inside = inflated(windowRect(area), -2, -2);
            for (const COLORREF shown : pixels(inside))
                ASSERT_TRUE(entries.contains(shown)) << id << ": " << std::hex << shown;
        }
        savePicture("pictures/huebench_palette_screen.png", dialog);
        clickControl(dialog, IDCANCEL);
    });
}

} // namespace
} // namespace qv::test
