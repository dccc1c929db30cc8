/*
 * Drives the control in a real dialog with keys, clicks and held buttons, and checks its text,
 * layout, pixels, notifications and exported functions. `open` builds a fresh dialog, and
 * `procedure` records in `told` and `times` what reaches the parent. `takeTold` empties the first
 * of these, so that the next check sees only what came after. The fixed coordinates rest on a
 * control of 200 by 24 pixels, whose buttons are 24 wide at the right end.
 */
#include "controls/numbrel/numbrel.h"

#include "platform/kernel/clock.h"
#include "testing/driver/dialog_driver.h"
#include "testing/faults.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

enum { kNumber = 10, kOther };

/// A control of 200 by 24 pixels with a caption of 60, above an edit.
class Numbrel : public testing::Test {
protected:
    void open(uint32_t style = 0)
    {
        using namespace ui;
        const Dialog declaration{1, "Numbers",
                                 Column{Custom{kNumber, NUMBRELWCLASS, Text{"Size:"}, Pixels{200, 24},
                                               Style{style | 2 << NUMS_PORTIONSHIFT}},
                                        Edit{kOther}}};
        // The new dialog is made before the old one goes, so the records are cleared only after
        // both.
        dialog.reset(createDialog(declaration, {}, procedure));
        control = GetDlgItem(dialog.get(), kNumber);
        // 100 is the field's id inside the control.
        field = GetDlgItem(control, 100);
        told.clear();
        times.clear();
    }

    static LRESULT procedure(HWND /*dialog*/, uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMMAND && wParam != kOther) {
            // The control's code is in the high word of lParam. A command of the dialog, such as
            // IDCANCEL, is stored as -2 and so cannot be mistaken for a notification. Messages
            // from the other edit are left out.
            told.push_back(wParam == kNumber ? HIWORD(lParam) : -wParam);
            times.push_back(milliseconds());
        }
        return message == WM_INITDIALOG;
    }

    void set(uint16_t message, double value) const { SendMessage(control, message, 0, toParam(&value)); }

    double get(uint16_t message) const
    {
        // Stays -1 if the control does not answer, which no expected value here equals.
        double value = -1;
        SendMessage(control, message, 0, toParam(&value));
        return value;
    }

    void enter(std::string_view keys) { driver.fillIn(dialog.get(), kNumber, keys); }
    std::string text() const { return GetWindowText(field); }
    // The arrows share the last 24 pixels: y 5 lies in the upper half and y 18 in the lower.
    POINT upArrow() const { return at(control, 190, 5); }
    POINT downArrow() const { return at(control, 190, 18); }
    static std::vector<int> takeTold() { return std::exchange(told, {}); }

    /// The control's notifications, and the dialog's own commands negated.
    static inline std::vector<int> told;
    // Entry by entry the arrival time of `told` in milliseconds, but only until `takeTold` is
    // called, which leaves the times in place.
    static inline std::vector<uint64_t> times;
    // Declared before the dialog and therefore destroyed after it, since the window class lives
    // only as long as the library.
    Library library{LoadLibrary("NUMBREL.DLL")};
    DialogDriver driver;
    OwnedWindow dialog;
    HWND control;
    HWND field;
};

TEST_F(Numbrel, SettingKeepsTheLimitsInOrderAndTheValueBetweenThem)
{
    // Whole-number limits give way outwards: a minimum of 2.7 becomes 2 and a maximum of 7.2
    // becomes 8. A maximum of -3.5 becomes -3 and pulls the minimum down from 0 and the value from
    // 50. A value just loses its fraction, 9.9 to 9.
    const struct {
        uint32_t style;
        uint16_t message;
        double given;
        double minimum;
        double maximum;
        const char* shown;
    } cases[] = {{0, NUMM_SETMIN, 150, 150, 150, "150"},
                 {0, NUMM_SETMIN, 2.7, 2, 100, "50"},
                 {0, NUMM_SETMAX, 7.2, 0, 8, "8"},
                 {0, NUMM_SETMAX, -3.5, -3, -3, "-3"},
                 {0, NUMM_SETVALUE, 9.9, 0, 100, "9"},
                 {0, NUMM_SETVALUE, 1e9, 0, 100, "100"},
                 {NUMS_FLOAT, NUMM_SETMAX, 7.2, 0, 7.2, "7.2"},
                 {NUMS_FLOAT, NUMM_SETVALUE, 0.25, 0, 100, ".25"},
                 {NUMS_FLOAT, NUMM_SETMIN, 1e12, 1e12, 1e12, "1.e12"}};
    for (const auto& [style, message, given, minimum, maximum, shown] : cases) {
        // A fresh control for each case, so the range starts at 0 to 100 again.
        open(style);
        set(NUMM_SETVALUE, 50);
        set(message, given);
        EXPECT_EQ(text(), shown);
        EXPECT_EQ(get(NUMM_GETVALUE), std::stod(shown));
        EXPECT_EQ(std::pair(get(NUMM_GETMIN), get(NUMM_GETMAX)), std::pair(minimum, maximum)) << given;
        EXPECT_THAT(told, IsEmpty());
    }
}

