#include "extensions/processing/qvdraw/outline.h"

#include "common/properties.h"
#include "extensions/kit/services.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/module.h"

namespace qv::qvdraw {
namespace {

POINT* arrayOn(const Image& image)
{
    return image.property<POINT*>(PROP_ARZPOINTS).value_or(nullptr);
}

/// The tool appends in place, so the array has the full size however few points it starts with.
POINT* attachArray(const Image& image)
{
    Owned<void*, IMFREE> array(IMALLOC(GMEM_MOVEABLE, kMaxOutlinePoints * sizeof(POINT)));
    if (array && image.setProperty(PROP_ARZPOINTS, array.get()) == IMG_OK)
        array.take();
    return arrayOn(image);
}

void storeOutline(const Image& image, std::span<const POINT> points)
{
    POINT* array = arrayOn(image);
    if (!array && !points.empty())
        array = attachArray(image);
    if (array) {
        std::ranges::copy(points, array);
        image.setProperty(PROP_ARZPOINTCOUNT, static_cast<uint16_t>(points.size()));
    }
}

/// The host has loaded Arz by the time that the tool is selected.
void drawOutlinesClosed(bool closed)
{
    const int16_t flag = closed ? 1 : 0;
    if (const auto tool = findExport<AreaToolEntry>(GetModuleHandle("ARZ.DLL"), "ARZIRREGULAR"))
        tool({}, {}, ARZTOOL_POLYGONMODE, &flag);
}

} // namespace

std::vector<POINT> outlineOf(const Image& image)
{
    const POINT* array = arrayOn(image);
    const size_t count = array ? image.property<uint16_t>(PROP_ARZPOINTCOUNT).value_or(0) : 0;
    return {array, array + std::min(count, kMaxOutlinePoints)};
}

BorrowedOutlineTool::BorrowedOutlineTool() : image_(kit::activeImage()), kept_(outlineOf(image_))
{
    if (kept_.size() == 1)
        kept_.clear();
    kit::selectAreaShape(ARZSHAPE_POLYGON);
    storeOutline(image_, {});
    kit::selectAreaShape(ARZSHAPE_POLYGON, 1);
    drawOutlinesClosed(false);
}

BorrowedOutlineTool::~BorrowedOutlineTool()
{
    kit::selectAreaShape(ARZSHAPE_POLYGON);
    storeOutline(image_, kept_);
    // Only by selecting the tool again do it and the host learn that the area is back.
    if (kept_.size() >= 3 && image_.id() == kit::activeImage())
        kit::selectAreaShape(ARZSHAPE_POLYGON, 1);
    drawOutlinesClosed(true);
}

} // namespace qv::qvdraw
