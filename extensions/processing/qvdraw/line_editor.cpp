/*
 * Keeps a line over an image window by invalidating the place it covers and drawing it when that
 * window is painted. The line is held in image coordinates and converted for display. Mouse
 * messages find the part that was hit, start a drag, shift the ends and finish it. When the line,
 * its arrow or its window changes, there is a repaint before and after, so that both the old place
 * and the new one are redrawn.
 */
#include "extensions/processing/qvdraw/line_editor.h"

#include "extensions/kit/services.h"
#include "platform/gdi/art.h"
#include "platform/kernel/arithmetic.h"
#include "platform/user/mdi.h"

namespace qv::qvdraw {
namespace {

/// Around the line in the window, for its shadow.
constexpr int kMargin = 4;

// clang-format off
const CursorArt endPointCursor{"EPMOVECUR", {7, 7}, {
    "      ...",
    "      .#.",
    "      .#.",
    "      .#.",
    "    .......",
    "    .#####.",
    ".....#   #.....",
    ".###.#   #.###.",
    ".....#   #.....",
    "    .#####.",
    "    .......",
    "      .#.",
    "      .#.",
    "      .#.",
    "      ..."}};
// clang-format on

Segment firstLineIn(HWND window)
{
    const RECT image = Image(kit::imageIn(window)).rect();
    // With nothing of the image in view, the whole image is used. In a visible part of 100 by 100
    // at the origin, the line runs from (30, 30) to (50, 50).
    const RECT visible = inclusiveOverlap(kit::toImage(window, clientRect(window)), image).value_or(image);
    const auto atTenths = [&](int tenths) {
        return makePoint(visible.left + MulDiv(inclusiveWidth(visible), tenths, 10),
                         visible.top + MulDiv(inclusiveHeight(visible), tenths, 10));
    };
    return {atTenths(3), atTenths(5)};
}

void drawSegment(HDC dc, const Segment& segment, StockPen colour, int dx = 0, int dy = 0)
{
    const Selected pen(dc, GetStockObject(colour));
    MoveTo(dc, segment.start.x + dx, segment.start.y + dy);
    LineTo(dc, segment.end.x + dx, segment.end.y + dy);
}

void drawShadow(HDC dc, const Segment& segment)
{
    // The shadow lies one pixel above a mostly horizontal line and one pixel left of any other.
    const bool isFlat = std::abs(segment.end.x - segment.start.x) > std::abs(segment.end.y - segment.start.y);
    drawSegment(dc, segment, BLACK_PEN, isFlat ? 0 : -1, isFlat ? -1 : 0);
}

} // namespace

// window_ must stay declared before line_, because the first line is computed from it.
LineEditor::LineEditor() : window_(kit::activeWindow()), line_(firstLineIn(window_))
{
    repaint();
}

LineEditor::~LineEditor()
{
    workOn({});
}

void LineEditor::showArrow(bool arrow)
{
    repaint();
    arrow_ = arrow;
    repaint();
}

void LineEditor::paint(HWND window, HDC dc) const
{
    if (window != window_)
        return;
    const SavedContext saved(dc);
    // White in XOR mode inverts what is beneath. A black shadow would change nothing in that mode,
    // so it is drawn only outside a drag.
    SetROP2(dc, drag_ ? R2_XORPEN : R2_COPYPEN);
    for (const auto& [start, end] : strokesOfLine(line_, arrow_)) {
        const Segment shown{kit::toWindow(window, start), kit::toWindow(window, end)};
        drawSegment(dc, shown, WHITE_PEN);
        if (!drag_)
            drawShadow(dc, shown);
    }
}

bool LineEditor::handle(const MSG& message)
{
    // Activation brings the line to that window and deactivation takes it off. The result is still
    // false, as for an unused message.
    if (message.message == WM_MDIACTIVATE)
        workOn(message.wParam ? message.hwnd : HWND{});
    if (message.hwnd != window_)
        return false;

    switch (message.message) {
    case WM_SETCURSOR:
        return setCursor();
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return press(kit::toImage(window_, MAKEPOINT(message.lParam)));
    case WM_MOUSEMOVE:
        return move(kit::toImage(window_, MAKEPOINT(message.lParam)));
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        return release();
    default:
        return false;
    }
}

bool LineEditor::setCursor() const
{
    if (hit_ == LinePart::None)
        return false;
    SetCursor(hit_ == LinePart::Whole ? LoadCursor({}, IDC_SIZE) : LoadCursor(thisModule(), "EPMOVECUR"));
    return true;
}

bool LineEditor::press(POINT pixel)
{
    // ShowCursor counts its calls, so a drag still open is ended first to keep each hide paired
    // with one show.
    release();
    hit_ = partAt(line_, pixel);
    if (hit_ == LinePart::None)
        return false;
    drag_.emplace(window_, clientRect(window_));
    ShowCursor(false);
    pointer_ = pixel;
    repaint();
    return true;
}

bool LineEditor::move(POINT pixel)
{
    if (!drag_) {
        hit_ = partAt(line_, pixel);
        return false;
    }
    // Each step moves by the distance since the last one: from (10, 10) to (13, 9) shifts by (3,
    // -1). A hit on one end leaves the other in place.
    const auto shift = [&](POINT& point) {
        point = makePoint(point.x + pixel.x - pointer_.x, point.y + pixel.y - pointer_.y);
    };
    repaint();
    if (hit_ != LinePart::End)
        shift(line_.start);
    if (hit_ != LinePart::Start)
        shift(line_.end);
    pointer_ = pixel;
    repaint();
    return true;
}

bool LineEditor::release()
{
    if (!drag_)
        return false;
    drag_.reset();
    ShowCursor(true);
    repaint();
    return true;
}

void LineEditor::workOn(HWND window)
{
    // The old window must be invalidated before window_ changes, or the line would stay painted
    // there.
    release();
    repaint();
    window_ = window;
    hit_ = LinePart::None;
    repaint();
}

void LineEditor::repaint() const
{
    // InvalidateRect with a null window would invalidate all windows.
    if (!window_)
        return;
    const RECT covering =
        inflated(kit::toWindow(window_, boundsOf(strokesOfLine(line_, arrow_))), kMargin, kMargin);
    InvalidateRect(window_, &covering, false);
}

} // namespace qv::qvdraw
