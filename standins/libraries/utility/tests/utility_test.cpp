/*
 * Checks the utility library: long rectangles, the wait cursor, combo box lists, number and
 * mnemonic texts, dialog placement and the spin control. The plain functions are called directly
 * with tables of cases, while the window tests use a driver that plays mouse and keys. The spin
 * control is tested twice, first with a parent that records its notifications in order, then in a
 * real dialog whose procedure turns its steps into a changed field.
 */
#include "common/utility.h"
#include "imaging/tovconv/tovconv.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"
#include "testing/driver/dialog_driver.h"
#include "testing/driver/driver.h"
#include "testing/faults.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

TEST(Utility, LongRectanglesHoldTheirEdgesAndSaturate)
{
    const RECT small{-1, 2, 30, 40};
    LongRect rect;
    UTLRECTTOLONG(&rect, &small);
    // Inflating by 3 and -1 widens the rectangle but makes it lower: {-4, 3, 33, 39}. The offset
    // then gives {6, 23, 43, 59}.
    UTLINFLATELRECT(&rect, 3, -1);
    UTLOFFSETLRECT(&rect, 10, 20);
    EXPECT_EQ(rect, (LongRect{6, 23, 43, 59}));
    // The top left and bottom right corners are both inside; the points after them each miss by
    // one on a single side.
    for (const POINT inside : {POINT{6, 23}, POINT{43, 59}})
        EXPECT_TRUE(UTLPTINLRECT(&rect, inside));
    for (const POINT outside : {POINT{5, 23}, POINT{6, 22}, POINT{44, 59}, POINT{43, 60}})
        EXPECT_FALSE(UTLPTINLRECT(&rect, outside));

    UTLOFFSETLRECT(&rect, INT32_MAX - 10, -40000);
    // The right edge would pass INT32_MAX and stops there, while the left edge still fits, so the
    // width shrinks from 37 to 4.
    EXPECT_EQ(rect, (LongRect{INT32_MAX - 4, -39977, INT32_MAX, -39941}));
    RECT narrowed;
    UTLRECTFROMLONG(&narrowed, &rect);
    // The conversion back to 16-bit edges saturates as well, in both directions, rather than
    // keeping the low bits.
    EXPECT_EQ(narrowed, (RECT{INT16_MAX, INT16_MIN, INT16_MAX, INT16_MIN}));
}

TEST(Utility, TheWaitCursorStaysUntilTheOutermostEnd)
{
    const Driver driver;
    SetCursor(LoadCursor({}, IDC_CROSS));
    const uint16_t outer = UTLBEGINBUSY();
    // A complete inner pair must not bring the cross back; only the end that belongs to the outer
    // begin may. Each end is given the value its begin returned.
    UTLENDBUSY(UTLBEGINBUSY());
    EXPECT_EQ(GetCursor(), LoadCursor({}, IDC_WAIT));
    UTLENDBUSY(outer);
    EXPECT_EQ(GetCursor(), LoadCursor({}, IDC_CROSS));
}

