// Builds images for tests and reads their pixels back.
#pragma once

#include "common/image.h"

#include <iosfwd>
#include <vector>

void PrintTo(const Rgb& pixel, std::ostream* out);
void PrintTo(const RECT& rect, std::ostream* out);
void PrintTo(const POINT& point, std::ostream* out);

namespace qv::test {

inline constexpr std::array kAllPixelTypes{IMT_BILEVEL, IMT_GRAY,   IMT_PALETTE,
                                           IMT_RGB,     IMT_GRAY12, IMT_FLOAT};

/// An image whose pixel (x, y) is `pixelAt(x, y)`. Bilevel pixels are `uint8_t`, white when not 0.
template <class Pixel, class PixelAt>
OwnedImage makeImage(PixelType type, int width, int height, PixelAt pixelAt)
{
    OwnedImage image = createImage(width, height, type);
    const OpenInstance instance(image.get(), IMA_READWRITE);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto pixel = static_cast<Pixel>(pixelAt(x, y));
            if (type == IMT_BILEVEL)
                setBit(instance.line<uint8_t>(y).data(), x, pixel != Pixel{});
            else
                instance.line<Pixel>(y)[x] = pixel;
        }
    }
    return image;
}

/// An image of the listed pixels, line after line.
template <class Pixel>
OwnedImage makeImage(PixelType type, int width, const std::vector<Pixel>& pixels)
{
    return makeImage<Pixel>(type, width, static_cast<int>(pixels.size()) / width,
                            [&](int x, int y) { return pixels[y * width + x]; });
}

/// Noise over the type's whole range, the same for the same seed. A palette image gets a random palette.
OwnedImage randomImage(PixelType type, int width, int height, unsigned seed = 1);

/// The stored bytes, line after line.
std::vector<uint8_t> bytesOf(ImageId image);

/// Makes several images of the size and type, fills their bytes with 0xA5 and destroys them, so that the
/// next image of that size probably gets memory that was used: a byte that nobody clears or writes shows.
void useImageMemory(int width, int height, PixelType type);

/// The colours that a person sees, line after line: a palette image's through its palette. Only for types
/// of 8-bit samples.
std::vector<Rgb> coloursOf(ImageId image);

/// The pixels, line after line. Bilevel pixels come as `uint8_t` 0 and 255.
template <class Pixel>
std::vector<Pixel> pixelsOf(ImageId image)
{
    const OpenInstance instance(image, IMA_READ);
    std::vector<Pixel> pixels(static_cast<size_t>(instance.width()) * instance.height());
    if (instance && lineBytes(instance.type(), 1) != sizeof(Pixel))
        throw std::logic_error("The image has pixels of another size.");
    for (int y = 0; y < instance.height(); ++y)
        IMGETLINE(instance.id(), static_cast<int16_t>(y), &pixels[static_cast<size_t>(y) * instance.width()],
                  instance.type() == IMT_BILEVEL ? IML_BYTES : IML_NATIVE);
    return pixels;
}

} // namespace qv::test
