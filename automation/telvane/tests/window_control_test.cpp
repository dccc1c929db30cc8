// The window, menu, query and macro functions, called from the host's own task.
#include "automation/telvane/telvane.h"
#include "automation/telvane/tests/listener.h"
#include "platform/user/menu.h"
#include "platform/user/theme.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class WindowControl : public testing::Test {
protected:
    static std::vector<WPARAM> commands()
    {
        std::vector<WPARAM> commands;
        for (const test::Listener::Arrival& arrival : test::Listener::arrivals)
            if (arrival.message == WM_COMMAND && arrival.lParam == 0)
                commands.push_back(arrival.wParam);
        return commands;
    }

    test::RunningApp app;
};

TEST_F(WindowControl, MainWindowFunctionsSendTheHostsMenuAndSystemCommands)
{
    const test::Listener listener;
    const test::RegisteredInstead registered(listener.get(), app.frame());
    for (const uint16_t how : {0, 1, 2, 3})
        EXPECT_EQ(QVAPPARRANGE(how), 0);
    EXPECT_EQ(QVAPPCLOSEALL(), 0);
    EXPECT_THAT(commands(), ElementsAre(602, 601, 658, 604));

    test::Listener::arrivals.clear();
    EXPECT_EQ(QVAPPEXIT(), 0);
    EXPECT_THAT(test::Listener::arrivals, IsEmpty()) << "posted, not awaited";
    processWaitingMessages();
    EXPECT_THAT(commands(), ElementsAre(111));

    test::Listener::arrivals.clear();
    QVAPPMAXIMIZE();
    QVAPPMINIMIZE();
    QVAPPRESTORE();
    std::vector<WPARAM> systemCommands;
    for (const test::Listener::Arrival& arrival : test::Listener::arrivals)
        if (arrival.message == WM_SYSCOMMAND)
            systemCommands.push_back(arrival.wParam);
    EXPECT_THAT(systemCommands, ElementsAre(SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE));
}

TEST_F(WindowControl, MovingAndSizingKeepTheOtherHalfOfThePlacement)
{
    const test::Listener listener;
    const test::RegisteredInstead registered(listener.get(), app.frame());
    EXPECT_EQ(QVAPPMOVE(30, 40), 0);
    EXPECT_EQ(windowRect(listener.get()), (RECT{30, 40, 130, 120}));
    EXPECT_EQ(QVAPPSIZE(200, 150), 0);
    EXPECT_EQ(windowRect(listener.get()), (RECT{30, 40, 230, 190}));
}

TEST_F(WindowControl, HidingTogglesOnlyWhenTheStateDiffers)
{
    const test::Listener listener;
    const test::RegisteredInstead registered(listener.get(), app.frame());
    EXPECT_EQ(QVAPPHIDE(0), 0);
    EXPECT_THAT(commands(), IsEmpty()) << "shown already";
    QVAPPHIDE(1);
    EXPECT_THAT(commands(), ElementsAre(660));

    test::Listener::arrivals.clear();
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    SetWindowPos(listener.get(), {}, -6, -6, screenWidth + 11, screenHeight + 11, SWP_NOZORDER);
    QVAPPHIDE(1);
    EXPECT_THAT(commands(), IsEmpty()) << "hidden already";
    QVAPPHIDE(0);
    EXPECT_THAT(commands(), ElementsAre(660));

    test::Listener::arrivals.clear();
    SetWindowPos(listener.get(), {}, -5, -5, screenWidth + 10, screenHeight + 20, SWP_NOZORDER);
    QVAPPHIDE(1);
    EXPECT_THAT(commands(), ElementsAre(660)) << "ten pixels wider is not hidden";
}

