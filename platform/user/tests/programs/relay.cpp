// A small program: a hidden window that answers the messages of relay.h, and serves one number over DDE.
// Its command line names the directory that it works in, without which it ends at once with exit code 1;
// else it ends when its window closes, with exit code 3.
#include "platform/user/tests/programs/relay.h"
#include "platform/kernel/dde.h"
#include "platform/kernel/path.h"
#include "platform/kernel/program.h"
#include "platform/kernel/text.h"
#include "platform/user/user.h"

#include <cstring>

namespace qv::test::relay {
namespace {

/// What the conversation's client has poked, and the window that it is advised of changes in.
struct Conversation {
    HWND client;
    int32_t number = 0;
};

Conversation conversation;
ATOM adviseItem;

LPARAM pack(uint16_t low, uint16_t high)
{
    return MAKELONG(low, high);
}

void acceptInitiate(HWND window, HWND client, LPARAM names)
{
    if (GlobalGetAtomName(handleFrom<ATOM>(LOWORD(names))) != kApplication ||
        GlobalGetAtomName(handleFrom<ATOM>(HIWORD(names))) != kTopic)
        return;
    conversation.client = client;
    SendMessage(client, WM_DDE_ACK, window.value,
                pack(GlobalAddAtom(kApplication).value, GlobalAddAtom(kTopic).value));
}

/// Takes the number and frees the block when the release bit says so.
void takePoke(HWND window, LPARAM data)
{
    const HGLOBAL block = handleFrom<HGLOBAL>(LOWORD(data));
    bool release = false;
    if (const Locked<std::byte> bytes(block); bytes) {
        const auto* header = reinterpret_cast<const DDEHEADER*>(bytes.items().data());
        release = header->flags & DDE_FRELEASE;
        std::memcpy(&conversation.number, bytes.items().data() + sizeof(DDEHEADER), sizeof(int32_t));
    }
    if (release)
        GlobalFree(block);
    PostMessage(conversation.client, WM_DDE_ACK, window.value, pack(DDE_FACK, HIWORD(data)));
}

/// The data goes at once, in a block that the client frees.
void sendData(HWND window)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(DDEHEADER) + sizeof(int32_t));
    if (const Locked<std::byte> bytes(block); bytes) {
        const DDEHEADER header{DDE_FRELEASE, 1};
        const int32_t doubled = conversation.number * 2;
        std::memcpy(bytes.items().data(), &header, sizeof header);
        std::memcpy(bytes.items().data() + sizeof header, &doubled, sizeof doubled);
    }
    const ATOM item = GlobalAddAtom(GlobalGetAtomName(adviseItem));
    PostMessage(conversation.client, WM_DDE_DATA, window.value, pack(block.value, item.value));
}

void takeAdvise(HWND window, LPARAM options)
{
    GlobalFree(handleFrom<HGLOBAL>(LOWORD(options)));
    const ATOM item = handleFrom<ATOM>(HIWORD(options));
    adviseItem = GlobalAddAtom(GlobalGetAtomName(item));
    PostMessage(conversation.client, WM_DDE_ACK, window.value, pack(DDE_FACK, item.value));
    sendData(window);
}

LRESULT procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kAskTask:
        return MAKELONG(GetCurrentTask().value, InSendMessage());
    case kBounce:
        return 10 * (wParam > 0 ? SendMessage(handleFrom<HWND>(lParam), kBounce, wParam - 1, window.value)
                                : 0) +
               wParam;
    case kPostBack:
        PostMessage(handleFrom<HWND>(lParam), kPosted, wParam);
        return 0;
    case kCount: {
        static int asked = 0;
        return ++asked;
    }
    case kAskDirectory:
        copyText({pointerFrom<char>(lParam), 256}, currentDirectory());
        return 0;
    case WM_DDE_INITIATE:
        acceptInitiate(window, handleFrom<HWND>(wParam), lParam);
        return 0;
    case WM_DDE_POKE:
        takePoke(window, lParam);
        return 0;
    case WM_DDE_ADVISE:
        takeAdvise(window, lParam);
        return 0;
    case WM_DDE_ACK:
        GlobalDeleteAtom(handleFrom<ATOM>(HIWORD(lParam)));
        return 0;
    case WM_DDE_TERMINATE:
        GlobalDeleteAtom(adviseItem);
        PostMessage(handleFrom<HWND>(wParam), WM_DDE_TERMINATE, window.value);
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(3);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace
} // namespace qv::test::relay

int16_t WINMAIN(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int16_t show)
{
    using namespace qv::test::relay;
    if (!qv::changeDirectory(commandLine))
        return 1;
    const WNDCLASS description{.lpfnWndProc = procedure, .hInstance = instance, .lpszClassName = kClass};
    if (!previous && !RegisterClass(&description))
        return 1;
    const HWND window = CreateWindow(kClass, "Relay", WS_OVERLAPPED, 0, 0, 100, 100, {}, {}, instance);
    ShowWindow(window, show);
    MSG message;
    while (GetMessage(&message))
        DispatchMessage(&message);
    return static_cast<int16_t>(message.wParam);
}
