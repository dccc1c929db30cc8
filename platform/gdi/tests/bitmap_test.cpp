/*
 * Checks bitmaps, raster operations, device-independent bitmaps, screen depths, palettes and
 * cursors. The drawing tests paint on the fixture's sheet and compare it as text with one letter
 * for each pixel, or ask for single colours. Bitmaps and cursors written as art are loaded by name
 * from a module made of that one piece.
 */
#include "platform/gdi/tests/sheet.h"

namespace qv::test {
namespace {

using Bitmaps = Sheet;
using testing::ElementsAre;

// The extra entry gives `?` a colour of its own choosing; it reads back from the sheet as `#`.
const BitmapArt flag{"FLAG", {"rg", "b?"}, {{'?', kBlack}}};
const BitmapArt mask{"MASK", {"#.", ".#"}};
const CursorArt pointer{"POINTER", {1, 0}, {"#.x", "#"}};

OwnedBitmap load(const BitmapArt& art, const char* name)
{
    return OwnedBitmap(LoadBitmap(moduleAt(&art), name));
}

TEST_F(Bitmaps, EveryRasterOperationFollowsItsTruthTable)
{
    // With these three operands the bits of the result spell the table out.
    const ScopedBrush brush(dc, 0xF0F0F0);
    // Pixel 1 is the source and stays; pixel 0 is the target and has to be painted again in each
    // round.
    fillRect(dc, {1, 0, 2, 1}, 0xCCCCCC);
    for (uint32_t table = 0; table < 256; ++table) {
        fillRect(dc, {0, 0, 1, 1}, 0xAAAAAA);
        // The truth table sits in bits 16 to 23 of the operation. Table 0x88, source and target,
        // has to give 0xCC & 0xAA = 0x88.
        BitBlt(dc, 0, 0, 1, 1, dc, 1, 0, table << 16);
        ASSERT_EQ(colourAt(0, 0), table * 0x010101);
    }
    // `SRCCOPY` needs a source, which `PatBlt` does not have.
    EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, SRCCOPY));
}

TEST_F(Bitmaps, BlocksMayOverlapAndReachBeyondTheirSource)
{
    const OwnedBitmap bitmap = load(flag, "flag");
    // Starting one pixel left of the source moves the picture to the right; where the source has
    // no pixels the sheet stays as it was.
    BitBlt(dc, 0, 0, 9, 9, BitmapContext(bitmap.get()), -1, 0, SRCCOPY);
    EXPECT_EQ(art(5, 3), (Art{".rg..", ".b#..", "....."}));
    // The target covers the source's lower right pixel. Copying from the top down would overwrite
    // it with red before it is read, and the last row would end in `br` instead of `b#`.
    BitBlt(dc, 2, 1, 2, 2, dc, 1, 0, SRCCOPY);
    EXPECT_EQ(art(5, 3), (Art{".rg..", ".brg.", "..b#."}));
}

TEST_F(Bitmaps, MasksTakeTheTextColoursAndAreMadeFromTheBackgroundColour)
{
    SetTextColor(dc, kRed);
    SetBkColor(dc, kBlue);
    // Set pixels take the text colour, the others the background colour.
    drawBitmap(dc, 0, 0, load(mask, "MASK").get());
    EXPECT_EQ(art(3, 2), (Art{"rb.", "br."}));

    const OwnedBitmap made(CreateBitmap(3, 2, 1, 1, nullptr));
    // The other way round, pixels of the background colour become 1. Blue is second in the first
    // row, 0x40, and first in the second, 0x80.
    BitBlt(BitmapContext(made.get()), 0, 0, 3, 2, dc, 0, 0, SRCCOPY);
    std::array<uint8_t, 5> bits{9, 9, 9, 9, 9};
    // Rows of a bitmap are padded to two bytes, so two rows make 4; the last 9 shows that nothing
    // is written beyond them.
    EXPECT_EQ(GetBitmapBits(made.get(), bits), 4U);
    EXPECT_THAT(bits, ElementsAre(0x40, 0, 0x80, 0, 9));
}

TEST_F(Bitmaps, DibsOfEveryDepthShowTheBlockThatWasAskedFor)
{
    // Bottom row first; the odd pixels of the top row and the last of the bottom row are red.
    const std::pair<int, std::vector<uint8_t>> dibs[] = {
        {1, {0x10, 0, 0, 0, 0x50, 0, 0, 0}},
        {4, {0x00, 0x01, 0, 0, 0x01, 0x01, 0, 0}},
        {8, {0, 0, 0, 1, 0, 1, 0, 1}},
        {24, {255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255}}};
    for (const auto& [depth, bits] : dibs) {
        SCOPED_TRACE(depth);
        clear();
        BITMAPINFO info{{.biWidth = 4, .biHeight = 2, .biBitCount = uint16_t(depth), .biClrUsed = 2}};
        info.bmiColors[0] = {.rgbBlue = 255};
        info.bmiColors[1] = {.rgbRed = 255};
        EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 4, 2, 0, 0, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
        // Source rows count from the bottom, so row 1 is the top one. From column 1 it has three
        // pixels left of the nine asked for.
        SetDIBitsToDevice(dc, 5, 0, 9, 1, 1, 1, 0, 2, bits.data(), &info, DIB_RGB_COLORS);
        // The bytes are said to hold row 1 alone, so the first of them, the bottom row's, appear
        // at the top.
        SetDIBitsToDevice(dc, 10, 0, 4, 2, 0, 0, 1, 1, bits.data(), &info, DIB_RGB_COLORS);
        // Two columns fall off the left edge and the last two remain.
        SetDIBitsToDevice(dc, -2, 2, 99, 2, 0, 0, 0, 2, bits.data(), &info, DIB_RGB_COLORS);
        EXPECT_EQ(art(15, 4), (Art{"brbr.rbr..bbbr.", //
                                   "bbbr...........", //
                                   "br.............", //
                                   "br............."}));
        // A depth of 16 is not taken, and no rows are reported.
        info.bmiHeader.biBitCount = 16;
        EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 4, 2, 0, 0, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 0);
    }
}

