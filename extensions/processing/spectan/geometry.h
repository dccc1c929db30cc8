#pragma once

#include "analysis/vexfft/vexfft.h"

namespace qv::spectan {

/// In cycles per pixel.
struct Frequency {
    double x = 0;
    double y = 0;
};

/// A spectrum's size in complex elements, which is also that of its display; zeros for any other image.
struct Geometry {
    explicit Geometry(ImageId spectrum) { FFTGETSIZE(spectrum, &width, &height, &stored); }

    /// What a pixel of the display stands for.
    Frequency at(int x, int y) const
    {
        Frequency frequency;
        FFTCOORDTOFREQ(width, height, clampToShort(x), clampToShort(y), &frequency.x, &frequency.y);
        return frequency;
    }

    int16_t width = 0;
    int16_t height = 0;
    int16_t stored = 0;
};

} // namespace qv::spectan
