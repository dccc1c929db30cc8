/*
 * Tests the PICT plugin on files built byte by byte, on its own output and on that of other
 * programs. version1 or version2 gives the start of a file, bitMap or PixelMap the header of a
 * band, and the tests append rows and closing opcodes. Expected offsets and filler bytes depend on
 * the exact lengths of these pieces, so a change to one of them shifts the others.
 */
#include "formats/testing/files.h"

namespace qv::test {
namespace {

class Pict : public FormatTest {
protected:
    Pict() : FormatTest("FMTPICT.DLL", "image.pct") {}
};

// Top and left are zero, then come bottom and right, which puts the height before the width.
Bytes box(int width, int height)
{
    return be32(0) + be16(height) + be16(width);
}

// The 514 bytes are the preamble and the picture's size.
Bytes version1(int width, int height)
{
    return Bytes(514) + box(width, height) + Bytes{0x11, 1};
}

// Ends at offset 552, which is even, so an opcode can follow without filler.
Bytes version2(int width, int height)
{
    return Bytes(514) + box(width, height) + Bytes{0, 0x11, 2, 0xFF, 0x0C, 0} + Bytes(24);
}

/// What lies between the opcode and the rows.
Bytes bitMap(int rowBytes, int width, int height)
{
    return be16(rowBytes) + repeated(box(width, height), 3) + be16(0);
}

/// From the opcode up to the rows.
struct PixelMap {
    int width = 2;
    int height = 1;
    int bits = 32;
    int components = 3;
    int packType = 2;
    int resolution = 72;
    Bytes colors;

