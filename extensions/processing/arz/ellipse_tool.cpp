// The ellipse tool: a first drag draws the ellipse, later ones move it or one of its sides.

#include "extensions/kit/statements.h"
#include "extensions/processing/arz/area_tool.h"
#include "extensions/processing/arz/arz.h"
#include "extensions/processing/arz/cursors.h"

namespace qv::arz {
namespace {

/// A part of the ellipse that can be dragged, as the sides that go with it.
struct Grip {
    bool left, top, right, bottom;
    int cursor;
};

constexpr Grip kWhole{true, true, true, true, IDC_SIZE};
constexpr Grip kTop{false, true, false, false, IDC_SIZENS};
constexpr Grip kBottom{false, false, false, true, IDC_SIZENS};
constexpr Grip kLeft{true, false, false, false, IDC_SIZEWE};
constexpr Grip kRight{false, false, true, false, IDC_SIZEWE};
// A new ellipse starts as a single pixel, so only its right and bottom need to follow the pointer.
constexpr Grip kNewCorner{false, false, true, true, IDC_ARROW};

/// Both in the window; null beside the ellipse.
const Grip* gripAt(const RECT& shown, POINT point)
{
    constexpr int kReach = 2;
    const auto [left, top, right, bottom] = shown;
    // The zones follow the bounding rectangle, not the curve, and the first hit wins: for 10, 10,
    // 50, 40 the point 10, 10 is in both the top and the left zone and takes the top.
    const std::pair<RECT, const Grip*> zones[] = {
        {inflated(shown, -kReach, -kReach), &kWhole},
        {inflated({left, top, right, top}, 0, kReach), &kTop},
        {inflated({left, bottom, right, bottom}, 0, kReach), &kBottom},
        {inflated({left, top, left, bottom}, kReach, 0), &kLeft},
        {inflated({right, top, right, bottom}, kReach, 0), &kRight}};
    for (const auto& [zone, grip] : zones) {
        if (PtInRect(zone, point))
            return grip;
    }
    return nullptr;
}

/// The rectangle includes its right and bottom.
void drawEllipse(HDC dc, const RECT& rect, StockPen colour)
{
    const Selected pen(dc, GetStockObject(colour));
    const Selected hollow(dc, GetStockObject(NULL_BRUSH));
    // GDI leaves out the right and bottom of the rectangle it is given, hence the extra 1.
    Ellipse(dc, rect.left, rect.top, rect.right + 1, rect.bottom + 1);
}

class EllipseTool final : public AreaTool {
public:
    EllipseTool() : AreaTool(ARZELLIPSEPROC) {}

private:
    // The state at the press. Each move is reckoned from original and not from the last bounds, so
    // a side can cross its opposite and come back.
    struct Drag {
        Grip grip;
        POINT from;
        RECT original;
    };

    void start(bool /*selected*/, const void* params) override
    {
        if (params && window())
            show(*static_cast<const RECT*>(params));
        else
            apply();
    }

    void apply() override
    {
        // Must come before the bounds are cleared, as they tell which part of the window has the
        // old outline.
        repaint(bounds_);
        bounds_ = {};
        shown_ = false;
    }

    int16_t stage() const override { return shown_ ? 2 : 1; }
    void leaveWindow() override { apply(); }

    void paint(HDC dc) const override
    {
        const RECT rect = kit::toWindow(window(), bounds_);
        // Tested first, because shown_ is also true while an existing ellipse is dragged. R2_NOT
        // inverts what is under the outline; at rest a black line with a white one inside it shows
        // on dark and bright images.
        if (isDragging()) {
            SetROP2(dc, R2_NOT);
            drawEllipse(dc, rect, BLACK_PEN);
        } else if (shown_) {
            drawEllipse(dc, rect, BLACK_PEN);
            drawEllipse(dc, inflated(rect, -1, -1), WHITE_PEN);
        }
    }

