// What modules hang on an image for the display library to draw with it.
#pragma once

#include "common/image.h"
#include "common/properties.h"

namespace qv {

/// `PROP_DISPLAYLUT`: a `DisplayLut*` in a block of `IMALLOC` that belongs to whoever set the property.
/// Gray, 12-bit and float pixels are shown in its colours. Null when the image has none.
inline DisplayLut* pseudoColoursOf(const Image& image)
{
    return image.property<DisplayLut*>(PROP_DISPLAYLUT).value_or(nullptr);
}

/// `PROP_MASKOVERLAY`: the `ImageId` of a mask as large as the RGB image that carries it. Pixels are
/// tinted red where a bilevel mask is 1, and dimmed to gray where a byte mask is not 0.
inline ImageId maskOverlayOf(const Image& image)
{
    return image.property<ImageId>(PROP_MASKOVERLAY).value_or(ImageId{});
}

} // namespace qv
