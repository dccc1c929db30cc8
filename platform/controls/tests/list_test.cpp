/*
 * Checks list boxes, directory lists and combo boxes, by messages as well as by mouse and keys.
 * Most tests use addFilled(), whose items carry their index in their text, so that "g6" tells at
 * once which row was hit. Many expected values depend on how far the list has scrolled, and so on
 * the steps before them.
 */
#include "platform/controls/tests/form.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "testing/scratch.h"

namespace qv::test {
namespace {

class Lists : public Form {
protected:
    /// With the items "a0" to "z25", of which a list box shows five.
    HWND addFilled(const char* className, uint32_t style)
    {
        const HWND list = add(className, style, "", 5 * listRowHeight());
        // The text is the letter followed by its distance from 'a', so the 26 items are already in
        // order.
        for (char letter = 'a'; letter <= 'z'; ++letter)
            addListItem(list, letter + std::to_string(letter - 'a'));
        return list;
    }

    // Counts from the first visible row, not from the first item: with "e4" on top, row 2 is "g6".
    static POINT row(HWND list, int fromTop) { return at(list, 20, fromTop * listRowHeight() + 5); }

    static std::vector<int16_t> selection(HWND list)
    {
        // The count comes first, since the second message writes into the buffer and is told how
        // much room it has.
        std::vector<int16_t> indices(SendMessage(list, LB_GETSELCOUNT));
        SendMessage(list, LB_GETSELITEMS, indices.size(), toParam(indices.data()));
        return indices;
    }

    // Null while the list is closed.
    static HWND dropped(HWND combo) { return handleFrom<HWND>(SendMessage(combo, CB_GETDROPPEDSTATE)); }
};

TEST_F(Lists, SortingKeepsDataAndSelectionWithTheirItems)
{
    const HWND list = add("LISTBOX", LBS_SORT);
    // The largest value shows that data keeps its full width.
    addListItem(list, "pear", INTPTR_MAX);
    SendMessage(list, LB_SETCURSEL, 0);
    EXPECT_EQ(addListItem(list, "Plum"), 1);
    // "apple" pushes "pear" from 0 to 1, and both the selection and the data must move along.
    EXPECT_EQ(addListItem(list, "apple"), 0);
    EXPECT_EQ(listItems(list), (Texts{"apple", "pear", "Plum"}));
    EXPECT_EQ(selectedListItem(list), "pear");
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1), INTPTR_MAX);
    // The search starts after the given index and wraps around: after 1 it finds "Plum" at 2,
    // after 2 it comes back to "pear" at 1.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 1, toParam("p")), 2);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 2, toParam("P")), 1);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, 0, toParam("p")), LB_ERR);

    // Deleting an item before the selected one moves the selection down with its item; deleting
    // the selected one clears it.
    SendMessage(list, LB_DELETESTRING, 0);
    EXPECT_EQ(selectedListItem(list), "pear");
    SendMessage(list, LB_DELETESTRING, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL), LB_ERR);
    // Only "Plum" is left, so 2 is out of range even for inserting, where 1 would still mean the
    // end.
    for (const uint16_t message :
         {LB_DELETESTRING, LB_GETTEXT, LB_GETITEMDATA, LB_INSERTSTRING, LB_SETCURSEL})
        EXPECT_EQ(SendMessage(list, message, 2, toParam("")), LB_ERR) << message;
}

