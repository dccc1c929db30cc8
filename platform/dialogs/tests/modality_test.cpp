/*
 * Checks which windows a message box disables while it is up, with one window in the test's own
 * task and one in a second task. That task runs its own message loop until the test posts WM_QUIT
 * to its window.
 */
#include "platform/kernel/task.h"
#include "testing/driver/dialog_driver.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

/// A window of a task of its own, which ends when the window gets WM_QUIT.
HWND startOtherTask()
{
    // Filled by the new task through the reference and read as soon as startTask returns, so the
    // task must have created its window by then.
    HWND window;
    startTask(LoadLibrary("DIALOGS.DLL"), [&window] {
        window = CreateWindow("Plain", "Other", WS_POPUP | WS_VISIBLE, 300, 0, 100, 100, {}, {}, {});
        MSG message;
        while (GetMessage(&message))
            DispatchMessage(&message);
        return int16_t{0};
    });
    return window;
}

TEST(MessageBoxes, ASystemModalBoxBlocksTheWindowsOfEveryTaskAndAnyOtherOnlyItsOwn)
{
    DialogDriver driver;
    // Both windows are of this class, so it is registered before either is created.
    const WNDCLASS plain{.lpfnWndProc = DefWindowProc, .lpszClassName = "Plain"};
    RegisterClass(&plain);
    const HWND own = CreateWindow("Plain", "Own", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, {}, {}, {});
    const HWND other = startOtherTask();
    ASSERT_NE(GetWindowTask(other), GetCurrentTask());

    for (const uint16_t style : {MB_SYSTEMMODAL, MB_TASKMODAL}) {
        driver.whenDialog([&](HWND box) {
            EXPECT_FALSE(IsWindowEnabled(own));
            EXPECT_EQ(IsWindowEnabled(other), style == MB_TASKMODAL);
            driver.clickControl(box, IDOK);
        });
        EXPECT_EQ(MessageBox(own, "Stop.", "Quintavo Plus", style | MB_ICONSTOP), IDOK);
        EXPECT_TRUE(IsWindowEnabled(own));
        EXPECT_TRUE(IsWindowEnabled(other));
    }

    // Taken while the window still exists, since the window goes when its task ends.
    const HTASK task = GetWindowTask(other);
    PostMessage(other, WM_QUIT);
    driver.settle();
    EXPECT_FALSE(IsTask(task));
    EXPECT_FALSE(IsWindow(other));
    DestroyWindow(own);
}

} // namespace
} // namespace qv::test
