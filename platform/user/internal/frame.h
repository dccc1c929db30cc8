// All of a window that is not its client area. Rectangles are relative to the window's corner.
#pragma once

#include "platform/user/internal/tree.h"

namespace qv::user {

inline constexpr int kCaptionHeight = 24;
inline constexpr int kMenuBarHeight = 24;
inline constexpr int kScrollBarWidth = 16;
inline constexpr int kSizingBorder = 4;
inline constexpr int kIconSize = 32;

/// Parts that the window lacks are empty.
struct FrameLayout {
    int border = 0;
    RECT caption;
    RECT closeButton;
    RECT maximiseButton;
    RECT minimiseButton;
    RECT menuBar;
    std::array<RECT, 2> scrollBars; ///< by SB_HORZ and SB_VERT
    RECT client;
};

FrameLayout layOutFrame(const Window& window);
int16_t hitTestFrame(const Window& window, POINT onScreen);
void paintFrame(const Window& window);

/// Starts what a press on that part of the frame stands for.
void pressFrame(Window& window, int16_t part, POINT onScreen);
/// Moves the window with the mouse by its caption, or sizes it by a border or corner.
void dragFrame(Window& window, int16_t part, POINT onScreen);

void paintMenuBar(HDC context, const Window& window, const RECT& bar);
void openMenuAt(const Window& window, POINT onScreen);
/// With 0 the first item is selected but not opened. False when no item has the mnemonic.
bool openMenuByKey(const Window& window, char mnemonic);

void paintScrollBar(HDC context, const Window& window, int bar, const RECT& rect);
void trackScrollBar(const Window& window, int bar, POINT onScreen);

} // namespace qv::user
