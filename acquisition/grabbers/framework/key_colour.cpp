/*
 * Builds a palette that maps straight to system palette entries and paints an area with one of
 * them, putting the context's former palette back afterwards.
 */
#include "acquisition/grabbers/framework/key_colour.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/palette.h"

#include <array>

namespace qv::grabbers {

OwnedPalette explicitPalette()
{
    std::array<PALETTEENTRY, 256> entries{};
    // With PC_EXPLICIT the first two bytes are a system palette index, not a colour.
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = {static_cast<uint8_t>(i), 0, 0, PC_EXPLICIT};
    return OwnedPalette(CreatePalette(entries));
}

void fillWithKey(HDC dc, HPALETTE palette, int index, int x, int y, int width, int height)
{
    const HPALETTE previous = SelectPalette(dc, palette, true);
    RealizePalette(dc);
    {
        const ScopedBrush key(dc, PALETTEINDEX(index));
        PatBlt(dc, x, y, width, height, PATCOPY);
    }
    SelectPalette(dc, previous, true);
}

} // namespace qv::grabbers