    Bytes operator+(const Bytes& rows) const
    {
        // Several components mean direct colours, whose opcode is followed by a base address; one
        // component means samples with a colour table.
        const bool direct = components > 1;
        const Bytes opcode = direct ? be16(0x9A) + be32(255) : be16(0x98);
        // Row bytes are rounded up to whole words: 2 samples of 4 bits take 2 bytes. The
        // resolution is a fixed-point number with its whole part in the high word.
        return opcode + be16(0x8000 | (width * bits + 15) / 16 * 2) + box(width, height) + be32(packType) +
               be32(0) + repeated(be32(resolution << 16), 2) + be16(direct ? 16 : 0) + be16(bits) +
               be16(components) + be16(bits == 16 ? 5 : std::min(bits, 8)) + Bytes(12) + colors +
               repeated(box(width, height), 2) + be16(0) + rows;
    }
};

// An opcode of version 2, so rows of an odd length need a zero before it.
const Bytes kEnd{0, 0xFF};

// ImageMagick cannot read bit maps, unpacked colours or rows of 201 to 250 bytes: those are checked by hand.
TEST_F(Pict, ImageMagickReadsWhatWeWrite)
{
    // Our colours are the high bytes of the table's words.
    const char* highBytes =
        "convert $FILE -depth 16 -evaluate and 65280 -evaluate multiply 1.00390625 -depth 8 ppm:-";
    // The widths reach all three forms of a row: 5 samples stay below 8 bytes and are not packed,
    // 200 have their packed length in a byte, and 301 of 8 bits have it in a word.
    for (const int width : {5, 200, 301}) {
        for (const auto& [colorClass, bits] :
             {std::pair{IFFCL_GRAY, 4}, {IFFCL_PALETTE, 4}, {IFFCL_PALETTE, 8}})
            expectReadAlike(samplePicture(colorClass, bits, IFFCOMP_RLE, width), {highBytes});
    }
}

TEST_F(Pict, ReadsWhatOtherProgramsWrite)
{
    // At 8 bits a sample, 40 stay within the 250 bytes of a short row and 301 exceed them.
    for (const int width : {40, 301}) {
        expectToRead(samplePicture(IFFCL_PALETTE, 8, IFFCOMP_RLE, width),
                     {"ppmtopict", "convert - -type Palette pict:-"});
        expectToRead(samplePicture(IFFCL_RGB, 8, IFFCOMP_RLE, width),
                     {"convert - pict:-", "convert - -alpha on pict:-"});
    }
}

TEST_F(Pict, SingleBitsMakeAPictureOfVersion1)
{
    ASSERT_EQ(save({64, 1, IFFCL_BILEVEL, 1, Bytes(48, 0) + Bytes(16, 1)}), IFF_OK);
    // The bits are stored inverted: six bytes 0xFF make a run with code 257 - 6 = 251, and the two
    // zero bytes are too few for a run, so they follow as a literal with code 1. That makes 5
    // packed bytes.
    EXPECT_EQ(stored(), version1(64, 1) + Bytes({1, 0, 10}) + box(64, 1) + Bytes{0x98} + bitMap(8, 64, 1) +
                            Bytes({5, 251, 0xFF, 1, 0, 0, 0xFF}));
    EXPECT_EQ(open().word(IFFC_PALETTE | IFFC_SIZEQUERY), -IFFERR_UNSUPPORTED);
}

TEST_F(Pict, RowsOfMoreThan250BytesCountTheirPacketsInAWord)
{
    // 250 equal bytes split into runs of 128 and 122, with codes 129 and 135, and the last zero is
    // filler before the end opcode. 251 are padded to 252, and the padding byte becomes a literal
    // of its own.
    const std::pair<int, Bytes> cases[] = {{250, {4, 129, 7, 135, 7, 0}},
                                           {251, {0, 6, 129, 7, 134, 7, 0, 0}}};
    for (const auto& [width, row] : cases) {
        ASSERT_EQ(save({width, 1, IFFCL_GRAY, 8, Bytes(width, 7)}), IFF_OK);
        // The headers end at 566 with the opcode; 46 bytes of pixel map, 8 of table header, 256
        // entries of 8 bytes, and 18 for two boxes and the mode precede the row.
        EXPECT_EQ(slice(stored(), 566 + 46 + 8 + 256 * 8 + 18), row + kEnd);
        EXPECT_EQ(load().lines, Bytes(width, 7));
    }
}

TEST_F(Pict, ColoursAreWrittenUnpackedAndKeepTheirSizeAtAnyResolution)
{
    const Picture picture{5, 3, IFFCL_RGB, 8, Bytes(44, 7) + Bytes{8}};
    // Frames are in points, rounded down: at 100 dots, 5 by 3 pixels give 3.6 by 2.16 and so 3 by
    // 2. There the frame seems to have room for a fourth row, and only the end opcode stops the
    // search for bands.
    for (const auto& [resolution, frame] :
         {std::pair{72, version2(5, 3)}, {100, version2(3, 2)}, {50, version2(7, 4)}}) {
        const int dots = resolution;
        ASSERT_EQ(save(picture, [&](OpenFile& file) { file.setResolution(dots, dots); }), IFF_OK);
        const PixelMap map{.width = 5, .height = 3, .resolution = dots};
        // The rows take 45 bytes, hence the filler.
        EXPECT_EQ(stored(), frame + be16(1) + be16(10) + box(5, 3) + (map + picture.lines) + Bytes{0} + kEnd);
        EXPECT_EQ(load().lines, picture.lines);
        EXPECT_EQ(open().resolution(), std::vector({dots, dots}));
    }
}

TEST_F(Pict, ReadsEveryPackingOfColours)
{
    // Each case holds the pixels (8, 16, 24) and (8, 16, 248). The nines are unused bytes or a
    // fourth component, which must not show up. In the 16-bit case, 0x8443 has the fields 1, 2 and
    // 3, which become 8, 16 and 24; code 254 repeats the next word three times.
    const Bytes cases[] = {
        PixelMap{.packType = 1} + Bytes{9, 8, 16, 24, 9, 8, 16, 248},
        PixelMap{.packType = 4} + Bytes{7, 255, 8, 255, 16, 1, 24, 248},
        PixelMap{.components = 4, .packType = 4} + Bytes{9, 255, 9, 255, 8, 255, 16, 1, 24, 248},
        PixelMap{.bits = 24} + Bytes{8, 16, 24, 8, 16, 248},
        PixelMap{.width = 4, .bits = 16, .packType = 3} + Bytes{6, 0, 0x84, 0x43, 254, 0x04, 0x5F},
    };
    for (const Bytes& band : cases) {
        store(version2(2, 1) + band);
        EXPECT_EQ(slice(load().lines, 0, 6), Bytes({8, 16, 24, 8, 16, 248})) << &band - cases;
    }
}

TEST_F(Pict, ScaledSamplesFindTheirColours)
{
    // Two entries, of which the second is (7, 8, 9); the count is stored less one.
    const Bytes colors = Bytes(6) + be16(1) + Bytes(8) + Bytes{0, 1, 7, 0, 8, 0, 9, 0};
    OpenFile file = open(version2(2, 1) + (PixelMap{2, 1, 4, 1, 0, 72, colors} + Bytes{0x1F, 0}));
    // The samples 1 and 15 are scaled by 17. The palette follows them: each of the 16 entries
    // fills 16 places, so 48 black bytes precede the colour.
    EXPECT_EQ(file.read(), Bytes({17, 255}));
    EXPECT_EQ(file.item(IFFC_PALETTE), Bytes(48) + repeated({7, 8, 9}, 16) + Bytes(672));
}

TEST_F(Pict, WalksPastDrawing)
{
    // 0x98 is itself an opcode of pixel data, so a skip that stops short lands on a false image.
    // Many of the opcodes lie inside a range of the operand table, not at its start.
    const Bytes junk(254, 0x98);
    const std::pair<int, Bytes> drawings[] = {
        {0x1E, {}},
        {0x04, slice(junk, 0, 1)},
        {0x22, slice(junk, 0, 6)},
        {0x28, be32(0) + Bytes{2, 0x98, 0x98}},
        {0x2B, be16(0) + Bytes{1, 0x98}},
        {0x57, slice(junk, 0, 8)},
        {0x67, slice(junk, 0, 12)},
        {0x71, be16(256) + junk},
        {0x9C, be16(254) + junk},
        {0xA1, be16(9) + be16(254) + junk},
        {0xFE, be32(254) + junk},
        {0x7F01, junk},
        {0x8201, be32(254) + junk},
    };
    Bytes inVersion1 = version1(3, 1), inVersion2 = version2(3, 1);
    for (const auto& [opcode, data] : drawings) {
        inVersion2 = inVersion2 + be16(opcode) + data + Bytes(data.size() % 2, 0x7F);
        if (opcode <= 0xFF)
            inVersion1 = inVersion1 + Bytes(1, opcode) + data;
    }
    // The extra zero makes 0x91 a word in version 2. The box after the mode belongs to a region of
    // 10 bytes. 0xA0 starts with the bits 1, 0, 1, which read as 0, 1, 0.
    for (const Bytes& start : {inVersion1, inVersion2 + Bytes{0}}) {
        store(start + Bytes{0x91} + bitMap(2, 3, 1) + be16(10) + box(3, 1) + Bytes{0xA0, 0});
        EXPECT_EQ(load().lines, Bytes({0, 1, 0}));
    }
}

TEST_F(Pict, BandsMakeOneImage)
{
    // At this resolution the frame's one point stands for two or three rows.
    const Bytes top =
        version2(1, 1) + (PixelMap{.width = 1, .height = 2, .resolution = 144} + Bytes{0, 0, 0, 1, 1, 1});
    const Bytes bottom = be16(0xA0) + be16(0) + (PixelMap{.width = 1} + Bytes{2, 2, 2});
    OpenFile file = open(top + bottom + Bytes{0} + kEnd);
    EXPECT_EQ(file.desc.height, 3);
    for (const int line : {2, 0, 1, 2}) {
        EXPECT_EQ(file.seek(line), IFF_OK);
        EXPECT_EQ(file.read(), Bytes(3, line));
    }
    // A band of another width does not continue the image.
    EXPECT_EQ(open(top + (PixelMap{} + Bytes(6)) + kEnd).desc.height, 2);
    // The frame now claims 9 points, or 18 rows, but the file ends after two: it opens, and
    // reading fails.
    EXPECT_EQ(errorReading(patched(top, 518, be16(9))), IFFERR_READ);
}

TEST_F(Pict, RefusesBadFiles)
{
    const Bytes start = version2(2, 1), filler(50);
    // The last three rows should unpack to 8 bytes: code 248 repeats 9 times, 250 only 7 times,
    // and 7 announces 8 literal bytes where one is left. The bit map before them needs 3 bytes for
    // 17 pixels but has 2.
    const std::pair<Bytes, IffError> cases[] = {
        {Bytes(522) + Bytes{0x11, 3}, IFFERR_NOTFORMAT},
        {start + be16(0x8200), IFFERR_UNSUPPORTED},
        {start + (PixelMap{.packType = 5} + filler), IFFERR_UNSUPPORTED},
        {start + (PixelMap{.components = 2} + filler), IFFERR_BADTYPE},
        {start + (PixelMap{.height = 0} + filler), IFFERR_NOTFORMAT},
        {start + be16(0x98) + bitMap(2, 17, 1), IFFERR_NOTFORMAT},
        {start + be16(1) + be16(0), IFFERR_READ},
        {start + be16(0xD0) + be32(-6), IFFERR_READ},
        {start + be16(0x98) + bitMap(8, 64, 1) + Bytes{2, 248, 0}, IFFERR_READ},
        {start + be16(0x98) + bitMap(8, 64, 1) + Bytes{2, 250, 0}, IFFERR_READ},
        {start + be16(0x98) + bitMap(8, 64, 1) + Bytes{2, 7, 0}, IFFERR_READ},
    };
    for (const auto& refusal : cases)
        EXPECT_EQ(errorReading(refusal.first + filler), refusal.second) << &refusal - cases;
    // 8192 pixels of 4 bytes make 32768 row bytes, the value of the pixel map flag.
    EXPECT_EQ(create({8192, 1, IFFCL_RGB}).error, IFFERR_BADHANDLE);
}

TEST_F(Pict, ReportsEveryFailure)
{
    expectRobust(samplePicture(IFFCL_RGB, 8, IFFCOMP_NONE, 301, 160));
    expectRobust(samplePicture(IFFCL_PALETTE, 8));
}

} // namespace
} // namespace qv::test
