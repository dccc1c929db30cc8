/*
 * Splits the text of an edit into lines, draws them white on black into a bitmap, and reads such a
 * bitmap back as packed bits. The empty lines that linesOf keeps matter to renderMask: each takes
 * up a band, so the lines below stay in their places. bitsOf needs just the finished bitmap and
 * shares no state with the other two.
 */
#include "extensions/colour/textorin/text_mask.h"

#include <algorithm>

namespace qv::textorin {
namespace {

constexpr int kMarginAcross = 15;
constexpr int kMarginDown = 5;
constexpr size_t kLongestLine = 255;
constexpr int kColourMaskDepth = 8;

} // namespace

std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    while (true) {
        // A text without a break gives one line, even when it is empty, and a text that ends in a
        // break gives an empty last line.
        const size_t end = text.find("\r\n");
        lines.emplace_back(text.substr(0, std::min(end, kLongestLine)));
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + 2);
    }
}

OwnedBitmap renderMask(const std::vector<std::string>& lines, const Lettering& lettering)
{
    const OwnedContext dc(CreateCompatibleDC({}));
    const OwnedFont font(CreateFontIndirect(lettering.font));
    const Selected chosen(dc.get(), font.get());
    SetTextCharacterExtra(dc.get(), std::clamp(lettering.spacing, 0, 100));

    int width = 0;
    int band = 0;
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        const SIZE extent = GetTextExtent(dc.get(), line);
        width = std::max<int>(width, extent.width) + kMarginAcross;
        band = std::max<int>(band, extent.height) + kMarginDown;
    }
    if (width == 0)
        return {};

    const int depth = GetDeviceCaps(dc.get(), BITSPIXEL) == kColourMaskDepth ? kColourMaskDepth : 1;
    OwnedBitmap mask(CreateBitmap(width, band * static_cast<int>(lines.size()), 1, depth, nullptr));
    if (!mask)
        return {};
    const Selected drawn(dc.get(), mask.get());
    PatBlt(dc.get(), 0, 0, width, band * static_cast<int>(lines.size()), BLACKNESS);
    SetTextColor(dc.get(), RGB(255, 255, 255));
    SetBkColor(dc.get(), RGB(0, 0, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        const int top = band * static_cast<int>(i);
        DrawText(dc.get(), lines[i], makeRect(0, top, width, top + band),
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    return mask;
}

MaskBits bitsOf(HBITMAP mask)
{
    MaskBits read{bitmapSize(mask), {}};
    if (read.size.width <= 0 || read.size.height <= 0)
        return {};
    const OwnedBitmap monochrome(CreateBitmap(read.size.width, read.size.height, 1, 1, nullptr));
    // A colour source becomes one bit by comparison with its context's background colour, white by
    // default: white pixels turn into 1 and others into 0.
    BitBlt(BitmapContext(monochrome.get()), 0, 0, read.size.width, read.size.height, BitmapContext(mask), 0,
           0, SRCCOPY);
    read.bits.resize(read.stride() * static_cast<size_t>(read.size.height));
    GetBitmapBits(monochrome.get(), read.bits);
    return read;
}

} // namespace qv::textorin
