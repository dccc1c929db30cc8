// What the two sliders share: a range of values, an axis, and dragging a thumb along it.
#pragma once

#include "controls/ctlkit/mouse.h"
#include "controls/knobwell/classes.h"

#include <optional>

namespace qv::knobwell {

struct ValueRange {
    ValueRange() = default;
    /// Ends that are not in ascending order make the empty range at `last`.
    ValueRange(int first, int last, bool reversed, bool enabled)
        : lower(std::min(first, last)), upper(last), reversed(reversed), enabled(enabled && first < last)
    {
    }

    int clamped(int value) const { return std::clamp(value, lower, upper); }
    /// A stored value as the parent sees it, and the other way round.
    int reported(int value) const { return reversed ? upper - value : value; }
    int stored(int value) const { return clamped(reported(clamped(value))); }

    /// How far along a track of that length a value is drawn.
    int offsetOf(int value, int length) const;
    /// How many values lie before a pixel of the track; its last pixel is the far end.
    int valuesBefore(int offset, int length) const;

    int lower = 0;
    int upper = 0;
    bool reversed = false;
    bool enabled = false;
};

struct Thumb {
    int value = 0;
    /// Where along the axis it was dropped, until its value is set otherwise.
    std::optional<int> pixel;
};

/// The pixels along which a thumb can be dragged, both ends included.
struct DragLine {
    int first;
    int last;
    int across;
};

class SliderBase {
public:
    /// `message` is the one that carries this slider's commands.
    SliderBase(HWND window, uint16_t message) : window_(window), message_(message) {}
    virtual ~SliderBase() = default;

    virtual LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam);

protected:
    virtual void paint(HDC dc) const = 0;
    virtual void press(POINT pointer) = 0;
    /// A dragged thumb has got to a pixel of its line, or has been dropped.
    virtual void track(int pixel) = 0;
    virtual void drop() = 0;
    virtual LRESULT position() const = 0;
    virtual void setPosition(LPARAM position) = 0;
    /// Brings the thumbs into a range that has changed.
    virtual void fitThumbs() = 0;

    int along(POINT point) const { return vertical_ ? point.y : point.x; }
    int across(POINT point) const { return vertical_ ? point.x : point.y; }
    POINT pointAt(int along, int across) const
    {
        return vertical_ ? makePoint(across, along) : makePoint(along, across);
    }
    RECT rectBetween(int start, int end, int nearSide, int farSide) const;
    /// Of the client area, along and across the axis.
    int length() const;
    int thickness() const;
    /// Of the track, along the axis; the end lies just outside.
    int trackStart() const { return along({track_.left, track_.top}); }
    int trackEnd() const { return along({track_.right, track_.bottom}); }
    int trackLength() const { return trackEnd() - trackStart(); }

    /// Confines the pointer to the line and shows the cursor; without one no drag begins. Answers the pixel
    /// of the line that is nearest to the pointer.
    int beginDrag(POINT pointer, DragLine line, OwnedCursor cursor);
    bool isDragging() const { return drag_.has_value(); }

    void repaint() const { InvalidateRect(window_, nullptr, true); }
    void repaintNow() const;
    void notify(int code, int value) const;

    const HWND window_;
    ValueRange range_;
    bool vertical_ = false;
    RECT track_;

private:
    struct Drag {
        Drag(HWND window, const RECT& limits, DragLine line, OwnedCursor cursor);
        ~Drag() { SetCursor(previousCursor); }

        PointerGrab grab;
        DragLine line;
        OwnedCursor cursor;
        HCURSOR previousCursor;
    };

    LRESULT obey(uint16_t command, LPARAM lParam);
    void setEnds(int lower, int upper);

    const uint16_t message_;
    std::optional<Drag> drag_;
};

/// Creates a slider of either kind, whose `setUp` is told first whether it is vertical.
template <class Slider>
HWND createSlider(const char* className, HWND parent, uint16_t id, const RECT& rect, const auto&... settings)
{
    return createControl<Slider>(className, "", parent, id, inflated(rect, 1, 0),
                                 heightOf(rect) > widthOf(rect), settings...);
}

} // namespace qv::knobwell
