// The outline tool: clicks and drags add points, the right button closes the outline, and a drag moves it.

#include "extensions/processing/arz/area_tool.h"
#include "extensions/processing/arz/arz.h"
#include "extensions/processing/arz/cursors.h"
#include "extensions/processing/arz/outline_dialog.h"

namespace qv::arz {
namespace {

constexpr COLORREF kClosedColour = RGB(0, 255, 0);
// One fewer than the list can hold, so points set by hand leave its last entry free.
constexpr size_t kMostPointsByHand = kMaxOutlinePoints - 1;

// Needs at least one point. Polyline leaves out the final pixel, so SetPixel adds it; that also
// makes a single point visible.
void drawLines(HDC dc, std::span<const POINT> points, COLORREF colour)
{
    const ScopedPen pen(dc, colour);
    Polyline(dc, points);
    SetPixel(dc, points.back().x, points.back().y, colour);
}

// Three passes, shifted by (0,0), (1,0) and (1,1), make the line two pixels thick. Each origin is
// absolute, so the shifts do not add up, and the saved context restores the old one.
void drawThickLines(HDC dc, std::span<const POINT> points, COLORREF colour)
{
    const SavedContext saved(dc);
    for (const POINT offset : {POINT{0, 0}, POINT{1, 0}, POINT{1, 1}}) {
        SetViewportOrg(dc, offset.x, offset.y);
        drawLines(dc, points, colour);
    }
}

void invertLines(HDC dc, std::span<const POINT> points)
{
    const SavedContext saved(dc);
    SetROP2(dc, R2_NOT);
    Polyline(dc, points);
}

/// All zeros tell the host to read the image's point list.
void reportOutline()
{
    const RECT seePointList;
    kit::request(SVC_AREACHANGED, toParam(&seePointList));
}

// The points live in the image, and the methods make a fresh Outline whenever they need them; the
// tool itself keeps just the stage, the last pointer pixel and the drawing mode. A press leads
// from None to Drawing, close() from there to Closed, and a press on a closed outline starts a
// move.
class OutlineTool final : public AreaTool {
public:
    OutlineTool() : AreaTool(ARZIRREGPROC) {}

private:
    // stage() hands these out as the numbers 0, 1 and 2, so their order matters to callers.
    enum class Stage : int16_t { None, Drawing, Closed };

    /// Before the host has named a window, the active one is meant.
    Outline outline() const { return Outline(window() ? kit::imageIn(window()) : kit::activeImage()); }

    void start(bool selected, const void* /*params*/) override
    {
        // Comes before stage_ changes, because only in Drawing does it cover the rubber band as
        // well.
        repaintAll();
        // An image that already has points counts as closed, even if its outline was left half
        // drawn.
        stage_ = Outline(kit::activeImage()).empty() ? Stage::None : Stage::Closed;
        if (selected)
            showOutlineDialog();
    }

    void apply() override
    {
        // The area to repaint is worked out from the points, so this must come before they are
        // dropped.
        repaintAll();
        outline().shortenTo(0);
        stage_ = Stage::None;
        showOutlineDialog();
    }

    // Affects the display only; the closing edge never enters the stored list.
    void setClosed(bool closed) override
    {
        drawnClosed_ = closed;
        if (window())
            repaintAll();
    }

    int16_t stage() const override { return static_cast<int16_t>(stage_); }

    void leaveWindow() override
    {
        repaintAll();
        outlineDialog.destroy();
    }

    void paint(HDC dc) const override
    {
        const std::span<const POINT> stored = outline().points();
        if (stored.empty())
            return;
        // A copy, because the conversion to window coordinates works in place and would otherwise
        // overwrite the image's own points.
        std::vector<POINT> points(stored.begin(), stored.end());
        if (drawnClosed_ && stage_ != Stage::Drawing)
            points.push_back(stored.front());
        kit::toWindow(window(), points);

        if (stage_ == Stage::Drawing) {
            // The band starts at the last point and inverts it, so the red lines are drawn
            // afterwards to keep that pixel red.
            invertLines(dc, std::array{points.back(), kit::toWindow(window(), pointer_)});
            drawLines(dc, points, kUnfinishedColour);
        } else if (stage_ == Stage::None || isDragging()) {
            invertLines(dc, points);
        } else {
            drawThickLines(dc, points, kClosedColour);
        }
    }

    bool handle(const MSG& message) override
    {
        switch (message.message) {
        case WM_SETCURSOR:
            SetCursor(LoadCursor({}, cursor()));
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return press(message);
        case WM_MOUSEMOVE:
            return follow(pixelUnder(message));
        case WM_LBUTTONUP:
        case WM_CANCELMODE:
            return release();
        case WM_KEYDOWN:
            return message.wParam == VK_BACK && takeBackPoint();
        case WM_RBUTTONUP:
            return close();
        default:
            return false;
        }
    }

    // Tests the bounding rectangle, not the edges. PtInRect excludes the right and bottom sides,
    // so the two extra pixels take in the last column and row and the one that the thick line
    // adds.
    bool isOverOutline(POINT point) const
    {
        constexpr int kThickness = 2;
        const RECT rect = kit::toWindow(window(), outline().bounds());
        return PtInRect(makeRect(rect.left, rect.top, rect.right + kThickness, rect.bottom + kThickness),
                        point);
    }

