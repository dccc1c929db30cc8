#pragma once

#include "controls/ctlkit/mouse.h"
#include "extensions/kit/client.h"
#include "platform/user/user.h"

#include <optional>

namespace qv::arz {

/// What the two tools share: their dealings with the host, and the window that they work on.
///
/// A tool keeps its shape in image coordinates and draws it only while the window is painted; to change it,
/// it has the place painted again. So zooming, scrolling and other windows can leave no debris.
class AreaTool {
public:
    /// The body of the tool's `AreaToolEntry`.
    int16_t serve(HWND mainWindow, HWND button, uint16_t request, const void* params);
    /// The body of its client procedure: 1 for a message that it has used.
    LRESULT receive(const MSG& message, int16_t stage);

protected:
    explicit AreaTool(ClientProc procedure) : client_(procedure, CLIENT_TOOL) {}
    ~AreaTool() = default;

    HWND window() const { return window_; }
    POINT pixelUnder(const MSG& message) const { return kit::toImage(window_, MAKEPOINT(message.lParam)); }

    /// Has the window painted again where a shape with these bounds in the image is drawn.
    void repaint(const RECT& bounds) const;

    /// Takes the mouse and keeps it in the window, until `endDrag`.
    void beginDrag();
    /// False when there was none.
    bool endDrag();
    bool isDragging() const { return drag_.has_value(); }

private:
    virtual void start(bool selected, const void* params) = 0;
    virtual void apply() = 0;
    virtual void setClosed(bool /*closed*/) {}
    virtual int16_t stage() const = 0;
    virtual void leaveWindow() = 0;
    virtual void paint(HDC dc) const = 0;
    /// A message of the tool's window, after the host's own handling; true when it was used.
    virtual bool handle(const MSG& message) = 0;

    void act(uint16_t request, const void* params);
    bool followHost(const MSG& message);
    void workOn(HWND window);
    void resign();

    kit::Client client_;
    HWND button_;
    HWND window_;
    std::optional<PointerGrab> drag_;
};

} // namespace qv::arz
