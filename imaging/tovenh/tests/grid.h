// An image's samples as plain numbers, for the naive references.
#pragma once

#include "testing/images.h"

#include <gtest/gtest.h>

namespace qv::test {

// Holds a copy, so later changes to the image don't show in it. Lines follow each other without
// gaps, which lets two grids of the same shape be compared by their `samples` alone.
struct Grid {
    explicit Grid(const OwnedImage& image)
        : type(Image(image.get()).type()), width(Image(image.get()).width())
    {
        const auto take = [this](const auto& values) { samples.assign(values.begin(), values.end()); };
        if (type == IMT_RGB)
            take(bytesOf(image.get()));
        else if (type == IMT_GRAY12)
            take(pixelsOf<uint16_t>(image.get()));
        else if (type == IMT_FLOAT)
            take(pixelsOf<float>(image.get()));
        else
            take(pixelsOf<uint8_t>(image.get()));
    }

    int channels() const { return type == IMT_RGB ? 3 : 1; }
    // In an RGB image 51 wide, the red of column 2 in row 1 is sample (51 + 2) * 3 = 159. An index
    // beyond the samples throws, but a column beyond the width lands in the next row.
    double& at(int x, int y, int channel) { return samples.at((y * width + x) * channels() + channel); }

    /// Calls `visit(x, y, channel)` for the samples of an inclusive rectangle.
    void forEach(const RECT& rect, const std::function<void(int, int, int)>& visit) const
    {
        for (int y = rect.top; y <= rect.bottom; ++y) {
            for (int x = rect.left; x <= rect.right; ++x) {
                for (int channel = 0; channel < channels(); ++channel)
                    visit(x, y, channel);
            }
        }
    }

    PixelType type;
    int width;
    std::vector<double> samples;
};

inline OpenInstance opened(const OwnedImage& image)
{
    return {image.get(), IMA_READWRITE};
}

// The rectangle includes its right and bottom edges: {0, 0, 499, 399} covers 500 by 400 pixels.
inline OpenInstance opened(const OwnedImage& image, const RECT& rect)
{
    return {image.get(), IMA_READWRITE, rect};
}

} // namespace qv::test
