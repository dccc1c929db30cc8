/*
 * Tests the PCX plug-in in both directions, against netpbm, ImageMagick and Pillow, and against
 * files built byte by byte. `Header` makes the 128 bytes before the pixels, so a test names only
 * the fields it is about and appends its own packets. The handmade files cover what the other
 * programs are not asked to produce: runs across lines, pages side by side, missing palettes and
 * damaged headers. Expected bytes are written out in full where the exact encoding matters.
 */
#include "formats/testing/files.h"

#include <numeric>

namespace qv::test {
namespace {

class Pcx : public FormatTest {
protected:
    Pcx() : FormatTest("FMTPCX.DLL", "image.pcx") {}
};

constexpr const char* kPillow = "/usr/bin/python3 -c \"import sys, PIL.Image; "
                                "PIL.Image.open('$FILE').convert('RGB').save(sys.stdout.buffer, 'PPM')\"";

// The defaults describe one pixel of 8 bits in a row of 2 bytes. A height of 0 is stored as
// 0xFFFF, which reads back as 65,536 lines.
struct Header {
    int width = 1;
    int height = 1;
    uint8_t bits = 8;
    uint8_t planes = 1;
    int planeBytes = 2;
    uint8_t version = 5;
    int paletteKind = 1;
    Bytes map = Bytes(48);

