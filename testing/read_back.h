// Pictures and documents that the system wrote, as other programs read them back: their readers know nothing
// of ours, so what they see is what any program would.
#pragma once

#include "common/pixel.h"
#include "platform/gdi/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

/// Pixels row by row from the top, as 0x00RRGGBB like the screen's; empty when nothing could be read.
struct ReadPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    COLORREF colourAt(int x, int y) const;
    /// Red, green and blue of every pixel.
    std::vector<Rgb> colours() const;
};

/// A binary netpbm picture of 8-bit samples, gray (P5) or colour (P6). Anything else, and one that is cut
/// short, is empty.
ReadPicture parseNetpbm(std::string_view file);

/// An image file read by netpbm's reader for its ending (.bmp, .tif). Fails the test when it cannot.
ReadPicture readWithNetpbm(const std::string& path);
/// An image file read by ImageMagick, in 8-bit samples. Fails the test when it cannot.
ReadPicture readWithImageMagick(const std::string& path);

/// The pages of a PDF file as poppler counts them; -1 when it cannot read the file.
int pdfPageCount(const std::string& pdf);

enum class Ink { Colour, Gray };
/// Page `number`, from 1, of a PDF file as poppler draws it. Fails the test when it cannot.
ReadPicture pdfPage(const std::string& pdf, int number, int pixelsPerInch, Ink ink = Ink::Colour);

} // namespace qv::test
