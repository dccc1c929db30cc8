// The typed lines as a mask: white text on black, one band for each line.
#pragma once

#include "platform/gdi/gdi.h"

#include <string>
#include <vector>

namespace qv::textorin {

/// How the text is drawn.
struct Lettering {
    LOGFONT font;
    int spacing = 0; ///< extra pixels after each character
};

/// The lines of an edit's text, each cut to 255 characters.
std::vector<std::string> linesOf(std::string_view text);

/// Each line that is not empty widens the mask to its own width and 15 more, and heightens every band to its
/// own height and 5 more; the mask has a band for every line, empty ones too. The bitmap has 8 bits per pixel
/// on a screen of 8, else 1. None when no line has text.
OwnedBitmap renderMask(const std::vector<std::string>& lines, const Lettering& lettering);

/// Which pixels of a mask are text: rows from the top, padded to 16 bits, the high bit leftmost.
struct MaskBits {
    SIZE size{};
    std::vector<uint8_t> bits;

    size_t stride() const { return (static_cast<size_t>(size.width) + 15) / 16 * 2; }
    bool isText(int x, int y) const
    {
        return (bits[static_cast<size_t>(y) * stride() + static_cast<size_t>(x) / 8] >> (7 - x % 8) & 1) != 0;
    }
};

/// White becomes text, whatever the mask's depth.
MaskBits bitsOf(HBITMAP mask);

} // namespace qv::textorin