TEST_F(Numbrel, KeystrokesThatCannotLeadToANumberAreTakenBack)
{
    // In "--4-" the second and the last minus are refused, which makes two beeps. In "1e2E x+" the
    // last four characters are. The thirteenth digit is stopped by the field's own limit of 12,
    // not by the check for a number.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"-1.5E-5", "-1.5E-5", 0}, {"1.2.3", "1.23", 1}, {"--4-", "-4", 2},
        {"1e2E x+", "1e2", 4},     {"12\b3", "13", 0},   {"1234567890123", "123456789012", 1}};
    for (const auto& [keys, shown, beeps] : cases) {
        open(NUMS_FLOAT);
        // The driver counts on over all cases, so only the difference belongs to this one.
        const int before = driver.beeps();
        enter(keys);
        EXPECT_EQ(text(), shown);
        EXPECT_EQ(driver.beeps() - before, beeps) << keys;
        EXPECT_THAT(told, ElementsAre(NUMN_EDITBEGIN));
    }
}

TEST_F(Numbrel, AnEditEndsByKeyButtonOrFocusAndLeavesTheDialogOpen)
{
    // 42 means that the edit was accepted, 7 that it was cancelled. While editing, OK covers x
    // from 152 to 176 and Cancel from 176 to 200, so the clicks at 160 and 190 hit one each.
    const std::pair<std::function<void()>, double> endings[] = {
        {[&] { driver.key(VK_RETURN); }, 42},
        {[&] { driver.key(VK_ESCAPE); }, 7},
        {[&] { driver.key(VK_TAB); }, 42},
        {[&] { driver.click(at(control, 160, 12)); }, 42},
        {[&] { driver.click(at(control, 190, 12)); }, 7},
        {[&] { driver.clickControl(dialog.get(), kOther); }, 42}};
    for (const auto& [end, value] : endings) {
        open();
        set(NUMM_SETVALUE, 7);
        enter("42");
        // Two buttons of 24 leave the field 200 - 48 = 152 as its right edge; after the edit the
        // arrows take only one column, hence 176.
        EXPECT_EQ(rectInParent(field), (RECT{60, 0, 152, 24}));
        end();
        EXPECT_THAT(takeTold(), ElementsAre(NUMN_EDITBEGIN, NUMN_EDITEND));
        EXPECT_EQ(get(NUMM_GETVALUE), value);
        EXPECT_EQ(rectInParent(field), (RECT{60, 0, 176, 24}));
    }
    // No edit is pending now, so the dialog handles the keys itself: Tab returns to the field, and
    // Escape arrives as IDCANCEL.
    driver.key(VK_TAB);
    EXPECT_EQ(GetFocus(), field);
    driver.key(VK_ESCAPE);
    EXPECT_THAT(told, ElementsAre(-IDCANCEL));
}

TEST_F(Numbrel, AValueOutOfRangeHoldsTheFocusWhileItCan)
{
    open();
    set(NUMM_SETVALUE, 7);
    // 101 is over the maximum of 100. Enter, Tab and the click on the other edit are each refused
    // with two beeps, six in all.
    enter("101\n\t");
    driver.clickControl(dialog.get(), kOther);
    EXPECT_EQ(GetFocus(), field);
    EXPECT_EQ(driver.beeps(), 6);
    EXPECT_THAT(takeTold(), ElementsAre(NUMN_EDITBEGIN));

    // A disabled field cannot take the focus back, so the edit is cancelled and 7 returns.
    EnableWindow(control, false);
    EXPECT_FALSE(IsWindowEnabled(field));
    EXPECT_EQ(text(), "7");
    EXPECT_THAT(told, ElementsAre(NUMN_EDITEND));
}

