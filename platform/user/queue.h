// Sending, posting and fetching messages, and timers. Posted messages come first, then WM_QUIT, input,
// painting and timers.
#pragma once

#include "platform/kernel/task.h"
#include "platform/user/messages.h"

#include <functional>

inline constexpr uint16_t PM_NOREMOVE = 0;
inline constexpr uint16_t PM_REMOVE = 1;

/// Every top-level window.
inline constexpr HWND HWND_BROADCAST{0xFFFF};

/// A procedure that runs out of memory answers 0, or refuses if the window is being created. A window of
/// another task runs its procedure in that task, while the sender waits and still answers what is sent
/// to it meanwhile.
QV_PLATFORM LRESULT SendMessage(HWND window, uint16_t message, WPARAM wParam = 0, LPARAM lParam = 0);
/// Whether the procedure that runs was called by a send from another task, which waits for its answer.
QV_PLATFORM bool InSendMessage();
/// With no window the message is for the loop itself; with HWND_BROADCAST it goes to every top-level
/// window.
QV_PLATFORM bool PostMessage(HWND window, uint16_t message, WPARAM wParam = 0, LPARAM lParam = 0);
QV_PLATFORM void PostQuitMessage(int exitCode);

/// The next message for `window` and its children (none: any) from `first` to `last` (both 0: any).
QV_PLATFORM bool PeekMessage(MSG* message, HWND window, uint16_t first, uint16_t last, uint16_t flags);
/// Waits for one. False for WM_QUIT, which is also the answer when nothing can arrive any more.
QV_PLATFORM bool GetMessage(MSG* message, HWND window = {}, uint16_t first = 0, uint16_t last = 0);
/// Waits until there is something new to peek at. False when nothing can arrive any more, as in a program
/// without a display: the caller must then leave its loop.
QV_PLATFORM bool WaitMessage();
/// Posts the WM_CHAR or WM_SYSCHAR of the key press that was fetched last.
QV_PLATFORM bool TranslateMessage(const MSG* message);
QV_PLATFORM LRESULT DispatchMessage(const MSG* message);

using TIMERPROC = void (*)(HWND window, uint16_t message, uint16_t id, uint32_t time);

/// Starts or restarts a timer and answers its id, 0 on failure. Without a window the id is made up.
QV_PLATFORM uint16_t SetTimer(HWND window, uint16_t id, uint32_t interval, TIMERPROC procedure = nullptr);
QV_PLATFORM bool KillTimer(HWND window, uint16_t id);

namespace qv {

/// Whether the procedure that runs was called for a message that a loop of its task fetched from the queue,
/// rather than by a send from this task or another.
QV_PLATFORM bool inPostedMessage();

/// Takes the oldest message posted to `window` that `which` picks from the queue of the window's task, so
/// that no loop handles it. False when there is none.
QV_PLATFORM bool removePostedMessage(HWND window, const std::function<bool(const MSG&)>& which);

/// While it exists and is the newest, `processMessage` offers it every message first; it answers true for
/// one that it has dealt with. Accelerators and dialog keys belong here rather than in a loop's body, so
/// that they work whoever fetches the message.
class QV_PLATFORM MessageFilter {
public:
    explicit MessageFilter(std::function<bool(MSG&)> filter);
    ~MessageFilter();
    MessageFilter(const MessageFilter&) = delete;
    MessageFilter& operator=(const MessageFilter&) = delete;

    static bool consumes(MSG& message);

private:
    std::function<bool(MSG&)> filter_;
    MessageFilter* outer_;
};

/// Filters, translates and dispatches.
QV_PLATFORM void processMessage(MSG& message);

/// Processes all that is waiting, apart from WM_QUIT.
QV_PLATFORM void processWaitingMessages();

/// Processes messages until `done` holds. False when WM_QUIT came first, which stays queued for the outer
/// loops, or when nothing can arrive any more.
QV_PLATFORM bool runMessageLoop(const std::function<bool()>& done);

} // namespace qv