TEST_F(WindowControl, MenuItemsAreChosenByIdExactTextOrPosition)
{
    const test::Listener listener;
    const test::RegisteredInstead registered(listener.get(), app.frame());
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 11, "&Open...");
    AppendMenu(file, MF_SEPARATOR);
    AppendMenu(file, MF_POPUP, CreatePopupMenu().value, "&Recent");
    AppendMenu(file, MF_STRING, 12, "E&xit");
    const HMENU view = CreatePopupMenu();
    AppendMenu(view, MF_STRING, 21, "&Zoom");
    AppendMenu(view, MF_STRING, 22, "E&xit");
    AppendMenu(bar, MF_POPUP, file.value, "&File");
    AppendMenu(bar, MF_POPUP, view.value, "&View");
    SetMenu(listener.get(), bar);

    QVAPPMENUSELECT(345, 0, nullptr, 1);
    for (const char* text :
         std::initializer_list<const char*>{"E&xit", "&Zoom", "Exit", "e&xit", "&File", nullptr})
        QVAPPMENUSELECT(0, 0, text, 2);
    for (const int position : {0, 1, 2, 3, 4})
        QVAPPMENUSELECT(0, static_cast<int16_t>(position), nullptr, 4);
    QVAPPMENUSELECT(1, 0, nullptr, 4);
    QVAPPMENUSELECT(5, 0, nullptr, 4);
    QVAPPMENUSELECT(21, 0, "&Zoom", 3);
    EXPECT_THAT(commands(), ElementsAre(345, 12, 21, 11, 12, 21));
    SetMenu(listener.get(), {});
    DestroyMenu(bar);
}

TEST_F(WindowControl, ImageWindowFunctionsActOnTheActiveOrTheNumberedWindow)
{
    app.open(test::randomImage(IMT_GRAY, 40, 30), "first");
    const HWND first = app.activeWindow();
    app.open(test::randomImage(IMT_GRAY, 40, 30), "second");
    const HWND second = app.activeWindow();
    const int16_t firstNumber =
        static_cast<int16_t>(SendMessage(app.frame(), WM_HOSTSERVICE, SVC_WINDOWNUMBER, first.value));

    EXPECT_EQ(QVAPPSELECTDOC(firstNumber), 0);
    EXPECT_EQ(app.activeWindow(), first);
    EXPECT_EQ(QVAPPSELECTDOC(-1), 0);
    EXPECT_EQ(app.activeWindow(), second);
    EXPECT_EQ(QVAPPSELECTDOC(999), 0) << "no such image";

    EXPECT_EQ(QVDOCMOVE(7, 9), 0);
    EXPECT_EQ(QVDOCSIZE(120, 100), 0);
    const RECT placed = windowRect(second);
    EXPECT_EQ(placed.right - placed.left, 120);
    EXPECT_EQ(placed.bottom - placed.top, 100);
    EXPECT_EQ(QVAPPUPDATEDOC(-3), 0);

    EXPECT_EQ(QVDOCMAXIMIZE(), 0);
    EXPECT_TRUE(IsZoomed(second));
    EXPECT_EQ(QVDOCRESTORE(), 0);
    EXPECT_FALSE(IsZoomed(second));

    EXPECT_EQ(QVDOCCLOSE(), 0);
    EXPECT_EQ(app.imageCount(), 1U);
    EXPECT_EQ(QVAPPCLOSEALL(), 0);
    EXPECT_EQ(app.imageCount(), 0U);
    EXPECT_EQ(QVDOCCLOSE(), 0) << "without an image window";
    EXPECT_EQ(QVDOCMAXIMIZE(), 0);
}

