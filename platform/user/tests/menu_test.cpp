/*
 * Works a small menu bar by mouse, keyboard and accelerators and compares the commands that reach
 * the window. The menu and the key table are resources of the test itself, found by name without
 * regard to case. Tests also check that closed menus leave neither pixels nor windows behind.
 */
#include "platform/user/tests/fixture.h"

namespace qv::test {
namespace {

enum Command { kOpen = 1, kSave, kFirst, kSecond, kUndo };

const Menu bar{"BAR",
               {{"&File",
                 {{"&Open...\tCtrl+O", kOpen},
                  {},
                  {"&Save", kSave, MF_GRAYED},
                  {"&Recent", {{"&1", kFirst}, {"&2", kSecond}}}}},
                {"&Edit", {{"&Undo", kUndo}}}}};
const Accelerators keys{"BAR", {{FCONTROL, 'O', kOpen}, {FCONTROL, 'S', kSave}}};

class Menus : public Windows {
protected:
    HWND window = make(WS_OVERLAPPEDWINDOW, {50, 50, 400, 300}, {}, kWhite, LoadMenu(thisModule(), "bar"));
};

TEST_F(Menus, TheMousePicksEnabledItemsAndLeavesNoTrace)
{
    const std::vector<COLORREF> before = driver.pixels(windowRect(window));
    EXPECT_TRUE(driver.pickMenu(window, {"File", "Recent", "2"}));
    EXPECT_FALSE(driver.pickMenu(window, {"File", "Save"}));
    const RECT edit = menuItemRect(window, GetMenu(window), 1);
    // Pressing on Edit and letting go 10 pixels below the bar picks Undo in one gesture. The two
    // clicks after it open the menu and dismiss it, and the second must not reach the window as a
    // press.
    driver.drag({edit.left, edit.top}, makePoint(edit.left + 20, edit.bottom + 10));
    driver.click({edit.left, edit.top});
    driver.click({300, 250});
    EXPECT_THAT(take({WM_COMMAND, WM_LBUTTONDOWN}),
                ElementsAre(is(window, WM_COMMAND, kSecond, 0), is(window, WM_COMMAND, kUndo, 0)));
    EXPECT_EQ(driver.pixels(windowRect(window)), before);
}

TEST_F(Menus, TheKeyboardWalksThem)
{
    // Keys pressed after Alt+F has opened File with Open selected. In the third case Up wraps
    // round to Recent, Right enters its submenu at 1, and Down moves to 2. In the fourth, Left
    // leaves the submenu again and Down wraps from Recent to Open.
    const std::pair<std::vector<uint16_t>, std::vector<int>> cases[] = {
        {{VK_RETURN}, {kOpen}},
        {{VK_DOWN, VK_RETURN, VK_ESCAPE}, {}},
        {{VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}, {kSecond}},
        {{'R', VK_LEFT, VK_DOWN, VK_RETURN}, {kOpen}},
        {{VK_RIGHT, 'U'}, {kUndo}},
        {{'R', '1'}, {kFirst}}};
    for (const auto& [presses, commands] : cases) {
        driver.key('F', FALT);
        for (const uint16_t key : presses)
            driver.key(key);
        EXPECT_EQ(takeWParams(WM_COMMAND), commands);
        EXPECT_THAT(childrenOf(GetDesktopWindow()), ElementsAre(window));
    }
}

TEST_F(Menus, AcceleratorsObeyWhatTheWindowMakesOfThePopup)
{
    const MessageFilter filter([this](MSG& message) {
        return TranslateAccelerator(window, LoadAccelerators(thisModule(), "BAR"), &message);
    });
    // The accelerators must obey the states set here, not those of the resource: Open is now
    // refused and Save allowed. Ctrl+Shift+S matches no entry, and the 1 in the high word marks a
    // command that came from an accelerator.
    on(WM_INITMENUPOPUP, [](const MSG& message) {
        EnableMenuItem(HMENU{message.wParam}, kOpen, MF_GRAYED);
        EnableMenuItem(HMENU{message.wParam}, kSave, MF_ENABLED);
    });
    driver.key('O', FCONTROL);
    driver.key('S', FCONTROL | FSHIFT);
    driver.key('S', FCONTROL);
    EXPECT_THAT(take({WM_COMMAND}), ElementsAre(is(window, WM_COMMAND, kSave, MAKELONG(0, 1))));
}

} // namespace
} // namespace qv::test
