/*
 * Copies a text mask into the active image, cut to the part of the drop that overlaps it. The
 * checks come first, so a failed call leaves the image alone. Each row then gets its box or shadow
 * before its text, which keeps the text on top.
 */
#include "extensions/colour/textorin/burn.h"

#include "extensions/kit/ink.h"
#include "extensions/kit/services.h"
#include "extensions/kit/undo.h"

#include <algorithm>

namespace qv::textorin {

// A box replaces the shadow, and a bilevel image gets no box.
bool burnMask(const MaskBits& mask, const RECT& drop, BurnStyle style)
{
    const Image image(kit::activeImage());
    if (!image.id() || mask.bits.empty())
        return false;
    const std::optional<RECT> clipped = inclusiveOverlap(drop, image.rect());
    if (!clipped)
        return false;
    const OpenInstance target(image.id(), IMA_READWRITE, *clipped);
    if (!target)
        return false;
    target.send(IMC_SETMODIFIED, 1);

    // Mask pixel (x + across, y + down) lies under instance pixel (x, y).
    const int across = clipped->left - drop.left;
    const int down = clipped->top - drop.top;
    const int width = std::min(mask.size.width - across, target.width());
    const int height = std::min(mask.size.height - down, target.height());
    const kit::UndoableChange change("Text", *clipped);
    const ColorBlock fore = kit::foregroundColour();
    const ColorBlock back = kit::backgroundColour();
    const kit::Ink text(target, fore, fore.bilevel != 0);
    const kit::Ink shade(target, back, back.bilevel != 0);
    const bool boxed = style.enclosed && target.type() != IMT_BILEVEL;
    for (int y = 0; y + 1 < height; ++y) {
        for (int x = 0; boxed && x < width; ++x)
            shade.put(x, y);
        // A shadow falls on the next row, before that row's text is written.
        for (int x = 0; style.shadow && !boxed && x + 1 < width; ++x) {
            if (mask.isText(x + across, y + down))
                shade.put(x + 1, y + 1);
        }
        for (int x = 0; x < width; ++x) {
            if (mask.isText(x + across, y + down))
                text.put(x, y);
        }
    }
    return true;
}

} // namespace qv::textorin
