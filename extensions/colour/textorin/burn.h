// Burning a dropped text mask into the active image.
#pragma once

#include "extensions/colour/textorin/text_mask.h"

namespace qv::textorin {

struct BurnStyle {
    bool shadow = false;
    bool enclosed = false;
};

/// Writes the mask's text where it was dropped (image coordinates, inclusive) in the foreground colour, with
/// a shadow or a box in the background colour, as one undoable change. The part outside the image is left
/// out, and the rest stays where it was dropped; the last row of the drop is not touched by box and text.
/// False when nothing of it could be written: no image, no overlap, or no instance.
bool burnMask(const MaskBits& mask, const RECT& drop, BurnStyle style);

} // namespace qv::textorin