    Bytes operator+(const Bytes& data) const
    {
        // 16 bytes up to the resolution, 48 of colours, 6 for planes, row size and palette kind,
        // and 58 zeros make 128.
        return Bytes{10, version, 1, bits} + le32(0) + le16(width - 1) + le16(height - 1) + le16(100) +
               le16(100) + map + Bytes{0, planes} + le16(planeBytes) + le16(paletteKind) + Bytes(58) + data;
    }
};

TEST_F(Pcx, OtherProgramsReadWhatWeWrite)
{
    for (const Picture& picture : {samplePicture(IFFCL_PALETTE, 4), samplePicture(IFFCL_RGB, 8)})
        expectReadAlike(picture, {"pcxtoppm $FILE", "convert $FILE -depth 8 ppm:-"});
    for (const int width : {37, 300, 6200})
        expectReadAlike(samplePicture(IFFCL_GRAY, 4, IFFCOMP_RLE, width, 3),
                        {"pcxtoppm $FILE", "convert $FILE -depth 8 ppm:-"});
    // ImageMagick alone takes a set bit for black.
    expectReadAlike(samplePicture(IFFCL_BILEVEL, 1),
                    {"pcxtoppm $FILE", kPillow, "convert $FILE -negate -depth 8 ppm:-"});

    // Pillow seeks the palette from the file's end. The other two expect it right behind the pixels, so
    // they get a picture that needs no padding there.
    for (const ColorClass colorClass : {IFFCL_GRAY, IFFCL_PALETTE}) {
        expectReadAlike(samplePicture(colorClass, 8), {kPillow});
        Picture unpadded = samplePicture(colorClass, 8, IFFCOMP_RLE, 30, 1);
        // The 30 samples run from 163 to 192. The first 29 are literals and the last needs two
        // bytes, so the pixels end at 128 + 31 = 159, and with the palette block of 769 the file
        // has 928 bytes, a multiple of 32.
        std::iota(unpadded.lines.begin(), unpadded.lines.end(), 0xC0 - 29);
        expectReadAlike(unpadded, {"pcxtoppm $FILE", "convert $FILE -depth 8 ppm:-"});
    }
}

TEST_F(Pcx, ReadsWhatOtherProgramsWrite)
{
    for (const auto& [colorClass, bits] : {std::pair{IFFCL_PALETTE, 2},
                                           {IFFCL_PALETTE, 3},
                                           {IFFCL_PALETTE, 4},
                                           {IFFCL_PALETTE, 8},
                                           {IFFCL_RGB, 8}})
        expectToRead(samplePicture(colorClass, bits),
                     {"ppmtopcx", "ppmtopcx -packed", "convert - pcx:-", "convert - dcx:made && cat made"});
    expectToRead(samplePicture(IFFCL_BILEVEL, 1), {"ppmtopcx"});
    // Packets in more of the file than one read brings.
    expectToRead(samplePicture(IFFCL_RGB, 8, IFFCOMP_RLE, 301, 80), {"ppmtopcx"});
}

TEST_F(Pcx, CodesRunsAndPadsTheFileBeforeItsPalette)
{
    Bytes grays(256);
    grays[1] = 77;
    ASSERT_EQ(save({103, 1, IFFCL_GRAY, 8, Bytes(100, 7) + Bytes{0xC0, 1, 2}, grays}), IFF_OK);
    const Header header{.width = 103, .planeBytes = 104, .paletteKind = 2};
    // The 100 sevens become runs of 63 and 37, which is 0xE5. The value 0xC0 needs a run of one,
    // and a zero fills the row to 104. That is 137 bytes; with the palette block 906, so 22 zeros
    // bring the file to 928.
    EXPECT_EQ(stored(), header + Bytes({0xFF, 7, 0xE5, 7, 0xC1, 0xC0, 1, 2, 0}) + Bytes(22) +
                            Bytes({12, 0, 0, 0, 77, 77, 77}) + Bytes(762));
    EXPECT_EQ(load().palette, grays);
}

TEST_F(Pcx, ColoursNeedAPaletteAndGrayGetsARamp)
{
    EXPECT_EQ(save({1, 1, IFFCL_PALETTE, 8, {0}}), IFFERR_NOTFORMAT);
    ASSERT_EQ(save({1, 1, IFFCL_GRAY, 4, {0}}, [](OpenFile& file) { file.setResolution(300, 72); }), IFF_OK);
    // Resolution and colour map lie side by side from byte 12. The ramp of 16 grays rises by 255 /
    // 15 = 17.
    EXPECT_EQ(slice(stored(), 12, 13), le16(300) + le16(72) + Bytes({0, 0, 0, 17, 17, 17, 34, 34, 34}));
    EXPECT_EQ(open().resolution(), std::vector({300, 72}));
}

TEST_F(Pcx, EverySampleFindsItsColourInEveryLayout)
{
    // Two lines of the samples 1, 2 and 5, in a file that only looks as if it ended with a palette.
    const Bytes map = patched(Bytes(48), 15, {7, 8, 9});
    // All 769 bytes at the end are 12, so the palette marker seems to stand in its place. Three
    // planes must ignore it and take entry 5 from the header, which starts at byte 15 of the map.
    const Bytes data = repeated({0xA0, 0x40, 0x20}, 2) + Bytes(769, 12);
    // One entry for each layout in order. Packed, the samples are 001 010 101 in 3 bits each;
    // shifted, they move up by 5 bits, so 5 becomes 160. The scaled layout gives the same as the
    // shifted one.
    const Bytes lines[] = {{0x2A, 0x80}, {1, 2, 5}, {32, 64, 160}, {32, 64, 160}};
    for (const uint8_t version : {3, 5}) {
        store(Header{3, 2, 1, 3, 1, version, 1, map} + data);
        for (int layout = IFFLAYOUT_PACKED; layout <= IFFLAYOUT_SCALED; ++layout) {
            OpenFile file = open();
            file.control(IFFC_SAMPLELAYOUT, layout);
            EXPECT_EQ(file.read(2), repeated(lines[layout], 2));
            const size_t five = layout < IFFLAYOUT_SHIFTED ? 5 : 160;
            EXPECT_EQ(slice(file.item(IFFC_PALETTE), 3 * five, 3),
                      version == 3 ? Bytes({192, 0, 192}) : Bytes({7, 8, 9}));
        }
    }
}

TEST_F(Pcx, WritesPackedLinesOfSixteenColours)
{
    OpenFile file = create({3, 2, IFFCL_GRAY, 4});
    file.control(IFFC_SAMPLELAYOUT, IFFLAYOUT_PACKED);
    EXPECT_EQ(file.write({0x12, 0x30, 0xDE, 0xF0}, 2), IFF_OK);
    EXPECT_EQ(file.close(), IFF_OK);
    EXPECT_EQ(load().lines, Bytes({1, 2, 3, 13, 14, 15}));
}

TEST_F(Pcx, ARunMayCrossLinesButNotASeek)
{
    // The run of six twos starts in the first line and ends in the last, which make {1, 2}, {2,
    // 2}, {2, 2} and {2, 3}. After the seek to 0, twos left over from the run must not appear
    // first.
    OpenFile file = open(Header{2, 4} + Bytes{1, 0xC6, 2, 3});
    EXPECT_EQ(file.read(2), Bytes({1, 2, 2, 2}));
    EXPECT_EQ(file.seek(0), IFF_OK);
    EXPECT_EQ(file.read(), Bytes({1, 2}));
    EXPECT_EQ(file.seek(3), IFF_OK);
    EXPECT_EQ(file.read(), Bytes({2, 3}));
}

TEST_F(Pcx, EachPageHasItsOwnSizeAndPalette)
{
    const auto page = [](uint8_t number) {
        return Header{number, 1} + Bytes{0xC2, number, 12} + Bytes(768, number);
    };
    // Signature and table take 16 bytes. A page has 128 of header, 2 of pixels and 769 of palette,
    // 899 in all.
    OpenFile file = open(le32(987654321) + le32(16) + le32(16 + 899) + le32(0) + page(1) + page(2));
    EXPECT_EQ(file.word(IFFC_PAGECOUNT), 2);
    // Going back to the second page shows that neither palette nor pixels of the first linger.
    for (const uint8_t number : {2, 1, 2}) {
        ASSERT_EQ(file.control(IFFC_SELECTPAGE, 0, number - 1), IFF_OK);
        EXPECT_EQ(file.item(IFFC_PALETTE), Bytes(768, number));
        EXPECT_EQ(file.read(), Bytes(number, number));
    }
    EXPECT_EQ(file.control(IFFC_SELECTPAGE, 0, 2), IFFERR_BADARG);
    EXPECT_EQ(file.control(IFFC_SELECTPAGE, 1, 0), IFFERR_BADARG);
}

TEST_F(Pcx, APageThatEndsWithLiteralsEndsWhereTheNextBegins)
{
    Bytes literals(600);
    std::iota(literals.begin(), literals.end(), 0);
    // Values below 0xC0 are literals, so the 600 bytes are exactly two rows of 300, and the next
    // page's header follows without a gap.
    for (uint8_t& literal : literals)
        literal %= 0xC0;
    const Bytes first = Header{.width = 300, .height = 2, .planeBytes = 300, .paletteKind = 2} + literals;
    OpenFile file =
        open(le32(987654321) + le32(16) + le32(16 + first.size()) + le32(0) + first + (Header{} + Bytes{7}));
    EXPECT_EQ(file.read(2), literals);
}

TEST_F(Pcx, WithoutATrailingPaletteTheHeaderMustHaveColours)
{
    EXPECT_EQ(open(Header{.map = Bytes(48, 7)} + Bytes(800)).item(IFFC_PALETTE), Bytes(48, 7) + Bytes(720));
    // Without a marker, a header whose colours are all black counts as a lost palette. The file of
    // 130 bytes below has no room for the block at all.
    EXPECT_EQ(open(Header{} + Bytes(800)).control(IFFC_PALETTE, 0, 0, Bytes(768).data()), IFFERR_READ);
    EXPECT_EQ(open(Header{} + Bytes(2)).control(IFFC_PALETTE, 0, 0, Bytes(768).data()), IFFERR_BADARG);
}

TEST_F(Pcx, RefusesBadFiles)
{
    const Bytes data(20), dcx = le32(987654321);
    EXPECT_EQ(errorReading(Header{.version = 0} + data), IFFERR_NOTFORMAT);
    EXPECT_EQ(errorReading(Header{.width = 3} + data), IFFERR_NOTFORMAT);
    EXPECT_EQ(errorReading(Header{.height = 0} + data), IFFERR_BADARG); // 65,536 lines
    EXPECT_EQ(errorReading(Header{.planes = 4} + data), IFFERR_BADTYPE);
    EXPECT_EQ(errorReading(Header{.bits = 2, .planes = 2} + data), IFFERR_BADTYPE);
    EXPECT_EQ(errorReading(Header{} + Bytes{1, 0xC1}), IFFERR_READ);
    EXPECT_EQ(errorReading(dcx + le32(0) + data), IFFERR_NOTFORMAT);
    // The first page ends at 145, after a single literal, but its row needs 2 bytes. The second
    // would come from the next page's header.
    EXPECT_EQ(errorReading(dcx + le32(16) + le32(145) + le32(0) + (Header{} + Bytes{1}) + (Header{} + data)),
              IFFERR_READ);
    EXPECT_EQ(create({1, 1, IFFCL_RGB, 4}).error, IFFERR_BADHANDLE);
}

TEST_F(Pcx, ReportsEveryFailure)
{
    expectRobust(samplePicture(IFFCL_RGB, 8, IFFCOMP_RLE, 301, 160));
    expectRobust(samplePicture(IFFCL_PALETTE, 8));
}

} // namespace
} // namespace qv::test
