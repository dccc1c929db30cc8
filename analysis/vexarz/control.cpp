/*
 * Answers questions about an area and reshapes it, chosen by a control code. `ARZCONTROL` checks
 * the handle and the data pointer once, so the functions behind it rely on both, and it runs them
 * under `guarded` because setting or tracing vertices can throw. The meaning of `data` depends on
 * the code: an answer is written through it, a new shape is read from it.
 */
#include "common/control.h"
#include "analysis/vexarz/area_record.h"

namespace qv::arz {
namespace {

std::array<ArzPoint, 4> cornersOf(const RECT& rect)
{
    return {
        {{rect.left, rect.top}, {rect.left, rect.bottom}, {rect.right, rect.bottom}, {rect.right, rect.top}}};
}

Status getShape(const ArzArea& area, void* data)
{
    if (area.type == ARZ_CIRCLE)
        return answer(data, ArzCircleParams{area.round.centre, area.round.axis1});
    return area.type == ARZ_ELLIPSE ? answer(data, area.round) : IMGERR_BADSHAPE;
}

Status getVertexCount(ArzArea& area, void* data)
{
    Status status = IMG_OK;
    // A polygon loses its list when a new one did not fit. The traced outline is kept in the area,
    // so ask for the count before the vertices; otherwise `getVertices` gives the corners of the
    // bounds.
    if (area.type == ARZ_POLYGON && area.vertices.empty()) {
        Outline traced;
        status = traceOutline(area.region, traced);
        area.vertices = std::move(traced);
    }
    answer(data, static_cast<uint16_t>(area.vertices.empty() ? cornersOf({}).size() : area.vertices.size()));
    return status;
}

Status getVertices(const ArzArea& area, void* data)
{
    if (area.vertices.empty())
        return answer(data, cornersOf(area.region.bounds()));
    // The buffer must have room for as many points as `getVertexCount` answers.
    std::ranges::copy(area.vertices, static_cast<ArzPoint*>(data));
    return IMG_OK;
}

Status setRect(ArzArea& area, const RECT& rect)
{
    // Other shapes are clipped by the rectangle, while a rectangular region is replaced and can
    // therefore also grow.
    if (!area.region.isRectangle())
        return area.region.clip(rect);
    area.region = Region(rect);
    return IMG_OK;
}

Status control(ArzArea& area, uint16_t code, size_t count, void* data)
{
    switch (code) {
    case ARZC_GETRECT:
        return answer(data, area.region.bounds());
    case ARZC_GETSHAPE:
        return getShape(area, data);
    case ARZC_GETVERTEXCOUNT:
        return getVertexCount(area, data);
    case ARZC_GETVERTICES:
        return getVertices(area, data);
    case ARZC_GETTYPE:
        return answer(data, area.type);
    case ARZC_SETRECT:
        return setRect(area, *static_cast<const RECT*>(data));
    case ARZC_SETSHAPE:
        return setRoundShape(area, data);
    case ARZC_SETVERTICES:
        return setVertices(area, {static_cast<const ArzPoint*>(data), count});
    case ARZC_GETAREA:
        return answer(data, area.region.pixelCount());
    default:
        return IMGERR_BADARG;
    }
}

} // namespace
} // namespace qv::arz

Status ARZCONTROL(ArzHandle area, uint16_t code, uint16_t count, intptr_t /*reserved*/, void* data)
{
    if (!qv::arz::isAlive(area) || !data)
        return IMGERR_BADARG;
    return qv::guarded([&] { return qv::arz::control(*area, code, count, data); });
}
