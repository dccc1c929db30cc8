/*
 * Turns a module's character art into 32 by 32 grids of colours and paints them pixel by pixel.
 * Grids are kept as stock entries, so equal pictures share one handle. The standard icon has a
 * handle but no pixels, so drawing and lookup test for it before they touch the table.
 */
#include "platform/gdi/icon.h"

#include "platform/gdi/art.h"
#include "platform/gdi/internal/art_ink.h"
#include "platform/gdi/internal/object_table.h"
#include "platform/gdi/shapes.h"

using namespace qv;
using namespace qv::gdi;

namespace {

constexpr int kSide = 32;

ObjectTable<HICON, std::vector<COLORREF>> icons("icon");

std::vector<COLORREF> pixelsOf(const IconArt& art)
{
    // Starting clear lets spaces, short rows and absent rows stay transparent; art beyond 32
    // either way is cut off.
    std::vector<COLORREF> pixels(kSide * kSide, CLR_INVALID);
    for (size_t y = 0; y < std::min<size_t>(art.rows.size(), kSide); ++y) {
        const std::string_view row = art.rows[y];
        for (size_t x = 0; x < std::min<size_t>(row.size(), kSide); ++x) {
            if (row[x] != ' ')
                pixels[y * kSide + x] = artColour(art.inks, row[x]);
        }
    }
    return pixels;
}

} // namespace

HICON LoadIcon(HINSTANCE module, ResourceId id)
{
    if (!module)
        return id.number() == IDI_APPLICATION ? kStandardIcon : HICON{};
    const auto* art = findResource<IconArt>(module, id);
    return art ? unlessOutOfMemory([&] { return icons.findOrAddStock(pixelsOf(*art)); }) : HICON{};
}

bool DrawIcon(HDC dc, int x, int y, HICON icon)
{
    if (icon == kStandardIcon)
        return true;
    const std::vector<COLORREF>* pixels = iconPixels(icon);
    if (!pixels)
        return false;
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            if (const COLORREF colour = (*pixels)[row * kSide + column]; colour != CLR_INVALID)
                SetPixel(dc, x + column, y + row, colour);
        }
    }
    return true;
}

const std::vector<COLORREF>* qv::iconPixels(HICON icon)
{
    // The raw pointer outlives the temporary shared one because the table keeps its own reference
    // to a stock entry.
    return icon == kStandardIcon ? nullptr : icons.find(icon).get();
}