TEST_F(WindowControl, QueriesAnswerWithAndWithoutAHost)
{
    app.open(test::randomImage(IMT_GRAY, 40, 30), "first");
    uint16_t answer = 77;
    EXPECT_EQ(QVAPPGET(4, 0, &answer), 0);
    EXPECT_EQ(answer, app.frame().value);
    QVAPPGET(2, 0, &answer);
    EXPECT_EQ(answer, app.activeWindow().value);
    QVAPPGET(3, 0, &answer);
    EXPECT_EQ(answer, static_cast<uint16_t>(app.activeImage().value));
    QVAPPGET(1, 0, &answer);
    EXPECT_EQ(answer, SendMessage(app.frame(), WM_HOSTSERVICE, SVC_WINDOWNUMBER, 0));
    answer = 77;
    QVAPPGET(5, 0, &answer);
    EXPECT_EQ(answer, 77) << "nothing for another question";
    EXPECT_EQ(QVAPPGET(2, 0, nullptr), 0) << "nowhere to store";

    uint32_t track[2]{};
    EXPECT_EQ(QVGETTRACK(nullptr, 5), -1);
    {
        const test::Listener listener;
        const test::RegisteredInstead registered(listener.get(), app.frame(), 0xCAFE1234);
        EXPECT_EQ(QVGETTRACK(track, 0xFFFFFFFF), 0);
        EXPECT_THAT(track, ElementsAre(0xCAFE1234, 0xFFFFFFFF));
        CLOSETELVANE();
        for (const uint16_t what : {1, 2, 3, 4}) {
            answer = 77;
            QVAPPGET(what, 0, &answer);
            EXPECT_EQ(answer, 0) << what;
        }
        EXPECT_THAT(test::Listener::arrivals, IsEmpty());
        EXPECT_EQ(QVGETTRACK(track, 3), 0) << "the last value stays";
        EXPECT_THAT(track, ElementsAre(0xCAFE1234, 3));
        for (const auto function : {QVAPPCLOSEALL, QVAPPEXIT, QVDOCCLOSE, QVAPPMAXIMIZE, QVDOCRESTORE})
            EXPECT_EQ(function(), -1);
        EXPECT_EQ(QVAPPMENUSELECT(604, 0, nullptr, 1), -1);
        EXPECT_EQ(QVMACROLOAD("QvArzShow(0)"), -1);
        EXPECT_THAT(test::Listener::arrivals, IsEmpty());
    }
}

TEST_F(WindowControl, MacrosAreHandedToTheHostInItsBlock)
{
    {
        const test::Listener listener;
        const test::RegisteredInstead registered(listener.get(), app.frame());
        test::Listener::answers[SVC_RUNMACRO] = 0x1FFFF;
        EXPECT_EQ(QVMACROLOAD("a.scr"), -1) << "the low word, sign-extended";
        QVMACROLOAD("");
        QVMACRORUN("first", "");
        QVMACRORUN(nullptr, "second");
        EXPECT_EQ(QVMACROSTOP(toParam("prompt"), 0xFFFF), 0);
        ASSERT_EQ(test::Listener::arrivals.size(), 5U);
        const auto block = [](size_t i) { return test::Listener::arrivals[i].macros; };
        EXPECT_STREQ(block(0).first, "a.scr");
        EXPECT_EQ(block(0).second, nullptr);
        EXPECT_EQ(block(0).mode, 0);
        EXPECT_EQ(block(1).first, nullptr);
        EXPECT_EQ(block(2).first, nullptr);
        EXPECT_STREQ(block(2).second, "first");
        EXPECT_EQ(block(2).mode, -1);
        EXPECT_STREQ(block(3).first, "second");
        EXPECT_EQ(block(3).second, nullptr);
        EXPECT_EQ(test::Listener::arrivals[4].message, WM_HOSTINTERACTIVE);
        EXPECT_EQ(test::Listener::arrivals[4].wParam, 0xFFFF);
    }

    app.open(test::randomImage(IMT_GRAY, 40, 30), "first");
    EXPECT_EQ(QVMACRORUN("QvWsDuplicate()", "QvWsDuplicate()"), 0);
    EXPECT_EQ(app.imageCount(), 3U);
    app.answerMessageBox(IDOK, "Unknown statement");
    EXPECT_EQ(QVMACROLOAD("QvNoSuchThing()"), -1);
}

} // namespace
} // namespace qv
