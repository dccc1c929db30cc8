/*
 * Keeps at most one `Frame` per window in a handle table and stores its handle as a window
 * property, through which `frameOf()` finds it. `show()`, `hide()` and `redraw()` manage the
 * frame's single `Drawing`.
 */
#include "controls/frames/frame.h"

#include "platform/kernel/handle_table.h"
#include "platform/user/user.h"

namespace qv::frames {
namespace {

using FrameHandle = Handle<Frame>;

constexpr const char* kProperty = "FRAMEHANDLE";

HandleTable<FrameHandle, Frame> frames("selection frame");

bool isDrawable(const Frame& frame)
{
    return frame.mode != FRMODE_OFF && !IsRectEmpty(drawableBounds(frame.shape.bounds));
}

Drawing::Look lookOf(const Frame& frame)
{
    // Reads `drag`, so a drag must be set or cleared before `redraw()` for the look to change with
    // it.
    if (frame.drag && (frame.drag->creates || isUpright(frame.type)))
        return Drawing::Look::Outline;
    return isUpright(frame.type) ? Drawing::Look::Solid : Drawing::Look::MarkedOutline;
}

} // namespace

void Frame::show()
{
    if (!isDrawable(*this))
        return;
    // Outside a drag, a drawing that was never hidden has been painted over by the window.
    if (!drag)
        drawing.reset();
    shown = true;
    redraw();
}

void Frame::hide()
{
    if (mode == FRMODE_OFF || !(shown || drag))
        return;
    shown = false;
    erase();
}

void Frame::redraw()
{
    // The old drawing goes first, or a solid one would save its pixels as background.
    erase();
    drawing.emplace(window, mapping.clip, type, shape, lookOf(*this));
}

void Frame::erase()
{
    if (drawing)
        drawing->erase();
    drawing.reset();
}

// The shared pointer keeps the frame alive for its holder even if the window destroys it
// meanwhile.
std::shared_ptr<Frame> frameOf(HWND window)
{
    return frames.share(handleFrom<FrameHandle>(GetProp(window, kProperty)));
}

bool createFrame(HWND window, const RECT& rect)
{
    // Removing the table entry does not restore the window's pixels, so the old frame is hidden
    // first.
    if (const auto previous = frameOf(window))
        previous->hide();
    destroyFrame(window);

    const FrameHandle handle = frames.emplace();
    if (!handle || !SetProp(window, kProperty, handle.value)) {
        frames.erase(handle);
        return false;
    }
    Frame& frame = *frames.find(handle);
    frame.window = window;
    frame.extent = frame.mapping.clip = rect;
    UTLRECTTOLONG(&frame.shape.bounds, &rect);
    return true;
}

bool destroyFrame(HWND window)
{
    return frames.erase(handleFrom<FrameHandle>(RemoveProp(window, kProperty)));
}

} // namespace qv::frames
