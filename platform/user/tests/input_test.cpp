/*
 * Feeds keys, buttons, pointer moves and the passing of time into the window system and checks
 * which window hears of them, in what order and with what parameters. Most tests make windows,
 * clear the log where creation would disturb it, drive the input and then take the logged messages
 * of the kinds they care about. Others read key state, the cursor count, pixels or the clipboard
 * directly. Handlers set with on() stand in for programs that poll or run loops of their own
 * inside a message.
 */
#include "platform/kernel/clock.h"
#include "platform/user/tests/fixture.h"

#include <gtest/gtest-spi.h>

namespace qv::test {
namespace {

using Input = Windows;

constexpr RECT kLeft{0, 0, 200, 200};
constexpr RECT kRight{300, 0, 500, 200};

TEST_F(Input, ClicksActivateAndTheFocusReturnsToWhereItWas)
{
    const HWND left = make(WS_POPUP, kLeft);
    const HWND field = make(WS_CHILD, {10, 10, 50, 50}, left);
    SetFocus(field);
    // Making the second popup takes the activation away from the first, and the log is then
    // cleared so that only the effects of the click are compared.
    const HWND right = make(WS_POPUP, kRight);
    log.clear();

    driver.keyDown(VK_SHIFT);
    driver.doubleClick({15, 17});
    // The activation changes hands before the focus does, and both before the press arrives. The
    // focus goes to the child that had it earlier, not to the popup. The field's corner is at (10,
    // 10), so a click at (15, 17) reaches it as (5, 7). The second press brings no further
    // activation.
    EXPECT_THAT(take({WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
                ElementsAre(is(right, WM_ACTIVATE, WA_INACTIVE), is(left, WM_ACTIVATE, WA_CLICKACTIVE),
                            is(right, WM_KILLFOCUS, field.value), is(field, WM_SETFOCUS, right.value),
                            is(field, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELONG(5, 7)),
                            is(field, WM_LBUTTONDBLCLK)));
    DestroyWindow(left);
    EXPECT_EQ(GetFocus(), right);
}

TEST_F(Input, DisabledWindowsGetNone)
{
    const HWND top = make(WS_POPUP, kLeft);
    const HWND child = make(WS_CHILD | WS_DISABLED, {10, 10, 50, 50}, top);
    // A disabled child lets the click through to its parent, whereas a disabled top window gets
    // nothing, even when it held the capture.
    driver.click(child);
    EXPECT_THAT(take({WM_LBUTTONDOWN}), ElementsAre(is(top, WM_LBUTTONDOWN)));

    SetCapture(top);
    EnableWindow(top, false);
    driver.click(top);
    driver.type("a");
    EXPECT_THAT(take({WM_ENABLE, WM_LBUTTONDOWN, WM_CHAR}), ElementsAre(is(top, WM_ENABLE, 0)));
    // The click and the key together give a single beep.
    EXPECT_EQ(driver.beeps(), 1);
}

TEST_F(Input, DisabledHardwareInputIsLost)
{
    const HWND top = make(WS_POPUP, kLeft);
    SetFocus(top);
    log.clear();
    // The call returns the state before it: enabled here, disabled at the next call. Input fed in
    // between is dropped, not kept for later, so only 'b' arrives.
    EXPECT_TRUE(EnableHardwareInput(false));
    driver.click(top);
    driver.type("a");
    EXPECT_FALSE(EnableHardwareInput(true));
    driver.type("b");
    EXPECT_THAT(take({WM_LBUTTONDOWN, WM_CHAR}), ElementsAre(is(top, WM_CHAR, 'b')));
}

TEST_F(Input, APaintStraightOntoTheScreenKeepsThePointerOff)
{
    // ShowCursor returns the count after its change, so raising it and taking one off gives the
    // current count, and the next line restores it.
    const int shown = ShowCursor(true) - 1;
    ShowCursor(false);
    DisplayCursorExclusion(0);
    DisplayCursorExclusion(0);
    // Two exclusions must lower the count by one only. Raising it then returns the starting value;
    // had both counted, it would return one less.
    EXPECT_EQ(ShowCursor(true), shown) << "hidden once";
    ShowCursor(false);
    DisplayCursorExclusion(1);
    DisplayCursorExclusion(1);
    EXPECT_EQ(ShowCursor(true), shown + 1) << "shown again once";
    ShowCursor(false);
}

TEST_F(Input, CaptureFollowsThePointerWithinItsConfinement)
{
    const HWND window = make(WS_POPUP, kRight);
    SetCapture(window);
    // The confinement has no height, which pins the pointer to row 40. A move to (0, 300) ends at
    // (250, 40), which is 50 to the left of the window's edge at 300, hence the negative
    // coordinate. The right edge is exclusive, so 999 becomes 399.
    const RECT line{250, 40, 400, 40};
    ClipCursor(&line);
    driver.moveTo({0, 300});
    EXPECT_THAT(take({WM_MOUSEMOVE}).back(), is(window, WM_MOUSEMOVE, 0, MAKELONG(-50, 40)));
    SetCursorPos(999, 0);
    POINT point;
    GetCursorPos(&point);
    EXPECT_EQ(point, (POINT{399, 40}));
}

TEST_F(Input, KeysTypeCharacters)
{
    make(WS_POPUP, kLeft);
    driver.type("aZµ.\n");
    driver.key('C', FCONTROL);
    driver.key(VK_LEFT);
    driver.key('X', FALT);
    // Enter types a carriage return and Ctrl+C the control character 3. The arrow key and Alt+X
    // add no WM_CHAR.
    EXPECT_THAT(takeWParams(WM_CHAR), ElementsAre('a', 'Z', 0xB5, '.', '\r', 3));
}

TEST_F(Input, AskingAboutAKeyTellsOfAPressSinceTheLastAsking)
{
    make(WS_POPUP, kLeft);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    feedKey(VK_ESCAPE, true);
    feedKey(VK_ESCAPE, false);
    // The low bit tells of a press since the last call and the sign bit of a key that is down now.
    // Asking clears the low bit, so the next call returns 0; while the key is held, the sign bit
    // stays.
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 1) << "up now, pressed meanwhile";
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    feedKey(VK_ESCAPE, true);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 0x8001, 0x8001);
    EXPECT_LT(GetAsyncKeyState(VK_ESCAPE), 0);
    feedKey(VK_ESCAPE, false);
    driver.settle();
}

TEST_F(Input, PeekingPicksByWindowAndKindAndLeavesTheRestInOrder)
{
    const HWND left = make(WS_POPUP, kLeft);
    const HWND right = make(WS_POPUP, kRight);
    driver.settle();
    feedKey('A', true);
    feedButton(VK_RBUTTON, true);
    PostMessage(right, WM_USER);

    MSG message;
    // The key belongs to the right window, which was made last and is active, so a search of the
    // left one for keys finds none and must not lose it.
    EXPECT_FALSE(PeekMessage(&message, left, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_TRUE(PeekMessage(&message, left, 0, 0, PM_NOREMOVE));
    EXPECT_THAT(message, is(left, WM_RBUTTONDOWN));
    // GetKeyState follows the messages that were taken from the queue, and the press was only
    // peeked at. GetAsyncKeyState follows the button itself.
    EXPECT_EQ(GetKeyState(VK_RBUTTON), 0);
    EXPECT_LT(GetAsyncKeyState(VK_RBUTTON), 0);
    driver.settle();
    // The posted message comes out before the input, although it was queued last.
    EXPECT_THAT(take({WM_USER, WM_KEYDOWN, WM_RBUTTONDOWN}),
                ElementsAre(is(right, WM_USER), is(right, WM_KEYDOWN), is(left, WM_RBUTTONDOWN)));
}

TEST_F(Input, TimersFireInOrderAndDoNotPileUp)
{
    const HWND window = make(WS_POPUP, kLeft);
    SetTimer(window, 1, 100);
    SetTimer(window, 2, 250);
    driver.advance(300);
    // The timers are due at 100, 200, 250 and 300, which gives 1, 1, 2, 1. Later, ten periods go
    // by with nobody fetching messages, and a single WM_TIMER stands for them all.
    EXPECT_THAT(takeWParams(WM_TIMER), ElementsAre(1, 1, 2, 1));
    KillTimer(window, 2);
    passTime(1000);
    driver.settle();
    EXPECT_THAT(takeWParams(WM_TIMER), ElementsAre(1));
}

TEST_F(Input, LoopsThatPollOrWaitSeeTheRestOfAGesture)
{
    const HWND window = make(WS_POPUP, kLeft);
    uint32_t held = 0;
    on(WM_LBUTTONDOWN, [&held](const MSG&) {
        // This loop fetches no messages, so it ends only if asking for the button's state lets the
        // scripted time and the release go on.
        for (const uint32_t start = GetTickCount(); GetAsyncKeyState(VK_LBUTTON) < 0;)
            held = GetTickCount() - start;
    });
    driver.hold({5, 5}, 700);
    EXPECT_NEAR(held, 700, 5);

    std::vector<POINT> path;
    on(WM_LBUTTONDOWN, [&](const MSG&) {
        MSG message;
        // The release is only peeked at, so it stays queued for whoever fetches messages next. The
        // drag passes through its midpoint, (20, 30), before it ends.
        while (WaitMessage() && !PeekMessage(&message, window, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE)) {
            if (PeekMessage(&message, window, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
                path.push_back(MAKEPOINT(message.lParam));
        }
    });
    driver.drag({10, 10}, {30, 50});
    EXPECT_THAT(path, ElementsAre(POINT{20, 30}, POINT{30, 50}));
}

TEST_F(Input, NestedLoopsAreScriptedAndFailInsteadOfHanging)
{
    bool done = false;
    const MessageFilter filter([&done](const MSG& message) { return done |= message.message == WM_KEYUP; });
    make(WS_POPUP, kLeft);
    // Nothing can make `done` true yet, so the loop must report a test failure and return false
    // instead of waiting for ever.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(runMessageLoop([&] { return done; })), "nothing is scripted");

    PostQuitMessage(3);
    // A quit message ends the nested loop too, but is left for the outer GetMessage, which returns
    // false with the exit code.
    EXPECT_FALSE(runMessageLoop([&] { return done; }));
    MSG message;
    EXPECT_FALSE(GetMessage(&message));
    EXPECT_EQ(message.wParam, 3);

    // The script runs once the loop has nothing to do; the release of the key then sets `done`
    // through the filter.
    driver.whenWaiting([&] { driver.key(VK_ESCAPE); });
    EXPECT_TRUE(runMessageLoop([&] { return done; }));
}

TEST(Headless, LoopsRunOnTimersAndThenEnd)
{
    // Static, because a callback that is passed as a plain function pointer cannot capture a
    // local. With the timer killed at the third tick, nothing more can arrive and GetMessage
    // returns false.
    static int ticks = 0;
    SetTimer({}, 0, 1000, [](HWND, uint16_t, uint16_t id, uint32_t) {
        if (++ticks == 3)
            KillTimer({}, id);
    });
    for (MSG message; GetMessage(&message);)
        DispatchMessage(&message);
    EXPECT_EQ(ticks, 3);
}

TEST_F(Input, AHiddenWindowWithTheCaptureFollowsTheMouseAndDrawsABandOnTheScreen)
{
    make(WS_POPUP, kLeft, {}, kRed);
    const HWND band = CreateWindow("probe", "", WS_OVERLAPPED | WS_MINIMIZE, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, {}, {}, {});
    SetCapture(band);
    std::vector<POINT> seen;
    on(WM_MOUSEMOVE, [&](const MSG& message) {
        POINT point = MAKEPOINT(message.lParam);
        // The band gets its own client coordinates, which are turned back into screen ones to
        // compare them with the drag, whose midpoint is (250, 180).
        ClientToScreen(band, &point);
        seen.push_back(point);
    });
    driver.drag({50, 60}, {450, 300});
    EXPECT_EQ(seen.back(), (POINT{450, 300}));
    EXPECT_TRUE(std::ranges::count(seen, POINT{250, 180}));
    ReleaseCapture();

    // An inverted outline, drawn twice, leaves the screen as it was.
    const auto outline = [] {
        const HDC screen = GetDC({});
        SetROP2(screen, R2_NOT);
        const POINT corners[] = {{20, 20}, {400, 20}, {400, 100}, {20, 100}, {20, 20}};
        Polyline(screen, corners);
        ReleaseDC({}, screen);
    };
    const COLORREF desktop = driver.pixel({300, 100});
    outline();
    // This point of the outline lies over the red window, (300, 100) lies over the desktop, and
    // (100, 60) is inside the outline and stays untouched.
    EXPECT_EQ(driver.pixel({100, 20}), RGB(0, 255, 255));
    EXPECT_EQ(driver.pixel({300, 100}), desktop ^ RGB(255, 255, 255));
    EXPECT_EQ(driver.pixel({100, 60}), kRed);
    outline();
    EXPECT_EQ(driver.pixel({100, 20}), kRed);
    EXPECT_EQ(driver.pixel({300, 100}), desktop);
    DestroyWindow(band);
}

TEST_F(Input, TheClipboardTakesBlocksOverAndLendsThem)
{
    const HGLOBAL block = GlobalAlloc(GHND, 20);
    // Only three characters are copied; GHND fills the block with zeros, which ends the string.
    std::ranges::copy(std::string_view("a\tb"), Locked<char>(block).items().begin());
    // Refused while the clipboard is closed, so the block is still ours to offer again. Once it is
    // accepted, the clipboard owns it and the test must not free it.
    EXPECT_FALSE(SetClipboardData(CF_TEXT, block));
    ASSERT_TRUE(OpenClipboard({}));
    EXPECT_FALSE(OpenClipboard({}));
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_STREQ(Locked<char>(GetClipboardData(CF_TEXT)).items().data(), "a\tb");
    CloseClipboard();
    EXPECT_EQ(clipboardText(), "a\tb");
}

} // namespace
} // namespace qv::test
