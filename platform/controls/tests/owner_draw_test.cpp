/*
 * Checks how list boxes and buttons hand their drawing to the parent window, and how the caret of
 * a multiple-selection list moves apart from its selection. The fixture subclasses the form: its
 * procedure answers the measure and draw messages, records what they asked for, and passes
 * everything else to the previous procedure. Tests clear the record, act on the control, then look
 * at the drawings that followed and at pixels on the screen.
 */
#include "platform/controls/tests/form.h"

namespace qv::test {
namespace {

constexpr int kItemHeight = 18;

/// A parent that draws the items of its lists and buttons, and notes what it was asked.
class OwnerDrawn : public Form {
protected:
    struct Drawn {
        int id;
        int item;
        int state;
        intptr_t data;
        RECT rect;
    };

    OwnerDrawn()
    {
        // Set before the procedure is installed, because the procedure reaches the fixture only
        // through this pointer.
        owner = this;
        previous = subclassWindow(form, procedure);
    }

    static LRESULT procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_MEASUREITEM) {
            auto* measure = pointerFrom<MEASUREITEMSTRUCT>(lParam);
            owner->measured.push_back(measure->CtlID);
            measure->itemHeight = kItemHeight;
            return true;
        }
        if (message != WM_DRAWITEM)
            return CallWindowProc(previous, window, message, wParam, lParam);
        const auto* drawing = pointerFrom<DRAWITEMSTRUCT>(lParam);
        // An empty list asks with an item number of 0xFFFF, which the cast turns into -1, the
        // value that `drawnOf(-1)` looks for.
        owner->drawn.push_back({drawing->CtlID, static_cast<int16_t>(drawing->itemID), drawing->itemState,
                                drawing->itemData, drawing->rcItem});
        const bool selected = drawing->itemState & ODS_SELECTED;
        fillRect(drawing->hDC, drawing->rcItem, selected ? RGB(0, 0, 128) : RGB(255, 255, 224));
        SetTextColor(drawing->hDC, selected ? kWhite : kBlack);
        SetBkMode(drawing->hDC, TRANSPARENT);
        const std::string text = "Frame buffer " + std::to_string(drawing->itemData);
        DrawText(drawing->hDC, text, inflated(drawing->rcItem, -4, 0), DT_SINGLELINE | DT_VCENTER);
        // Marks one row by its data, with a line along its bottom edge drawn over the background.
        if (drawing->itemData == 2) {
            const RECT line = drawing->rcItem;
            fillRect(drawing->hDC, rectAt(line.left, line.bottom - 1, widthOf(line), 1), kBlack);
        }
        // Comes last, since the fill above would cover it.
        if (drawing->itemState & ODS_FOCUS)
            DrawFocusRect(drawing->hDC, drawing->rcItem);
        return true;
    }

    /// The drawings of the item since the last call.
    std::vector<Drawn> drawnOf(int item)
    {
        std::vector<Drawn> found;
        // The exchange empties the whole record, so drawings of other items are lost too. A test
        // that needs two items can't get them with two calls.
        for (const Drawn& each : std::exchange(drawn, {})) {
            if (each.item == item)
                found.push_back(each);
        }
        return found;
    }

    // Static because a window procedure has no `this`. Each new fixture replaces both values, so
    // only one can be in use at a time.
    static inline OwnerDrawn* owner = nullptr;
    static inline WNDPROC previous = nullptr;
    std::vector<int> measured;
    std::vector<Drawn> drawn;
};

TEST_F(OwnerDrawn, AListAsksItsParentToMeasureAndDrawEachItem)
{
    // Five rows and a border of one pixel above and below, so the four items fit without
    // scrolling.
    const HWND list = add("LISTBOX", WS_BORDER | LBS_NOTIFY | LBS_OWNERDRAWFIXED, "", 5 * kItemHeight + 2);
    EXPECT_EQ(measured, std::vector<int>{1});
    // Without LBS_HASSTRINGS the list stores the last argument as the item's data instead of
    // reading a string from it. The data run from 1 while indexes run from 0, so index 2 holds 3.
    for (intptr_t buffer = 1; buffer <= 4; ++buffer)
        EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, buffer), buffer - 1);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2), 3) << "the data, with no text";
    RECT row;
    SendMessage(list, LB_GETITEMRECT, 1, toParam(&row));
    EXPECT_EQ(heightOf(row), kItemHeight);

    drawn.clear();
    // y = 23 lies in the second row, which spans 18 to 35.
    driver.click(at(list, 20, kItemHeight + 5));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL), 1);
    const std::vector<Drawn> second = drawnOf(1);
    ASSERT_FALSE(second.empty());
    // Selection and focus may be drawn in separate steps, so only the last drawing has to show
    // both.
    EXPECT_EQ(second.back().state, ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(second.back().data, 2);
    EXPECT_EQ(second.back().rect, row);
    EXPECT_EQ(driver.pixel(at(list, 100, kItemHeight + 3)), RGB(0, 0, 128));
    EXPECT_EQ(driver.pixel(at(list, 100, 3 * kItemHeight + 3)), RGB(255, 255, 224));
    driver.savePicture("pictures/owner_drawn_list.png", form);

    SendMessage(list, LB_RESETCONTENT);
    // Leaves only what is painted once the pending messages have run, which must be a single
    // drawing for the empty list.
    drawn.clear();
    driver.settle();
    const std::vector<Drawn> empty = drawnOf(-1);
    ASSERT_EQ(empty.size(), 1U) << "an empty list shows where its focus is";
    EXPECT_EQ(empty[0].state, ODS_FOCUS);
}

TEST_F(OwnerDrawn, AButtonIsDrawnPressedAndStillClicks)
{
    const HWND button = add("BUTTON", BS_OWNERDRAW, "Bar");
    drawn.clear();
    // Pressing also brings the focus, which is why both states are expected here and the focus
    // alone remains after the release.
    driver.press(centreOf(button));
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().state, ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(drawn.back().rect, clientRect(button));
    driver.release(centreOf(button));
    EXPECT_EQ(drawn.back().state, ODS_FOCUS);
    EXPECT_EQ(take().back(), BN_CLICKED);
}

TEST_F(OwnerDrawn, TheCaretOfAListOfSeveralNeedNotBeSelected)
{
    const HWND list = add("LISTBOX", LBS_MULTIPLESEL | LBS_HASSTRINGS, "", 100);
    for (const char* text : {"Line", "Dot", "Dither"})
        addListItem(list, text);
    // The click selects item 0. The arrows then move only the caret, so item 2 has the caret while
    // the selection count stays 1.
    driver.click(at(list, 10, 5));
    driver.key(VK_DOWN);
    driver.key(VK_DOWN);
    EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX), 2);
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT), 1);
    EXPECT_FALSE(SendMessage(list, LB_GETSEL, 2));
    EXPECT_EQ(SendMessage(list, LB_SETCARETINDEX, 1), 0);
    EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX), 1);
    // The list has three items, so 7 is out of range.
    EXPECT_EQ(SendMessage(list, LB_SETCARETINDEX, 7), LB_ERR);
}

} // namespace
} // namespace qv::test
