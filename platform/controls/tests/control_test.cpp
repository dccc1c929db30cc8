/*
 * Drives buttons, scroll bars and the other controls with simulated mouse and keys, then checks
 * what the parent heard through take() and what the screen shows through driver.pixels(). Since
 * take() empties the record, each check covers only the codes since the one before. Ids follow the
 * order of add(), starting at 1, which the button checks rely on.
 */
#include "platform/controls/tests/form.h"

namespace qv::test {
namespace {

using Controls = Form;

TEST_F(Controls, AButtonClicksOnlyWhenReleasedOverItOrBySpace)
{
    const HWND button = add("BUTTON", BS_PUSHBUTTON, "Go");
    driver.click(button);
    driver.key(VK_SPACE);
    EXPECT_EQ(take(), (Codes{BN_CLICKED, BN_CLICKED}));

    const auto released = driver.pixels(windowRect(button));
    // The button looks pressed only while the mouse is over it. Neither the release outside nor
    // the later click on the disabled button may notify, and the one empty take() covers both.
    driver.press(centreOf(button));
    EXPECT_NE(driver.pixels(windowRect(button)), released);
    driver.moveTo({300, 300});
    EXPECT_EQ(driver.pixels(windowRect(button)), released);
    driver.release({300, 300});
    EnableWindow(button, false);
    driver.click(button);
    EXPECT_EQ(take(), Codes{});
}

TEST_F(Controls, AutomaticButtonsCheckThemselvesWithinTheirGroup)
{
    // WS_GROUP splits these into ids 1 to 3 and ids 4 to 5. The check box in the first group must
    // neither clear the radio buttons around it nor be cleared by them.
    const std::array buttons{add("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP), add("BUTTON", BS_AUTOCHECKBOX),
                             add("BUTTON", BS_AUTORADIOBUTTON), add("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP),
                             add("BUTTON", BS_CHECKBOX)};
    const auto checks = [&] {
        std::string marks;
        for (int id = 1; id <= count; ++id)
            marks += IsDlgButtonChecked(form, id) ? 'x' : '-';
        return marks;
    };
    // Each pair is an index to click and the marks of ids 1 to 5 afterwards; the clicks build on
    // each other. Index 2 clears index 0 but spares the check box and the other group. Index 4
    // stays unchecked because BS_CHECKBOX leaves checking to the parent.
    for (const auto& [index, expected] :
         {std::pair{0, "x----"}, {1, "xx---"}, {3, "xx-x-"}, {2, "-xxx-"}, {4, "-xxx-"}, {1, "--xx-"}}) {
        driver.click(buttons[index]);
        EXPECT_EQ(checks(), expected);
    }
    // Takes ids, not indices: it checks id 1 among ids 1 to 3 and leaves id 4 as it was.
    CheckRadioButton(form, 1, 3, 1);
    EXPECT_EQ(checks(), "x--x-");
}

TEST_F(Controls, AScrollBarEndsEveryGestureWithItsOwnCode)
{
    const HWND bar = add("SCROLLBAR", WS_TABSTOP, "", 16);
    SetScrollRange(bar, SB_CTL, -50, 50);
    SetScrollPos(bar, SB_CTL, 0);
    // The bar is 160 wide, so 155 hits the right arrow and 25 the track between the left arrow and
    // the thumb. The form steps by 1 and pages by 10: 0 + 1 - 10 - 1 = -10. The key arrives
    // because WS_TABSTOP lets a click set the focus.
    driver.click(at(bar, 155, 8));
    driver.click(at(bar, 25, 8));
    driver.key(VK_LEFT);
    EXPECT_EQ(take(), (Codes{SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEUP, SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL}));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), -10);

    SetScrollPos(bar, SB_CTL, 0);
    // Position 0 is the middle of -50 to 50, so the centre of the bar lies on the thumb.
    driver.drag(centreOf(bar), at(bar, 0, 8));
    EXPECT_EQ(take(), (Codes{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), -50);
}

TEST_F(Controls, FocusAndDisablingShowAndLeaveNoTrace)
{
    const std::pair<const char*, uint32_t> kinds[] = {
        {"BUTTON", BS_PUSHBUTTON}, {"BUTTON", BS_DEFPUSHBUTTON}, {"BUTTON", BS_AUTOCHECKBOX},
        {"EDIT", WS_BORDER},       {"LISTBOX", WS_BORDER},       {"COMBOBOX", 0},
        {"SCROLLBAR", 0}};
    for (const auto& [className, style] : kinds) {
        SCOPED_TRACE(className + std::to_string(style));
        const HWND control = add(className, style, "Text");
        SetScrollRange(control, SB_CTL, 0, 9);
        // Looks two pixels beyond each edge, so that marks drawn or left behind just outside the
        // control count too.
        const auto look = [&] { return driver.pixels(inflated(windowRect(control), 2, 2)); };
        const auto plain = look();
        SetFocus(control);
        EXPECT_TRUE(look() != plain);
        SetFocus(form);
        EXPECT_TRUE(look() == plain);
        EnableWindow(control, false);
        EXPECT_TRUE(look() != plain);
        EnableWindow(control, true);
        EXPECT_TRUE(look() == plain);
    }
}

TEST_F(Controls, AShorterTextLeavesNothingOfTheLongerOne)
{
    for (const auto& [className, style] : {std::pair{"STATIC", SS_LEFT},
                                           {"BUTTON", BS_GROUPBOX},
                                           {"BUTTON", BS_RADIOBUTTON},
                                           {"EDIT", ES_LEFT}}) {
        const HWND control = add(className, style, "a");
        // The picture of the short text is the reference: any pixel the longer text leaves behind
        // makes the last comparison fail.
        const auto before = driver.pixels(windowRect(control));
        SetWindowText(control, "A much longer text");
        EXPECT_TRUE(driver.pixels(windowRect(control)) != before) << className << style;
        SetWindowText(control, "a");
        EXPECT_TRUE(driver.pixels(windowRect(control)) == before) << className << style;
    }
}

TEST_F(Controls, AnyMayBeDestroyedByAnyOfItsNotifications)
{
    for (const char* className : {"BUTTON", "EDIT", "LISTBOX", "COMBOBOX"}) {
        // Destroys the control during its first notification, then in a new round during its
        // second, and so on to the sixth.
        for (size_t fatal = 1; fatal <= 6; ++fatal) {
            SCOPED_TRACE(className + std::to_string(fatal));
            // Each round reuses the same place; otherwise 24 controls of 60 + 4 pixels would run
            // far off the form.
            bottom = 10;
            const HWND control = add(className, LBS_NOTIFY, "", 60);
            if (className == std::string("LISTBOX") || className == std::string("COMBOBOX")) {
                addListItem(control, "one");
                addListItem(control, "two");
            }
            // The size of `codes` serves as the counter below, so it has to start at zero.
            take();
            // The form records a code before it calls this, so the size is already 1 at the first
            // notification.
            onCommand = [&] { codes.size() == fatal&& DestroyWindow(control); };
            const POINT point = at(control, 8, 8);
            driver.click(point);
            driver.key(VK_DOWN);
            driver.type("t\n ");
            driver.doubleClick(point);
            // A control that sends fewer than `fatal` notifications must survive the whole input.
            EXPECT_EQ(IsWindow(control), codes.size() < fatal);

            // The hook goes first, so that nothing sent during the destruction can run it.
            // Afterwards neither a mouse capture nor a dropped list may be left.
            onCommand = {};
            DestroyWindow(control);
            EXPECT_FALSE(GetCapture());
            EXPECT_EQ(childrenOf(GetDesktopWindow()), std::vector{form});
        }
    }
}

} // namespace
} // namespace qv::test