    int cursor() const
    {
        if (stage_ == Stage::Drawing)
            return IDC_UPARROW;
        return stage_ == Stage::Closed && isOverOutline(pointerIn(window())) ? IDC_SIZE : IDC_ARROW;
    }

    // A press is refused without a point array, or beside a closed outline. Otherwise it sets a
    // point or takes hold of the outline, and a drag begins.
    bool press(const MSG& message)
    {
        if (!outline() || (stage_ == Stage::Closed && !isOverOutline(MAKEPOINT(message.lParam))))
            return false;
        repaintAll();
        pointer_ = pixelUnder(message);
        if (stage_ != Stage::Closed) {
            stage_ = Stage::Drawing;
            // A successful trace ends the press without a drag. If no edge is found, the press
            // counts as a plain point.
            if ((message.message == WM_LBUTTONDBLCLK || tracesAutomatically()) && trace())
                return true;
            addPoint();
        }
        beginDrag();
        kit::request(SVC_AREACHANGED);
        return true;
    }

    bool trace()
    {
        Outline traced = outline();
        if (!traceEdge(window(), traced, pointer_, traceOptions()))
            return false;
        // The rubber band now starts where the trace ended, not where the button was pressed.
        pointer_ = traced.last();
        repaintAll();
        return true;
    }

    void addPoint() const
    {
        // The band hangs on the last point, so its old place must be repainted before append moves
        // that end.
        repaintRubberBand();
        if (Outline drawn = outline(); drawn.size() < kMostPointsByHand)
            drawn.append(pointer_);
    }

    bool follow(POINT pixel)
    {
        if (stage_ == Stage::Drawing)
            stretchTo(pixel);
        else if (isDragging())
            moveTo(pixel);
        const RECT bounds = outline().bounds();
        kit::request(SVC_AREADRAGINFO, toParam(&bounds));
        return stage_ == Stage::Drawing || isDragging();
    }

    void stretchTo(POINT pixel)
    {
        // In a magnified image most moves stay on their pixel, and would only use up the list.
        if (pixel == pointer_)
            return;
        // Once for the band's old place; the new one is repainted below, by addPoint or directly.
        repaintRubberBand();
        pointer_ = pixel;
        if (isDragging())
            addPoint();
        else
            repaintRubberBand();
    }

    void moveTo(POINT pixel)
    {
        repaintAll();
        // Shifts by the way since the last move, so pointer_ has to follow at once or the same
        // distance would be added again.
        outline().shift(pixel.x - pointer_.x, pixel.y - pointer_.y);
        pointer_ = pixel;
        repaintAll();
    }

    // During drawing the release just ends the drag, as its points are stored already. A closed
    // outline has been moved, so its new place is reported.
    bool release()
    {
        if (!endDrag())
            return false;
        if (stage_ == Stage::Closed) {
            repaintAll();
            reportOutline();
        }
        return true;
    }

    bool takeBackPoint() const
    {
        Outline drawn = outline();
        // The first point cannot be taken back; an outline that has been started keeps at least
        // one.
        if (stage_ != Stage::Drawing || drawn.size() < 2)
            return false;
        // Covers the segment that goes and the old band; after the shortening the new band, from
        // the point before, needs its own repaint.
        repaintAll();
        drawn.shortenTo(drawn.size() - 1);
        repaintRubberBand();
        return true;
    }

    bool close()
    {
        if (stage_ != Stage::Drawing || !outlineDialog.isOpen())
            return false;
        endDrag();
        // Has to run while the stage is still Drawing and the points are untouched, or the rubber
        // band would stay on the screen.
        repaintAll();
        outline().simplify();
        // Set before the report, since the host may start a new outline during it. Set afterwards,
        // it would overwrite that new stage, and the test below could not tell.
        stage_ = Stage::Closed;
        reportOutline();
        // A host that refuses the outline has started a new one, which could not be closed without the
        // dialog.
        if (stage_ == Stage::Closed)
            outlineDialog.destroy();
        return true;
    }

    void repaintRubberBand() const
    {
        const Outline drawn = outline();
        // With an empty list both corners are the pointer's pixel. The corners are passed in the
        // order of the two points, so the left one may be the larger: from (50,60) to (10,60) it
        // is {50, 60, 10, 60}.
        const POINT anchor = drawn.empty() ? pointer_ : drawn.last();
        repaint({anchor.x, anchor.y, pointer_.x, pointer_.y});
    }

    void repaintAll() const
    {
        repaint(outline().bounds());
        if (stage_ == Stage::Drawing)
            repaintRubberBand();
    }

    Stage stage_ = Stage::None;
    // The loose end of the rubber band while drawing, and the place that the next shift is
    // measured from while moving. press() sets it before the stage becomes Drawing or a drag
    // begins.
    POINT pointer_; ///< in the image
    bool drawnClosed_ = false;
};

OutlineTool tool;

} // namespace
} // namespace qv::arz

int16_t ARZIRREGULAR(HWND mainWindow, HWND toolButton, uint16_t request, const void* params)
{
    return qv::arz::tool.serve(mainWindow, toolButton, request, params);
}

LRESULT ARZIRREGPROC(HWND window, int16_t /*clientId*/, int16_t stage, uint16_t message, WPARAM wParam,
                     LPARAM lParam)
{
    // A double click is taken at whichever stage it comes first.
    return qv::arz::tool.receive({window, message, wParam, lParam},
                                 message == WM_LBUTTONDBLCLK ? int16_t{STAGE_AFTER} : stage);
}
