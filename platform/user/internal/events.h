// Input on its way from the console to the windows.
#pragma once

#include "platform/user/console.h"
#include "platform/user/internal/tree.h"

namespace qv::user {

/// A key or mouse message that has no window yet.
struct InputEvent {
    uint16_t message = 0;
    WPARAM wParam = 0;
    char16_t character = 0;
    bool secondClick = false;
    bool hooked = false; ///< the keyboard hooks have seen it
    uint64_t serial = 0;
    POINT point;
    uint32_t time = 0;
};

/// Which messages a caller asks for.
struct Selection {
    HWND window;
    uint16_t first = 0;
    uint16_t last = 0;

    bool takes(uint16_t message) const { return (!first && !last) || (message >= first && message <= last); }
    bool takes(HWND target, uint16_t message) const
    {
        return takes(message) && (!window || isWithin(window, target));
    }
};

/// Gets all input in place of the windows, while a menu is open or a part of a frame is dragged. That
/// needs no loop of its own, so the program's loop goes on and nothing has to be unwound.
class Tracker {
public:
    explicit Tracker(HWND window) : window_(window) {}
    virtual ~Tracker() = default;

    HWND window() const { return window_; }
    virtual void handle(const InputEvent& event) = 0;
    /// Called once, however the tracking ends.
    virtual void finish() {}

private:
    HWND window_;
};

void beginTracking(std::shared_ptr<Tracker> tracker);
void endTracking();
Tracker* currentTracker();
/// Gives the oldest input to the tracker; false when there is none of either.
bool feedTracker();

std::optional<MSG> fetchInput(const Selection& selection, bool remove);
bool hasInput();
/// What the key press that was fetched last types, if it was one of that key.
char16_t characterOf(uint16_t key);

struct Hit {
    HWND window;
    int16_t part = HTNOWHERE;
};

/// It ends at a disabled top-level window, with HTNOWHERE.
Hit hitTest(POINT onScreen);

POINT pointerPosition();
POINT confined(POINT point);
/// False when the pointer was there already.
bool movePointer(POINT point);

/// Lets a `WaitMessage` return.
void noteQueueChange();
void forgetMessagesOf(HWND window);

Console* console();
void pollConsole();
/// Carries out the latest `feedResize`, if any is outstanding.
void applyResize();

/// Answers non-zero when a hook swallows the key.
LRESULT callKeyboardHooks(int16_t code, WPARAM key, LPARAM keyData);
void forgetHooksOfTask(HTASK task);
/// What the hooks get in lParam: the key's scan code and state.
LPARAM keyData(uint16_t virtualKey, bool down, bool wasDown);

void resetQueue();
void resetInput();
void resetPointer();
void resetClipboard();

} // namespace qv::user