TEST_F(Numbrel, DeletingAndPastingAreEditsToo)
{
    open();
    set(NUMM_SETVALUE, 42);
    driver.key(VK_HOME);
    // Removes the 4 and leaves "2". The key arrives as WM_KEYDOWN without a character and must
    // still begin an edit.
    driver.key(VK_DELETE);
    EXPECT_THAT(told, ElementsAre(NUMN_EDITBEGIN));
    setClipboardText("abc");
    // Pasting would give "2" with letters, so the whole paste is taken back.
    driver.key('V', FCONTROL);
    EXPECT_EQ(text(), "2");
}

TEST_F(Numbrel, ArrowsStepOnReleaseAndStopAtTheLimits)
{
    open(NUMS_FLOAT);
    set(NUMM_SETSTEP, 40.5);
    EXPECT_EQ(get(NUMM_GETSTEP), 40.5);
    // Just short of the first repeat at 500 ms, so the only step is the one on release, from 0 to
    // 40.5.
    driver.hold(upArrow(), 490);
    EXPECT_THAT(takeTold(), ElementsAre(NUMN_SPINPRESS, NUMN_STEPPED, NUMN_SPINRELEASE));
    // The first "&" steps to 81; the second would reach 121.5 and only beeps.
    driver.type("&&");
    EXPECT_EQ(text(), "81");
    driver.type("(");
    EXPECT_THAT(takeTold(), ElementsAre(NUMN_STEPPED, NUMN_STEPPED));
    driver.key(VK_UP);
    EXPECT_EQ(text(), "81");
    driver.key(VK_DOWN);
    EXPECT_EQ(text(), "40.5");
    takeTold();
    driver.click(downArrow());
    takeTold();
    // The click before has reached 0. This one would go to -40.5, so press and release are
    // reported without a step between them.
    driver.click(downArrow());
    EXPECT_THAT(told, ElementsAre(NUMN_SPINPRESS, NUMN_SPINRELEASE));
    EXPECT_EQ(text(), "0");
    EXPECT_EQ(driver.beeps(), 2);
    EXPECT_FALSE(GetCapture());
}

TEST_F(Numbrel, AHeldArrowRepeatsEverFaster)
{
    open();
    set(NUMM_SETMAX, 1000);
    // The last 800 ms alone bring about 80 steps, so the usual maximum of 100 could stop the run
    // early; hence 1000.
    driver.hold(upArrow(), 4000);
    // The first repeat comes after the delay of 300 and the first interval of 200.
    EXPECT_NEAR(times[1] - times[0], 500, 3);
    // Each moment lies well inside another stage, for instance 1000 between 801 and 1600, so the
    // two steps that follow it are one interval of that stage apart.
    for (const auto& [held, interval] : {std::pair{1000, 150}, {2000, 100}, {2800, 50}, {3500, 10}}) {
        const auto next = std::ranges::upper_bound(times, times[0] + held);
        EXPECT_NEAR(next[1] - next[0], interval, 3) << held;
    }
    // From 0 in steps of 1, the value equals the number of steps reported.
    EXPECT_EQ(get(NUMM_GETVALUE), std::ranges::count(told, NUMN_STEPPED));
}

