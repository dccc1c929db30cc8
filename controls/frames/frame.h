#pragma once

#include "controls/ctlkit/mouse.h"
#include "controls/frames/drawing.h"
#include "controls/frames/frame_types.h"
#include "controls/frames/mapping.h"

#include <memory>
#include <optional>

namespace qv::frames {

struct Drag {
    Drag(HWND window, const RECT& limits, Part part) : grab(window, limits), part(part) {}

    PointerGrab grab;
    Part part;
    bool creates = false;
    LongRect boundsAtPress;
    POINT lastPointer;
    /// Where the frame has just put the pointer: the move that reports this is not the user's.
    std::optional<POINT> placed;
};

struct Frame {
    HWND window;
    Mapping mapping;
    Shape shape;
    /// The bounds in image pixels.
    RECT extent;
    int16_t mode = FRMODE_OFF;
    int16_t type = FRT_NONE;
    Part hit = kNoPart;
    bool shown = false;
    std::optional<Drawing> drawing;
    std::optional<Drag> drag;

    void show();
    void hide();
    /// Replaces what is on the window by the frame as it is now.
    void redraw();
    void erase();

    /// Makes a change with the frame hidden.
    void change(const auto& action)
    {
        const bool wasShown = shown;
        hide();
        action();
        if (wasShown)
            show();
    }
};

/// Null for a window without a frame.
std::shared_ptr<Frame> frameOf(HWND window);
/// False when memory has run out.
bool createFrame(HWND window, const RECT& rect);
/// False when there was none.
bool destroyFrame(HWND window);

} // namespace qv::frames
