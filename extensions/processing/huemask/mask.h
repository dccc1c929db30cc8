// The mask that hangs on an RGB image: 0 where the colour is selected, 255 elsewhere.
#pragma once

#include "common/image.h"
#include "extensions/processing/huemask/colour_table.h"

namespace qv::huemask {

enum class MaskMode : int16_t { BilevelNew, Foreground, Background, BilevelInplace };

ImageId maskOf(const Image& image);

/// Makes the mask if there is none, and fills it from the pixels as they are now. No image for one that is
/// not RGB, or without memory.
ImageId buildMask(const Image& image, const ColourTable& table);
/// Fills a part of an existing mask anew.
bool updateMask(const Image& image, const ColourTable& table, const RECT& rect);

/// Also ends the preview. False when there was no mask.
bool removeMask(const Image& image);

/// A gray image that is 255 where the image's mask selects and 0 elsewhere; empty on failure.
OwnedImage selectionImage(const Image& image);
/// Changes the image by its mask, in any mode but `BilevelNew`.
bool applyMask(const Image& image, MaskMode mode);

} // namespace qv::huemask
