// What of a window can be seen, and what must be painted when that changes.
#pragma once

#include "platform/user/internal/tree.h"

namespace qv::user {

/// On the screen, with the frame and the children.
Region coveredRegion(const Window& window);
/// On the screen, what the window may draw on of its client area.
Region drawableRegion(const Window& window);

/// Makes a part of the screen invalid in the window, its frame and its children.
void expose(Window& window, const Region& area);

/// Encloses a change of a window's place, frame, order or visibility, and exposes what it uncovers.
class Rearrangement {
public:
    explicit Rearrangement(Window& window);
    ~Rearrangement();
    Rearrangement(const Rearrangement&) = delete;
    Rearrangement& operator=(const Rearrangement&) = delete;

private:
    Window& window_;
    RECT rect_;
    RECT client_;
    Region covered_;
};

/// Calls the window's procedure with WM_PAINT, and sees to it that the window ends up valid.
LRESULT deliverPaint(Window& window, WPARAM wParam, LPARAM lParam);

void forgetCaret(HWND window);
/// Answers the time until the next blink. The caret comes to rest a while after it last moved, so that an
/// idle program sleeps, and stands still under a virtual clock.
std::optional<uint32_t> blinkCaret();

} // namespace qv::user
