/*
 * Keeps the mask as a gray image that hangs on its RGB image by `PROP_MASKIMAGE`;
 * `PROP_MASKOVERLAY` marks it as shown in a preview. `buildMask` creates and fills it, with
 * `ColourTable::classify` deciding about the pixels, and `updateMask` repeats that for a part.
 * `selectionImage` and `applyMask` read the finished mask through `changeByMask`.
 */
#include "extensions/processing/huemask/mask.h"

#include "common/properties.h"

namespace qv::huemask {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

/// Gives each pixel of the target the value `change(pixel, isSelected)`.
template <class Pixel, class Change>
bool changeByMask(ImageId target, ImageId mask, Change change)
{
    // Both images are opened before a pixel changes, so a missing mask leaves the target
    // untouched.
    const OpenInstance marks(mask, IMA_READ);
    const OpenInstance pixels(target, IMA_READWRITE);
    if (!marks || !pixels)
        return false;
    for (int y = 0; y < pixels.height(); ++y) {
        const std::span<Pixel> line = pixels.line<Pixel>(y);
        std::ranges::transform(line, marks.line<uint8_t>(y), line.begin(),
                               [&](Pixel pixel, uint8_t mark) { return change(pixel, mark == 0); });
    }
    return true;
}

void attachMask(const Image& image)
{
    IMREMOVEPROP(image.id(), PROP_MASKOVERLAY);
    OwnedImage mask = createImage(image.width(), image.height(), IMT_GRAY);
    // The property takes over the mask only once it is set; otherwise `mask` still owns the image
    // and frees it.
    if (mask && image.setProperty(PROP_MASKIMAGE, mask.get()) == IMG_OK)
        mask.take();
}

} // namespace

ImageId maskOf(const Image& image)
{
    return image.property<ImageId>(PROP_MASKIMAGE).value_or(ImageId{});
}

ImageId buildMask(const Image& image, const ColourTable& table)
{
    if (image.type() != IMT_RGB)
        return {};
    if (!maskOf(image))
        attachMask(image);
    // A mask that could not be filled is removed rather than left with old or blank marks. This
    // also covers a failed `attachMask`, as there is then no mask to open.
    if (!updateMask(image, table, image.rect()))
        removeMask(image);
    return maskOf(image);
}

bool updateMask(const Image& image, const ColourTable& table, const RECT& rect)
{
    const OpenInstance pixels(image.id(), IMA_READ, rect);
    const OpenInstance marks(maskOf(image), IMA_READWRITE, rect);
    if (!pixels || !marks)
        return false;
    for (int y = 0; y < pixels.height(); ++y)
        table.classify(pixels.line<Rgb>(y), marks.line<uint8_t>(y));
    return true;
}

bool removeMask(const Image& image)
{
    // Owns the mask from here on, so it is freed on return, after both properties that name it are
    // gone.
    const OwnedImage mask(maskOf(image));
    IMREMOVEPROP(image.id(), PROP_MASKOVERLAY);
    IMREMOVEPROP(image.id(), PROP_MASKIMAGE);
    return static_cast<bool>(mask);
}

OwnedImage selectionImage(const Image& image)
{
    OwnedImage result = createImage(image.width(), image.height(), IMT_GRAY);
    const auto level = [](uint8_t /*pixel*/, bool selected) -> uint8_t { return selected ? 255 : 0; };
    return changeByMask<uint8_t>(result.get(), maskOf(image), level) ? std::move(result) : OwnedImage();
}

bool applyMask(const Image& image, MaskMode mode)
{
    return changeByMask<Rgb>(image.id(), maskOf(image), [mode](Rgb pixel, bool selected) {
        if (mode == MaskMode::BilevelInplace)
            return selected ? kWhite : kBlack;
        // Foreground keeps a pixel when `selected` is true, Background when it is false: a
        // selected pixel in Background compares true with false and turns black.
        return selected == (mode == MaskMode::Foreground) ? pixel : kBlack;
    });
}

} // namespace qv::huemask
