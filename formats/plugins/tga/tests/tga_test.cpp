/*
 * Checks the TGA plug-in through the format library, both against exact bytes and against what
 * Netpbm and ImageMagick make of the same image. The helpers build the 18 bytes of a header by
 * hand, so that a test can pair them with pixel data that a normal writer would not produce. Tests
 * then open such bytes, or save a picture and look at the stored file. They share one file per
 * fixture, so a later save or open with bytes replaces what an earlier one left.
 */
#include "formats/testing/files.h"

namespace qv::test {
namespace {

class Tga : public FormatTest {
protected:
    Tga() : FormatTest("FMTTGA.DLL", "image.tga") {}
};

constexpr int kTopLeft = 0x20;

// The first two zeros say that there is no identification and no map. The eight zeros after the
// type reach from inside the map's description to the end of the origin, which makes 2+2+8+2+2+2 =
// 18 bytes. Depth and descriptor share the last word, the descriptor in its high byte.
Bytes header(int type, int width, int height, int depth, int descriptor = kTopLeft)
{
    return le16(0) + le16(type) + Bytes(8) + le16(width) + le16(height) + le16(depth | descriptor << 8);
}

/// A colour-mapped column of two pixels, with an identification of two bytes.
Bytes mapped(int first, int length, int entryBits, const Bytes& rest)
{
    // Bytes 0 to 8 are replaced. The high byte of entryBits falls on the origin's first byte and
    // must stay zero.
    return patched(header(1, 1, 2, 8), 0, Bytes{2, 1, 1} + le16(first) + le16(length) + le16(entryBits)) +
           text("id") + rest;
}

TEST_F(Tga, OtherProgramsReadWhatWeWrite)
{
    for (const Compression compression : {IFFCOMP_NONE, IFFCOMP_RLE}) {
        for (const ColorClass colorClass : {IFFCL_GRAY, IFFCL_PALETTE, IFFCL_RGB}) {
            const Picture picture = samplePicture(colorClass, 8, compression);
            expectReadAlike(picture, {"tgatoppm $FILE", "convert $FILE -auto-orient -depth 8 ppm:-"});
            // The file that expectReadAlike saved is still there to be loaded.
            EXPECT_EQ(load().compression, compression);
        }
    }
}

TEST_F(Tga, ReadsWhatOtherProgramsWrite)
{
    const std::pair<ColorClass, const char*> cases[] = {
        {IFFCL_RGB, "pamtotga -rgb"},
        {IFFCL_RGB, "pamtotga -rgb -norle"},
        {IFFCL_PALETTE, "pamtotga -cmap"},
        {IFFCL_GRAY, "ppmtopgm | pamtotga -mono -norle"},
        {IFFCL_RGB, "convert - -orient top-left -alpha on -compress RLE tga:-"},
        {IFFCL_PALETTE, "convert - -orient top-left -type Palette tga:-"},
    };
    for (const auto& [colorClass, command] : cases)
        expectToRead(samplePicture(colorClass, 8), {command});
    // Packets in more of the file than one read brings.
    expectToRead(samplePicture(IFFCL_RGB, 8, IFFCOMP_RLE, 301, 80), {"pamtotga -rgb"});
}

TEST_F(Tga, PacketsHoldUpTo127PixelsAndEndWithTheLine)
{
    // The 300 sevens split into 127+127+46, and 0x80 + 46 - 1 is 0xAD. The closing 7 stays in a
    // literal packet although the next line starts with sevens too.
    ASSERT_EQ(save({302, 2, IFFCL_GRAY, 8, repeated(Bytes(300, 7) + Bytes{1, 7}, 2)}), IFF_OK);
    EXPECT_EQ(stored(), header(11, 302, 2, 8) + repeated({0xFE, 7, 0xFE, 7, 0xAD, 7, 1, 1, 7}, 2));
}

TEST_F(Tga, APacketMayCrossSeveralLines)
{
    OpenFile file = open(header(11, 2, 4, 8, 0) + Bytes{0, 1, 0x84, 2, 1, 3, 4});
    EXPECT_EQ(file.desc.lineOrder, IFFORDER_BOTTOMUP);
    EXPECT_EQ(file.read(), Bytes({1, 2}));
    EXPECT_EQ(file.seek(2), IFF_OK);
    EXPECT_EQ(file.read(2), Bytes({2, 2, 3, 4}));
    EXPECT_EQ(file.seek(0), IFFERR_BADARG);
    EXPECT_EQ(file.word(IFFC_LASTERROR), IFFERR_BADARG);
}

TEST_F(Tga, UncompressedLinesComeFromTheTopAndInAnyOrder)
{
    {
        // Descriptor 0 stores the bottom line first, so the reader has to start at the last byte.
        OpenFile file = open(header(3, 1, 3, 8, 0) + Bytes{3, 2, 1});
        EXPECT_EQ(file.desc.lineOrder, IFFORDER_TOPDOWN);
        EXPECT_EQ(file.read(3), Bytes({1, 2, 3}));
        EXPECT_EQ(file.seek(1), IFF_OK);
        EXPECT_EQ(file.read(), Bytes{2});
    }
    OpenFile file = create({1, 2, IFFCL_GRAY, 8, {}, {}, IFFCOMP_NONE});
    // The second line goes out first, yet each lands at its own place after the header.
    for (const uint8_t line : {1, 0}) {
        EXPECT_EQ(file.seek(line), IFF_OK);
        EXPECT_EQ(file.write({line}), IFF_OK);
    }
    EXPECT_EQ(file.close(), IFF_OK);
    EXPECT_EQ(slice(stored(), 18), Bytes({0, 1}));
}

TEST_F(Tga, SixteenBitPixelsKeepTheTopFiveBits)
{
    // 8, 23 and 24 lose three bits and become 1, 2 and 3, packed as 1<<10 | 2<<5 | 3 = 0x0443.
    ASSERT_EQ(save({2, 1, IFFCL_RGB, 5, {255, 255, 255, 8, 23, 24}, {}, IFFCOMP_NONE}), IFF_OK);
    EXPECT_EQ(stored(), header(2, 2, 1, 16) + le16(0x7FFF) + le16(0x0443));
    EXPECT_EQ(load().bits, 5);
    EXPECT_EQ(load().lines, Bytes({31, 31, 31, 1, 2, 3}));
    // Read as they are by default, the samples span the whole range of a byte.
    OpenFile file = open();
    // 3 of 31 scales to 24.7 and rounds to 25; repeating its high bits would give 24.
    EXPECT_EQ(file.read(), Bytes({255, 255, 255, 8, 16, 25}));
}

TEST_F(Tga, TheMapStartsAtItsFirstEntryAndCanBeAskedForBetweenLines)
{
    // The single entry is number 2, so its colour lands at byte 6 of the palette, turned from
    // blue-first to red-first. Pixel values are not shifted by the first entry.
    OpenFile file = open(mapped(2, 1, 24, {3, 2, 1, 2, 0}));
    EXPECT_EQ(file.read(), Bytes{2});
    EXPECT_EQ(file.item(IFFC_PALETTE), patched(Bytes(768), 6, {1, 2, 3}));
    EXPECT_EQ(file.read(), Bytes{0});
}

TEST_F(Tga, APaletteImageGetsAMapEvenIfNoneIsGiven)
{
    ASSERT_EQ(save({2, 1, IFFCL_PALETTE, 8, {9, 200}}), IFF_OK);
    EXPECT_EQ(colorsFrom("tgatoppm $FILE"), Bytes({9, 9, 9, 200, 200, 200}));
    EXPECT_EQ(create({1, 1}).control(IFFC_PALETTE, 0, 0, Bytes(768).data()), IFFERR_BADHANDLE);
}

TEST_F(Tga, RefusesBadFiles)
{
    // Enough data follows each header that a refusal cannot come from the file's end.
    const Bytes filler(2000);
    // The last case has 256 entries from number 1 on, one more than a byte can index.
    for (const Bytes& start :
         {header(32, 1, 1, 8), header(8, 1, 1, 8), header(2, 1, 1, 8), header(2, 1, 1, 15),
          header(2, 1, 1, 16, 2), header(3, 1, 1, 24), mapped(0, 2, 16, {}), mapped(1, 256, 24, {})})
        EXPECT_EQ(errorReading(start + filler), IFFERR_BADTYPE) << testing::PrintToString(start);
    EXPECT_EQ(errorReading(header(3, 0, 1, 8) + filler), IFFERR_NOTFORMAT);
    EXPECT_EQ(errorReading(header(3, 1, 32768, 8) + filler), IFFERR_BADARG);
    EXPECT_EQ(create({1, 1, IFFCL_GRAY, 4}).error, IFFERR_BADHANDLE);
}

TEST_F(Tga, ReportsEveryFailure)
{
    expectRobust(samplePicture(IFFCL_RGB, 8, IFFCOMP_NONE, 301, 160));
    expectRobust(samplePicture(IFFCL_PALETTE, 8, IFFCOMP_RLE));
}

} // namespace
} // namespace qv::test