    bool handle(const MSG& message) override
    {
        switch (message.message) {
        case WM_SETCURSOR:
            SetCursor(cursor());
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return press(message);
        case WM_MOUSEMOVE:
            return follow(pixelUnder(message));
        case WM_LBUTTONUP:
        case WM_CANCELMODE:
            return release();
        case WM_RBUTTONUP:
            kit::endWaitForUser();
            return true;
        case HOSTN_SERVICE:
            // press itself sends this service without a rectangle when a change begins, and then
            // there is nothing to adopt.
            if (message.wParam == SVC_AREACHANGED && message.lParam)
                adopt(*pointerFrom<const RECT>(message.lParam));
            return false;
        default:
            return false;
        }
    }

    const Grip* gripUnder(POINT point) const
    {
        return shown_ ? gripAt(kit::toWindow(window(), bounds_), point) : &kNewCorner;
    }

    HCURSOR cursor() const
    {
        if (!shown_)
            return circleCursor();
        // WM_SETCURSOR does not carry the pointer's position, so it has to be asked for.
        const Grip* grip = gripUnder(pointerIn(window()));
        return LoadCursor({}, grip ? grip->cursor : IDC_ARROW);
    }

    bool press(const MSG& message)
    {
        // Grips are looked up in window coordinates, so their reach is in window pixels, while the
        // drag is kept in image pixels.
        const Grip* grip = gripUnder(MAKEPOINT(message.lParam));
        if (!grip)
            return false;
        const POINT pixel = pixelUnder(message);
        drag_ = {*grip, pixel, shown_ ? bounds_ : RECT{pixel.x, pixel.y, pixel.x, pixel.y}};
        setBounds(drag_.original);
        beginDrag();
        kit::request(SVC_AREACHANGED);
        return true;
    }

    bool follow(POINT pixel)
    {
        if (!isDragging())
            return false;
        const auto& [grip, from, original] = drag_;
        const int dx = pixel.x - from.x;
        const int dy = pixel.y - from.y;
        // With the left side grabbed at 10 and moved to 60 in bounds that end at 50, left becomes
        // 60 and right stays 50; setBounds normalises the result.
        setBounds(makeRect(original.left + (grip.left ? dx : 0), original.top + (grip.top ? dy : 0),
                           original.right + (grip.right ? dx : 0), original.bottom + (grip.bottom ? dy : 0)));
        kit::request(SVC_AREADRAGINFO, toParam(&bounds_));
        return true;
    }

    bool release()
    {
        if (!endDrag())
            return false;
        // Comes before the request, so that a notification bringing the same rectangle back equals
        // bounds_ and is ignored by adopt.
        show(bounds_);
        // Not a copy: if the host refuses it and restarts the tool, its notification tells what holds now.
        kit::request(SVC_AREACHANGED, toParam(&bounds_));
        return true;
    }

    /// All zeros stand for an outline.
    void adopt(const RECT& changed)
    {
        if (changed != bounds_ && changed != RECT{})
            show(changed);
    }

    void show(const RECT& bounds)
    {
        setBounds(bounds);
        shown_ = true;
    }

    void setBounds(const RECT& bounds)
    {
        // bounds may be bounds_ itself, as when release calls show, so the new value is worked out
        // before the exchange overwrites it. The old place is repainted first, then the new one.
        repaint(std::exchange(bounds_, normalised(bounds)));
        repaint(bounds_);
    }

    // In image pixels, with right and bottom included; zeros after apply.
    RECT bounds_;
    // Stays false through the first drag, so stage remains 1 until the button is released.
    bool shown_ = false;
    Drag drag_{};
};

// Both exported functions below use this one object, so the ellipse lives on between calls.
EllipseTool tool;

} // namespace
} // namespace qv::arz

int16_t ARZELLIPSE(HWND mainWindow, HWND toolButton, uint16_t request, const void* params)
{
    return qv::arz::tool.serve(mainWindow, toolButton, request, params);
}

LRESULT ARZELLIPSEPROC(HWND window, int16_t /*clientId*/, int16_t stage, uint16_t message, WPARAM wParam,
                       LPARAM lParam)
{
    return qv::arz::tool.receive({window, message, wParam, lParam}, stage);
}