TEST(Utility, AComboBoxGetsAChoiceAndKeepsOne)
{
    const OwnedWindow box(
        CreateWindow("COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 99, 24, {}, {}, {}));
    for (const char* item : {"first", "second"})
        SendMessage(box.get(), CB_ADDSTRING, 0, toParam(item));
    // Without a selection the first item is chosen. An existing selection, made below, must
    // survive the same call.
    UTLCOMBOSETUP(box.get());
    EXPECT_EQ(GetWindowText(box.get()), "first");
    SendMessage(box.get(), CB_SETCURSEL, 1);
    UTLCOMBOSETUP(box.get());
    EXPECT_EQ(GetWindowText(box.get()), "second");
}

std::vector<std::string> itemsOf(HWND comboBox)
{
    std::vector<std::string> items;
    for (int i = 0; i < SendMessage(comboBox, CB_GETCOUNT); ++i) {
        // The length excludes the terminating zero, which CB_GETLBTEXT writes too. It goes to the
        // place the string keeps for its own terminator.
        std::string item(SendMessage(comboBox, CB_GETLBTEXTLEN, i), '\0');
        SendMessage(comboBox, CB_GETLBTEXT, i, toParam(item.data()));
        items.push_back(item);
    }
    return items;
}

TEST(Utility, NumberTestsLetAPersonBeginANumber)
{
    struct Case {
        const char* text;
        bool integer;
        bool real;
    };
    // The tests accept what may still become a number while it is typed, so an empty text, a lone
    // sign and "-." pass. Spaces, a second sign or point, letters and exponents are refused.
    for (const auto [text, integer, real] : {Case{"", true, true},
                                             {"-", true, true},
                                             {"+12", true, true},
                                             {"0042", true, true},
                                             {"1.5", false, true},
                                             {"-.", false, true},
                                             {".25", false, true},
                                             {"1.2.3", false, false},
                                             {"12a", false, false},
                                             {" 12", false, false},
                                             {"--1", false, false},
                                             {"1e5", false, false}}) {
        EXPECT_EQ(UTLISINTEGER(text) != 0, integer) << text;
        EXPECT_EQ(UTLISREAL(text) != 0, real) << text;
    }
    // A null text counts as an empty one.
    EXPECT_TRUE(UTLISINTEGER(nullptr));
}

TEST(Utility, ScaledNumbersAreRoundedAndSaturate)
{
    struct Case {
        const char* text;
        int32_t factor;
        int32_t expected;
    };
    // The text is read as far as it is a number, multiplied, then rounded: 0.33333 * 3 gives 1,
    // and -0.00005 * 10000 = -0.5 goes away from zero to -1. Text without a number gives 0, and
    // results beyond 32 bits stop at the limits.
    for (const auto [text, factor, expected] : {Case{"1.15", 10000, 11500},
                                                {"-0.00005", 10000, -1},
                                                {"2.5 and more", 10000, 25000},
                                                {"0.33333", 3, 1},
                                                {"", 10000, 0},
                                                {"abc", 10000, 0},
                                                {"1e30", 10000, INT32_MAX},
                                                {"-1e30", 1, INT32_MIN}})
        EXPECT_EQ(UTLPARSESCALED(text, factor), expected) << text;
}

TEST(Utility, MnemonicMarksGoAndDoubledOnesStay)
{
    for (const auto& [text, expected] : {std::pair{"&Gray Scale", "Gray Scale"},
                                         {"Save && &Quit", "Save & Quit"},
                                         {"End&", "End"},
                                         {"Plain", "Plain"}}) {
        std::string stripped = text;
        // The text is shortened in place, so the buffer must be writable.
        UTLSTRIPMNEMONIC(stripped.data());
        // Compared as a C string, because the std::string keeps its old size when the text inside
        // gets shorter.
        EXPECT_STREQ(stripped.c_str(), expected) << text;
    }
    UTLSTRIPMNEMONIC(nullptr);
}

TEST(Utility, HalftoneListsNameTheStylesAndTheirScreensAtAResolution)
{
    const Driver driver;
    const OwnedWindow box(
        CreateWindow("COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 150, 24, {}, {}, {}));
    UTLHTTYPES(box.get(), 4);
    // The second call must replace the items of the first, not add to them.
    UTLHTTYPES(box.get(), 5);
    EXPECT_THAT(itemsOf(box.get()),
                testing::ElementsAre("Angle Dot Screen", "Flat Dot Screen", "Angle Line Screen",
                                     "Horz Line Screen", "Vert Line Screen", "Error Diffusion", "Threshold"));
    EXPECT_EQ(GetWindowText(box.get()), "Error Diffusion");

    // The period of an angled screen is its side, made even, times 181 / 256 of a pixel.
    struct Case {
        int16_t style;
        int16_t dpi;
        std::vector<std::string> labels;
    };
    // Flat screens use their side as it is: 300 / 4 = 75 and 300 / 11 = 27. Angled ones give 300 *
    // 256 / (6 * 181) = 70. Fractions are cut, so 25 / 4 shows as 6, padded to three places.
    for (const auto& [style, dpi, labels] :
         {Case{HTS_ANGLEDOT, 300, {" 70 lpi", " 53 lpi", " 35 lpi", " 26 lpi"}},
          {HTS_ANGLELINE, 1200, {"282 lpi", "212 lpi", "141 lpi", "106 lpi"}},
          {HTS_FLATDOT, 300, {" 75 lpi", " 50 lpi", " 37 lpi", " 27 lpi"}},
          {HTS_VERTLINE, 25, {"  6 lpi", "  4 lpi", "  3 lpi", "  2 lpi"}},
          {HTS_DIFFUSION, 300, {" 4 weights", "12 weights", "Fuzzy", "Random"}}}) {
        UTLHTSCREENS(box.get(), style, 2, dpi);
        EXPECT_EQ(itemsOf(box.get()), labels) << style;
        EXPECT_EQ(GetWindowText(box.get()), labels[2]);
    }
    UTLHTSCREENS(box.get(), HTS_THRESHOLD, 0, 300);
    // The threshold style has no screens of its own, yet its list is as long as the others.
    EXPECT_EQ(SendMessage(box.get(), CB_GETCOUNT), 4);
}

TEST(Utility, ADialogIsCentredOnItsOwnerAndKeptOnTheScreen)
{
    const Driver driver(800, 600);
    const OwnedWindow owner(CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 100, 50, 400, 300, {}, {}, {}));
    const OwnedWindow dialog(
        CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, owner.get(), {}, {}));
    UTLCENTERDIALOG(dialog.get());
    // Half of the spare space goes on each side: 100 + (400 - 200) / 2 = 200 and 50 + (300 - 100)
    // / 2 = 150.
    EXPECT_EQ(windowRect(dialog.get()), rectAt(200, 150, 200, 100));

    MoveWindow(owner.get(), 650, 520, 400, 300);
    UTLCENTERDIALOG(dialog.get());
    // Centred, the dialog would stand at (750, 620). It is moved back until it fits on the screen:
    // 800 - 200 = 600 and 600 - 100 = 500.
    EXPECT_EQ(windowRect(dialog.get()), rectAt(600, 500, 200, 100));

    const OwnedWindow alone(CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, {}, {}, {}));
    UTLCENTERDIALOG(alone.get());
    // Without an owner the screen itself is the frame.
    EXPECT_EQ(windowRect(alone.get()), rectAt(300, 250, 200, 100));
}

/// A dialog's field with spin arrows beside it, which note what they tell the dialog.
class Spin : public testing::Test {
protected:
    static constexpr int kId = 117;

    Spin()
    {
        const WNDCLASS description{.lpfnWndProc = procedure, .lpszClassName = "SpinListener"};
        RegisterClass(&description);
        parent = OwnedWindow(
            CreateWindow("SpinListener", "", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, {}, {}, {}));
        field = CreateWindow("EDIT", "5", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 60, 24, parent.get(), {},
                             {});
        spin = CreateWindow(SPIN_CLASS, "", WS_CHILD | WS_VISIBLE, 70, 10, 16, 24, parent.get(),
                            handleFrom<HMENU>(kId), {});
        // The list is static and shared by all tests of this fixture, so what an earlier one left
        // must go.
        codes.clear();
    }

    static LRESULT procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        // The control's id comes in wParam and the notification code in the high word of lParam.
        if (message == WM_COMMAND && wParam == kId)
            Failure::suspended([&] { codes.push_back(HIWORD(lParam)); });
        return DefWindowProc(window, message, wParam, lParam);
    }

    // Static because the window procedure has no fixture object to write to.
    static inline std::vector<int> codes;
    Driver driver{320, 200};
    // Loading the library registers the spin class, so this must happen before the constructor
    // body creates the control. Members are destroyed in reverse order, so the windows go before
    // the library that holds their code.
    Library library{LoadLibrary("UTILITY.DLL")};
    OwnedWindow parent;
    HWND field;
    HWND spin;
};

