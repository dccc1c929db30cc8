/*
 * Turns a drawing colour into the value that the target's pixel type stores and writes it into one
 * pixel.
 */
#include "extensions/kit/ink.h"

namespace qv::kit {

void Ink::put(int x, int y) const
{
    // write checks only for an empty line, not the column, so the bounds are settled here.
    if (x < 0 || x >= target_.width() || y < 0 || y >= target_.height())
        return;
    const auto gray = static_cast<uint8_t>(colour_.gray);
    switch (target_.type()) {
    case IMT_BILEVEL:
        // A line may start inside a byte, so firstBit shifts the column.
        if (const std::span<uint8_t> line = target_.line<uint8_t>(y); !line.empty())
            setBit(line.data(), static_cast<size_t>(x) + static_cast<size_t>(target_.firstBit()), white_);
        return;
    case IMT_RGB:
        return write(x, y, rgbOf(colour_));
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

} // namespace qv::kit