TEST_F(Numbrel, FreeTextIsExchangedAsTextAndRestoredWhole)
{
    // Longer than both the typing limit of 12 and the 256 characters of the default size.
    const std::string name(300, 'n');
    open(NUMS_TEXT | NUMS_NOSPIN | NUMS_NOBUT);
    SendMessage(control, NUMM_SETVALUE, 0, toParam(name.c_str()));
    set(NUMM_SETMIN, 5);
    // Selects everything after the first "n", so that typing "ut & (x)" gives "nut & (x)". In free
    // text "&" and "(" must stay characters and not step.
    SendMessage(control, NUMM_SETSEL, 0, MAKELONG(1, -1));
    driver.type("ut & (x)");
    EXPECT_EQ(text(), "nut & (x)");
    // With neither arrows nor OK and Cancel the field reaches the right edge, even during an edit.
    EXPECT_EQ(rectInParent(field), (RECT{60, 0, 200, 24}));
    driver.key(VK_ESCAPE);
    EXPECT_EQ(text(), name);

    // The size includes the terminator, so 4 gives three characters. 0 stands for 256, and 400 is
    // cut to that too, which gives 255.
    for (const auto& [size, length] : {std::pair{4, 3}, {0, 255}, {400, 255}}) {
        char buffer[400];
        SendMessage(control, NUMM_GETVALUE, size, toParam(buffer));
        EXPECT_EQ(buffer, name.substr(0, length));
    }
}

TEST_F(Numbrel, TheCaptionAndArrowsFadeWhenDisabled)
{
    open();
    const RECT caption = translated({0, 0, 60, 24}, at(control, 0, 0).x, at(control, 0, 0).y);
    const RECT arrows = translated({177, 0, 200, 24}, caption.left, caption.top);
    const auto darkest = [&] { return std::ranges::min(driver.pixels(caption)); };
    // The caption's darkest pixel shows whether its text is drawn dark or faded.
    EXPECT_LT(darkest(), kGray);
    EXPECT_LT(driver.countPixels(arrows, kFaceColour), 10);
    EnableWindow(control, false);
    EXPECT_GE(darkest(), kLightGray);
    EXPECT_GT(driver.countPixels(arrows, kFaceColour), 200);

    // The portion is cleared first because the new window text triggers the layout, which then
    // finds portion 0 and an empty caption.
    SetWindowLong(control, GWL_STYLE, windowStyle(control) & ~NUMS_PORTIONMASK);
    SetWindowText(control, "");
    EXPECT_EQ(rectInParent(field).left, 0);
}

TEST_F(Numbrel, EveryStyleHasRoomForItsParts)
{
    using namespace ui;
    // The index links a style to its control below and to its entry in `kButtonColumns`.
    constexpr uint32_t kStyles[] = {0,
                                    NUMS_FLOAT | NUMS_CAPRIGHT | 4 << NUMS_PORTIONSHIFT,
                                    NUMS_TEXT | 3 << NUMS_PORTIONSHIFT,
                                    NUMS_NOSPIN | 2 << NUMS_PORTIONSHIFT,
                                    NUMS_NOBUT | 2 << NUMS_PORTIONSHIFT,
                                    2 << NUMS_PORTIONSHIFT,
                                    WS_DISABLED | 2 << NUMS_PORTIONSHIFT};
    const auto control = [&](int index, const char* caption, int height) {
        return Custom{kNumber + index, NUMBRELWCLASS, Text{caption}, Pixels{220, height},
                      Style{kStyles[index]}};
    };
    const Dialog declaration{1, "Numbers",
                             Column{control(0, "", 24), control(1, "Factor:", 20), control(2, "Name:", 24),
                                    control(3, "Count:", 24), control(4, "Width:", 32),
                                    control(5, "Gap:", 12), control(6, "Off:", 24)}};
    dialog.reset(createDialog(declaration, {}, procedure));
    const auto item = [&](int index) { return GetDlgItem(dialog.get(), kNumber + index); };
    double value = 2.5;
    SendMessage(item(1), NUMM_SETVALUE, 0, toParam(&value));
    SendMessage(item(2), NUMM_SETVALUE, 0, toParam("left & right"));
    driver.fillIn(dialog.get(), kNumber + 4, "12");
    // Takes the focus from control 4 and stays pending, so control 5 is the one with two button
    // columns, OK and Cancel.
    driver.fillIn(dialog.get(), kNumber + 5, "3");
    expectTidyLayout(dialog.get());

    // The field ends where the buttons begin, and buttons never reach into the caption.
    constexpr int kButtonColumns[] = {1, 1, 1, 0, 1, 2, 1};
    for (int index = 0; index < std::ssize(kStyles); ++index) {
        const RECT client = clientRect(item(index));
        const RECT edit = rectInParent(GetDlgItem(item(index), 100));
        // The width is the height made even and kept between 12 and 32.
        const int button = std::clamp(client.bottom / 2 * 2, 12, 32);
        EXPECT_EQ(edit.right, client.right - kButtonColumns[index] * button) << index;
        // Portion 2 is 30 percent, so the field starts at 220 * 30 / 100 = 66. Control 0 has no
        // caption and starts at 0.
        EXPECT_EQ(edit.left, client.right *
                                 (index == 0 ? 0 : 10 + 10 * (kStyles[index] >> NUMS_PORTIONSHIFT & 0xF)) /
                                 100)
            << index;
    }
    driver.savePicture("pictures/numbrel.png", dialog.get());
}

