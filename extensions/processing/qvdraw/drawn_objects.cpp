/*
 * Paints the list of objects that an image carries as a property, converting their points from the
 * image to the window. Outlines are drawn first and labels second, so that no outline covers a
 * label. Both passes take their points from the same selection, which yields none for an object
 * that cannot be shown.
 */
#include "extensions/processing/qvdraw/drawn_objects.h"

#include "common/properties.h"
#include "extensions/kit/services.h"
#include "extensions/processing/qvdraw/qvdraw.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/text.h"

namespace qv::qvdraw {
namespace {

constexpr std::array kDrawColors{RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),     RGB(255, 255, 0),
                                 RGB(0, 255, 255), RGB(255, 0, 255), RGB(255, 255, 255), RGB(0, 0, 0)};
// Indexed by an object's kind, so the order must follow that of the kinds.
constexpr std::string_view kLetters = "AGLRT";

COLORREF drawColour(size_t index)
{
    // An index past the table gives its last entry: 12 becomes 7, black.
    return kDrawColors[std::min(index, kDrawColors.size() - 1)];
}

/// None for an unknown kind, or a segment whose ends are missing.
std::span<const POINT> shownPoints(const DrawObject& object)
{
    if (!object.points || object.kind < DRAWKIND_A || object.kind > DRAWKIND_T)
        return {};
    const std::span points(object.points, std::min<size_t>(object.pointCount, kMaxOutlinePoints));
    if (object.kind != DRAWKIND_T)
        return points;
    // Variant 1 shows the third and fourth points instead of the first two, so with only three
    // points it shows nothing.
    const size_t first = object.variant == 1 ? 2 : 0;
    return points.size() >= first + 2 ? points.subspan(first, 2) : points.first(0);
}

void drawOutline(HWND window, HDC dc, const DrawObject& object)
{
    const std::span<const POINT> shown = shownPoints(object);
    std::vector<POINT> points(shown.begin(), shown.end());
    // Polyline leaves a shape open, so the first point is repeated to close it.
    if (object.kind == DRAWKIND_A && shown.size() >= 3)
        points.push_back(shown.front());
    kit::toWindow(window, points);
    Polyline(dc, points);
}

void drawLabel(HWND window, HDC dc, const DrawObject& object)
{
    const std::span<const POINT> points = shownPoints(object);
    if (points.empty())
        return;
    // Two points put the label midway, (10, 20) and (30, 40) giving (20, 30); otherwise it sits at
    // the first point.
    const POINT other = points.size() == 2 ? points[1] : points[0];
    const POINT anchor =
        kit::toWindow(window, makePoint((points[0].x + other.x) / 2, (points[0].y + other.y) / 2));
    TextOut(dc, anchor.x, anchor.y, formatText("%c%d", kLetters[object.kind], object.number + 1));
}

void clipToHostBounds(HDC dc)
{
    // The bounds start as the current clip box, so a request that changes nothing leaves the
    // clipping as it was. Only left and top are taken from the answer.
    const RECT box = GetClipBox(dc);
    RECT bounds = box;
    kit::request(SVC_CLIPBOUNDS, toParam(&bounds));
    IntersectClipRect(dc, bounds.left, bounds.top, box.right, box.bottom);
}

} // namespace

void paintDrawnObjects(HWND window, HDC dc, const RECT* painted)
{
    const Image image(kit::imageIn(window));
    const auto* list = image.property<const DrawObjectList*>(PROP_DRAWOBJECTS).value_or(nullptr);
    if (!list || !list->objects || list->count <= 0)
        return;
    const std::span objects(list->objects, list->count);

    const SavedContext saved(dc);
    clipToHostBounds(dc);
    const ScopedPen pen(dc, drawColour(list->penColour));
    const RECT wanted = painted ? kit::toImage(window, *painted) : RECT{};
    for (const DrawObject& object : objects) {
        if (!painted || inclusiveOverlap(object.bounds, wanted))
            drawOutline(window, dc, object);
    }

    // A label may reach into the painted rectangle from an object outside it.
    SetTextColor(dc, drawColour(list->labelColour));
    SetBkMode(dc, TRANSPARENT);
    for (const DrawObject& object : objects)
        drawLabel(window, dc, object);
}

} // namespace qv::qvdraw