TEST_F(Lists, MouseAndKeysSelectAndScroll)
{
    const HWND list = addFilled("LISTBOX", LBS_NOTIFY | WS_VSCROLL);
    driver.doubleClick(row(list, 2));
    EXPECT_EQ(take(), (Codes{LBN_SELCHANGE, LBN_DBLCLK}));
    EXPECT_EQ(driver.pixel(at(list, 100, 2 * listRowHeight())), GetSysColor(COLOR_HIGHLIGHT));

    // Each entry holds a key, the item then selected and the top index. Five rows are visible, so
    // an item reached from above ends on the last one: 8 - 4 = 4 and 25 - 4 = 21.
    const std::tuple<uint16_t, const char*, int> steps[] = {{VK_DOWN, "d3", 0},
                                                            {VK_NEXT, "i8", 4},
                                                            {VK_END, "z25", 21},
                                                            {VK_DOWN, "z25", 21},
                                                            {VK_HOME, "a0", 0}};
    for (const auto& [key, item, top] : steps) {
        driver.key(key);
        EXPECT_EQ(selectedListItem(list), item);
        EXPECT_EQ(GetScrollPos(list, SB_VERT), top);
    }
    driver.type("M");
    EXPECT_EQ(selectedListItem(list), "m12");
    // Five and not six: VK_DOWN on the last item changes nothing and stays silent.
    EXPECT_EQ(take(), Codes(5, LBN_SELCHANGE));

    // "m12" was on the last row, so the top was 8; one notch scrolls three rows, which puts "l11"
    // on row 0.
    driver.wheel(centreOf(list), -1);
    driver.click(row(list, 0));
    EXPECT_EQ(selectedListItem(list), "l11");
}

TEST_F(Lists, SeveralItemsAreToggledOrSweptWithShift)
{
    using testing::ElementsAre;
    const HWND toggling = addFilled("LISTBOX", LBS_MULTIPLESEL);
    // The second click on 1 takes it out again but leaves the caret there, so VK_UP goes to 0 and
    // the space bar adds it.
    for (const int index : {1, 3, 4, 1})
        driver.click(row(toggling, index));
    driver.key(VK_UP);
    driver.key(VK_SPACE);
    EXPECT_THAT(selection(toggling), ElementsAre(0, 3, 4));

    const HWND sweeping = addFilled("LISTBOX", LBS_EXTENDEDSEL);
    driver.click(row(sweeping, 0));
    // A plain click drops the earlier selection and sets the anchor at 3, from which Shift with
    // VK_UP extends to 2.
    driver.click(row(sweeping, 3));
    driver.key(VK_UP, FSHIFT);
    EXPECT_THAT(selection(sweeping), ElementsAre(2, 3));
    driver.keyDown(VK_CONTROL);
    driver.click(row(sweeping, 0));
    driver.keyUp(VK_CONTROL);
    EXPECT_THAT(selection(sweeping), ElementsAre(0, 2, 3));
    // Without Ctrl a drag replaces everything selected before, even when it runs upwards.
    driver.drag(row(sweeping, 4), row(sweeping, 1));
    EXPECT_THAT(selection(sweeping), ElementsAre(1, 2, 3, 4));
    SendMessage(sweeping, LB_SETSEL, true, -1);
    EXPECT_EQ(selection(sweeping).size(), 26U);
}

TEST_F(Lists, ADirectoryIsListedByPatternAndKindAndBecomesTheCurrentOne)
{
    const ScratchDirectory folder;
    // The capitals in "a.TIF" show that patterns ignore case, and "sub/c.tif" brings a
    // subdirectory with it.
    for (const char* name : {"a.TIF", "b.bmp", ".hidden.tif", "sub/c.tif"})
        folder.write(name, "");
    // Maps drive P to the subdirectory, which thereby becomes the root of a drive.
    WritePrivateProfileString("Drives", "P", folder / "sub", joinPath(configurationDirectory(), "win.ini"));
    // Listing changes the current directory, which outlives this test, so it is kept here and
    // restored by the last listing.
    const std::string before = currentDirectory();
    const HWND list = add("LISTBOX", 0);
    add("STATIC", SS_NOPREFIX);

    EXPECT_TRUE(DlgDirList(form, folder / "*.tif", 1, 2, DDL_READWRITE));
    EXPECT_EQ(listItems(list), Texts{"a.TIF"});
    EXPECT_EQ(GetDlgItemText(form, 2), folder / "");
    EXPECT_EQ(currentDirectory(), folder.path());
    // A missing directory must leave the current one as it was.
    EXPECT_FALSE(DlgDirList(form, folder / "none/*.tif", 1, 2, DDL_READWRITE));
    EXPECT_EQ(currentDirectory(), folder.path());
    DlgDirList(form, folder / "*.tif", 1, 0, DDL_HIDDEN);
    EXPECT_EQ(listItems(list), (Texts{".hidden.tif", "a.TIF"}));

    DlgDirList(form, "P:", 1, 0, DDL_DIRECTORY | DDL_DRIVES);
    EXPECT_EQ(listItems(list), (Texts{"c.tif", "[-c-]", "[-p-]"})) << "a drive's root has no parent";
    // DDL_EXCLUSIVE drops "a.TIF" and "b.bmp", which leaves exactly four entries.
    DlgDirList(form, folder.path(), 1, 0, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE);
    EXPECT_EQ(listItems(list), (Texts{"[..]", "[sub]", "[-c-]", "[-p-]"}));
    // Index 4 is past the last entry, so nothing is selected and the answer is empty.
    for (const auto& [index, chosen] : {std::pair{0, "..\\"}, {1, "sub\\"}, {3, "p:"}, {4, ""}}) {
        SendMessage(list, LB_SETCURSEL, index);
        EXPECT_EQ(DlgDirSelect(form, 1), chosen);
    }
    DlgDirList(form, before, 1, 0, DDL_READWRITE);
    EXPECT_EQ(currentDirectory(), before);
}

