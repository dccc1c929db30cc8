// The frame buffer that is the desktop, as the window manager and the backend see it. Its memory is
// taken when it is first drawn on or read.
#pragma once

#include "platform/gdi/region.h"
#include "platform/gdi/types.h"

#include <functional>
#include <span>

namespace qv {

inline constexpr SIZE kDefaultScreenSize{1280, 800};

QV_PLATFORM SIZE screenSize();
/// Keeps what the old and the new size share; the rest is black. All of it counts as changed.
QV_PLATFORM void resizeScreen(SIZE size);

/// 24 until another is chosen.
QV_PLATFORM int screenDepth();
/// Takes 4, 8, 15, 16, 24 or 32, and 1 for a monochrome screen. What is drawn from then on is reduced to
/// the colours of that depth, apart from smoothed edges. The system palette starts afresh.
QV_PLATFORM bool setScreenDepth(int depth);

/// Rows of `screenSize().width` pixels from the top, each 0x00RRGGBB; valid until the next resizing.
QV_PLATFORM std::span<const uint32_t> screenPixels();

QV_PLATFORM bool screenHasChanged();
/// A few rectangles that cover all that was drawn since the last call.
QV_PLATFORM std::vector<RECT> takeScreenChanges();

/// Where a context lies on the screen and what it may draw on, both in screen coordinates.
struct ScreenView {
    POINT origin;
    Region visible;
};

/// A context on the frame buffer, ended with `DeleteDC`. It asks for its view when it first draws, and
/// again after every `invalidateScreenViews`. Without a function it covers the whole screen.
QV_PLATFORM HDC createScreenContext(std::function<ScreenView()> view = {});
/// Cheap; to be called whenever a window has moved, appeared or gone.
QV_PLATFORM void invalidateScreenViews();

} // namespace qv
