/*
 * Copies rows out of a bitmap as a DIB, and passes rows coming in to `SetDIBitsToDevice`. On the
 * way out, the depth settles the colour table, which first goes into the caller's header and then
 * into a writer that matches the pixels against it. On the way in, a temporary context on the
 * bitmap borrows the caller's palette, and the drawing call does the rest.
 */
#include "platform/gdi/dib.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/internal/colours.h"
#include "platform/gdi/internal/context_state.h"

#include <cstring>
#include <unordered_map>

using namespace qv;
using namespace qv::gdi;

namespace {

constexpr int kTrueColour = 24;

/// The colours that the indices of a DIB of that depth stand for.
Palette tableFor(const Context& context, int depth, int usage)
{
    if (depth == 1)
        return {{0, 0, 0}, {UINT8_MAX, UINT8_MAX, UINT8_MAX}};
    if (usage != DIB_PAL_COLORS)
        return depth == 4                       ? sixteenColours()
               : screenDepth() == kPaletteDepth ? systemPalette()
                                                : cubeColours();
    // A palette longer than the depth can index is cut, so that every index fits its bits: at 4
    // bits, only the first 16 of 256 entries take part.
    const Palette& palette = *context.state.palette;
    return {palette.begin(),
            palette.begin() + std::min<ptrdiff_t>(std::ssize(palette), ptrdiff_t{1} << depth)};
}

void writeTable(BITMAPINFO& info, const Palette& table, int usage)
{
    for (size_t index = 0; index < table.size(); ++index) {
        if (usage == DIB_PAL_COLORS)
            info.bmiIndices[index] = static_cast<uint16_t>(index);
        else
            info.bmiColors[index] = {table[index].peBlue, table[index].peGreen, table[index].peRed};
    }
    info.bmiHeader.biClrUsed = static_cast<uint32_t>(table.size());
}

/// Rows of a DIB, each as the nearest entries of the table, or as blue, green and red.
class RowWriter {
public:
    RowWriter(Palette table, int depth) : table_(std::move(table)), depth_(depth) {}

    void write(const Pixel* pixels, int width, uint8_t* row)
    {
        if (depth_ == kTrueColour) {
            for (int x = 0; x < width; ++x) {
                const Pixel pixel = pixels[x];
                row[3 * x] = uint8_t(pixel);
                row[3 * x + 1] = uint8_t(pixel >> 8);
                row[3 * x + 2] = uint8_t(pixel >> 16);
            }
            return;
        }
        // The indices are merged in with OR, so the row must start at zero. This clears the
        // padding too.
        std::memset(row, 0, dibStride(width, depth_));
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel takes the highest bits. At 4 bits, pixel 1 starts at bit 4 and is
            // shifted by 8 - 4 - 4 = 0, into the low half of byte 0.
            const size_t bit = size_t(x) * depth_;
            row[bit / 8] |= static_cast<uint8_t>(indexOf(pixels[x]) << (8 - depth_ - bit % 8));
        }
    }

private:
    uint8_t indexOf(Pixel pixel)
    {
        // The search through the table runs once for each distinct colour. The answers hold for
        // one table only, so they live and die with the writer.
        const auto [found, added] = known_.try_emplace(pixel, 0);
        if (added)
            found->second = static_cast<uint8_t>(nearestIndex(table_, colourOf(pixel)));
        return found->second;
    }

    Palette table_;
    int depth_;
    std::unordered_map<Pixel, uint8_t> known_;
};

} // namespace

int GetDIBits(HDC dc, HBITMAP bitmap, int firstScan, int scanCount, void* bits, BITMAPINFO* info, int usage)
{
    Context* context = findContext(dc);
    const auto surface = bitmaps().find(bitmap);
    if (!context || !surface || !info)
        return 0;
    return unlessOutOfMemory([&] {
        BITMAPINFOHEADER& header = info->bmiHeader;
        const int depth =
            header.biBitCount == 0 ? (surface->monochrome ? 1 : kTrueColour) : header.biBitCount;
        if (depth != 1 && depth != 4 && depth != 8 && depth != kTrueColour)
            return 0;
        const size_t stride = dibStride(surface->width, depth);
        // This replaces the whole header, so the depth has to be read from it beforehand.
        // Compression goes back to `BI_RGB`, whatever the caller had set.
        header = {.biWidth = surface->width,
                  .biHeight = surface->height,
                  .biBitCount = static_cast<uint16_t>(depth),
                  .biSizeImage = static_cast<uint32_t>(stride * surface->height)};
        Palette table = depth == kTrueColour ? Palette{} : tableFor(*context, depth, usage);
        writeTable(*info, table, usage);
        if (!bits)
            return static_cast<int>(surface->height);

        const int first = std::clamp(firstScan, 0, surface->height);
        // Rows beyond the top are dropped: of 100 rows, 20 asked for from row 90 give 10.
        const int count = std::clamp(scanCount, 0, surface->height - first);
        RowWriter writer(std::move(table), depth);
        // The surface counts its rows from the top, the DIB from the bottom. With 100 rows and
        // `first` at 90, scan 0 reads surface row 9.
        for (int scan = 0; scan < count; ++scan)
            writer.write(surface->row(surface->height - 1 - (first + scan)), surface->width,
                         static_cast<uint8_t*>(bits) + scan * stride);
        return count;
    });
}

int SetDIBits(HDC dc, HBITMAP bitmap, int firstScan, int scanCount, const void* bits, const BITMAPINFO* info,
              int usage)
{
    Context* context = findContext(dc);
    if (!context || !info || !bitmaps().find(bitmap))
        return 0;
    const BitmapContext target(bitmap);
    // With `DIB_PAL_COLORS`, the indices in the table have to be looked up in the caller's
    // palette, not in that of the temporary context.
    findContext(target)->state.palette = context->state.palette;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    return SetDIBitsToDevice(target, 0, 0, header.biWidth, std::abs(header.biHeight), 0, 0, firstScan,
                             scanCount, bits, info, usage);
}
