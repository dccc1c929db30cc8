// Starting programs, and waiting for them or keeping track of their windows until the registration ends.
#include "automation/telvane/telvane.h"
#include "automation/telvane/tests/programs/outsider.h"
#include "platform/user/queue.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

class ProgramStart : public testing::Test {
protected:
    ProgramStart()
    {
        const WNDCLASS description{.lpfnWndProc = DefWindowProc, .lpszClassName = "Starter"};
        RegisterClass(&description);
        starter = OwnedWindow(CreateWindow("Starter", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, {}, {}, {}));
        SetActiveWindow(starter.get());
    }
    ~ProgramStart() override
    {
        for (const HWND window : childrenOf(GetDesktopWindow())) {
            if (GetClassName(window) == test::outsider::kClass)
                PostMessage(window, WM_CLOSE);
        }
        app.settle();
    }

    test::RunningApp app;
    OwnedWindow starter;
};

TEST_F(ProgramStart, WaitingKeepsTheCallerAndTheHostDisabledUntilTheProgramsWindowIsGone)
{
    EnableWindow(app.frame(), false);
    bool disabledMeanwhile = false;
    app.whenWaiting([&] {
        const HWND started = GetActiveWindow();
        disabledMeanwhile = !IsWindowEnabled(starter.get()) && !IsWindowEnabled(app.frame());
        EXPECT_EQ(GetWindowText(started), "Outsider");
        PostMessage(started, WM_CLOSE);
    });
    EXPECT_GT(QVAPPRUN("OUTSIDER.EXE", SW_SHOWNORMAL, 2), 0);

    EXPECT_FALSE(FindWindow(test::outsider::kClass, nullptr));
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(starter.get()));
    EXPECT_FALSE(IsWindowEnabled(app.frame())) << "it was disabled before";
    EXPECT_EQ(GetActiveWindow(), starter.get());
    EnableWindow(app.frame(), true);
}

TEST_F(ProgramStart, ClosingTheRegistrationClosesTheTrackedWindowsThatKeptTheirTitles)
{
    ASSERT_GT(QVAPPRUN("OUTSIDER.EXE", SW_SHOWNORMAL, 1), 0);
    const HWND kept = GetActiveWindow();
    SetActiveWindow(starter.get());
    ASSERT_GT(QVAPPRUN("OUTSIDER.EXE", SW_SHOWNORMAL, 1), 0);
    const HWND retitled = GetActiveWindow();
    SetWindowText(retitled, "Outsider at work");
    SetActiveWindow(starter.get());
    ASSERT_GT(QVAPPRUN("OUTSIDER.EXE", SW_SHOWNORMAL, 0), 0);
    const HWND untracked = GetActiveWindow();
    ASSERT_NE(kept, retitled);

    CLOSETELVANE();
    app.settle();
    EXPECT_FALSE(IsWindow(kept));
    EXPECT_TRUE(IsWindow(retitled));
    EXPECT_TRUE(IsWindow(untracked));
    EXPECT_EQ(INITTELVANE(app.frame(), 0), 1);

    // The list is empty now: a second closing closes nothing.
    CLOSETELVANE();
    app.settle();
    EXPECT_TRUE(IsWindow(retitled));
    INITTELVANE(app.frame(), 0);
}

TEST_F(ProgramStart, AProgramThatCannotStartAnswersZeroAtOnce)
{
    EXPECT_EQ(QVAPPRUN("NOSUCHPROGRAM.EXE", SW_SHOWNORMAL, 2), 0);
    EXPECT_EQ(QVAPPRUN(nullptr, SW_SHOWNORMAL, 1), 0);
    EXPECT_TRUE(IsWindowEnabled(app.frame()));
    CLOSETELVANE();
    INITTELVANE(app.frame(), 0);
}

} // namespace
} // namespace qv
