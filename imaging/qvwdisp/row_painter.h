#pragma once

#include "imaging/qvwdisp/dib_formats.h"

#include <vector>

namespace qv::disp {

/// Floats are shown over the range of the float image that was drawn last.
void setFloatRange(FloatRange range);

/// How stored pixels become colours.
struct Appearance {
    PixelType type;
    DisplayLut lut{kIdentityLut, kIdentityLut, kIdentityLut};
    Palette768 palette = kGrayPalette;
};

/// Turns lines that are as wide as they are shown into rows for the screen, and draws those. Where the
/// screen has few colours, the errors of one line go on to the next.
class RowPainter {
public:
    /// Realises the palette that the rows need, in the background. Gray pixels take `pseudoColours`, if any,
    /// in place of their table.
    RowPainter(HDC dc, const Appearance& appearance, int width, const DisplayLut* pseudoColours = nullptr);

    /// Converts `count` pixels, at most the width, into one row of a band of `rows`, counted from the bottom.
    void convert(const uint8_t* pixels, int count, int row = 0);
    /// Makes room for a band; there is always room for one row.
    void reserve(int rows) { band_.resize(std::max(band_.size(), rows * stride_)); }
    /// Draws the band's lowest `rows`, from `firstColumn` to before `endColumn`, with their top left at (x,
    /// y).
    void draw(int x, int y, int firstColumn, int endColumn, int rows = 1);

private:
    void convertGrays(uint8_t* row, const uint8_t* pixels, int count);
    void convertColours(uint8_t* row, const uint8_t* pixels, int count);

    HDC dc_;
    Appearance appearance_;
    DisplayClass screen_;
    bool pseudoColoured_;
    DibFormat format_;
    size_t stride_;
    std::vector<uint8_t> band_;
    std::vector<Rgb> colours_;
    /// The state of the 3-3-2 mapper, or as many error rows as the other diffusions need.
    std::vector<uint8_t> errors_;
};

} // namespace qv::disp