TEST_F(Lists, AComboBoxTakesAClickedItemAndForgetsADismissedOne)
{
    const HWND combo = addFilled("COMBOBOX", CBS_DROPDOWNLIST);
    driver.click(combo);
    const HWND list = dropped(combo);
    // Clicks right of the client area, on the scroll bar's lower arrow, which must scroll by one
    // row without closing the list. The wheel adds three, so row 2 is item 4 + 2 = 6.
    driver.click(at(list, clientRect(list).right + 5, clientRect(list).bottom - 5));
    driver.wheel(centreOf(list), -1);
    driver.click(row(list, 2));
    EXPECT_EQ(GetWindowText(combo), "g6");
    EXPECT_EQ(take(), (Codes{CBN_DROPDOWN, CBN_SELCHANGE}));

    const auto closed = driver.pixels(clientRect(form));
    const std::function<void()> dismissals[] = {[&] { driver.key(VK_ESCAPE); },
                                                [&] {
                                                    driver.click(POINT{400, 400});
                                                },
                                                [&] { driver.click(combo); }};
    for (const auto& dismiss : dismissals) {
        driver.click(combo);
        // The mouse moves over another item first, so a dismissal that took the item under it
        // would show in the picture and as CBN_SELCHANGE.
        driver.moveTo(row(dropped(combo), 3));
        dismiss();
        EXPECT_TRUE(driver.pixels(clientRect(form)) == closed);
        EXPECT_EQ(take(), Codes{CBN_DROPDOWN});
    }
}

TEST_F(Lists, AComboBoxFollowsTheKeysOpenOrClosedAndStaysOnTheScreen)
{
    // So close to the lower edge of the 480 pixels that five rows do not fit below; the list has
    // to open upwards.
    bottom = 440;
    const HWND combo = addFilled("COMBOBOX", CBS_DROPDOWNLIST);
    SetFocus(combo);
    // While closed, each key selects at once: "k" gives "k10" and VK_DOWN "l11", with a
    // CBN_SELCHANGE for each.
    driver.type("k");
    driver.key(VK_DOWN);
    EXPECT_EQ(selectedListItem(combo), "l11");

    driver.key(VK_DOWN, FALT);
    EXPECT_EQ(windowRect(dropped(combo)).bottom, windowRect(combo).top);
    // In the open list, VK_DOWN and VK_RETURN together bring only one CBN_SELCHANGE.
    driver.key(VK_DOWN);
    driver.key(VK_RETURN);
    EXPECT_EQ(GetWindowText(combo), "m12");
    EXPECT_FALSE(dropped(combo));
    EXPECT_EQ(take(), (Codes{CBN_SELCHANGE, CBN_SELCHANGE, CBN_DROPDOWN, CBN_SELCHANGE}));
}

} // namespace
} // namespace qv::test
