/*
 * Runs a frame window with an MDI client and checks how documents are activated, listed in the
 * menu, tiled, maximised and scrolled. The fixture builds the frame, its menu and the client;
 * tests open documents by message, as a program would. Unhandled messages go through a shared
 * fallback to the default procedure for a document or for the frame, which is where the behaviour
 * under test comes from.
 */
#include "platform/user/mdi.h"
#include "platform/user/tests/fixture.h"

namespace qv::test {
namespace {

constexpr uint16_t kFirstListed = 900;

class Documents : public Windows {
protected:
    Documents()
    {
        const HMENU bar = CreateMenu();
        AppendMenu(bar, MF_POPUP, list.value, "&Window");
        frame = make(WS_CLIPCHILDREN, {}, {}, kWhite, bar);
        CLIENTCREATESTRUCT creation{list, kFirstListed};
        client = CreateWindow("MDICLIENT", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frame, 1, {}, &creation);
        // One procedure serves both kinds of window: one with a parent is taken for a document,
        // any other for the frame. The frame's default procedure needs the client, which is found
        // by the child identifier 1 given to it above.
        fallback = [](HWND window, uint16_t message, WPARAM wParam, LPARAM lParam) {
            return GetParent(window) ? DefMDIChildProc(window, message, wParam, lParam)
                                     : DefFrameProc(window, GetDlgItem(window, 1), message, wParam, lParam);
        };
        setMainWindow(frame);
    }

    HWND open(const char* title)
    {
        MDICREATESTRUCT request{"Probe", title, {}, CW_USEDEFAULT, CW_USEDEFAULT, 200, 150};
        return handleFrom<HWND>(SendMessage(client, WM_MDICREATE, 0, toParam(&request)));
    }

    HWND active() const { return handleFrom<HWND>(SendMessage(client, WM_MDIGETACTIVE)); }

