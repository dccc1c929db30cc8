// What every conversion does around its pixels.
#pragma once

#include "common/image.h"

namespace qv::conv {

/// Whether a fill writes every stored byte of the new image, which then need not be cleared for it.
enum class Coverage { Partial, Whole };

/// Creates an image of the source's size and resolution and has `fill(target)` write it. The palette counts
/// for a palette image only. The image survives only if `fill` answers `IMG_OK`.
template <class Fill>
ImageId deriveImage(const Instance& source, PixelType type, const Palette768& palette, Fill fill,
                    Coverage coverage = Coverage::Partial)
{
    return guarded([&] {
        OwnedImage result = createImage(source.width(), source.height(), type);
        if (!result)
            return ImageId{IMGERR_NOMEMORY};

        const Image image(result.get());
        if (coverage == Coverage::Whole)
            IMCONTROL(image.id(), IMC_WRITESALL, 1, 0, nullptr);
        image.setPath("");
        if (type == IMT_PALETTE)
            image.setPalette(palette);
        image.setResolution(source.image().resolution());

        // The image is new and no one else holds it: its instance can fail only for want of memory.
        const OpenInstance target(image.id(), IMA_READWRITE);
        if (const Status status = target ? fill(target) : IMGERR_NOMEMORY)
            return ImageId{status};
        image.setModified(false);
        return result.take();
    });
}

} // namespace qv::conv