TEST_F(Bitmaps, EachDepthShowsItsNearestColour)
{
    // With five bits 133 becomes 16 of 31, shown as 132; the sixth bit that green has at depth 16
    // makes it 33 of 63, shown as 134.
    const std::pair<int, COLORREF> depths[] = {{1, kBlack},
                                               {4, RGB(0, 128, 128)},
                                               {8, RGB(0, 128, 128)},
                                               {15, RGB(8, 132, 132)},
                                               {16, RGB(8, 134, 132)},
                                               {32, RGB(12, 133, 130)}};
    for (const auto& [depth, expected] : depths) {
        setScreenDepth(depth);
        SetPixel(dc, 0, 0, RGB(12, 133, 130));
        EXPECT_EQ(colourAt(0, 0), expected) << depth;
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), depth);
    }
}

TEST_F(Bitmaps, APaletteGivesAnEightBitScreenItsColours)
{
    setScreenDepth(8);
    const PALETTEENTRY entries[] = {{10, 20, 30}, {255, 0, 0}, {200, 150, 100}};
    const OwnedPalette palette(CreatePalette(entries));
    SelectPalette(dc, palette.get(), false);
    EXPECT_EQ(RealizePalette(dc), 2) << "red is there already";
    // The entries have their places by now, so nothing is added.
    EXPECT_EQ(RealizePalette(dc), 0);
    EXPECT_EQ(GetNearestColor(dc, PALETTERGB(190, 150, 90)), RGB(200, 150, 100));

    BITMAPINFO info{{.biWidth = 2, .biHeight = 1, .biBitCount = 8, .biClrUsed = 2}};
    // With `DIB_PAL_COLORS` the table holds indices into the selected palette: pixel value 0 means
    // entry 2, and 1 means entry 0.
    info.bmiIndices[0] = 2;
    info.bmiIndices[1] = 0;
    const uint8_t bits[] = {0, 1, 0, 0};
    SetDIBitsToDevice(dc, 0, 0, 2, 1, 0, 0, 0, 1, bits, &info, DIB_PAL_COLORS);
    EXPECT_EQ(colourAt(0, 0), RGB(200, 150, 100));
    EXPECT_EQ(colourAt(1, 0), RGB(10, 20, 30));

    const PALETTEENTRY other[] = {{1, 2, 3}};
    SelectPalette(dc, OwnedPalette(CreatePalette(other)).get(), true);
    RealizePalette(dc);
    std::array<PALETTEENTRY, 3> system{};
    GetSystemPaletteEntries(dc, 10, system);
    // New colours are added from place 10 on in the order they were realized; red took no place as
    // it was found elsewhere.
    EXPECT_THAT(system, ElementsAre(entries[0], entries[2], other[0]));
}

TEST(Cursors, AreComposedFromPlanesOrArt)
{
    using enum CursorPixel;
    // The planes are 0011 and 0101. Read together, 00 is black, 01 white, 10 clear and 11
    // inverted.
    const uint8_t andPlane[] = {0x30, 0};
    const uint8_t xorPlane[] = {0x50, 0};
    const OwnedCursor composed(CreateCursor({}, 9, 0, 4, 1, andPlane, xorPlane));
    EXPECT_THAT(cursorShape(composed.get())->pixels, ElementsAre(Black, White, Clear, Inverted));
    // A hot spot of 9 is brought back to the last column of a cursor 4 wide.
    EXPECT_EQ(cursorShape(composed.get())->hotSpot, makePoint(3, 0));

    const HCURSOR drawn = LoadCursor(moduleAt(&pointer), "POINTER");
    // The second row of the art is shorter than the first and is filled up with clear pixels.
    EXPECT_THAT(cursorShape(drawn)->pixels, ElementsAre(Black, White, Inverted, Black, Clear, Clear));
    // Loading again gives the same handle, not a new cursor.
    EXPECT_EQ(LoadCursor(moduleAt(&pointer), "POINTER"), drawn);
    EXPECT_FALSE(LoadCursor({}, "POINTER"));
}

} // namespace
} // namespace qv::test