TEST_F(Numbrel, AControlThatLacksMemoryIsNotCreated)
{
    open();
    failEach(Fault::Allocation, [&](Failure& failure) {
        const OwnedWindow made(failure.during(
            [&] { return CreateWindow(NUMBRELWCLASS, "", WS_CHILD, 0, 0, 90, 24, dialog.get(), 20, {}); }));
        // Control and field exist together or not at all, whichever allocation fails.
        EXPECT_EQ(bool(made), bool(GetDlgItem(made.get(), 100)));
        // A missing control is accepted only if a failure really took place.
        EXPECT_TRUE(made || failure.happened());
    });
}

TEST_F(Numbrel, ADialogEditorLearnsOfTheControlAndItsStyles)
{
    const OwnedGlobal block(NUMBRELINFO());
    const Locked<CTLINFO> info(block.get());
    ASSERT_TRUE(info);
    EXPECT_STREQ(info->className, "NUMBRELWCLASS");
    EXPECT_EQ(info->typeCount, 1);
    EXPECT_EQ(info->types[0].style, 0x50012000U);

    // 0x701C holds portion 7, hence 80, and the flags 0x10, 0x08 and 0x04. The bits of the window
    // styles are not named.
    const std::tuple<uint32_t, uint16_t, std::string> cases[] = {
        {0x50012003, 99, "NUMS_TEXT | NUMS_FLOAT | NUMS_30"},
        {0x701C, 99, "NUMS_NOSPIN | NUMS_NOBUT | NUMS_CAPRIGHT | NUMS_80"},
        {0, 8, "NUMS_10"},
        {0x1F, 5, "NUMS"}};
    for (const auto& [style, size, expected] : cases) {
        std::vector<char> text(size);
        EXPECT_EQ(NUMBRELCTLFLAGS(style, text.data(), size), expected.size());
        EXPECT_EQ(text.data(), expected);
    }
}

TEST_F(Numbrel, TheStyleDialogChangesOnlyItsOwnBitsAndOnlyOnOk)
{
    const OwnedGlobal block(GlobalAlloc(GHND, sizeof(CTLSTYLE)));
    const Locked<CTLSTYLE> placed(block.get());
    placed->style = 0x50812102;
    // Cancel goes first: if it changed the block, the OK round would not start from 30% again.
    for (const int button : {IDCANCEL, IDOK}) {
        driver.whenDialog([&](HWND styles) {
            EXPECT_EQ(GetDlgItemText(styles, 105), "30%");
            if (button == IDOK)
                driver.savePicture("pictures/numbrel_styles.png", styles);
            // Clears float and tab stop, which were set, and sets no buttons, right justified and
            // disabled.
            for (const int id : {102, 103, 107, 109, 111})
                driver.clickControl(styles, id);
            SendMessage(styles, WM_HSCROLL, SB_PAGEDOWN);
            EXPECT_EQ(GetDlgItemText(styles, 105), "50%");
            SetFocus(GetDlgItem(styles, 106));
            driver.key(VK_END);
            EXPECT_EQ(GetDlgItemText(styles, 105), "80%");
            driver.clickControl(styles, button);
        });
        EXPECT_EQ(NUMBRELDOSTYLEDLG({}, block.get(), nullptr, nullptr), button == IDOK);
        // The bits 0x00800000 and 0x100 have no check box and survive. The portion goes from
        // 0x2000 to 0x7000.
        EXPECT_EQ(placed->style, button == IDOK ? 0x58807118 : 0x50812102);
    }
    EXPECT_EQ(NUMBRELDOSTYLEDLG({}, {}, nullptr, nullptr), 0);
}

} // namespace
} // namespace qv::test
