// The sign-on picture: the program's name beside a lens over colour samples, on a sky that darkens upward,
// with a gray wedge and the primaries below the name. It is drawn in palette indices and coded in runs.

#include "extensions/colour/splashet/sign_on_picture.h"

#include "platform/gdi/dib.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace qv::splashet {
namespace {

using Row = std::array<uint8_t, kSignOnWidth>;
using Picture = std::array<Row, kSignOnHeight>; // from the top

// The colour table is split into ranges that must not overlap: sky 0 to 95, grays 96 to 127,
// samples 128 to 135, then ink 136 and shade 137. The entries after that stay black. A change to
// one count moves the ranges behind it.
constexpr int kSkyShades = 96;
constexpr uint8_t kGrayRamp = 96; // 32 shades
constexpr int kGrayShades = 32;
constexpr uint8_t kSwatches = 128;
constexpr uint8_t kInk = 136;
constexpr uint8_t kShade = 137;

constexpr std::array<RGBQUAD, 8> kSwatchColours{{{.rgbBlue = 40, .rgbGreen = 40, .rgbRed = 220},
                                                 {.rgbBlue = 30, .rgbGreen = 140, .rgbRed = 240},
                                                 {.rgbBlue = 40, .rgbGreen = 220, .rgbRed = 240},
                                                 {.rgbBlue = 60, .rgbGreen = 190, .rgbRed = 50},
                                                 {.rgbBlue = 220, .rgbGreen = 220, .rgbRed = 40},
                                                 {.rgbBlue = 210, .rgbGreen = 80, .rgbRed = 40},
                                                 {.rgbBlue = 200, .rgbGreen = 50, .rgbRed = 200},
                                                 {.rgbBlue = 250, .rgbGreen = 250, .rgbRed = 250}}};

std::array<RGBQUAD, 256> colours()
{
    std::array<RGBQUAD, 256> table{};
    // Dividing by one less than the count makes the last shade reach its end value exactly: red,
    // green and blue go from 18, 28, 70 at index 0 to 16, 120, 140 at index 95.
    for (int i = 0; i < kSkyShades; ++i) {
        table[i] = {.rgbBlue = uint8_t(70 + 70 * i / (kSkyShades - 1)),
                    .rgbGreen = uint8_t(28 + 92 * i / (kSkyShades - 1)),
                    .rgbRed = uint8_t(18 - 2 * i / (kSkyShades - 1))};
    }
    for (int i = 0; i < kGrayShades; ++i) {
        const auto level = uint8_t(255 * i / (kGrayShades - 1));
        table[kGrayRamp + i] = {.rgbBlue = level, .rgbGreen = level, .rgbRed = level};
    }
    std::ranges::copy(kSwatchColours, table.begin() + kSwatches);
    table[kInk] = {.rgbBlue = 245, .rgbGreen = 245, .rgbRed = 240};
    table[kShade] = {.rgbBlue = 40, .rgbGreen = 18, .rgbRed = 8};
    return table;
}

/// Capitals of five by seven cells, enough for the name.
struct Glyph {
    char letter;
    std::array<std::string_view, 7> rows;
};

// Holds just the letters of the name. A new text needs its missing letters added here, since
// letter draws nothing for a character it cannot find.
constexpr Glyph kGlyphs[] = {
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
};

constexpr int kCell = 4;
// Five cells of letter and one of space, 24 pixels in all.
constexpr int kAdvance = 6 * kCell;

void fill(Picture& picture, int left, int top, int width, int height, uint8_t index)
{
    // Rows are cut at the top and bottom of the picture and the width at its right edge: 20 pixels
    // from column 460 fill only the 9 that are left.
    for (int y = std::max(top, 0); y < std::min(top + height, kSignOnHeight); ++y)
        std::fill_n(picture[y].begin() + std::max(left, 0), std::max(0, std::min(width, kSignOnWidth - left)),
                    index);
}

void letter(Picture& picture, int left, int top, char which, uint8_t index)
{
    // The space in the name is not in the table either. It leaves its gap because words moves on
    // by one advance for it all the same.
    const auto glyph = std::ranges::find(kGlyphs, which, &Glyph::letter);
    if (glyph == std::end(kGlyphs))
        return;
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) {
            if (glyph->rows[y][x] == '#')
                fill(picture, left + x * kCell, top + y * kCell, kCell, kCell, index);
        }
    }
}

void words(Picture& picture, int left, int top, std::string_view text)
{
    // The dark shade is drawn first, two pixels right and down, and the light ink over it. The
    // other way round, the shade would cover parts of the letters.
    for (const uint8_t index : {kShade, kInk}) {
        const int offset = index == kShade ? 2 : 0;
        for (size_t i = 0; i < text.size(); ++i)
            letter(picture, left + offset + int(i) * kAdvance, top + offset, text[i], index);
    }
}

