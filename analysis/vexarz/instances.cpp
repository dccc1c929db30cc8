// Areas on images and instances.
#include "analysis/vexarz/area.h"
#include "analysis/vexarz/area_record.h"
#include "common/properties.h"

using namespace qv;

namespace {

OwnedArea copyOfPixels(const ArzArea& area)
{
    // `ARZCREATE` refuses a rectangular region as `ARZ_REGION`. Either way the copy has pixels but
    // no vertices.
    return area.region.isRectangle() ? createArea(area.region.bounds())
                                     : OwnedArea(ARZCREATE(&area.region, 0, ARZ_REGION));
}

} // namespace

ArzHandle ARZGETHANDLE(ImageId image)
{
    return Image(image).property<ArzHandle>(PROP_ARZ).value_or(nullptr);
}

ArzHandle ARZGETHANDLEINST(InstanceId instance)
{
    ArzHandle area = nullptr;
    IMGETINSTPROP(instance, PROP_ARZ, &area);
    return area;
}

Status ARZSETHANDLE(ImageId image, ArzHandle area)
{
    return Image(image).setProperty(PROP_ARZ, area);
}

Status ARZSETHANDLEINST(InstanceId instance, ArzHandle area)
{
    return IMSETINSTPROP(instance, &area, sizeof(void*), PROP_ARZ);
}

InstanceId ARZIMOPEN(ImageId image, int16_t mode, const RECT* rect)
{
    ArzHandle area = ARZGETHANDLE(image);
    if (!arz::isAlive(area))
        return IMOPENINST(image, mode, rect);

    OwnedArea copy = copyOfPixels(*area);
    const RECT limit = rect ? *rect : Image(image).rect();
    // An area that could not be created is caught here too, since `ARZCLIP` rejects a null handle.
    if (const Status status = ARZCLIP(copy.get(), &limit); status != IMG_OK && status != IMGERR_CLIPPED)
        return {};

    const RECT box = rect ? *rect : copy.get()->region.bounds();
    // From image to instance coordinates: with a box starting at (100, 50), pixel (120, 60)
    // becomes (20, 10).
    copy.get()->region.move(-box.left, -box.top);
    Owned<InstanceId, IMCLOSEINST> instance(IMOPENINST(image, mode, &box));
    if (ARZSETHANDLEINST(instance.get(), copy.get()) != IMG_OK)
        return {};
    // From here the copy belongs to the instance, and `ARZIMCLOSE` destroys it.
    copy.take();
    return instance.take();
}

Status ARZIMCLOSE(InstanceId instance)
{
    // The handle can only be read while the instance is open, so the area goes first. Without an
    // area this destroys nothing.
    ARZDESTROY(ARZGETHANDLEINST(instance));
    return IMCLOSEINST(instance);
}
