// The lines of a transfer: how a native bitmap or the image information lays them out, what a memory strip
// must hold to be taken, and the conversion of one source line into the image's pixels.
#pragma once

#include "common/pixel.h"
#include "common/qvlut.h"
#include "common/twain.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace qv::pellway {

enum class Kind { Bilevel, Gray, Palette, Rgb };

/// The widest image that a transfer makes.
inline constexpr int kMaximumWidth = 4096;

using Table = std::array<uint8_t, kResponseTableBytes>;

struct Layout {
    Kind kind = Kind::Gray;
    int width = 0, height = 0;
    int bits = 8; ///< of a sample, or of a native bitmap's pixel
    int samples = 1;
    bool native = false;
    size_t sourceLine = 0;
    size_t imageLine = 0;
    int planes = 0; ///< of the calibration
    bool invert = false;
};

/// The source and image line lengths and the calibration planes of the layout's kind, width and bits.
void setLines(Layout& layout);

/// What a native bitmap's header says: the layout, the palette of its colour table and where its bits
/// start in the block; or the error's text (10 a bad bitmap, 6 too wide).
struct Bitmap {
    int error = 0;
    size_t bitsOffset = 0;
};
Bitmap describeBitmap(std::span<const uint8_t> block, Layout& layout, Palette768& palette);

/// The whole rows of a strip that can be taken, of `BytesPerRow` each; none when the strip's rows are
/// shorter than the layout's, longer than the buffer, or when it holds not one whole row.
std::optional<size_t> stripRows(const TW_IMAGEMEMXFER& strip, const Layout& layout, size_t bufferBytes);

/// Converts one source line, of at least `rowBytes(layout)` bytes, into an image line of
/// `layout.imageLine` bytes, through the calibration table when one is given.
void convertLine(const Layout& layout, const uint8_t* from, uint8_t* to, const Table* table);

/// The bytes that one row of the source holds at least.
size_t rowBytes(const Layout& layout);

} // namespace qv::pellway
