/*
 * Decides what a requested colour becomes at each screen depth and keeps the system palette of an
 * 8-bit screen. Ten fixed colours sit at either end of that palette, and the list of realised
 * entries fills up to 236 places between them. Realising a palette rewrites that list, and
 * explicit entries are looked up in the assembled result at the time of use. A COLORREF is first
 * sorted by its kind, then rounded to what the depth can show.
 */
#include "platform/gdi/internal/colours.h"
#include "platform/gdi/internal/context_state.h"
#include "platform/kernel/arithmetic.h"

using namespace qv;
using namespace qv::gdi;

namespace {

constexpr int kSixteenColourDepth = 4;
constexpr int kFixedAtEachEnd = kFixedColourCount / 2;
constexpr size_t kFreeEntries = kSystemPaletteSize - kFixedColourCount;

/// The entries of the system palette between the fixed ones.
Palette realised;

/// An explicit entry's colour in the system palette, or the entry itself.
PALETTEENTRY entryIn(const Palette& system, PALETTEENTRY entry)
{
    if (!(entry.peFlags & PC_EXPLICIT))
        return entry;
    // Red is the low byte of the index and green the high one: red 5 with green 1 means 261, which
    // is past the end and gives a default entry.
    const size_t index = entry.peRed | entry.peGreen << 8;
    return index < system.size() ? system[index] : PALETTEENTRY{};
}

Pixel pixelOf(PALETTEENTRY entry)
{
    return makePixel(entry.peRed, entry.peGreen, entry.peBlue);
}

Pixel nearestIn(const Palette& palette, Pixel pixel)
{
    return pixelOf(palette[nearestIndex(palette, colourOf(pixel))]);
}

/// Keeps the high bits and repeats them below, so that white stays white.
uint8_t keepBits(uint8_t value, int bits)
{
    // With 5 bits, 255 is cut to 248 and 248 >> 5 adds 7, which makes 255 again; 128 becomes 132.
    const int high = value >> (8 - bits) << (8 - bits);
    return static_cast<uint8_t>(high | high >> bits);
}

int copyEntries(const Palette& from, int first, std::span<PALETTEENTRY> to)
{
    // This test must come first, since the unsigned subtraction below would wrap for a start
    // beyond the end.
    if (first < 0 || first >= std::ssize(from))
        return 0;
    const size_t count = std::min(from.size() - first, to.size());
    std::copy_n(from.begin() + first, count, to.begin());
    return static_cast<int>(count);
}

int realise(const Palette& palette, bool background)
{
    // A foreground palette starts from nothing and takes the first places; a background one keeps
    // what is realised and can only append.
    Palette next = background ? realised : Palette{};
    int changed = 0;
    for (PALETTEENTRY entry : palette) {
        if (entry.peFlags & PC_EXPLICIT)
            continue;
        // Flags are dropped so that entries of the same colour can match in the searches below.
        entry.peFlags = 0;
        if (next.size() == kFreeEntries || std::ranges::count(fixedColours(), entry) ||
            std::ranges::count(next, entry))
            continue;
        // A place counts when it is new or held another colour. In the foreground, A, D over A, B,
        // C counts 1.
        changed += next.size() >= realised.size() || realised[next.size()] != entry;
        next.push_back(entry);
    }
    // Without a change the old list stays, even if it is longer: realising A, B over A, B, C keeps
    // C, while A, D drops it.
    if (changed != 0)
        realised = std::move(next);
    return changed;
}

} // namespace