/// A lens: samples of the colours seen through a ring, and its handle reaching down to the right.
void lens(Picture& picture, int centreX, int centreY, int radius)
{
    const int inner = radius - 7;
    for (int y = 0; y < kSignOnHeight; ++y) {
        for (int x = 0; x < kSignOnWidth; ++x) {
            const int dx = x - centreX;
            const int dy = y - centreY;
            // Squared distances are compared, which spares the root. With radius 42, points nearer
            // than 35 show samples and those up to 42 form the ring.
            const int distance = dx * dx + dy * dy;
            if (distance < inner * inner)
                picture[y][x] =
                    uint8_t(kSwatches + ((x - centreX + 64) / 16 + 2 * ((y - centreY + 64) / 16)) % 8);
            else if (distance <= radius * radius)
                picture[y][x] = kInk;
            // The sum grows toward the lower right and the difference measures the distance from
            // that diagonal. For radius 42 the handle covers sums from 55 to 143, so it starts
            // within the ring and leaves the samples alone.
            const int along = dx + dy;
            const int across = dx - dy;
            if (along > 2 * radius - 30 && along < 2 * radius + 60 && across > -9 && across < 9)
                picture[y][x] = kInk;
        }
    }
}

Picture draw()
{
    Picture picture;
    // The top row gets shade 0, the darkest, and the bottom row shade 95. This fills the whole
    // picture, so it has to come before the lens and the words.
    for (int y = 0; y < kSignOnHeight; ++y)
        picture[y].fill(uint8_t(y * (kSkyShades - 1) / (kSignOnHeight - 1)));
    lens(picture, 64, 62, 42);
    words(picture, 146, 34, "QUINTAVO PLUS");
    constexpr int wedgeLeft = 146;
    // The width of the name: twelve advances and the five cells of the last letter, 308 pixels.
    constexpr int wedgeWidth = 12 * kAdvance + 5 * kCell;
    // The steps are 9 or 10 pixels apart, as 308 does not divide by 32. Each bar is therefore 10
    // wide, and the next one covers any overlap. The last starts at 298 and ends exactly at 308.
    for (int i = 0; i < kGrayShades; ++i)
        fill(picture, wedgeLeft + wedgeWidth * i / kGrayShades, 84, wedgeWidth / kGrayShades + 1, 12,
             uint8_t(kGrayRamp + i));
    // Each sample has a share of 38 pixels and fills 34 of them, which leaves two free on either
    // side.
    for (int i = 0; i < 8; ++i)
        fill(picture, wedgeLeft + i * wedgeWidth / 8 + 2, 104, wedgeWidth / 8 - 4, 14,
             uint8_t(kSwatches + i));
    return picture;
}

/// Runs of one index, at most 255 long; every row ends with its own code and the picture with the last.
std::vector<uint8_t> runCoded(const Picture& picture)
{
    std::vector<uint8_t> codes;
    // A DIB stores its bottom row first. A row of plain sky, 469 pixels long, becomes a run of 255
    // and one of 214, then the pair 0, 0 that ends a row. The top row comes last and ends with 0,
    // 1, which closes the picture.
    for (int y = kSignOnHeight - 1; y >= 0; --y) {
        const Row& row = picture[y];
        for (size_t x = 0; x < row.size();) {
            size_t length = 1;
            while (x + length < row.size() && length < 255 && row[x + length] == row[x])
                ++length;
            codes.insert(codes.end(), {uint8_t(length), row[x]});
            x += length;
        }
        codes.insert(codes.end(), {0, y == 0 ? uint8_t(1) : uint8_t(0)});
    }
    return codes;
}

} // namespace

std::string packedSignOn()
{
    // Coded first, because the header has to state how many bytes the runs take.
    const std::vector<uint8_t> codes = runCoded(draw());
    const BITMAPINFOHEADER header{.biWidth = kSignOnWidth,
                                  .biHeight = kSignOnHeight,
                                  .biBitCount = 8,
                                  .biCompression = BI_RLE8,
                                  .biSizeImage = uint32_t(codes.size()),
                                  .biClrUsed = 256};
    const std::array<RGBQUAD, 256> table = colours();
    std::string bytes(sizeof header + sizeof table + codes.size(), '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, table.data(), sizeof table);
    std::memcpy(bytes.data() + sizeof header + sizeof table, codes.data(), codes.size());
    return bytes;
}

} // namespace qv::splashet
