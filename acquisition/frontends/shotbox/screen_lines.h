// The lines of a rectangle of the screen, each read as the screen's palette indices or as RGB, and the
// conversion of a line into the class of a file.
#pragma once

#include "common/pixel.h"
#include "formats/plugin_interface.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dib.h"

#include <span>
#include <vector>

namespace qv::shotbox {

class ScreenLines {
public:
    explicit ScreenLines(const RECT& rect);

    /// False when a context or the line's bitmap cannot be had.
    explicit operator bool() const { return screen_ && line_; }

    int depth() const { return depth_; }
    bool isTrueColour() const { return depth_ >= 15; }
    HDC context() const { return screen_.get(); }
    /// The screen's colours, or the 3-3-2 palette of a true-colour screen.
    const Palette768& palette() const { return palette_; }

    /// Line y: an index a pixel on a palette screen, else red, green and blue a pixel. The line is shown
    /// inverted while it is read, and is as it was afterwards.
    std::span<const uint8_t> read(int y);

private:
    void invertShown(int y);

    RECT rect_;
    OwnedContext screen_;
    OwnedBitmap line_;
    OwnedContext lineContext_;
    int depth_ = 0;
    BITMAPINFO info_{};
    Palette768 palette_{};
    std::vector<uint8_t> bits_;
    std::vector<uint8_t> pixels_;
};

/// Lines of the screen in the file's class, through the file's palette.
class LineConverter {
public:
    LineConverter(ColorClass colorClass, const Palette768& palette, int width);

    std::span<const uint8_t> operator()(std::span<const uint8_t> line, bool trueColour);

private:
    ColorClass class_;
    const Palette768& palette_;
    int width_;
    std::vector<Rgb> rgb_;
    std::vector<uint8_t> bytes_;
    std::vector<uint8_t> mapper_;
};

} // namespace qv::shotbox
