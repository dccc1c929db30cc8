/*
 * Opens the source and the second image, lending an area to one that has none so that both cover
 * matching pixels. The loan lasts just for the opening. For a new image, `openTarget` then moves
 * the opened instance and its area over to a copy.
 */
#include "extensions/processing/combinel/operands.h"

#include "extensions/kit/services.h"
#include "imaging/tovconv/tovconv.h"

namespace qv::combinel {
namespace {

OwnedInstance openInOwnAreaOr(ArzHandle substitute, ImageId image, AccessMode mode)
{
    // An area of the image's own has precedence, and then nothing is lent or taken back.
    const bool borrows = substitute && !ARZGETHANDLE(image);
    if (borrows && ARZSETHANDLE(image, substitute) != IMG_OK)
        return {};
    OwnedInstance instance(ARZIMOPEN(image, mode, nullptr));
    // Also done when the opening failed. The area belongs to the second image or to the local
    // `bounds` in `openSecond`, so the image must not keep it.
    if (borrows)
        ARZSETHANDLE(image, nullptr);
    return instance;
}

/// The area goes along, so that the rest of its bounds stays as it was in the source.
bool moveToCopy(Target& target)
{
    const InstanceId source = target.instance.get();
    // Converting to the type it has already yields a plain copy.
    target.copy = OwnedImage(TOVCONVERT(source, Instance(source).type(), nullptr));
    OwnedInstance copy(IMOPENINST(target.copy.get(), IMA_READWRITE, nullptr));
    if (!copy)
        return false;
    if (ArzHandle area = ARZGETHANDLEINST(source)) {
        if (ARZSETHANDLEINST(copy.get(), area) != IMG_OK)
            return false;
        // Cleared only after the copy has taken the area, so that two instances do not hold the
        // same one.
        ARZSETHANDLEINST(source, nullptr);
    }
    target.instance = std::move(copy);
    return true;
}

} // namespace

std::optional<Target> openTarget(const OpsRecord& record)
{
    if (!record.sourceImage)
        return std::nullopt;
    kit::syncArea();

    ArzHandle secondArea = record.withNumber ? nullptr : ARZGETHANDLE(record.secondImage);
    Target target{.instance = openInOwnAreaOr(secondArea, record.sourceImage, IMA_READWRITE)};
    // Taken before `moveToCopy` replaces the instance, because it is in the source's coordinates.
    target.rect = Instance(target.instance.get()).rect();
    if (!target.instance || (record.destination == kNewImage && !moveToCopy(target)))
        return std::nullopt;
    return target;
}

OwnedInstance openSecond(const OpsRecord& record, const RECT& sourceRect)
{
    const OwnedArea bounds = createArea(sourceRect);
    return bounds ? openInOwnAreaOr(bounds.get(), record.secondImage, IMA_READ) : OwnedInstance();
}

} // namespace qv::combinel
