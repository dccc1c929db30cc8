// The life of areas: creating, reshaping and destroying them.
#include "analysis/vexarz/area_record.h"

#include "common/image.h"

#include <bit>
#include <set>

namespace qv::arz {
namespace {

constexpr size_t kMinPolygonVertices = 3;

// Holds the address of each record from `ARZCREATE` until `ARZDESTROY`. A handle is looked up here
// by value, so a null or destroyed one is recognised without reading through it.
std::set<ArzHandle> liveAreas;

static_assert(offsetof(ArzArea, region) == alignof(void*), "regionOf depends on it");

RECT cutToShape(const RECT& rect, ArzType type)
{
    int width = inclusiveWidth(rect);
    int height = inclusiveHeight(rect);
    // The top left corner stays and the size shrinks. A rectangle of 100 by 50 pixels becomes 64
    // by 32 as `ARZ_POW2RECT` and 50 by 50 as `ARZ_SQUARE`. The `max` keeps a negative size from
    // turning into a huge unsigned one.
    if (type == ARZ_POW2RECT) {
        width = static_cast<int>(std::bit_floor<unsigned>(std::max(width, 1)));
        height = static_cast<int>(std::bit_floor<unsigned>(std::max(height, 1)));
    } else if (type == ARZ_SQUARE) {
        width = height = std::min(width, height);
    }
    return makeRect(rect.left, rect.top, rect.left + width - 1, rect.top + height - 1);
}

bool setShape(ArzArea& area, const void* params, size_t count)
{
    // The type must be set beforehand, as it decides what `params` is read as; `count` matters to
    // polygons alone.
    switch (area.type) {
    case ARZ_RECT:
    case ARZ_POW2RECT:
    case ARZ_SQUARE:
        area.region = Region(cutToShape(*static_cast<const RECT*>(params), area.type));
        return true;
    case ARZ_CIRCLE:
    case ARZ_ELLIPSE:
        return setRoundShape(area, params) == IMG_OK;
    case ARZ_POLYGON:
        return setVertices(area, {static_cast<const ArzPoint*>(params), count}) == IMG_OK;
    case ARZ_REGION:
        area.region = *static_cast<const Region*>(params);
        // A copied region must have runs of its own; a rectangular one is refused, which is why
        // `copyOfPixels` creates such areas from their bounds instead.
        return !area.region.isRectangle();
    }
    return false;
}

} // namespace

bool isAlive(ArzHandle area)
{
    return liveAreas.contains(area);
}

Status setRoundShape(ArzArea& area, const void* params)
{
    ArzEllipseParams round{};
    Outline outline;
    if (area.type == ARZ_CIRCLE) {
        const auto& circle = *static_cast<const ArzCircleParams*>(params);
        round = {circle.centre, circle.radius, circle.radius, 0};
        outline = outlineOf(circle);
    } else if (area.type == ARZ_ELLIPSE) {
        round = *static_cast<const ArzEllipseParams*>(params);
        outline = outlineOf(round);
    } else {
        return IMGERR_BADSHAPE;
    }

    // The region is built before the area is touched, so a failure leaves the old shape complete.
    std::optional<Region> region = fillPolygon(outline);
    if (!region)
        return IMGERR_NOMEMORY;
    area = {area.type, std::move(*region), std::move(outline), round};
    return IMG_OK;
}

Status setVertices(ArzArea& area, std::span<const ArzPoint> vertices)
{
    if (area.type != ARZ_POLYGON)
        return IMGERR_BADSHAPE;
    if (vertices.size() < kMinPolygonVertices || vertices.size() > kMaxAreaVertices)
        return IMGERR_BADARG;
    std::optional<Region> region = fillPolygon(vertices);
    if (!region)
        return IMGERR_NOMEMORY;

    // The old list makes room first. Should the new one still not fit, the outline is traced on demand.
    if (vertices.size() != area.vertices.size())
        area.vertices = Outline();
    // With an equal count the old storage is reused and nothing is allocated. The region follows
    // last: if this throws, the old region is still there for `getVertexCount` to trace.
    area.vertices.assign(vertices.begin(), vertices.end());
    area.region = std::move(*region);
    return IMG_OK;
}

} // namespace qv::arz

using namespace qv;
using namespace qv::arz;

ArzHandle ARZCREATE(const void* params, uint16_t count, uint16_t type)
{
    return guarded<ArzHandle>(nullptr, [&]() -> ArzHandle {
        auto area = makeInImageMemory<ArzArea>();
        area->type = static_cast<ArzType>(type);
        if (!params || !setShape(*area, params, count))
            return nullptr;
        // Inserting may throw, so the owner lets go of the record only afterwards; until then a
        // failure frees it.
        liveAreas.insert(area.get());
        return area.release();
    });
}

Status ARZDESTROY(ArzHandle area)
{
    // Erasing tells whether the handle was alive, so null or a second call frees nothing and still
    // returns `IMG_OK`.
    if (liveAreas.erase(area) > 0)
        ImageDeleter()(area);
    return IMG_OK;
}

void ARZMOVE(ArzHandle area, int16_t dx, int16_t dy)
{
    if (!isAlive(area))
        return;
    // Region, vertices and centre describe the same shape and must move together. Rectangles have
    // no vertices, and for them the transform does nothing.
    const auto moved = [dx, dy](ArzPoint point) { return makePoint(point.x + dx, point.y + dy); };
    area->region.move(dx, dy);
    std::ranges::transform(area->vertices, area->vertices.begin(), moved);
    area->round.centre = moved(area->round.centre);
}

Status ARZCLIP(ArzHandle area, const RECT* rect)
{
    if (!isAlive(area) || !rect)
        return IMGERR_BADARG;
    // Only the region is cut. The vertices and the round parameters keep describing the whole
    // shape, and `ARZCONTROL` goes on answering with them.
    return guarded([&] { return area->region.clip(*rect); });
}

QV_EXPORT int16_t WEP(int16_t /*reason*/)
{
    return 1;
}
