/*
 * Starts the program "relay" as a second task and checks what the two tasks share and what each
 * keeps to itself: queues, directories, data, activation, clipboard formats and global memory. The
 * fixture owns one window on the test's side, starts relays and remembers their windows. Sent
 * messages are answered before the call returns, whereas posted ones wait until driver.settle()
 * lets the tasks run, so it stands between a post and the check of its effect. The last test plays
 * the client in a DDE conversation, where the two sides pass blocks and atoms to each other.
 */
#include "platform/kernel/dde.h"
#include "platform/kernel/path.h"
#include "platform/kernel/program.h"
#include "platform/user/tests/fixture.h"
#include "platform/user/tests/programs/relay.h"
#include "testing/scratch.h"

#include <cstring>

namespace qv::test {
namespace {

using namespace relay;

/// A test's window beside the program "relay", which runs as a task of its own.
class Tasks : public Windows {
protected:
    Tasks()
    {
        own = make(WS_POPUP, {0, 0, 50, 50});
        // Drops the messages of the window's own creation, so that tests see only what they cause.
        log.clear();
    }

    // Starts a relay in the scratch directory and finds its window as the one of the relay's class
    // that is not yet listed. If no new window appeared, the result is the previous relay's, or
    // null if there was none; a test with two relays therefore compares them.
    HWND start()
    {
        const HINSTANCE instance = WinExec("RELAY.EXE " + directory.path(), SW_HIDE);
        EXPECT_TRUE(instance);
        for (const HWND window : childrenOf(GetDesktopWindow())) {
            if (GetClassName(window) == kClass && std::ranges::count(relays, window) == 0)
                relays.push_back(window);
        }
        return relays.empty() ? HWND{} : relays.back();
    }

    /// Closes the window of each relay, which then ends.
    void end()
    {
        // The list is emptied as it is read, so a later call does not post to the same windows
        // again.
        for (const HWND window : std::exchange(relays, {}))
            PostMessage(window, WM_CLOSE);
        driver.settle();
    }

