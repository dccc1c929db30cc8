/*
 * Draws text into an image by letting GDI paint it on a one-bit bitmap, reading the bits back and
 * copying them row by row into the target in its own pixel format. The label font is a module-wide
 * handle that makeLabelFont sets and deleteLabelFont clears. Measuring and drawing on narrow
 * targets share it, so a label measured beforehand is drawn at the same size. While there is no
 * such font, both use a stock one.
 */
#include "extensions/colour/tilegrid/lettering.h"

#include "imaging/tovconv/tovconv.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/font.h"
#include "platform/gdi/text.h"

#include <cstring>
#include <vector>

namespace qv::tilegrid {
namespace {

constexpr int kSystemFontWidth = 1024;

HFONT labelFont;

HFONT fontForLabels()
{
    return labelFont ? labelFont : GetStockObject(ANSI_VAR_FONT);
}

/// One bit a pixel, 1 for paper, as `CreateBitmap` lays rows out.
size_t rowBytes(int width)
{
    // Rows are padded to whole 16-bit words: a width of 17 gives (17 + 15) / 16 * 2 = 4 bytes.
    return (static_cast<size_t>(width) + 15) / 16 * 2;
}

std::vector<std::string> linesFor(const std::string& text, SIZE extent, const Instance& target)
{
    const size_t comma = text.find(',');
    // The text is split only if two lines together stay under half the target's height; the comma
    // itself is dropped.
    const bool split = comma != std::string::npos && extent.width > target.width() &&
                       2 * extent.height < target.height() / 2;
    if (!split)
        return {text};
    return {text.substr(0, comma), text.substr(comma + 1)};
}

void storeRow(const Instance& target, int y, int x0, std::span<const uint8_t> bytes)
{
    const std::span<uint8_t> line = target.line<uint8_t>(y);
    if (line.empty() || bytes.empty())
        return;
    const auto count = static_cast<uint16_t>(bytes.size());
    switch (target.type()) {
    case IMT_BILEVEL: {
        // A bilevel line may begin inside a byte: firstBit 3 and x0 10 give bit 13, so packing
        // starts in byte 1 at bit offset 5.
        const int bit = target.firstBit() + x0;
        TOVPACKBITS(line.data() + bit / 8, bytes.data(), count, 128, static_cast<uint16_t>(bit % 8));
        break;
    }
    case IMT_GRAY:
    case IMT_PALETTE:
        std::memcpy(line.data() + x0, bytes.data(), bytes.size());
        break;
    case IMT_RGB:
        TOVGRAYTOCHUNKS(reinterpret_cast<Rgb*>(line.data()) + x0, bytes.data(), count);
        break;
    default:
        break;
    }
}

} // namespace

void makeLabelFont()
{
    LOGFONT description{};
    description.lfHeight = 8;
    description.lfWidth = 6;
    description.lfWeight = 400;
    description.lfPitchAndFamily = 0x31;
    std::strcpy(description.lfFaceName, "System");
    labelFont = CreateFontIndirect(description);
}

void deleteLabelFont()
{
    if (labelFont)
        DeleteObject(labelFont);
    labelFont = {};
}

SIZE measureLabel(const std::string& text)
{
    const OwnedContext dc(CreateCompatibleDC({}));
    const Selected font(dc.get(), fontForLabels());
    return GetTextExtent(dc.get(), text);
}

void drawText(const Instance& target, const std::string& text, Alignment alignment)
{
    const OwnedContext dc(CreateCompatibleDC({}));
    if (!dc)
        return;
    const bool narrow = target.width() < kSystemFontWidth;
    const Selected font(dc.get(), narrow ? fontForLabels() : GetStockObject(SYSTEM_FONT));
    const SIZE extent = GetTextExtent(dc.get(), text);
    const std::vector<std::string> lines = linesFor(text, extent, target);
    // The extent above is that of the unsplit text, so the bitmap's width has to come from the
    // longest line.
    int width = 0;
    for (const std::string& line : lines)
        width = std::max<int>(width, GetTextExtent(dc.get(), line).width);
    const int height = extent.height * static_cast<int>(lines.size());
    if (width <= 0 || height <= 0)
        return;

    std::vector<uint8_t> bits(rowBytes(width) * static_cast<size_t>(height), 0xFF);
    const OwnedBitmap bitmap(CreateBitmap(width, height, 1, 1, bits.data()));
    if (!bitmap)
        return;
    {
        const BitmapContext canvas(bitmap.get());
        const Selected canvasFont(canvas, narrow ? fontForLabels() : GetStockObject(SYSTEM_FONT));
        SetBkMode(canvas, TRANSPARENT);
        for (size_t i = 0; i < lines.size(); ++i)
            TextOut(canvas, 0, static_cast<int>(i) * extent.height, lines[i]);
    }
    GetBitmapBits(bitmap.get(), bits);

    // Centred, and clipped on both sides when the text is wider than the target.
    const int x0 = target.width() / 2 - width / 2;
    // A target 100 wide and a text 140 wide give x0 = -20, first = 20 and count = min(120, 140) -
    // 20 = 100, so 20 pixels are dropped at each end.
    const int first = std::max(0, -x0);
    const int count = std::min(target.width() - x0, width) - first;
    if (count <= 0)
        return;
    std::vector<uint8_t> row(static_cast<size_t>(width));
    const int rowsShown = std::min(height, target.height());
    for (int i = 0; i < rowsShown; ++i) {
        // For Bottom, bitmap and target are both walked upwards from their last rows, so a target
        // that is too low loses the top of the text.
        const int bitmapRow = alignment == Alignment::Top ? i : height - 1 - i;
        const int y = alignment == Alignment::Top ? i : target.height() - 1 - i;
        TOVUNPACKBITS(row.data(), bits.data() + rowBytes(width) * bitmapRow, static_cast<uint16_t>(width), 0);
        storeRow(target, y, x0 + first, std::span(row).subspan(first, count));
    }
}

} // namespace qv::tilegrid
