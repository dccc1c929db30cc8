// Calls from outside programs that run as tasks of their own beside the host: posted and awaited.
#include "automation/telvane/telvane.h"
#include "automation/telvane/tests/listener.h"
#include "automation/telvane/tests/programs/outsider.h"
#include "common/macro.h"
#include "platform/kernel/program.h"
#include "platform/user/queue.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using test::outsider::Request;
using ::testing::ElementsAre;

/// A host's answer as a caller in another task sees it: its low 16 bits, without sign.
constexpr int32_t across(int32_t answer)
{
    return static_cast<uint16_t>(answer);
}

class OtherTasks : public testing::Test {
protected:
    ~OtherTasks() override
    {
        for (const HWND program : programs_)
            PostMessage(program, WM_CLOSE);
        app.settle();
    }

    /// Starts another instance of the outside program and answers its window.
    HWND start()
    {
        EXPECT_TRUE(WinExec("OUTSIDER.EXE", SW_SHOWNA));
        for (const HWND window : childrenOf(GetDesktopWindow())) {
            if (GetClassName(window) == test::outsider::kClass && std::ranges::count(programs_, window) == 0)
                programs_.push_back(window);
        }
        return programs_.back();
    }

    static void hand(HWND program, Request& request)
    {
        PostMessage(program, test::outsider::kRun, 0, toParam(&request));
    }

    test::RunningApp app;
    std::vector<std::string> log;

private:
    std::vector<HWND> programs_;
};

TEST_F(OtherTasks, TwoProgramsWaitAtOnceAndEachGetsItsOwnAnswer)
{
    app.open(test::randomImage(IMT_GRAY, 16, 16));
    const test::ImageState before = app.activeState();
    const HWND first = start();
    const HWND second = start();
    bool firstEnabledMeanwhile = true;
    Request median;
    // The first call's macro fails with a message box, while which the second program calls.
    Request macro{[&](HWND own) {
        SetActiveWindow(own);
        hand(second, median);
        log.emplace_back("first calls");
        const int32_t answer = QVMACRORUN("QvWsUndo(0)", nullptr);
        log.emplace_back("first answered");
        return answer;
    }};
    median.call = [&](HWND own) {
        SetActiveWindow(own);
        EnableWindow(own, false);
        firstEnabledMeanwhile = IsWindowEnabled(first);
        log.emplace_back("second calls");
        const int32_t answer = QVFLTMEDIAN(3, 1);
        log.emplace_back("second answered");
        return answer;
    };
    app.answerMessageBox(IDOK, "nothing to undo");
    hand(first, macro);
    app.settle();

    ASSERT_TRUE(macro.done && median.done);
    EXPECT_THAT(log, ElementsAre("first calls", "second calls", "second answered", "first answered"));
    EXPECT_EQ(macro.answer, -1) << "the macro's answer, sign-extended from its low word";
    EXPECT_EQ(median.answer, MACRO_OK);
    EXPECT_NE(app.activeState(), before);
    EXPECT_FALSE(firstEnabledMeanwhile) << "a waiting caller's window takes no input";
    EXPECT_TRUE(IsWindowEnabled(first));
    EXPECT_FALSE(IsWindowEnabled(second)) << "a window that was disabled stays so";
    EXPECT_EQ(GetActiveWindow(), first);

    // Without a message box between them, one call is answered before the next begins.
    Request lowPass{[&](HWND own) {
        SetActiveWindow(own);
        return QVFFTLOPASS(0, 10);
    }};
    hand(first, lowPass);
    app.settle();
    EXPECT_EQ(lowPass.answer, across(MACRO_NOFFTDATA));
    // From the host's own task the answer is whole.
    EXPECT_EQ(QVFFTLOPASS(0, 10), MACRO_NOFFTDATA);
}

TEST_F(OtherTasks, ANestedCallTakesItsOwnAnswerWhenTheHostFinishesItFirst)
{
    app.open(test::randomImage(IMT_GRAY, 16, 16));
    const HWND program = start();
    Request inner{[&](HWND /*own*/) {
        log.emplace_back("inner calls");
        const int32_t answer = QVFLTMEDIAN(3, 1);
        log.emplace_back("inner answered");
        return answer;
    }};
    // The outer call's macro fails with a message box, in whose loop the host runs the inner call.
    Request outer{[&](HWND own) {
        SetActiveWindow(own);
        hand(own, inner);
        log.emplace_back("outer calls");
        const int32_t answer = QVMACRORUN("QvWsUndo(0)", nullptr);
        log.emplace_back("outer answered");
        return answer;
    }};
    app.answerMessageBox(IDOK, "nothing to undo");
    hand(program, outer);
    app.settle();

    ASSERT_TRUE(outer.done && inner.done);
    EXPECT_THAT(log, ElementsAre("outer calls", "inner calls", "inner answered", "outer answered"));
    EXPECT_EQ(inner.answer, MACRO_OK);
    EXPECT_EQ(outer.answer, -1) << "the macro's answer, sign-extended from its low word";
}

TEST_F(OtherTasks, ClosingEndsAWaitAndTheHostDropsTheCallUnhandled)
{
    app.open(test::randomImage(IMT_GRAY, 16, 16));
    const test::ImageState before = app.activeState();
    const HWND program = start();
    Request exitThenFilter{[&](HWND own) {
        SetActiveWindow(own);
        QVAPPEXIT();
        return QVFLTMEDIAN(3, 1);
    }};
    hand(program, exitThenFilter);
    runMessageLoop([&] { return app.wantsToExit(); });
    EXPECT_FALSE(exitThenFilter.done) << "the filter waits behind the exit";
    EXPECT_EQ(app.activeState(), before);

    app.restart();
    ASSERT_TRUE(exitThenFilter.done);
    EXPECT_EQ(exitThenFilter.answer, across(-1));
}

TEST_F(OtherTasks, AProgramWithoutAnActiveWindowOfItsOwnSendsAndSeesTheWholeAnswer)
{
    const HWND program = start();
    SetActiveWindow(app.frame());
    Request lowPass{[](HWND /*own*/) { return QVFFTLOPASS(0, 10); }};
    hand(program, lowPass);
    app.settle();
    ASSERT_TRUE(lowPass.done);
    EXPECT_EQ(lowPass.answer, MACRO_NOFFTDATA);
}

TEST_F(OtherTasks, ACallThatCannotBePostedOrThatTheHostDidNotNoteAnswersAtOnce)
{
    const HWND program = start();
    for (const bool gone : {true, false}) {
        SCOPED_TRACE(gone ? "the host's window is gone" : "the host answers 0 to the call's beginning");
        std::optional<test::Listener> host(std::in_place);
        const test::RegisteredInstead registration(host->get(), app.frame());
        if (gone)
            host.reset();
        Request median{[](HWND own) {
            SetActiveWindow(own);
            return QVFLTMEDIAN(3, 1);
        }};
        hand(program, median);
        app.settle();
        ASSERT_TRUE(median.done);
        EXPECT_EQ(median.answer, across(-1));
        EXPECT_TRUE(IsWindowEnabled(program));
        if (!gone) {
            EXPECT_THAT(test::Listener::messages(), ElementsAre(WM_COMMAND)) << "nothing is posted";
        }
    }
}

} // namespace
} // namespace qv