    // Initialised before the constructor's body runs, which hangs it into the menu bar and hands
    // it to the client as the list of documents.
    HMENU list = CreatePopupMenu();
    HWND frame;
    HWND client;
};

TEST_F(Documents, ActivationPassesFromOneToTheNextAndEndsWithTheLast)
{
    const HWND a = open("A");
    const HWND b = open("B");
    log.clear();
    driver.click(at(a, 2, 2));
    EXPECT_EQ(GetFocus(), a);
    DestroyWindow(a);
    EXPECT_EQ(GetFocus(), b);
    SendMessage(b, WM_CLOSE);

    // The low word names the document that becomes active and the high word the one that stops.
    // The one losing the activation hears of it first, with 0 in wParam. When A is destroyed, B is
    // activated before A gets its WM_DESTROY.
    const LPARAM toA = MAKELONG(a.value, b.value);
    EXPECT_THAT(take({WM_MDIACTIVATE, WM_DESTROY}),
                ElementsAre(is(b, WM_MDIACTIVATE, 0, toA), is(a, WM_MDIACTIVATE, 1, toA),
                            is(a, WM_MDIACTIVATE, 0), is(b, WM_MDIACTIVATE, 1), is(a, WM_DESTROY),
                            is(b, WM_MDIACTIVATE, 0), is(b, WM_DESTROY)));
    EXPECT_FALSE(active());
    EXPECT_EQ(GetMenuItemCount(list), 0);
}

TEST_F(Documents, OneThatOpensBehindAnotherWindowStaysActiveWhenTheFrameComesBack)
{
    open("A");
    SetActiveWindow(CreateWindow("Probe", "", WS_POPUP | WS_VISIBLE, 0, 0, 9, 9, frame, {}, {}));
    const HWND b = open("B");
    SetActiveWindow(frame);
    // B was opened while a popup was active, yet it must be the one that gets the focus once the
    // frame is active again, not A.
    EXPECT_EQ(active(), b);
    EXPECT_EQ(GetFocus(), b);
}

TEST_F(Documents, TheMenuAndTheKeysReachEveryOne)
{
    const MessageFilter filter([this](MSG& message) { return TranslateMDISysAccel(client, &message); });
    const HWND a = open("A");
    const HWND b = open("B");
    const HWND c = open("C");
    // The ampersand belongs to the title, so the menu has to show it instead of taking D as a
    // shortcut letter.
    SetWindowText(a, "R&D");
    SendMessage(client, WM_MDIACTIVATE, a.value);
    SendMessage(a, WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_EQ(active(), c);
    driver.pickMenu(frame, {"Window", "1 R&D"});
    // Picking a minimised document from the list restores it as well as activating it, and its
    // entry alone carries the check mark's state.
    EXPECT_FALSE(IsIconic(a));
    EXPECT_EQ(GetMenuState(list, kFirstListed, MF_BYCOMMAND), MF_CHECKED);

    // Starting from A, three presses of Ctrl+F6 go through C and B and return to A, which Ctrl+F4
    // then closes.
    for (const HWND expected : {c, b, a}) {
        driver.key(VK_F6, FCONTROL);
        EXPECT_EQ(active(), expected);
    }
    driver.key(VK_F4, FCONTROL);
    EXPECT_THAT(childrenOf(client), ElementsAre(c, b));
}

TEST_F(Documents, TheyTileWithoutGapsAndAMaximisedOneFollowsTheFrame)
{
    const HWND a = open("A");
    open("B");
    const HWND c = open("C");
    SendMessage(client, WM_MDITILE);
    // No pixel in the colour of the workspace may show between or beside the three tiles.
    EXPECT_EQ(driver.countPixels(windowRect(client), GetSysColor(COLOR_APPWORKSPACE)), 0);

    const RECT tile = windowRect(c);
    SendMessage(client, WM_MDIMAXIMIZE, c.value);
    // The maximised state passes to the document that is activated, and C must go back to the tile
    // noted before. A then follows the change of the screen's size, below the menu bar.
    SendMessage(client, WM_MDIACTIVATE, a.value);
    driver.resizeScreen(800, 600);
    EXPECT_EQ(windowRect(a), makeRect(0, GetSystemMetrics(SM_CYMENU), 800, 600));
    EXPECT_EQ(windowRect(c), tile);
}

TEST_F(Documents, ScrollBarsReachDocumentsOutsideTheWorkspace)
{
    const HWND a = open("A");
    SetWindowPos(a, {}, 0, 0, 200, 150, SWP_NOZORDER);
    EXPECT_EQ(GetScrollPos(client, SB_HORZ), 0);
    const int width = clientRect(client).right;
    EXPECT_EQ(windowStyle(client) & (WS_HSCROLL | WS_VSCROLL), 0U);
    EXPECT_EQ(GetScrollPos(client, SB_VERT), 0);

    // Half of it beyond the right edge: there is a horizontal bar, and scrolling brings it in.
    SetWindowPos(a, {}, width - 100, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(windowStyle(client) & WS_HSCROLL);
    EXPECT_FALSE(windowStyle(client) & WS_VSCROLL);
    SendMessage(client, WM_HSCROLL, SB_BOTTOM);
    SendMessage(client, WM_HSCROLL, SB_ENDSCROLL);
    EXPECT_EQ(rectInParent(a).right, width);
    EXPECT_EQ(windowStyle(client) & (WS_HSCROLL | WS_VSCROLL), 0U);

    // Above the top: the vertical bar brings it down a line at a time.
    SetWindowPos(a, {}, 10, -20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(windowStyle(client) & WS_VSCROLL);
    SendMessage(client, WM_VSCROLL, SB_LINEUP);
    // One line is 16 pixels: from -20 the top comes down to -4.
    EXPECT_EQ(rectInParent(a).top, -4);
    SendMessage(client, WM_VSCROLL, SB_TOP);
    SendMessage(client, WM_VSCROLL, SB_ENDSCROLL);
    EXPECT_EQ(rectInParent(a).top, 0);
    EXPECT_EQ(windowStyle(client) & (WS_HSCROLL | WS_VSCROLL), 0U);
    // Moved out again only so that the picture shows a scroll bar.
    SetWindowPos(a, {}, width - 100, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    driver.savePicture("pictures/mdi_scroll_bars.png");
}

} // namespace
} // namespace qv::test
