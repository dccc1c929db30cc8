/*
 * Turns, scales, copies and re-reads images by moving pixels line by line. `orient` and `reload`
 * write into the document's own image and first remember its pixels for undo; `rotate` and `scale`
 * leave it alone and open their result as a new image through `show`. `scaledCopy` and `copyOf`
 * only build an image and hand it to the caller, with nothing opened or recorded. `layoutOf` and
 * `elementSize` must agree, because lines are fetched in the one and sized by the other.
 */
#include "standins/host/script/geometry_statements.h"

#include "common/tovxform.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/files/image_files.h"
#include "standins/host/window/progress_display.h"

namespace qv::host {
namespace {

/// Bilevel lines are handled a byte a pixel, so that their pixels can be moved as whole elements.
int16_t layoutOf(PixelType type)
{
    return type == IMT_BILEVEL ? IML_BYTES : IML_NATIVE;
}

size_t elementSize(PixelType type)
{
    // One bit divided by 8 would be 0, leaving bilevel lines without room for the byte that each
    // pixel takes here.
    return type == IMT_BILEVEL ? 1 : bitsPerPixel(type) / 8;
}

void mirror(const OpenInstance& image, size_t element)
{
    std::vector<uint8_t> line(image.width() * element);
    for (int y = 0; y < image.height(); ++y) {
        IMGETLINE(image.id(), clampToShort(y), line.data(), layoutOf(image.type()));
        // The ends move inward until they meet: of five pixels, 0 and 4 then 1 and 3 change places
        // and 2 stays. Swapping whole elements keeps the bytes inside a pixel in their order.
        for (size_t left = 0, right = image.width() - 1; left < right; ++left, --right)
            std::swap_ranges(&line[left * element], &line[(left + 1) * element], &line[right * element]);
        IMPUTLINE(image.id(), clampToShort(y), line.data(), layoutOf(image.type()));
    }
}

void flip(const OpenInstance& image, size_t element)
{
    std::vector<uint8_t> top(image.width() * element);
    std::vector<uint8_t> bottom(top.size());
    for (int y = 0, other = image.height() - 1; y < other; ++y, --other) {
        // Both lines are fetched before either is written, since each overwrites the other's
        // place. The middle line of an odd height is never visited.
        IMGETLINE(image.id(), clampToShort(y), top.data(), layoutOf(image.type()));
        IMGETLINE(image.id(), clampToShort(other), bottom.data(), layoutOf(image.type()));
        IMPUTLINE(image.id(), clampToShort(y), bottom.data(), layoutOf(image.type()));
        IMPUTLINE(image.id(), clampToShort(other), top.data(), layoutOf(image.type()));
    }
}

/// Every line of the instance, one after the other, in elements of `elementSize`.
std::vector<uint8_t> linesOf(const Instance& source)
{
    // There is no padding between lines, so pixel x, y starts at (y * width + x) * element, which
    // `rotate` and `scaledCopy` rely on.
    const size_t pitch = source.width() * elementSize(source.type());
    std::vector<uint8_t> pixels(pitch * source.height());
    for (int y = 0; y < source.height(); ++y)
        IMGETLINE(source.id(), clampToShort(y), &pixels[y * pitch], layoutOf(source.type()));
    return pixels;
}

// Carries over what gives the pixel values their meaning, but neither the pixels nor the
// resolution; those are left to the caller, who owns the result.
OwnedImage newImageLike(const Image& source, int width, int height)
{
    OwnedImage image = createImage(width, height, source.type());
    if (!image)
        check(IMGERR_NOMEMORY);
    const Image made(image.get());
    made.setPalette(source.palette());
    made.setRange(source.range());
    made.setDisplayLut(source.displayLut());
    return image;
}

void show(OwnedImage image, const std::string& statement)
{
    app().workspace.open(std::move(image), "");
    app().recorder.add(statement);
}

void resampleLine(PixelType type, uint8_t* target, const uint8_t* source, int width, int sourceWidth)
{
    const auto to = static_cast<uint16_t>(width);
    const auto from = static_cast<uint16_t>(sourceWidth);
    switch (type) {
    case IMT_RGB:
        return XFRESAMPLERGB(reinterpret_cast<Rgb*>(target), reinterpret_cast<const Rgb*>(source), to, from);
    case IMT_GRAY12:
        return XFRESAMPLE16(reinterpret_cast<uint16_t*>(target), reinterpret_cast<const uint16_t*>(source),
                            to, from);
    case IMT_FLOAT:
        return XFRESAMPLEFLOAT(reinterpret_cast<float*>(target), reinterpret_cast<const float*>(source), to,
                               from);
    default:
        // Bilevel lines end up here too, because `linesOf` has spread them to a byte a pixel.
        return XFRESAMPLE8(target, source, to, from);
    }
}

} // namespace

void orient(Document& document, int how)
{
    if (how != 0 && how != 1)
        throw UserError("The image is mirrored with 0 and flipped with 1.");
    const Image image = document.image();
    const OpenInstance whole(image.id(), IMA_READWRITE);
    if (!whole)
        check(IMGERR_NOMEMORY);
    // Must come before the pixels move, as it keeps the old ones, and after the image is known to
    // be open, so that a failure to open leaves no undo step.
    document.undo.remember(image, image.rect(), how == 0 ? "Mirror" : "Flip");
    const size_t element = elementSize(whole.type());
    (how == 0 ? mirror : flip)(whole, element);
    document.changed();
    app().recorder.add(formatText("QvWsOrient(%d)", how));
}

void rotate(const Document& document, int angle, bool anticlockwise)
{
    if (angle != 90 && angle != 180 && angle != 270)
        throw UserError("An image turns by 90, 180 or 270 degrees.");
    // An anticlockwise turn becomes the clockwise one that ends the same: 90 against the clock is
    // (360 - 90) / 90 = 3 quarters, and 180 is 2 either way.
    const int quarters = (anticlockwise ? 360 - angle : angle) / 90;
    const Image image = document.image();
    const OpenInstance source(image.id(), IMA_READ);
    if (!source)
        check(IMGERR_NOMEMORY);

    const int width = source.width();
    const int height = source.height();
    const size_t element = elementSize(source.type());
    const std::vector<uint8_t> pixels = linesOf(source);
    const bool across = quarters % 2 == 1;
    OwnedImage turned = newImageLike(image, across ? height : width, across ? width : height);
    const OpenInstance target(turned.get(), IMA_READWRITE);
    std::vector<uint8_t> line(target.width() * element);
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            // Where the pixel came from, for a turn clockwise by so many quarters.
            const POINT from = quarters == 1   ? makePoint(y, height - 1 - x)
                               : quarters == 2 ? makePoint(width - 1 - x, height - 1 - y)
                                               : makePoint(width - 1 - y, x);
            // For an image of 3 x 2 turned by one quarter, target pixel 0, 0 comes from 0, 1,
            // which is element 1 * 3 + 0 = 3: the lower left corner goes to the upper left.
            std::copy_n(&pixels[(static_cast<size_t>(from.y) * width + from.x) * element], element,
                        &line[x * element]);
        }
        IMPUTLINE(target.id(), clampToShort(y), line.data(), layoutOf(target.type()));
    }
    show(std::move(turned), formatText("QvWsRotate(%d, %d)", angle, anticlockwise ? 1 : 0));
}