namespace qv::gdi {

const Palette& sixteenColours()
{
    static const Palette colours = [] {
        constexpr int kFirstPale = 7;
        constexpr int kPaleCount = 4;
        Palette plain = fixedColours();
        // Removing entries 7 to 10 of the twenty leaves sixteen.
        plain.erase(plain.begin() + kFirstPale, plain.begin() + kFirstPale + kPaleCount);
        return plain;
    }();
    return colours;
}

size_t nearestIndex(const Palette& palette, COLORREF colour)
{
    const bool refers =
        std::ranges::any_of(palette, [](PALETTEENTRY entry) { return entry.peFlags & PC_EXPLICIT; });
    // The system palette is assembled afresh on each call, so this is done only if some entry
    // refers to it.
    const Palette system = refers ? systemPalette() : Palette{};
    const auto distance = [&](PALETTEENTRY listed) {
        const PALETTEENTRY entry = entryIn(system, listed);
        const int red = entry.peRed - GetRValue(colour);
        const int green = entry.peGreen - GetGValue(colour);
        const int blue = entry.peBlue - GetBValue(colour);
        return red * red + green * green + blue * blue;
    };
    // Of equally near entries the first wins.
    return std::ranges::min_element(palette, {}, distance) - palette.begin();
}

const Palette& cubeColours()
{
    static const Palette colours = [] {
        constexpr int kLevelsOfThree = 7;
        Palette cube;
        // The top three bits give red, the next three green and the last two blue. Index 227 holds
        // 7, 0 and 3, which scale to 255, 0 and 255.
        for (int index = 0; index < kSystemPaletteSize; ++index)
            cube.push_back({uint8_t(MulDiv(index >> 5, UINT8_MAX, kLevelsOfThree)),
                            uint8_t(MulDiv(index >> 2 & kLevelsOfThree, UINT8_MAX, kLevelsOfThree)),
                            uint8_t((index & 3) * (UINT8_MAX / 3))});
        return cube;
    }();
    return colours;
}

Palette systemPalette()
{
    Palette all = fixedColours();
    // All 236 free places are inserted before the copy, so the upper fixed colours stay at 246 to
    // 255 however few entries are realised. The copy fits because realise stops at that number.
    std::ranges::copy(realised, all.insert(all.begin() + kFixedAtEachEnd, kFreeEntries, PALETTEENTRY{}));
    return all;
}

PALETTEENTRY colourOfEntry(PALETTEENTRY entry)
{
    return entry.peFlags & PC_EXPLICIT ? entryIn(systemPalette(), entry) : entry;
}

const Palette& fixedColours()
{
    static const Palette colours{{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                 {128, 0, 128},   {0, 128, 128},   {0, 0, 128},     {224, 224, 224},
                                 {0, 103, 192},   {204, 228, 247}, {240, 240, 240}, {192, 192, 192},
                                 {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                 {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    return colours;
}

void resetSystemPalette()
{
    realised.clear();
}

Pixel blackOrWhite(Pixel pixel)
{
    const COLORREF colour = colourOf(pixel);
    // The limit is 381: a gray of 127 sums to exactly that and turns black, while 128 sums to 384
    // and turns white.
    return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) > 3 * INT8_MAX ? kWhitePixel : 0;
}

Pixel screenColour(Pixel pixel, const Palette& palette)
{
    const COLORREF colour = colourOf(pixel);
    switch (screenDepth()) {
    case 1:
        return blackOrWhite(pixel);
    case kSixteenColourDepth:
        return nearestIn(sixteenColours(), pixel);
    case kPaletteDepth:
        return nearestIn(palette, pixel);
    case 15:
    case 16:
        // Green gets what red and blue leave over: 5 bits at depth 15 and 6 at depth 16.
        return makePixel(keepBits(GetRValue(colour), 5), keepBits(GetGValue(colour), screenDepth() - 2 * 5),
                         keepBits(GetBValue(colour), 5));
    default:
        return pixel;
    }
}

Pixel resolveColour(COLORREF colour, const Palette& palette, bool exact)
{
    // Masking out the three colour bytes leaves the high byte, which tells the kinds apart.
    const COLORREF kind = colour & ~kWhite;
    if (kind == PALETTEINDEX(0)) {
        // An index beyond the palette falls back to entry 0. The leading :: is needed because the
        // plain name finds only the COLORREF overload in this namespace.
        const Pixel entry =
            ::pixelOf(colourOfEntry(palette[LOWORD(colour) < palette.size() ? LOWORD(colour) : 0]));
        return exact || screenDepth() == kPaletteDepth ? entry : screenColour(entry, palette);
    }
    if (exact)
        return pixelOf(colour);
    // The choice of palette matters only at depth 8, where a plain colour keeps to the fixed ones.
    return screenColour(pixelOf(colour), kind == PALETTERGB(0, 0, 0) ? palette : fixedColours());
}

} // namespace qv::gdi

HPALETTE CreatePalette(std::span<const PALETTEENTRY> entries)
{
    // Empty palettes are refused because colour matching indexes its result without a check.
    if (entries.empty() || entries.size() > kSystemPaletteSize)
        return {};
    return unlessOutOfMemory([&] { return palettes().add(Palette(entries.begin(), entries.end())); });
}

HPALETTE qv::stockPalette(std::span<const PALETTEENTRY> entries)
{
    if (entries.empty() || entries.size() > kSystemPaletteSize)
        return {};
    return unlessOutOfMemory(
        [&] { return palettes().findOrAddStock(Palette(entries.begin(), entries.end())); });
}

int GetPaletteEntries(HPALETTE palette, int first, std::span<PALETTEENTRY> entries)
{
    const auto found = palettes().find(palette);
    return found ? copyEntries(*found, first, entries) : 0;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool background)
{
    return withContext(dc, [&](Context& context) {
        // This only records the choice; the system palette changes when RealizePalette reads it.
        context.state.paletteInBackground = background;
        return context.state.palette.replace(palettes(), palette);
    });
}

int RealizePalette(HDC dc)
{
    return withContext(dc, [](Context& context) {
        const State& state = context.state;
        return screenDepth() == kPaletteDepth ? realise(*state.palette, state.paletteInBackground) : 0;
    });
}

int GetSystemPaletteEntries(HDC dc, int first, std::span<PALETTEENTRY> entries)
{
    return withContext(dc, [&](Context&) {
        if (screenDepth() != kPaletteDepth)
            return screenDepth() == kSixteenColourDepth ? copyEntries(sixteenColours(), first, entries) : 0;
        return copyEntries(systemPalette(), first, entries);
    });
}

int GetNearestPaletteIndex(HPALETTE palette, COLORREF colour)
{
    const auto found = palettes().find(palette);
    // A stale handle also answers 0, the same as a match on the first entry.
    return found ? static_cast<int>(nearestIndex(*found, colour)) : 0;
}

COLORREF GetNearestColor(HDC dc, COLORREF colour)
{
    return withContext(dc, [&](Context& context) { return colourOf(context.resolve(colour)); });
}