    ScratchDirectory directory;
    HWND own;
    std::vector<HWND> relays;
};

TEST_F(Tasks, AProgramRunsAsATaskWithItsOwnQueueDirectoryAndWindows)
{
    const std::string before = currentDirectory();
    const HWND relay = start();
    ASSERT_TRUE(relay);
    const HTASK task = GetWindowTask(relay);
    EXPECT_NE(task, GetCurrentTask());
    EXPECT_TRUE(IsTask(task));
    EXPECT_FALSE(IsWindowVisible(relay));

    // Its procedure runs in its own task, which knows that another one sent the message.
    EXPECT_EQ(SendMessage(relay, kAskTask), MAKELONG(task.value, 1));
    // As long as the 256 bytes that the relay takes the buffer to have.
    char directoryOfRelay[256] = "";
    SendMessage(relay, kAskDirectory, 0, toParam(directoryOfRelay));
    EXPECT_EQ(directoryOfRelay, fullPath(directory.path()));
    EXPECT_EQ(currentDirectory(), before);

    // A post goes into the other task's queue, and the answer into ours.
    PostMessage(relay, kPostBack, 42, own.value);
    // Nothing has come back yet, because the relay handles the post only when its task gets a
    // turn.
    EXPECT_THAT(take({kPosted}), IsEmpty());
    driver.settle();
    EXPECT_THAT(take({kPosted}), ElementsAre(is(own, kPosted, 42)));

    end();
    EXPECT_FALSE(IsTask(task));
    EXPECT_FALSE(IsWindow(relay));
}

TEST_F(Tasks, NestedSendsBetweenTasksEachGetTheirOwnAnswer)
{
    const HWND relay = start();
    std::vector<bool> sentByOthers;
    // Answers in the same way as the relay, while the test's own SendMessage is still waiting for
    // its result.
    handler = [&](const MSG& message) -> std::optional<LRESULT> {
        if (message.message != kBounce)
            return std::nullopt;
        sentByOthers.push_back(InSendMessage());
        const WPARAM depth = message.wParam;
        return 10 * (depth > 0 ? SendMessage(relay, kBounce, depth - 1, own.value) : 0) + depth;
    };
    // Relay 4, test 3, relay 2, test 1, relay 0.
    EXPECT_EQ(SendMessage(relay, kBounce, 4, own.value), 1234);
    EXPECT_THAT(sentByOthers, ElementsAre(true, true));
    EXPECT_FALSE(InSendMessage());
    end();
}

TEST_F(Tasks, TheActivationTellsBothTasksWhenItChangesHands)
{
    const HWND relay = start();
    EXPECT_EQ(FindWindow(kClass, nullptr), relay);
    EXPECT_EQ(FindWindow(nullptr, "RELAY"), relay);
    EXPECT_FALSE(FindWindow("NoSuchClass", nullptr));

    // Shows the relay without activating it, so that the activation starts from a known place: the
    // test's window.
    ShowWindow(relay, SW_SHOWNA);
    SetActiveWindow(own);
    log.clear();
    SetActiveWindow(relay);
    // In both directions the message names the other task: the one that takes over, then the one
    // that gave way.
    const LPARAM relayTask = MAKELONG(GetWindowTask(relay).value, 0);
    EXPECT_THAT(take({WM_ACTIVATEAPP}), ElementsAre(is(own, WM_ACTIVATEAPP, 0, relayTask)));
    SetActiveWindow(own);
    EXPECT_THAT(take({WM_ACTIVATEAPP}), ElementsAre(is(own, WM_ACTIVATEAPP, 1, relayTask)));
    end();
}

TEST_F(Tasks, RegisteredClipboardFormatsAreTheSameForEveryone)
{
    const uint16_t format = RegisterClipboardFormat("Relay Format");
    EXPECT_GE(format, 0xC000);
    EXPECT_EQ(RegisterClipboardFormat("RELAY FORMAT"), format);
    EXPECT_NE(RegisterClipboardFormat("Other Format"), format);
    EXPECT_EQ(RegisterClipboardFormat(""), 0);
    char name[32];
    // The length leaves out the terminating zero. A predefined format such as CF_TEXT has no
    // registered name and gives 0.
    EXPECT_EQ(GetClipboardFormatName(format, name, sizeof name), 12);
    EXPECT_STREQ(name, "Relay Format");
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof name), 0);
}

TEST_F(Tasks, ASecondInstanceKnowsTheFirst)
{
    const HWND first = start();
    const HWND second = start();
    ASSERT_NE(first, second);
    EXPECT_NE(GetWindowTask(first), GetWindowTask(second));
    EXPECT_NE(GetWindowWord(first, GWW_HINSTANCE), GetWindowWord(second, GWW_HINSTANCE));

    // Each has data of its own, and the second outlives the first, whose class it shares.
    EXPECT_EQ(SendMessage(first, kCount), 1);
    EXPECT_EQ(SendMessage(first, kCount), 2);
    EXPECT_EQ(SendMessage(second, kCount), 1);
    // The first relay registered the window class and the second, seeing a previous instance, did
    // not. The class must therefore survive the end of the first task, and the second's count goes
    // on from 1 to 2.
    PostMessage(first, WM_CLOSE);
    driver.settle();
    EXPECT_FALSE(IsWindow(first));
    ASSERT_TRUE(IsWindow(second));
    EXPECT_EQ(SendMessage(second, kCount), 2);
    end();
}

TEST_F(Tasks, AProgramThatCannotBeFoundDoesNotStart)
{
    EXPECT_FALSE(WinExec("NOWHERE.EXE", SW_SHOWNORMAL));
    EXPECT_FALSE(WinExec("", SW_SHOWNORMAL));
}

/// The client's side of a conversation with the relay: the test's window.
class Conversation : public Tasks {
protected:
    // The lParam of the latest such message, or -1 if none came, which lets the comparison fail
    // without reading an empty list.
    LPARAM lastWith(uint16_t message)
    {
        const std::vector<MSG> messages = take({message});
        return messages.empty() ? -1 : messages.back().lParam;
    }

