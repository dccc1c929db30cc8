// What every conversion does around its pixels.
#pragma once

#include "common/image.h"

namespace qv::conv {

/// Creates an image of the source's size and resolution and has `fill(target)` write it. The palette counts
/// for a palette image only. The image survives only if `fill` answers `IMG_OK`.
template <class Fill>
ImageId deriveImage(const Instance& source, PixelType type, const Palette768& palette, Fill fill)
{
    return guarded([&] {
        OwnedImage result = createImage(source.width(), source.height(), type);
        if (!result)
            return ImageId{IMGERR_NOMEMORY};

        const Image image(result.get());
        image.setPath("");
        if (type == IMT_PALETTE)
            image.setPalette(palette);
        image.setResolution(source.image().resolution());

        const OpenInstance target(image.id(), IMA_READWRITE);
        if (const Status status = target ? fill(target) : IMGERR_NOACCESS)
            return ImageId{status};
        image.setModified(false);
        return result.take();
    });
}

} // namespace qv::conv