TEST_F(Spin, AClickStepsOnceAndEndsTheSeriesWithoutTouchingTheField)
{
    ASSERT_TRUE(spin);
    // The control is 24 high and divided at 12, so y = 3 hits the upper arrow and y = 20 the lower
    // one.
    driver.click(at(spin, 8, 3));
    driver.click(at(spin, 8, 20));
    EXPECT_THAT(codes, testing::ElementsAre(SPIN_UP, SPIN_ENDED, SPIN_DOWN, SPIN_ENDED));
    // The control only reports; changing the field is left to the parent.
    EXPECT_EQ(GetWindowText(field), "5");
}

TEST_F(Spin, AHeldArrowRepeatsItsStep)
{
    driver.hold(at(spin, 8, 20), 1000);
    // One step at the press, the repeats and the final code make at least five. The exact number
    // is left open, since it depends on timing.
    ASSERT_GE(codes.size(), 5);
    EXPECT_EQ(codes.back(), SPIN_ENDED);
    // With the closing code removed, the rest must be steps of the held arrow alone.
    codes.pop_back();
    EXPECT_THAT(codes, testing::Each(SPIN_DOWN));
}

TEST_F(Spin, ArrowKeysStepWhenItHasTheFocus)
{
    SetFocus(spin);
    driver.key(VK_UP);
    // Two presses without a release between them imitate a key that repeats, so there are two
    // steps and a single end.
    driver.keyDown(VK_DOWN);
    driver.keyDown(VK_DOWN);
    driver.keyUp(VK_DOWN);
    // The left arrow must add no code.
    driver.key(VK_LEFT);
    EXPECT_THAT(codes, testing::ElementsAre(SPIN_UP, SPIN_ENDED, SPIN_DOWN, SPIN_DOWN, SPIN_ENDED));
}

