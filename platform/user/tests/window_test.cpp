/*
 * Builds windows, drives them with direct calls or scripted input, and compares logged messages,
 * rectangles and pixel counts with the expected ones. A test answers messages itself through
 * `handler` or `on`, and `take` and `takeWParams` pick from the log what has arrived. `driver`
 * plays the mouse, keyboard and screen. Many tests start from `kPlace`, 200 by 160 pixels on a 640
 * by 480 screen, and their expected numbers follow from it.
 */
#include "platform/kernel/clock.h"
#include "platform/user/tests/fixture.h"
#include "testing/faults.h"

namespace qv::test {
namespace {

constexpr RECT kPlace{100, 100, 300, 260};

TEST_F(Windows, DestructionReachesOwnedWindowsAndChildrenInOrder)
{
    const HWND top = make(WS_POPUP, kPlace);
    const HWND child = make(WS_CHILD, {0, 0, 9, 9}, top);
    // The owner named here is a child, yet the pop-up must go with `top`, and before `top` gets
    // its own WM_DESTROY.
    const HWND owned = make(WS_POPUP, kPlace, child);
    PostMessage(child, WM_USER);
    SetTimer(child, 1, 1);

    DestroyWindow(top);
    EXPECT_THAT(take({WM_DESTROY, WM_NCDESTROY}),
                ElementsAre(is(owned, WM_DESTROY), is(owned, WM_NCDESTROY), is(top, WM_DESTROY),
                            is(child, WM_DESTROY), is(child, WM_NCDESTROY), is(top, WM_NCDESTROY)));
    // Neither the message posted to the child nor its timer may turn up after its destruction.
    MSG message;
    EXPECT_FALSE(PeekMessage(&message, {}, WM_TIMER, WM_USER, PM_REMOVE));
    EXPECT_FALSE(PostMessage(top, WM_USER) || GetDC(top) || SetFocus(top) || SetTimer(top, 1, 1) ||
                 MoveWindow(top, 0, 0, 1, 1) || make(WS_CHILD, kPlace, top));
}

TEST_F(Windows, CreationCanBeRefused)
{
    for (const auto& [kind, answer] : {std::pair{WM_NCCREATE, 0}, {WM_CREATE, -1}}) {
        handler = [kind = kind, answer = answer](const MSG& message) {
            return message.message == kind ? std::optional<LRESULT>(answer) : std::nullopt;
        };
        EXPECT_FALSE(make(WS_POPUP, kPlace));
        EXPECT_THAT(childrenOf(GetDesktopWindow()), IsEmpty());
    }
}

TEST_F(Windows, RunningOutOfMemoryLeavesNothingBehind)
{
    const WNDCLASS plain{.lpfnWndProc = DefWindowProc, .lpszClassName = "Plain"};
    RegisterClass(&plain);
    const int failures = failEach(Fault::Allocation, [](Failure& failure) {
        failure.during([] {
            const OwnedWindow top(CreateWindow("Plain", "", WS_VISIBLE, 0, 0, 99, 99, {}, {}, {}));
            CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE, 0, 0, 9, 9, top.get(), 1, {});
            UpdateWindow(top.get());
        });
    });
    // Without this check the test would also pass if no allocation had been made to fail.
    EXPECT_GT(failures, 0);
}

TEST_F(Windows, AWindowOrItsParentMayBeDestroyedInsideAnyMessage)
{
    for (const bool wholeFamily : {false, true}) {
        // Each run destroys a window inside message number `nth`, counted from 0. After a run that
        // saw 5 messages, `nth` = 4 is still tried but 5 is not, so the loop ends when no message
        // is left.
        for (int nth = 0, seen = 1; seen > nth; ++nth) {
            seen = 0;
            handler = [&](const MSG& message) {
                // `seen` grows before the call, so messages sent by the destruction itself cannot
                // match `nth` again.
                if (seen++ == nth)
                    DestroyWindow(wholeFamily ? topLevelOf(message.hwnd) : message.hwnd);
                return std::nullopt;
            };
            const HMENU bar = CreateMenu();
            const HMENU popup = CreatePopupMenu();
            AppendMenu(popup, MF_STRING, 1, "&Item");
            AppendMenu(bar, MF_POPUP, popup.value, "&Menu");
            const HWND top = make(WS_OVERLAPPEDWINDOW, kPlace, {}, kWhite, bar);
            const HWND child = make(WS_CHILD | WS_VSCROLL, {0, 0, 80, 80}, top);
            SetScrollRange(child, SB_VERT, 0, 9);
            SetFocus(child);
            driver.doubleClick(at(child, 5, 5));
            driver.click(at(child, 70, 75));
            driver.key('M', FALT);
            driver.type("ix");
            driver.drag({150, 110}, {160, 120});
            ShowWindow(top, SW_MINIMIZE);
            ShowWindow(top, SW_SHOWMAXIMIZED);
            EnableWindow(top, false);
            DestroyWindow(top);
            log.clear();
            ASSERT_THAT(childrenOf(GetDesktopWindow()), IsEmpty()) << nth;
        }
    }
}

TEST_F(Windows, ExtraBytesAreBoundedAndSubclassesChain)
{
    const HWND window = make(WS_POPUP, kPlace);
    SetWindowLong(window, 0, toParam(this));
    SetWindowWord(window, 8, 7);
    // With an `intptr_t` of 8 bytes, the long at 0 fills bytes 0 to 7 and the word bytes 8 and 9.
    // A long at 4 would reach byte 11 and spoil both, so their unchanged values show that it was
    // refused.
    SetWindowLong(window, 4, -1);
    EXPECT_EQ(GetWindowLong(window, 0), toParam(this));
    EXPECT_EQ(GetWindowWord(window, 8), 7);

    // Static, because a lambda converts to a WNDPROC only without captures. It is set once
    // `subclassWindow` has answered, so no message may reach the lambda before that.
    static WNDPROC inner;
    inner = subclassWindow(window, [](HWND self, uint16_t message, WPARAM wParam, LPARAM lParam) {
        return CallWindowProc(inner, self, message, wParam,
                              message == WM_SETTEXT ? toParam("other") : lParam);
    });
    SetWindowText(window, "one");
    EXPECT_EQ(GetWindowText(window), "other");
}

TEST_F(Windows, DrawingIsClippedByWindowsInFrontAndUncoveredPartsAreRepainted)
{
    const HWND back = make(WS_POPUP, kPlace, {}, kRed);
    const HWND front = make(WS_POPUP, {200, 200, 400, 400}, {}, kBlue);
    driver.settle();
    fillRect(WindowContext(back), {-999, -999, 999, 999}, kBlack);
    // `front` hides x 200 to 300 and y 200 to 260 of `back`, so 32000 - 6000 = 26000 pixels turn
    // black.
    EXPECT_EQ(driver.countPixels({0, 0, 640, 480}, kBlack), 200 * 160 - 100 * 60);

    MoveWindow(front, 400, 0, 50, 50);
    // Only the uncovered 6000 pixels are erased to red; the rest of `back` keeps its black.
    EXPECT_EQ(driver.countPixels(kPlace, kRed), 100 * 60);
    EXPECT_EQ(driver.countPixels({0, 0, 640, 480}, kBlue), 50 * 50);
}

TEST_F(Windows, UpdateRegionsGatherEraseOnRequestAndReachChildren)
{
    const HWND top = make(WS_POPUP, kPlace, {}, kRed);
    const HWND child = make(WS_CHILD, {10, 10, 20, 20}, top, kBlue);
    driver.settle();
    fillRect(WindowContext(top), clientRect(top), kBlack);
    InvalidateRect(top, nullptr, false);
    EXPECT_EQ(driver.countPixels(kPlace, kRed), 0);
    EXPECT_EQ(driver.countPixels(kPlace, kBlue), 100);

    for (const RECT rect : {RECT{0, 0, 30, 30}, RECT{50, 50, 60, 60}})
        InvalidateRect(top, &rect, true);
    UpdateWindow(child);
    // Both rectangles count, though only the child was asked to update: 900 + 100 pixels, less the
    // 100 that the child covers in the first.
    EXPECT_EQ(driver.countPixels(kPlace, kRed), 30 * 30);
    EXPECT_EQ(driver.countPixels(kPlace, kBlue), 100);
}

TEST_F(Windows, ALoopThatWaitsBetweenItsLooksPaintsWithoutWaitingForItsTimer)
{
    const HWND window = make(WS_POPUP, {10, 10, 60, 60}, {}, kRed);
    const HWND child = make(WS_CHILD, {5, 5, 25, 25}, window, kBlue);
    const auto unpainted = [&] { return GetUpdateRect(window, nullptr) || GetUpdateRect(child, nullptr); };
    const uint16_t timer = SetTimer({}, 0, 5000, nullptr);
    const uint32_t start = GetTickCount();
    MSG message;
    for (int turn = 0; turn < 4 && unpainted(); ++turn) {
        if (PeekMessage(&message, {}, 0, 0, PM_REMOVE))
            DispatchMessage(&message);
        // Looks again before waiting, since with everything painted only the 5000 ms timer would
        // end the wait.
        if (unpainted())
            WaitMessage();
    }
    EXPECT_FALSE(unpainted());
    EXPECT_LT(GetTickCount() - start, 5000U);
    KillTimer({}, timer);
}

TEST_F(Windows, PaintingEndsWithoutBeginPaintAndMayBeginTwice)
{
    const HWND window = make(WS_POPUP, kPlace);
    handler = [](const MSG& message) {
        return message.message == WM_PAINT ? std::optional<LRESULT>(0) : std::nullopt;
    };
    // The handler never validates the window, yet settling must come to an end after a single
    // WM_PAINT.
    driver.settle();
    EXPECT_THAT(take({WM_PAINT}), ElementsAre(is(window, WM_PAINT)));

    // `DefWindowProc` paints first, and the second painting of the same message must still be
    // clipped to the 5 by 5 part, which gives 25 blue pixels.
    on(WM_PAINT, [](const MSG& message) {
        DefWindowProc(message.hwnd, WM_PAINT, 0, 0);
        fillRect(PaintContext(message.hwnd), clientRect(message.hwnd), kBlue);
    });
    const RECT part{5, 5, 10, 10};
    InvalidateRect(window, &part, true);
    EXPECT_EQ(driver.countPixels(kPlace, kBlue), 25);
}

TEST_F(Windows, TheCaretLeavesNoTrace)
{
    const HWND window = make(WS_POPUP, kPlace);
    CreateCaret(window, 1, 10);
    ShowCaret(window);
    driver.settle();
    SetCaretPos(20, 20);
    const RECT half{0, 0, 99, 25};
    // The caret covers rows 20 to 29 and the invalid part ends at row 25, so the repaint cuts
    // through it. All 10 of its pixels must still be there, and none at its old place.
    InvalidateRect(window, &half, true);
    EXPECT_EQ(driver.countPixels(kPlace, kBlack), 10);
    DestroyCaret();
    EXPECT_EQ(driver.countPixels(kPlace, kBlack), 0);
}

TEST_F(Windows, TheFrameMovesSizesMaximisesMinimisesAndCloses)
{
    const HWND window = make(WS_OVERLAPPEDWINDOW, kPlace);
    driver.drag({150, 115}, {170, 125});
    driver.drag({319, 269}, {339, 299});
    EXPECT_EQ(windowRect(window), (RECT{120, 110, 340, 300}));
    // The left edge stops at 220, 120 pixels short of the right edge, though the pointer goes on
    // to 600. Escape abandons the sizing, so restoring from maximised later finds the left edge at
    // 120 again.
    driver.drag({121, 200}, {600, 200}, [&] {
        EXPECT_EQ(windowRect(window), (RECT{220, 110, 340, 300}));
        driver.key(VK_ESCAPE);
    });

    driver.doubleClick({150, 125});
    EXPECT_EQ(windowRect(window), (RECT{0, 0, 640, 480}));
    driver.click({598, 12});
    EXPECT_EQ(windowRect(window), (RECT{120, 110, 340, 300}));
    driver.click({266, 125});
    EXPECT_THAT(take({WM_SIZE}).back(), is(window, WM_SIZE, SIZE_MINIMIZED));

    // Pressing the close button and letting go elsewhere must not close the window.
    driver.drag({325, 122}, {325, 200});
    EXPECT_TRUE(IsWindow(window));
    driver.click({325, 122});
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Windows, AGreyedSizeInTheSystemMenuRefusesSizing)
{
    const HWND window = make(WS_OVERLAPPEDWINDOW, {100, 100, 300, 300});
    const HMENU menu = GetSystemMenu(window, false);
    EXPECT_EQ(GetSystemMenu(window, false), menu);
    EXPECT_EQ(GetMenuString(menu, 2, MF_BYPOSITION), "&Size");
    EXPECT_EQ(GetMenuItemCount(menu), 7);

    EnableMenuItem(menu, 2, MF_BYPOSITION | MF_GRAYED);
    driver.drag({299, 200}, {349, 200});
    EXPECT_EQ(windowRect(window), (RECT{100, 100, 300, 300}));
    // The command is still sent, with the right edge added to SC_SIZE and the starting point in
    // `lParam`; it is the sizing that is refused.
    EXPECT_THAT(take({WM_SYSCOMMAND}),
                ElementsAre(is(window, WM_SYSCOMMAND, SC_SIZE + 2, MAKELONG(299, 200))));

    // Moving is still offered, and sizing comes back with the item.
    driver.drag({150, 110}, {160, 120});
    EnableMenuItem(menu, SC_SIZE, MF_BYCOMMAND | MF_ENABLED);
    driver.drag({309, 210}, {359, 210});
    EXPECT_EQ(windowRect(window), (RECT{110, 110, 360, 310}));
    EXPECT_FALSE(GetSystemMenu(window, true));
}

TEST_F(Windows, TheMainWindowFollowsTheDesktopAndStaysBehind)
{
    const HWND tool = make(WS_POPUP, {500, 300, 600, 400});
    const HWND main = make(WS_OVERLAPPEDWINDOW, kPlace);
    setMainWindow(main);
    SetWindowText(main, "Title");
    driver.resizeScreen(400, 300);
    driver.click({5, 5});
    EXPECT_EQ(clientRect(main), (RECT{0, 0, 400, 300}));
    EXPECT_EQ(driver.title(), "Title");
    // `tool` began at 500, 300, outside the new 400 by 300 screen, so it must have been moved to
    // cover this last pixel. It also stays in front of `main`, which was created later and
    // clicked.
    EXPECT_EQ(WindowFromPoint({399, 299}), tool);

    EnableWindow(main, false);
    driver.requestClose();
    EXPECT_TRUE(IsWindow(main));
    EnableWindow(main, true);
    driver.requestClose();
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(Windows, ScrollBarsComeWithARangeRepeatPageAndDrag)
{
    const HWND window = make(WS_POPUP, kPlace);
    on(WM_VSCROLL, [](const MSG& m) {
        SetScrollPos(m.hwnd, SB_VERT, scrollTarget(m.hwnd, SB_VERT, m.wParam, m.lParam, 1, 10));
    });
    // The window has no WS_VSCROLL; the range alone brings the bar, and an empty range takes it
    // away again.
    SetScrollRange(window, SB_VERT, -50, 50);
    EXPECT_EQ(clientRect(window).right, 200 - GetSystemMetrics(SM_CXVSCROLL));

    driver.hold({292, 255}, 420);
    EXPECT_THAT(takeWParams(WM_VSCROLL), ElementsAre(SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL));
    driver.wheel({150, 150}, 1);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 0);

    log.clear();
    // Position 0 is the middle of the bar, y = 180. 27 pixels up give 25 of the range's 100 units,
    // even with the pointer far off to the side.
    driver.drag({292, 180}, {0, 180 - 27});
    EXPECT_THAT(takeWParams(WM_VSCROLL),
                ElementsAre(SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL));
    EXPECT_EQ(GetScrollPos(window, SB_VERT), -25);
    // Pages of 10 lead from -25 over -15, -5 and 5 to 15, where the thumb has reached the pointer.
    driver.hold({292, 200}, 5000);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 15) << "Paging stops at the pointer.";

    SetScrollRange(window, SB_VERT, 0, 0);
    EXPECT_EQ(clientRect(window).right, 200);
}

} // namespace
} // namespace qv::test
