/*
 * Turns a marked shape into the two forms the host needs: an area cut to an image, and the script
 * lines that mark the same shape again. The factories put the corners in order or work out a
 * polygon's bounds, and the conversions read the result without changing it.
 */
#include "standins/host/areas/selection.h"

#include "platform/gdi/rect.h"
#include "platform/kernel/text.h"

namespace qv::host {
namespace {

/// Narrower than this, an ellipse cannot be told from its box.
constexpr int kShortestAxis = 4;

OwnedArea areaOf(const Selection& selection)
{
    const RECT& bounds = selection.bounds;
    if (selection.shape == ARZSHAPE_POLYGON)
        return createArea(selection.vertices);
    // An ellipse 3 pixels wide and 50 high gets a box area here, though the selection's shape
    // remains an ellipse.
    if (selection.shape == ARZSHAPE_BOX || std::min(widthOf(bounds), heightOf(bounds)) < kShortestAxis)
        return createArea(bounds);

    // A centre is a whole pixel, so a side of even length is made one longer and then cut to the box.
    const POINT centre = makePoint(bounds.left + widthOf(bounds) / 2, bounds.top + heightOf(bounds) / 2);
    // Clearing the lowest bit makes each axis even: inclusive widths of 10 and 11 both give 10.
    OwnedArea ellipse = createArea(ArzEllipseParams{centre, static_cast<double>(inclusiveWidth(bounds) & ~1),
                                                    static_cast<double>(inclusiveHeight(bounds) & ~1), 0});
    ARZCLIP(ellipse.get(), &bounds);
    return ellipse;
}

} // namespace

Selection Selection::within(AreaShape shape, const RECT& corners)
{
    return {shape, normalised(corners)};
}

Selection Selection::polygon(std::span<const POINT> vertices)
{
    if (vertices.size() < 3)
        return {};
    // The minmax calls return whole vertices, of which only the projected coordinate counts. They
    // need a range that is not empty, which the size check ensures.
    const auto [left, right] = std::ranges::minmax(vertices, {}, &POINT::x);
    const auto [top, bottom] = std::ranges::minmax(vertices, {}, &POINT::y);
    return {ARZSHAPE_POLYGON, {left.x, top.y, right.x, bottom.y}, {vertices.begin(), vertices.end()}};
}

OwnedArea Selection::buildArea(const RECT& image) const
{
    if (vertices.size() > kMaxOutlinePoints)
        return {};
    OwnedArea area = areaOf(*this);
    // A shape that hangs over the image's edge reports IMGERR_CLIPPED and keeps what is left, so
    // this counts as success.
    const Status status = ARZCLIP(area.get(), &image);
    return status == IMG_OK || status == IMGERR_CLIPPED ? std::move(area) : OwnedArea();
}

std::vector<std::string> Selection::statements() const
{
    if (shape == ARZSHAPE_NONE)
        return {"QvArzShow(0)"};
    if (shape != ARZSHAPE_POLYGON) {
        return {formatText("qvRect.left=%d", bounds.left), formatText("qvRect.top=%d", bounds.top),
                formatText("qvRect.right=%d", bounds.right), formatText("qvRect.bottom=%d", bounds.bottom),
                shape == ARZSHAPE_BOX ? "QvArzCreateBox(qvRect)" : "QvArzCreateEllipse(qvRect)"};
    }

    std::vector<std::string> lines;
    // The line count doubles as the array index, so x gets the even places and y the odd ones:
    // (3,7), (9,2) become points(0) to points(3) = 3, 7, 9, 2. The last statement passes the
    // number of vertices, here 2, not of coordinates.
    for (const POINT vertex : vertices) {
        lines.push_back(formatText("points(%zu) = %d", lines.size(), vertex.x));
        lines.push_back(formatText("points(%zu) = %d", lines.size(), vertex.y));
    }
    lines.push_back(formatText("QvArzCreateIrregular(points, %zu)", vertices.size()));
    return lines;
}

} // namespace qv::host
