/*
 * Makes noise images from a seed, reads stored images back as bytes or colours, and prints pixels,
 * rectangles and points for gtest's messages. The noise and the reading go through the makeImage
 * and pixelsOf templates of the header, which deal with the layout of each pixel type.
 */
#include "testing/images.h"

#include <ostream>
#include <random>

// The unary plus turns the samples into int, as 8-bit values would be printed as characters.
void PrintTo(const Rgb& pixel, std::ostream* out)
{
    *out << '(' << +pixel.red << ", " << +pixel.green << ", " << +pixel.blue << ')';
}

void PrintTo(const RECT& rect, std::ostream* out)
{
    *out << '{' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << '}';
}

void PrintTo(const POINT& point, std::ostream* out)
{
    *out << '{' << point.x << ", " << point.y << '}';
}

namespace qv::test {

OwnedImage randomImage(PixelType type, int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    const auto byte = [&] { return static_cast<uint8_t>(random()); };
    // Braces evaluate from left to right, so red, green and blue take their numbers in a fixed
    // order; the arguments of a function call would have none.
    const auto colour = [&] { return Rgb{byte(), byte(), byte()}; };

    switch (type) {
    case IMT_BILEVEL:
        return makeImage<uint8_t>(type, width, height, [&](int, int) { return byte() & 1; });
    case IMT_RGB:
        return makeImage<Rgb>(type, width, height, [&](int, int) { return colour(); });
    case IMT_GRAY12:
        return makeImage<uint16_t>(type, width, height, [&](int, int) { return random() & kMaxGray12; });
    case IMT_FLOAT:
        // Multiples of 1/16 from 0 to 4080 / 16 = 255, which a float holds exactly, so tests can
        // compare them without a tolerance.
        return makeImage<float>(type, width, height, [&](int, int) { return random() % 4081 / 16.0; });
    default:
        break;
    }

    OwnedImage image = makeImage<uint8_t>(type, width, height, [&](int, int) { return byte(); });
    // The palette is drawn after the pixels, so a gray and a palette image of the same seed and
    // size hold the same bytes.
    if (type == IMT_PALETTE) {
        Palette768 palette;
        std::ranges::generate(palette, colour);
        Image(image.get()).setPalette(palette);
    }
    return image;
}

std::vector<uint8_t> bytesOf(ImageId image)
{
    const OpenInstance instance(image, IMA_READ);
    std::vector<uint8_t> bytes;
    for (int y = 0; y < instance.height(); ++y)
        std::ranges::copy(instance.line<uint8_t>(y), std::back_inserter(bytes));
    return bytes;
}

std::vector<Rgb> coloursOf(ImageId image)
{
    const Image described(image);
    if (described.type() == IMT_RGB)
        return pixelsOf<Rgb>(image);
    // The samples of other types serve as indices too: a gray one looks itself up in the gray
    // palette.
    const Palette768 palette = described.type() == IMT_PALETTE ? described.palette() : kGrayPalette;
    std::vector<Rgb> colours;
    for (const uint8_t index : pixelsOf<uint8_t>(image))
        colours.push_back(palette[index]);
    return colours;
}

void useImageMemory(int width, int height, PixelType type)
{
    // The allocator gives the memory of the last few back first, and some of it may return to the system.
    std::vector<OwnedImage> images(8);
    // All eight exist at the same time, so each fills memory of its own before they go together at
    // the end of the function.
    for (OwnedImage& image : images) {
        image = createImage(width, height, type);
        const OpenInstance instance(image.get(), IMA_READWRITE);
        for (int y = 0; y < height; ++y)
            std::ranges::fill(instance.line<uint8_t>(y), 0xA5);
    }
}

} // namespace qv::test