OwnedImage scaledCopy(const Image& image, const RECT& rect, int width, int height)
{
    if (width < 1 || height < 1 || width > INT16_MAX || height > INT16_MAX)
        throw UserError("An image is 1 to 32767 pixels on a side.");
    // The instance covers only `rect`, so its width and height, not the image's, rule the sums
    // below.
    const OpenInstance source(image.id(), IMA_READ, rect);
    if (!source)
        check(IMGERR_NOMEMORY);

    const size_t element = elementSize(source.type());
    const std::vector<uint8_t> pixels = linesOf(source);
    OwnedImage scaled = newImageLike(image, width, height);
    const OpenInstance target(scaled.get(), IMA_READWRITE);
    std::vector<uint8_t> line(static_cast<size_t>(width) * element);
    const size_t sourcePitch = source.width() * element;
    for (int y = 0; y < height; ++y) {
        // The source line under the centre of target line y, in whole numbers. From 4 lines to 2
        // this picks 1 and 3; from 2 to 4 it picks 0, 0, 1, 1. Since 2y + 1 is less than 2 *
        // height, the result stays below the source's height.
        const auto from = static_cast<size_t>((2 * int64_t{y} + 1) * source.height() / (2 * int64_t{height}));
        resampleLine(source.type(), line.data(), &pixels[from * sourcePitch], width, source.width());
        IMPUTLINE(target.id(), clampToShort(y), line.data(), layoutOf(target.type()));
    }
    return scaled;
}

void scale(const Document& document, int width, int height, bool area)
{
    const Image image = document.image();
    OwnedImage scaled = scaledCopy(image, area ? document.selectedRect() : image.rect(), width, height);
    show(std::move(scaled), formatText("QvWsScale(%d, %d, %d)", width, height, area ? 1 : 0));
}

void reload(Document& document)
{
    const Image image = document.image();
    const std::string path = image.path();
    if (path.empty())
        throw UserError("The image has no file to be read again.");
    const ProgressBlock progress{showProgress, toParam("Opening")};
    const LoadedImage loaded = readImageFile(path, document.format, &progress);
    const Image fresh(loaded.image.get());
    // The lines are written over the open image in place, so the file's image must match it in
    // type, width and height.
    if (fresh.type() != image.type() || fresh.rect() != image.rect())
        throw UserError("The file no longer holds an image of this size and type.");

    const OpenInstance source(fresh.id(), IMA_READ);
    const OpenInstance target(image.id(), IMA_READWRITE);
    if (!source || !target)
        check(IMGERR_NOMEMORY);
    document.undo.remember(image, image.rect(), "Reload");
    // Both images have the same type, so lines go across as they are stored, and bilevel ones need
    // no unpacking.
    for (int y = 0; y < target.height(); ++y)
        IMPUTLINE(target.id(), clampToShort(y), source.line<uint8_t>(y).data(), IML_NATIVE);
    image.setPalette(fresh.palette());
    image.setRange(fresh.range());
    document.changed();
    // Comes after `changed()`, so that the image ends unmodified whatever that does to the mark:
    // its pixels are the file's again.
    image.setModified(false);
    app().recorder.add("QvWsReload()");
}

OwnedImage copyOf(const Image& image, const RECT& rect)
{
    const OpenInstance source(image.id(), IMA_READ, rect);
    if (!source)
        check(IMGERR_NOMEMORY);
    const std::vector<uint8_t> pixels = linesOf(source);
    OwnedImage copy = newImageLike(image, source.width(), source.height());
    const OpenInstance target(copy.get(), IMA_READWRITE);
    const size_t pitch = source.width() * elementSize(source.type());
    for (int y = 0; y < source.height(); ++y)
        IMPUTLINE(target.id(), clampToShort(y), &pixels[y * pitch], layoutOf(target.type()));
    return copy;
}

} // namespace qv::host