    // Lays the block out as the relay reads it: the header, then the number directly behind it.
    // The lock ends with the function, before the block is posted.
    static HGLOBAL block(uint16_t flags, int32_t number)
    {
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(DDEHEADER) + sizeof number);
        const Locked<std::byte> bytes(block);
        const DDEHEADER header{flags, 1};
        std::memcpy(bytes.items().data(), &header, sizeof header);
        std::memcpy(bytes.items().data() + sizeof header, &number, sizeof number);
        return block;
    }
};

TEST_F(Conversation, InitiatePokeAdviseAndTerminate)
{
    const HWND relay = start();
    const HTASK task = GetWindowTask(relay);
    const ATOM application = GlobalAddAtom(kApplication);
    const ATOM topic = GlobalAddAtom(kTopic);

    // The server answers during the send, with atoms of its own.
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, own.value, MAKELONG(application.value, topic.value));
    const std::vector<MSG> answers = take({WM_DDE_ACK});
    ASSERT_THAT(answers, ElementsAre(is(own, WM_DDE_ACK, relay.value)));
    // Adding an atom that exists raises its count, so the relay's answers hold references besides
    // ours, and all four are given back here.
    for (const uint16_t atom :
         {application.value, topic.value, LOWORD(answers[0].lParam), HIWORD(answers[0].lParam)})
        GlobalDeleteAtom(ATOM{atom});

    // It frees the poked block, since the release bit says so.
    const HGLOBAL poked = block(DDE_FRELEASE, 21);
    const ATOM item = GlobalAddAtom("Number");
    PostMessage(relay, WM_DDE_POKE, own.value, MAKELONG(poked.value, item.value));
    driver.settle();
    EXPECT_EQ(lastWith(WM_DDE_ACK), MAKELONG(DDE_FACK, item.value));
    // A size of 0 shows that the handle no longer names a block. The atom came back with the
    // acknowledgement, so it is deleted on this side.
    EXPECT_EQ(GlobalSize(poked), 0U);
    GlobalDeleteAtom(item);

    // The advice is acknowledged, and its data follows in a block that we free.
    const HGLOBAL options = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(DDEHEADER));
    // The relay frees the options and keeps a reference to the item for itself. It posts the
    // acknowledgement before the data, which is the order expected below.
    PostMessage(relay, WM_DDE_ADVISE, own.value, MAKELONG(options.value, GlobalAddAtom("Double").value));
    driver.settle();
    const std::vector<MSG> advised = take({WM_DDE_ACK, WM_DDE_DATA});
    ASSERT_THAT(advised, ElementsAre(is(own, WM_DDE_ACK, relay.value), is(own, WM_DDE_DATA, relay.value)));
    EXPECT_EQ(LOWORD(advised[0].lParam), DDE_FACK);
    GlobalDeleteAtom(handleFrom<ATOM>(HIWORD(advised[0].lParam)));
    const LPARAM data = advised[1].lParam;
    EXPECT_EQ(GlobalGetAtomName(handleFrom<ATOM>(HIWORD(data))), "Double");
    {
        const Locked<std::byte> bytes(handleFrom<HGLOBAL>(LOWORD(data)));
        ASSERT_TRUE(bytes);
        DDEHEADER header;
        int32_t number = 0;
        std::memcpy(&header, bytes.items().data(), sizeof header);
        std::memcpy(&number, bytes.items().data() + sizeof header, sizeof number);
        EXPECT_EQ(header.flags, DDE_FRELEASE);
        // The relay answers with twice the number that was poked: 2 * 21.
        EXPECT_EQ(number, 42);
    }
    // The release bit in the header makes the receiver responsible for the block, and the item
    // atom sent with it is ours to delete as well.
    GlobalFree(handleFrom<HGLOBAL>(LOWORD(data)));
    GlobalDeleteAtom(handleFrom<ATOM>(HIWORD(data)));

    // Either side may end it; the other answers, and the server's task ends with its window.
    PostMessage(relay, WM_DDE_TERMINATE, own.value);
    driver.settle();
    EXPECT_THAT(take({WM_DDE_TERMINATE}), ElementsAre(is(own, WM_DDE_TERMINATE, relay.value)));
    EXPECT_FALSE(IsTask(task));
    // The conversation's end has already closed the relay's window, so it is forgotten here
    // instead of being closed through end().
    relays.clear();
}

} // namespace
} // namespace qv::test
