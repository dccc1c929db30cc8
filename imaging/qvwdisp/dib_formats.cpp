/*
 * Chooses how device-independent bitmaps describe their pixels to suit the screen. Palette screens
 * get tables of indices into a palette, which spares matching colours at drawing time.
 * Sixteen-colour screens get tables restricted to colours from the fixed set, and other screens
 * get plain colours or 24-bit pixels without a table. The caller's pixel values have to suit the
 * format: the short tables leave most values of an 8-bit pixel undefined.
 */
#include "imaging/qvwdisp/dib_formats.h"

#include "common/palettes.h"

namespace qv::disp {
namespace {

constexpr int kTrueColourBits = 24;

/// Sorted by red.
constexpr std::array<Rgb, 16> kSixteenColours{{{0, 0, 0},
                                               {0, 0, 128},
                                               {0, 0, 255},
                                               {0, 128, 0},
                                               {0, 128, 128},
                                               {0, 255, 0},
                                               {0, 255, 255},
                                               {128, 0, 0},
                                               {128, 0, 128},
                                               {128, 128, 0},
                                               {128, 128, 128},
                                               {192, 192, 192},
                                               {255, 0, 0},
                                               {255, 0, 255},
                                               {255, 255, 0},
                                               {255, 255, 255}}};

/// Looks outward, down before up, from the first colour that is as red as this one. The first found wins a
/// tie.
Rgb nearestOfSixteen(Rgb colour)
{
    // The table ends in full red, so a start is found for whatever red is given.
    const auto start =
        std::ranges::lower_bound(kSixteenColours, colour.red, {}, &Rgb::red) - kSixteenColours.begin();
    Rgb nearest = kSixteenColours[start];
    // Fifteen steps cover the table from any start, so the order decides ties alone. For 64,0,0
    // the search starts at 128,0,0, and black, which is equally far, does not replace it.
    for (int reach = 1; reach < std::ssize(kSixteenColours); ++reach) {
        for (const auto index : {start - reach, start + reach}) {
            if (index >= 0 && index < std::ssize(kSixteenColours) &&
                squaredDistance(kSixteenColours[index], colour) < squaredDistance(nearest, colour))
                nearest = kSixteenColours[index];
        }
    }
    return nearest;
}

DibFormat withoutTable(int bits)
{
    DibFormat format;
    format.info.bmiHeader.biBitCount = bits;
    return format;
}

// The count may be smaller than the depth allows, as with 4 colours for 8-bit pixels, but pixels
// must then stay below it. Table entries hold blue first.
template <class ColourOf>
DibFormat withColours(int bits, int count, ColourOf colourOf)
{
    DibFormat format = withoutTable(bits);
    format.info.bmiHeader.biClrUsed = count;
    for (int i = 0; i < count; ++i) {
        const Rgb colour = colourOf(i);
        format.info.bmiColors[i] = {colour.blue, colour.green, colour.red};
    }
    return format;
}

// Fills the whole table, 2 or 256 entries here. With DIB_PAL_COLORS they are 16-bit indices into
// the palette selected for drawing, so the format also names the palette that they count on.
template <class IndexOf>
DibFormat withIndices(int bits, PaletteKind palette, IndexOf indexOf)
{
    DibFormat format = withoutTable(bits);
    format.usage = DIB_PAL_COLORS;
    format.palette = palette;
    for (int i = 0; i < 1 << bits; ++i)
        format.info.bmiIndices[i] = indexOf(i);
    return format;
}

// Takes a masked bit of any weight, so 4 gives 255 just as 1 does.
constexpr uint8_t fullIf(int bit)
{
    return bit ? 255 : 0;
}

} // namespace

DibFormat bilevelFormat(DisplayClass screen)
{
    // Here the two values are indices, the first and last entries of the palette, and not gray
    // levels.
    if (screen == DisplayClass::Palette)
        return withIndices(1, PaletteKind::Colour, fullIf);
    return withColours(1, 2, [](int bit) { return rgbOf(fullIf(bit)); });
}

DibFormat grayFormat(DisplayClass screen)
{
    // Several neighbouring levels share an entry of the gray palette.
    if (screen == DisplayClass::Palette)
        return withIndices(8, PaletteKind::Gray, [](int level) { return level / kGraysPerEntry; });
    // Pixels are 0 to 3 and stand for the four grays that the sixteen colours contain.
    if (screen == DisplayClass::SixteenColours)
        return withColours(8, 4, [](int level) { return rgbOf(std::array{0, 128, 192, 255}[level]); });
    return withColours(8, 256, rgbOf);
}

DibFormat colourFormat(DisplayClass screen)
{
    // The pixels are palette indices already, so the table passes them on unchanged.
    if (screen == DisplayClass::Palette)
        return withIndices(8, PaletteKind::Colour, [](int index) { return index; });
    // Bit 0 is red, bit 1 green and bit 2 blue: pixel 5 is 255,0,255. All eight combinations are
    // among the sixteen colours.
    if (screen == DisplayClass::SixteenColours)
        return withColours(8, 8, [](int bits) {
            return Rgb{fullIf(bits & 1), fullIf(bits & 2), fullIf(bits & 4)};
        });
    return withoutTable(kTrueColourBits);
}

// Works the lookup into the table itself, so the pixels stay gray levels and a change of colours
// needs a new format, not new pixels.
DibFormat pseudoColourFormat(DisplayClass screen, const DisplayLut& colours)
{
    if (screen == DisplayClass::Palette)
        return withIndices(8, PaletteKind::Colour,
                           [&](int level) { return nearestIndex(kPalette332, colours(rgbOf(level))); });
    if (screen == DisplayClass::SixteenColours)
        return withColours(8, 256, [&](int level) { return nearestOfSixteen(colours(rgbOf(level))); });
    return withColours(8, 256, [&](int level) { return colours(rgbOf(level)); });
}

} // namespace qv::disp
