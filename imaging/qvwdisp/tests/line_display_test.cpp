/*
 * Draws single lines and blocks of lines through a line display and reads the screen back. Most
 * tests open a display for a target rectangle, draw into it by line number, counted from the
 * rectangle's top, and compare colours worked out by hand. They cover the look at each depth,
 * colour tables, errors carried between lines, zooming and bands. The last two deal with the
 * library's palettes and with loading it at different depths.
 */
#include "imaging/qvwdisp/tests/screen.h"
#include "platform/kernel/module.h"

namespace qv::test {
namespace {

using Bytes = std::vector<uint8_t>;

class LineDisplay : public Screen {
protected:
    /// What one line looks like at that depth.
    template <class Pixel>
    Colours lookOf(int depth, PixelType type, const std::vector<Pixel>& line, const DisplayLut* lut = nullptr)
    {
        startAt(depth);
        const RECT target = rectAt(2, 3, std::ssize(line), 2);
        const OwnedLineDisplay display(DISPLAYLINEOPEN(dc, type, std::ssize(line), target, lut, nullptr));
        DISPLAYLINE(display.get(), line.data(), 1);
        return shown(rectAt(2, 4, std::ssize(line), 1));
    }

    OwnedLineDisplay zooming(int sourceWidth, const RECT& target, int factor) const
    {
        return OwnedLineDisplay(
            DISPLAYLINEFACTOROPEN(dc, IMT_GRAY, sourceWidth, target, nullptr, nullptr, factor));
    }
};

TEST_F(LineDisplay, EachClassOfScreenShowsWhatItCan)
{
    EXPECT_EQ(lookOf<uint8_t>(24, IMT_GRAY, {7, 255}), grays({7, 255}));
    // The 8-bit screen shows grays in steps of 4, so 7 becomes 4 and 255 becomes 252.
    EXPECT_EQ(lookOf<uint8_t>(8, IMT_GRAY, {7, 255}), grays({4, 252}));
    EXPECT_EQ(lookOf<uint8_t>(4, IMT_GRAY, {160, 255}), grays({192, 255}));
    EXPECT_EQ(lookOf<uint8_t>(4, IMT_GRAY, {159, 60, 0}), grays({128, 128, 0}));
    // Four equal grays stay equal, so grays on a 4-bit screen snap to a level without a dither
    // pattern.
    EXPECT_EQ(lookOf(4, IMT_GRAY, Bytes(4, 96)), grays({128, 128, 128, 128}));

    const Colours colours{{128, 20, 250}, {128, 140, 0}};
    EXPECT_EQ(lookOf(32, IMT_RGB, colours), colours);
    // Both reds are 128, yet they come out as 146 and 109, four and three steps of 255 / 7. The
    // first is rounded up and its error lowers the second.
    EXPECT_EQ(lookOf(8, IMT_RGB, colours), (Colours{{146, 36, 255}, {109, 146, 0}}));
    EXPECT_EQ(lookOf(4, IMT_RGB, colours), (Colours{{255, 0, 255}, {0, 255, 0}}));

    for (const int depth : {4, 8, 16, 24})
        EXPECT_EQ(lookOf<uint8_t>(depth, IMT_BILEVEL, {0b1010'0000, 0, 0}), grays({255, 0, 255})) << depth;
}

TEST_F(LineDisplay, AppliesTheTableOnceAtEveryDepth)
{
    DisplayLut inverse{kIdentityLut, kIdentityLut, kIdentityLut};
    // Reversing twice gives the identity, so a table applied twice would show 255 again instead of
    // 0. Only red is reversed, yet the gray pixel turns fully black: a gray takes its level from
    // the red table.
    std::ranges::reverse(inverse.red);
    for (const int depth : {4, 8, 24}) {
        EXPECT_EQ(lookOf<uint16_t>(depth, IMT_GRAY12, {4095}, &inverse), grays({0})) << depth;
        EXPECT_EQ(lookOf<uint8_t>(depth, IMT_PALETTE, {255}, &inverse), (Colours{{0, 255, 255}})) << depth;
    }
}

TEST_F(LineDisplay, ErrorsGoOnToTheNextLineUntilAnUpdate)
{
    startAt(4);
    const Colours line(16, rgbOf(128));
    const OwnedLineDisplay display(DISPLAYLINEOPEN(dc, IMT_RGB, 16, {0, 0, 16, 2}, nullptr, nullptr));
    DISPLAYLINE(display.get(), line.data(), 0);
    DISPLAYLINE(display.get(), line.data(), 1);
    // The update returns the same handle and clears the errors. The four pixels, stretched over 16
    // columns, then look exactly like the first line, while the second line differed because it
    // inherited errors.
    EXPECT_EQ(DISPLAYLINEOPENUPDATE(display.get(), 4, {0, 2, 16, 3}), display.get());
    DISPLAYLINE(display.get(), Colours(4, rgbOf(128)).data(), 0);
    EXPECT_NE(shown({0, 1, 16, 2}), shown({0, 0, 16, 1}));
    EXPECT_EQ(shown({0, 2, 16, 3}), shown({0, 0, 16, 1}));
}

TEST_F(LineDisplay, AZoomedLineEndsWithItsRectangleOrItsPixels)
{
    const Bytes line{10, 20};
    // Two pixels at factor 3 need 6 columns, but the rectangle has 4, so row 0 shows 10, 10, 10,
    // 20. The wide rectangle set later ends with the pixels, after column 5. A factor of 0 and a
    // null handle draw nothing.
    const OwnedLineDisplay display = zooming(2, {0, 0, 4, 1}, 3);
    DISPLAYLINEFACTOR(display.get(), line.data(), 0);
    DISPLAYLINEOPENUPDATE(display.get(), 2, {0, 1, 30000, 2});
    DISPLAYLINEFACTOR(display.get(), line.data(), 0);
    DISPLAYLINEFACTOR(zooming(2, kCorner, 0).get(), line.data(), 2);
    DISPLAYLINEFACTOR({}, line.data(), 2);
    EXPECT_EQ(shown(), picture(kCorner, [&](int x, int y) {
                  return (y == 0 && x < 4) || (y == 1 && x < 6) ? rgbOf(line[x / 3]) : kBlank;
              }));
}

TEST_F(LineDisplay, BandsOfAnyHeightMakeUpTheWholeBlock)
{
    // Five rows of two pixels, 3 bytes apart. The last row has no padding, so reading a full 3
    // bytes of it would run past the end.
    const Bytes block{10, 10, 0, 20, 20, 0, 30, 30, 0, 40, 40, 0, 50, 50};
    const auto column = [&](int factor, int bandHeight, int rows) {
        startAt(24);
        DISPLAYBUFFEREDLINEFACTOR(zooming(2, {1, 1, 9, 30}, factor).get(), block.data(), 2, 3, 5, bandHeight,
                                  nullptr);
        // The row below the block must stay blank, which shows that no band draws too far.
        EXPECT_EQ(shown(rectAt(1, 3 + rows, 1, 1)), Colours{kBlank});
        return shown(rectAt(1, 3, 1, rows));
    };
    for (const int bandHeight : {0, 1, 4, 100})
        EXPECT_EQ(column(2, bandHeight, 10), grays({10, 10, 20, 20, 30, 30, 40, 40, 50, 50})) << bandHeight;
    // When reducing, the band height decides which rows remain: bands of 1 keep 20 and 40, and a
    // band of 9 keeps 30 and 50.
    EXPECT_EQ(column(-2, 1, 2), grays({20, 40}));
    EXPECT_EQ(column(-2, 9, 2), grays({30, 50}));
}

TEST_F(LineDisplay, TheLibrarysPalettesFollowTheScreensDepth)
{
    EXPECT_FALSE(INQGRAYPALETTE() || INQ332PALETTE());
    startAt(8);
    EXPECT_EQ(GETDISPLAYBPP(), 8);

    const OwnedPalette gray(CREATEGRAYPALETTE());
    const OwnedPalette colour(CREATE332PALETTE());
    std::array<PALETTEENTRY, 256> entries;
    for (const HPALETTE palette : {gray.get(), INQGRAYPALETTE()}) {
        EXPECT_EQ(GetPaletteEntries(palette, 0, entries), 64);
        EXPECT_EQ(entries[63], (PALETTEENTRY{252, 252, 252}));
    }
    for (const HPALETTE palette : {colour.get(), INQ332PALETTE()}) {
        EXPECT_EQ(GetPaletteEntries(palette, 0, entries), 256);
        // The index packs three bits of red, three of green and two of blue. Here they are 1, 6
        // and 2, which give 255 / 7 = 36, 6 * 255 / 7 = 219 and 2 * 85 = 170.
        EXPECT_EQ(entries[0b001'110'10], (PALETTEENTRY{36, 219, 170}));
    }
}

TEST_F(LineDisplay, AMonochromeScreenRefusesTheLibrary)
{
    // The depth has to be set before LoadLibrary, as the load itself is what must fail or succeed.
    startAt(1);
    EXPECT_FALSE(Library(LoadLibrary("QVWDISP.DLL")));
    startAt(15);
    EXPECT_TRUE(Library(LoadLibrary("QVWDISP.DLL")));
}

} // namespace
} // namespace qv::test
