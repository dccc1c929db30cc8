#include "extensions/colour/textorin/burn.h"

#include "extensions/kit/services.h"
#include "extensions/kit/undo.h"

#include <algorithm>

namespace qv::textorin {
namespace {

ColorBlock drawingColour(HostService which)
{
    ColorBlock colour{};
    kit::request(which, toParam(&colour));
    return colour;
}

/// Writes one colour into pixels of an instance, by the rules of its pixel type.
class Ink {
public:
    Ink(const Instance& target, const ColorBlock& colour) : target_(target), colour_(colour) {}

    void put(int x, int y) const
    {
        const auto gray = static_cast<uint8_t>(colour_.gray);
        switch (target_.type()) {
        case IMT_BILEVEL:
            return setBit(target_.line<uint8_t>(y).data(), static_cast<size_t>(x) + target_.firstBit(),
                          colour_.bilevel != 0);
        case IMT_RGB:
            return write(x, y,
                         Rgb{static_cast<uint8_t>(colour_.red), static_cast<uint8_t>(colour_.green),
                             static_cast<uint8_t>(colour_.blue)});
        case IMT_PALETTE:
            return write(x, y, static_cast<uint8_t>(colour_.paletteIndex));
        case IMT_GRAY12:
            return write(x, y, static_cast<uint16_t>(gray * 16));
        case IMT_FLOAT:
            return write(x, y, LevelToFloat(target_.image().range(), 255)(gray));
        default:
            return write(x, y, gray);
        }
    }

private:
    template <class Pixel>
    void write(int x, int y, Pixel value) const
    {
        const std::span<Pixel> line = target_.line<Pixel>(y);
        if (!line.empty())
            line[x] = value;
    }

    const Instance& target_;
    ColorBlock colour_;
};

} // namespace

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
    const Ink text(target, drawingColour(SVC_GETFGCOLOR));
    const Ink shade(target, drawingColour(SVC_GETBGCOLOR));
    const bool boxed = style.enclosed && target.type() != IMT_BILEVEL;
    for (int y = 0; y + 1 < height; ++y) {
        for (int x = 0; boxed && x < width; ++x)
            shade.put(x, y);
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
