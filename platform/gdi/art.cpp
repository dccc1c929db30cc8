/*
 * Makes bitmaps from resources, which are either art in text or the bytes of a packed DIB.
 * LoadBitmap looks for art first and has it painted pixel by pixel, with `artColour` giving the
 * colour of each character; otherwise it unpacks the DIB, whose sizes are checked against the
 * bytes present before its pixels are read.
 */
#include "platform/gdi/art.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/internal/art_ink.h"
#include "platform/gdi/internal/colours.h"

#include <cstring>

using namespace qv;
using namespace qv::gdi;

namespace {

constexpr BitmapArt::Ink kStandardInks[] = {{'#', kBlack},           {'+', kGray},
                                            {'-', kLightGray},       {'.', kWhite},
                                            {'r', RGB(255, 0, 0)},   {'g', RGB(0, 255, 0)},
                                            {'b', RGB(0, 0, 255)},   {'c', RGB(0, 255, 255)},
                                            {'m', RGB(255, 0, 255)}, {'y', RGB(255, 255, 0)},
                                            {'R', RGB(128, 0, 0)},   {'G', RGB(0, 128, 0)},
                                            {'B', RGB(0, 0, 128)},   {'C', RGB(0, 128, 128)},
                                            {'M', RGB(128, 0, 128)}, {'Y', RGB(128, 128, 0)}};

Surface paint(const BitmapArt& art)
{
    // The bitmap takes the larger of the stated size and the art, and at least one pixel each way:
    // rows of 1 and 3 characters with a size of 5 x 1 give 5 x 2.
    int width = std::max<int>(art.size.width, 1);
    for (const std::string_view row : art.rows)
        width = std::max(width, static_cast<int>(row.size()));
    // Art with inks of its own never counts as monochrome, since they may recolour even '#' and
    // '.'.
    Surface surface(width, std::max<int>({art.size.height, static_cast<int>(art.rows.size()), 1}),
                    art.inks.empty());

    for (int y = 0; y < surface.height; ++y) {
        const std::string_view row = y < std::ssize(art.rows) ? art.rows[y] : "";
        for (int x = 0; x < width; ++x) {
            const char symbol = x < std::ssize(row) ? row[x] : art.padding;
            surface.row(y)[x] = screenColour(pixelOf(artColour(art.inks, symbol)));
            // One other character makes the whole bitmap coloured, and padding counts as well.
            surface.monochrome &= symbol == '#' || symbol == '.';
        }
    }
    return surface;
}

/// A packed DIB in colour; no handle when its parts do not fit in its bytes.
HBITMAP unpack(std::string_view packed)
{
    BITMAPINFO info;
    if (packed.size() < sizeof(BITMAPINFOHEADER))
        return {};
    std::memcpy(&info.bmiHeader, packed.data(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER& header = info.bmiHeader;
    // Only depths up to 8 bits have a colour table, and a count of zero means a full one: at 8
    // bits, 256 entries of 4 bytes, so that after a 40-byte header the pixels begin at 1064.
    const size_t most = header.biBitCount <= 8 ? size_t{1} << header.biBitCount : 0;
    const size_t colours = header.biClrUsed == 0 ? most : std::min<size_t>(header.biClrUsed, most);
    const size_t bitsAt = header.biSize + colours * sizeof(RGBQUAD);
    // `bitsAt` must be checked before `room` is computed, as the unsigned subtraction would wrap.
    // A negative height, which marks rows stored from the top, is refused too.
    if (header.biSize < sizeof header || bitsAt > packed.size() || header.biWidth <= 0 ||
        header.biHeight <= 0)
        return {};
    std::memcpy(info.bmiColors, packed.data() + header.biSize, colours * sizeof(RGBQUAD));
    // The table was found by the stored header size, which may be longer; from here on the size
    // must match the header that was copied.
    header.biSize = sizeof header;
    const size_t room = packed.size() - bitsAt;
    // Compressed rows have no fixed length, so their size is only limited to the bytes present.
    if (header.biCompression == BI_RLE8)
        header.biSizeImage = static_cast<uint32_t>(std::min<size_t>(header.biSizeImage, room));
    else if (dibStride(header.biWidth, header.biBitCount) * header.biHeight > room)
        return {};

    OwnedBitmap bitmap(CreateBitmap(header.biWidth, header.biHeight, 1, 24, nullptr));
    if (!bitmap || SetDIBitsToDevice(BitmapContext(bitmap.get()), 0, 0, header.biWidth, header.biHeight, 0, 0,
                                     0, header.biHeight, packed.data() + bitsAt, &info, DIB_RGB_COLORS) == 0)
        return {};
    // Hands the bitmap to the caller; on the returns above, its owner deletes it.
    return bitmap.take();
}

} // namespace

COLORREF gdi::artColour(std::span<const BitmapArt::Ink> inks, char symbol)
{
    // The art's own inks are searched first, so they can replace a standard one. A character in
    // neither list, such as ' ', gets the face colour.
    for (const std::span known : {inks, std::span<const BitmapArt::Ink>(kStandardInks)}) {
        if (const auto ink = std::ranges::find(known, symbol, &BitmapArt::Ink::symbol); ink != known.end())
            return ink->colour;
    }
    return kFaceColour;
}

HBITMAP LoadBitmap(HINSTANCE module, ResourceId id)
{
    if (const auto* art = findResource<BitmapArt>(module, id))
        return unlessOutOfMemory([&] { return bitmaps().add(paint(*art)); });
    const auto* packed = static_cast<const RawData*>(Resource::find(module, ResourceKind::PackedBitmap, id));
    return packed ? unlessOutOfMemory([&] { return unpack(packed->bytes); }) : HBITMAP{};
}
