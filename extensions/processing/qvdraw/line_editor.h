#pragma once

#include "controls/ctlkit/mouse.h"
#include "extensions/processing/qvdraw/segment.h"
#include "platform/user/user.h"

#include <optional>

namespace qv::qvdraw {

/// A line that lies over the active image window for as long as this exists, for the user to move. It is
/// drawn only when the window is painted, so it leaves nothing in what others save from the screen.
class LineEditor {
public:
    /// Starts inside the visible part of the image.
    LineEditor();
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    const Segment& line() const { return line_; }
    void showArrow(bool arrow);

    void paint(HWND window, HDC dc) const;
    /// Follows the mouse and the activation of image windows; true for a message that it has used.
    bool handle(const MSG& message);

private:
    bool setCursor() const;
    bool press(POINT pixel);
    bool move(POINT pixel);
    bool release();
    void workOn(HWND window);
    void repaint() const;

    HWND window_;
    Segment line_;
    bool arrow_ = false;
    LinePart hit_ = LinePart::None;
    std::optional<PointerGrab> drag_;
    POINT pointer_; ///< in the image, at the latest step of a drag
};

} // namespace qv::qvdraw
