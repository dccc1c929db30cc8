/*
 * Extends an outline along an edge while the click that asked for it is still being handled.
 * `traceEdge` first looks for an edge at the click, then has a `Tracer` draw the straight line
 * there and alternate between searching and advancing. New points pass through `Tracer::append`,
 * which stores, draws and moves the pointer, and which needs an outline that is not empty. As the
 * message loop does not run meanwhile, the tracer takes stop requests out of the queue itself.
 */
#include "extensions/processing/arz/tracing.h"

#include "controls/ctlkit/mouse.h"
#include "extensions/kit/services.h"
#include "extensions/processing/arz/cursors.h"
#include "extensions/processing/arz/edges.h"
#include "platform/kernel/clock.h"

namespace qv::arz {
namespace {

constexpr int kThresholdUnit = 20;
constexpr int kPlainBeep = -1;
/// After each point, by speed.
constexpr std::array kPauseMicroseconds{99'999, 9'999, 999, 99, 9};

RECT visibleRect(HWND window, const Image& image)
{
    // A client rectangle excludes its right and bottom edges, while the rectangles compared here
    // include them; hence the - 1.
    const RECT client = clientRect(window);
    const RECT inView = kit::toImage(window, makeRect(0, 0, client.right - 1, client.bottom - 1));
    return inclusiveOverlap(inView, image.rect()).value_or(RECT{});
}

bool removeWaiting(HWND window, uint16_t message, MSG& waiting)
{
    return PeekMessage(&waiting, window, message, message, PM_REMOVE);
}

/// Adds points to an outline that has some, and shows them as they come.
class Tracer {
public:
    Tracer(HWND window, Outline& outline, const TraceOptions& options)
        : window_(window),
          outline_(outline),
          options_(options),
          visible_(visibleRect(window, outline.image()))
    {
    }

    /// False when the list has no room for all of it.
    bool goStraightTo(POINT pixel)
    {
        const std::vector<POINT> line = pixelsBetween(outline_.last(), pixel);
        // The line begins with the point that is stored already, hence the + 1. Points added
        // before the list filled up stay.
        return std::all_of(line.begin() + 1, line.end(), [this](POINT each) { return append(each); });
    }

    void followEdge(BrightSide side)
    {
        const EdgeSearch search{side, kThresholdUnit * options_.threshold, options_.depth, options_.step};
        for (bool goesOn = true; goesOn;) {
            const EdgeMove move = searchFrom(outline_.image(), outline_.last(), search);
            // A target equal to the last point means no progress, and searching again from there
            // would never end. The move is carried out before `isLast` is looked at, so that the
            // final stretch is stored too.
            goesOn = move.target != outline_.last() && advanceTo(move.target) && !move.isLast && !userStops();
        }
    }

private:
    /// Diagonal steps come first. False when the trace ends on the way.
    bool advanceTo(POINT target)
    {
        // From (10, 10) to (12, 11) this stores (11, 11), then (12, 11). If one is refused, those
        // before it remain.
        while (outline_.last() != target) {
            const POINT step = directionBetween(outline_.last(), target);
            const POINT next = makePoint(outline_.last().x + step.x, outline_.last().y + step.y);
            if (!inclusiveOverlap(visible_, {next.x, next.y, next.x, next.y}) ||
                std::ranges::count(outline_.points(), next) != 0 || !append(next))
                return false;
            pause();
        }
        return true;
    }

    bool append(POINT pixel)
    {
        // Must come before the append, after which `last()` is the new pixel.
        const POINT from = kit::toWindow(window_, outline_.last());
        if (!outline_.append(pixel))
            return false;
        const POINT to = kit::toWindow(window_, pixel);
        draw(from, to);
        placePointer(window_, to);
        return true;
    }

    void draw(POINT from, POINT to) const
    {
        const WindowContext dc(window_);
        // In an enlarged view neighbouring image pixels lie further apart, and a single dot would
        // leave gaps.
        if (std::abs(to.x - from.x) <= 1 && std::abs(to.y - from.y) <= 1) {
            SetPixel(dc, to.x, to.y, kUnfinishedColour);
            return;
        }
        const ScopedPen dashes(dc, kUnfinishedColour, PS_DASH);
        Polyline(dc, std::array{from, to});
    }

    void pause()
    {
        constexpr int kPerMillisecond = 1000;
        // Needs a speed from 1 to 5. Whole milliseconds are waited and the rest is carried over:
        // at speed 5, with 9 microseconds a point, the first wait of 1 ms comes at the 112th
        // point.
        microsecondsDue_ += kPauseMicroseconds[options_.speed - 1];
        passTime(microsecondsDue_ / kPerMillisecond);
        microsecondsDue_ %= kPerMillisecond;
    }

    bool userStops() const
    {
        MSG waiting;
        // Another key is used up without stopping the trace, and the right button then has to wait
        // for the next search.
        if (removeWaiting(window_, WM_KEYDOWN, waiting))
            return waiting.wParam == VK_SPACE;
        return removeWaiting(window_, WM_RBUTTONDOWN, waiting);
    }

    HWND window_;
    Outline& outline_;
    TraceOptions options_;
    // Worked out once, so the view must not scroll during a trace.
    RECT visible_;
    int microsecondsDue_ = 0;
};

} // namespace

bool traceEdge(HWND window, Outline& outline, POINT clicked, const TraceOptions& options)
{
    // The first half of a double click has stored the pixel already.
    const size_t earlier = outline.size() - (!outline.empty() && outline.last() == clicked ? 1 : 0);
    if (earlier == 0)
        return false;

    SetFocus(window);
    const std::optional<BrightSide> side =
        brightSideAt(outline.image(), clicked, directionBetween(outline.points()[earlier - 1], clicked));
    if (!side) {
        MessageBeep(kPlainBeep);
        return false;
    }

    // Done only now that an edge is certain, so that a refusal leaves the list as it was. The line
    // then stores the clicked pixel again, once.
    outline.shortenTo(earlier);
    if (Tracer tracer(window, outline, options); tracer.goStraightTo(clicked))
        tracer.followEdge(*side);

    MessageBeep(kPlainBeep);
    SetCursor(dragCursor());
    MSG ownMove;
    // Placing the pointer causes a mouse move of its own, which must not be handled as one by the
    // user.
    removeWaiting(window, WM_MOUSEMOVE, ownMove);
    return true;
}

} // namespace qv::arz