TEST_F(Spin, ADisabledOneIsSilent)
{
    EnableWindow(spin, false);
    // A disabled window gets no mouse input, so not even the end of a series is reported.
    driver.click(at(spin, 8, 3));
    EXPECT_TRUE(codes.empty());
}

LRESULT countingSteps(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    constexpr int kSpin = 109;
    // Only upward steps count; SPIN_ENDED falls through to the last branch and changes nothing.
    // The field's id is three below that of the control, 106 for 109.
    if (message == WM_COMMAND && wParam == kSpin && HIWORD(lParam) == SPIN_UP)
        SetDlgItemText(dialog, kSpin - 3, std::to_string(std::stoi(GetDlgItemText(dialog, kSpin - 3)) + 1));
    else if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL))
        EndDialog(dialog, wParam);
    else
        return message == WM_INITDIALOG;
    return 1;
}

TEST(SpinInADialog, StandsBesideItsFieldAndStepsItOnceAClick)
{
    using namespace ui;
    DialogDriver driver;
    const Library library(LoadLibrary("UTILITY.DLL"));
    const Dialog declaration{900, "Steps",
                             Column{Row{Label{"&Number:"}, Edit{106, Chars{3}, Text{"4"}},
                                        Custom{109, SPIN_CLASS, Pixels{16, 0}, NoTabStop}},
                                    Buttons{Button{IDOK, "OK", Default}}}};
    // Registered before runDialog, which returns only once the dialog has ended.
    driver.whenDialog([&](HWND dialog) {
        driver.click(at(GetDlgItem(dialog, 109), 8, 2));
        driver.click(at(GetDlgItem(dialog, 109), 8, 2));
        // Two clicks take the 4 to 6. A step counted twice, or a second click lost as a double
        // click, would show here.
        EXPECT_EQ(GetDlgItemText(dialog, 106), "6");
        driver.clickControl(dialog, IDOK);
    });
    EXPECT_EQ(runDialog(declaration, {}, countingSteps), IDOK);
}

} // namespace
} // namespace qv::test
