/*
 * Tints zoomed RGB lines where the image's mask is set: red under a bilevel mask, dim gray under
 * one of bytes. The mask is opened on the instance's rectangle and zoomed with the same factor, so
 * that marks and pixels match column by column.
 */
#include "imaging/qvwdisp/mask_overlay.h"

#include "common/overlays.h"

namespace qv::disp {
namespace {

Rgb reddened(Rgb pixel)
{
    // Red runs from 127 for 0 to 255, so even black shows as marked.
    return {static_cast<uint8_t>((pixel.red + 255) / 2), 0, 0};
}

/// A gray of half the pixel's brightness.
Rgb dimmed(Rgb pixel)
{
    // Dividing by 6 averages three channels and halves the result: white gives 765 / 6 = 127.
    return rgbOf((pixel.red + pixel.green + pixel.blue) / 6);
}

} // namespace

MaskOverlay::MaskOverlay(const Instance& source, int first, int factor, int width)
    : mask_(source.type() == IMT_RGB ? maskOverlayOf(source.image()) : ImageId{}, IMA_READ, source.rect()),
      first_(mask_.firstBit() + first),
      factor_(factor),
      fitter_(mask_ && mask_.type() == IMT_BILEVEL ? IMT_BILEVEL : IMT_GRAY, width),
      tinted_(width)
{
}

const uint8_t* MaskOverlay::over(const uint8_t* pixels, int y)
{
    if (!mask_)
        return pixels;
    const std::span line = mask_.line<uint8_t>(y);
    if (line.empty())
        return nullptr;

    const uint8_t* marks = fitter_.zoomed(line.data(), first_, factor_, std::ssize(tinted_));
    // The cast holds because a mask is looked up for RGB sources alone.
    const auto* colours = reinterpret_cast<const Rgb*>(pixels);
    const bool bilevel = mask_.type() == IMT_BILEVEL;
    for (size_t x = 0; x < tinted_.size(); ++x) {
        if (bilevel)
            tinted_[x] = bitAt(marks, x) ? reddened(colours[x]) : colours[x];
        else
            tinted_[x] = marks[x] != 0 ? dimmed(colours[x]) : colours[x];
    }
    return reinterpret_cast<const uint8_t*>(tinted_.data());
}

} // namespace qv::disp
