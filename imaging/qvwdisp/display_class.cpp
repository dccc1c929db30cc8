/*
 * Sorts the screen by its bit depth and supplies the gray and 3-3-2 palettes. Both are worked out
 * at compile time from the common colour tables; the CREATE functions make new palettes of them,
 * while the INQ functions hand out stock ones when the screen is of the palette class.
 * realisePalette goes through the INQ functions, so on other screens it gets no handle and stops
 * there.
 */
#include "imaging/qvwdisp/display_class.h"

#include "common/palettes.h"
#include "imaging/qvwdisp/qvwdisp.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/module.h"

namespace qv::disp {
namespace {

template <size_t Count>
constexpr std::array<PALETTEENTRY, Count> entriesOf(const Palette768& colours)
{
    std::array<PALETTEENTRY, Count> entries{};
    for (size_t i = 0; i < Count; ++i) {
        // Spreads the entries evenly over the table: of 256 colours, 64 entries take every fourth,
        // so entry 1 is colour 4 and entry 63 is colour 252.
        const Rgb colour = colours[i * colours.size() / Count];
        entries[i] = {colour.red, colour.green, colour.blue};
    }
    return entries;
}

constexpr auto kGrayEntries = entriesOf<256 / kGraysPerEntry>(kGrayPalette);
constexpr auto k332Entries = entriesOf<256>(kPalette332);

/// The library's palettes are stock objects, as a program that merely links it never unloads it.
HPALETTE ownPalette(std::span<const PALETTEENTRY> entries)
{
    return displayClass() == DisplayClass::Palette ? stockPalette(entries) : HPALETTE{};
}

} // namespace

DisplayClass displayClass()
{
    switch (screenDepth()) {
    case 4:
        return DisplayClass::SixteenColours;
    case 8:
        return DisplayClass::Palette;
    case 15:
    case 16:
    case 24:
    case 32:
        return DisplayClass::TrueColour;
    default:
        return DisplayClass::Unsupported;
    }
}

bool realisePalette(HDC dc, PaletteKind kind, bool background)
{
    const HPALETTE palette = kind == PaletteKind::Gray ? INQGRAYPALETTE() : INQ332PALETTE();
    if (!palette)
        return false;
    // Realising works on the palette that is selected, so this comes first. The previous palette
    // is not put back.
    SelectPalette(dc, palette, background);
    return RealizePalette(dc) > 0;
}

} // namespace qv::disp

using namespace qv::disp;

QV_EXPORT int16_t LIBMAIN(HINSTANCE /*module*/)
{
    return displayClass() == DisplayClass::Unsupported ? 0 : 1;
}

/// Line displays own their buffers and the palettes are stock objects, which leaves nothing to free.
QV_EXPORT int16_t WEP(int16_t /*reason*/)
{
    return 1;
}

int16_t GETDISPLAYBPP()
{
    return static_cast<int16_t>(qv::screenDepth());
}

HPALETTE CREATEGRAYPALETTE()
{
    return CreatePalette(kGrayEntries);
}

HPALETTE CREATE332PALETTE()
{
    return CreatePalette(k332Entries);
}

HPALETTE INQGRAYPALETTE()
{
    return ownPalette(kGrayEntries);
}

HPALETTE INQ332PALETTE()
{
    return ownPalette(k332Entries);
}
