/*
 * Checks the BMP plug-in from outside, through its file handles. Some tests exchange pictures with
 * other programs' converters, some compare stored bytes with exact expectations, and others read
 * small files built by hand from the helpers below. Saved pictures list their lines from the top,
 * while files hold them from the bottom, so reads straight from a handle give the last line first.
 */
#include "formats/testing/files.h"

namespace qv::test {
namespace {

class Bmp : public FormatTest {
protected:
    Bmp() : FormatTest("FMTBMP.DLL", "image.bmp") {}

    // Returns the coded pixels of a one-line gray picture. They begin after 54 bytes of headers
    // and four bytes for each of the 2^bits palette entries, so at 118 for 4 bits and at 1078 for
    // 8.
    Bytes codedRow(int bits, const Bytes& line) const
    {
        EXPECT_EQ(save({static_cast<int>(line.size()), 1, IFFCL_GRAY, bits, line}), IFF_OK);
        return slice(stored(), 54 + (4 << bits));
    }
};

/// A file with a 40-byte header and a palette of one colour.
Bytes bitmap(int width, int height, int depth, int coding, const Bytes& pixels)
{
    return text("BM") + le32(0) + le32(0) + le32(58) + le32(40) + le32(width) + le32(height) + le16(1) +
           le16(depth) + le32(coding) + Bytes(12) + le32(1) + le32(0) + Bytes{3, 2, 1, 0} + pixels;
}

// The file header's 14 bytes and the short info header's 12 make the 26 stated here. The height is
// fixed at 1.
Bytes coreHeaders(std::string_view type, int pixelOffset, int width, int depth)
{
    return text(type) + le32(26) + le32(0) + le32(pixelOffset) + le32(12) + le16(width) + le16(1) + le16(1) +
           le16(depth);
}

// `next` is the offset of the next array header from the start of the file, or 0 in the last one.
Bytes arrayHeader(int next)
{
    return text("BA") + le32(40) + le32(next) + le32(0);
}

TEST_F(Bmp, OtherProgramsReadWhatWeWrite)
{
    // Asking for run lengths must do no harm to the classes that have none, so each class is tried
    // both ways.
    for (const Compression compression : {IFFCOMP_NONE, IFFCOMP_RLE}) {
        for (const auto& [colorClass, bits] : {std::pair{IFFCL_BILEVEL, 1},
                                               {IFFCL_GRAY, 4},
                                               {IFFCL_PALETTE, 4},
                                               {IFFCL_PALETTE, 8},
                                               {IFFCL_RGB, 8}}) {
            expectReadAlike(samplePicture(colorClass, bits, compression),
                            {"bmptopnm $FILE", "convert $FILE -depth 8 ppm:-"});
        }
    }
}

TEST_F(Bmp, ReadsWhatOtherProgramsWrite)
{
    for (const auto& [colorClass, bits] :
         {std::pair{IFFCL_BILEVEL, 1}, {IFFCL_PALETTE, 4}, {IFFCL_PALETTE, 8}, {IFFCL_RGB, 8}}) {
        expectToRead(samplePicture(colorClass, bits),
                     {"ppmtobmp", "ppmtobmp -os2", "convert - bmp3:-", "convert - -compress RLE bmp3:-",
                      "convert - -intent undefined bmp:-", "convert - bmp:-",
                      "convert - -compress RLE bmp:-"});
    }
}

TEST_F(Bmp, TheNewerHeadersAreReadWhereTheirPixelsAreKnown)
{
    makeWith("convert - bmp:-", samplePicture(IFFCL_RGB, 8));
    // Offset 14 holds the size of the info header. This makes sure that the converter really wrote
    // the long form, without which the test would show nothing.
    ASSERT_EQ(slice(stored(), 14, 4), le32(124));
    EXPECT_EQ(open().word(IFFC_BMPVARIANT), 16);
    makeWith("convert - -alpha on bmp:-", samplePicture(IFFCL_RGB, 8));
    EXPECT_EQ(slice(stored(), 28, 6), le16(32) + le32(3)); // 32 bits in masked fields
    EXPECT_EQ(open().error, IFFERR_BADTYPE);
}

TEST_F(Bmp, WritesItsHeadersAndPadsRows)
{
    const Picture picture{1, 2, IFFCL_RGB, 8, {1, 2, 3, 4, 5, 6}};
    ASSERT_EQ(save(picture, [](OpenFile& file) { file.setResolution(300, 72); }), IFF_OK);
    // The file size is 54 + 8 = 62, as each row of three bytes is padded to four. The second line
    // is stored first, and each pixel blue first. 300 and 72 dots an inch become 11811 and 2835 a
    // metre.
    EXPECT_EQ(stored(), text("BM") + le32(62) + le32(0) + le32(54) + le32(40) + le32(1) + le32(2) + le16(1) +
                            le16(24) + le32(0) + le32(8) + le32(11811) + le32(2835) + Bytes(8) +
                            Bytes({6, 5, 4, 0, 3, 2, 1, 0}));
}

TEST_F(Bmp, EveryVariantReadsBack)
{
    const Picture picture = samplePicture(IFFCL_GRAY, 8, IFFCOMP_RLE);
    // The offsets are the headers plus 256 palette entries: 54 + 1024, 26 + 768 with entries of
    // three bytes, 78 + 1024, and 14 more for the array header.
    for (const auto& [variant, pixelOffset] : {std::pair{16, 1078}, {32, 794}, {64, 1102}, {65, 1116}}) {
        const auto prepare = [variant = variant](OpenFile& file) {
            EXPECT_EQ(file.control(IFFC_BMPVARIANT, 17), IFFERR_BADARG);
            EXPECT_EQ(file.control(IFFC_BMPVARIANT, variant), IFF_OK);
            EXPECT_EQ(file.setResolution(300, 150), variant == 32 ? IFFERR_UNSUPPORTED : IFF_OK);
        };
        ASSERT_EQ(save(picture, prepare), IFF_OK);
        // In an array the file header comes 14 bytes later, and its pixel offset with it, at 24
        // instead of 10.
        EXPECT_EQ(slice(stored(), variant == 65 ? 24 : 10, 4), le32(pixelOffset));
        EXPECT_EQ(colorsOf(load()), colorsOf(picture));

        OpenFile file = open();
        EXPECT_EQ(file.word(IFFC_BMPVARIANT), variant);
        // The file holds only a palette of grays, yet the class must come back as gray.
        EXPECT_EQ(file.desc.colorClass, IFFCL_GRAY);
        // The variant 32 has no field for a coding, so the writer drops the requested one.
        EXPECT_EQ(file.desc.compression, variant == 32 ? IFFCOMP_NONE : IFFCOMP_RLE);
        EXPECT_EQ(file.resolution(),
                  variant == 32 ? std::vector{-IFFERR_UNSUPPORTED} : std::vector({300, 150}));
    }
}

TEST_F(Bmp, RunLengthsCoverJustTheWidth)
{
    const Bytes end{0, 0, 0, 1};
    // Seven equal bytes give a run of only 4, because a run leaves the last three bytes for a
    // literal.
    EXPECT_EQ(codedRow(8, Bytes(7, 9)), Bytes({4, 9, 0, 3, 9, 9, 9, 0}) + end);
    EXPECT_EQ(codedRow(8, {1, 2, 3, 4, 5, 5}), Bytes({0, 6, 1, 2, 3, 4, 5, 5}) + end);
    // Two bytes are too few for a literal, so each becomes a run of one.
    EXPECT_EQ(codedRow(8, {7, 8}), Bytes({1, 7, 1, 8}) + end);
    EXPECT_EQ(codedRow(4, {1, 2, 3, 4, 5}), Bytes({0, 5, 0x12, 0x34, 0x50, 0}) + end);

    // These widths lie around the longest packets, 255 pixels at 8 bits and 254 at 4. The equal
    // pair at the end is taken into the literal at width 255, but needs packets of its own at 256.
    for (int width = 253; width <= 258; ++width) {
        for (const int bits : {4, 8}) {
            const Bytes line = slice(repeated({1, 2, 3}, 90), 0, width - 2) + Bytes{5, 5};
            codedRow(bits, line);
            EXPECT_EQ(load().lines, line);
        }
    }
}

TEST_F(Bmp, FollowsDeltasAndAnEarlyEnd)
{
    OpenFile file = open(bitmap(4, 4, 8, 1, {1, 7, 0, 2, 1, 0, 1, 8, 0, 2, 0, 2, 1, 9, 0, 1}));
    // The first delta skips one pixel. The second goes down two rows from column 3, which leaves a
    // blank row and puts the 9 in the last column of the third. The end of the bitmap blanks the
    // fourth.
    EXPECT_EQ(file.read(4), Bytes({7, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0}));
}

TEST_F(Bmp, RunsThatPassTheRowsEndAreCutThere)
{
    // In rows of 4 pixels a run of 9, a literal of 5, then runs past the end without an end of line.
    const std::pair<int, Bytes> files[] = {
        {8, Bytes{9, 1, 0, 0} + Bytes{0, 5, 2, 3, 4, 5, 6, 0, 0, 0} + Bytes{3, 7, 3, 8, 0, 1}},
        {4, Bytes{9, 0x12, 0, 0} + Bytes{0, 5, 0x34, 0x56, 0x70, 0, 0, 0} + Bytes{3, 0x78, 3, 0x9A, 0, 1}}};
    for (const auto& [depth, rows] : files) {
        OpenFile file = open(bitmap(4, 3, depth, depth == 8 ? 1 : 2, rows));
        file.control(IFFC_SAMPLELAYOUT, IFFLAYOUT_RAW);
        const Bytes lines = file.read(3);
        EXPECT_EQ(file.error, IFF_OK);
        // The last row takes three pixels from the first run and one from the second. At 4 bits
        // each run starts again with its high half, so 0x78 gives 7, 8, 7 and 0x9A gives 9.
        EXPECT_EQ(lines, depth == 8 ? Bytes({1, 1, 1, 1, 2, 3, 4, 5, 7, 7, 7, 8})
                                    : Bytes({1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 7, 9}));
    }
}

TEST_F(Bmp, LayoutsShapeTheLinesAndThePalette)
{
    const Bytes bytes = bitmap(3, 1, 4, 0, {0x01, 0xF0, 0, 0});
    // The pixels are 0, 1 and 15. The last two layouts spread them over a byte, by 16 and by 17,
    // so that 15 becomes 240 or 255.
    const Bytes lines[] = {{0x01, 0xF0}, {0, 1, 15}, {0, 16, 240}, {0, 17, 255}};
    for (int layout = IFFLAYOUT_PACKED; layout <= IFFLAYOUT_SCALED; ++layout) {
        OpenFile file = open(bytes);
        file.control(IFFC_SAMPLELAYOUT, layout);
        // Samples spread over a byte need 256 entries instead of 16, so each colour is repeated 16
        // times and a spread sample still finds its own.
        const size_t repetition = layout >= IFFLAYOUT_SHIFTED ? 16 : 1;
        EXPECT_EQ(file.item(IFFC_PALETTE), repeated({1, 2, 3}, repetition) + Bytes(45 * repetition));
        EXPECT_EQ(file.read(), lines[layout]);
    }
}

TEST_F(Bmp, SeeksFreelyUnlessCompressed)
{
    for (const Compression compression : {IFFCOMP_NONE, IFFCOMP_RLE}) {
        ASSERT_EQ(save({1, 4, IFFCL_GRAY, 8, {1, 2, 3, 4}, {}, compression}), IFF_OK);
        OpenFile file = open();
        EXPECT_EQ(file.seek(1), IFF_OK);
        EXPECT_EQ(TOVIFFREAD(&file.desc, nullptr, 1), IFF_OK);
        EXPECT_EQ(file.read(), Bytes{2});
        // A coded file cannot go back. The refused seek must leave the position alone, so the next
        // line is the 1.
        EXPECT_EQ(file.seek(0), compression == IFFCOMP_NONE ? IFF_OK : IFFERR_BADARG);
        EXPECT_EQ(file.read(), compression == IFFCOMP_NONE ? Bytes{4} : Bytes{1});
    }
}

TEST_F(Bmp, RowsComeAsTheyAreStoredWhateverTheLinesAtATime)
{
    // Only the width of 301 needs padding, 3 bytes a row; the others fill their rows exactly.
    for (const auto& [colorClass, bits, width] :
         {std::tuple{IFFCL_GRAY, 8, 300}, {IFFCL_GRAY, 8, 301}, {IFFCL_BILEVEL, 1, 320}}) {
        const Picture picture = samplePicture(colorClass, bits, IFFCOMP_NONE, width, 40);
        ASSERT_EQ(save(picture), IFF_OK);
        const Bytes whole = stored();
        for (const SampleLayout layout : {IFFLAYOUT_PACKED, IFFLAYOUT_SCALED}) {
            Bytes lines;
            OpenFile single = open(whole);
            single.control(IFFC_SAMPLELAYOUT, layout);
            for (int line = 0; line < 40; ++line)
                lines = lines + single.read();
            OpenFile all = open(whole);
            all.control(IFFC_SAMPLELAYOUT, layout);
            EXPECT_EQ(all.read(40), lines);
            // A file that ends early still gives the lines before its end.
            OpenFile cut = open(slice(whole, 0, whole.size() - 1));
            cut.control(IFFC_SAMPLELAYOUT, layout);
            // One byte is missing, which at width 301 is mere padding. The last line is lost even
            // so, but the 39 before it must come.
            EXPECT_EQ(cut.read(39), slice(lines, 0, 39 * lines.size() / 40));
            EXPECT_TRUE(cut.read().empty());
        }
    }
}

TEST_F(Bmp, SelectsTheImagesOfAnArray)
{
    // This image takes 14 + 26 + 4 = 44 bytes, which is where the next array header begins.
    const Bytes first = arrayHeader(44) + coreHeaders("BM", 40, 1, 24) + Bytes{3, 2, 1, 0};
    // The icon has two bitmaps. The first, of 1 bit, has a palette of two three-byte colours; the
    // second is the coloured one that must be read. Its pixels begin at 44 + 14 + 26 + 6 + 26 =
    // 116.
    const Bytes icon = arrayHeader(0) + coreHeaders("CI", 0, 9, 1) + Bytes(6) +
                       coreHeaders("CI", 116, 2, 24) + Bytes{6, 5, 4, 9, 8, 7, 0, 0};
    OpenFile file = open(first + icon);
    EXPECT_EQ(file.word(IFFC_PAGECOUNT), 2);
    // Selecting the same page again must start it afresh, and going back must work too.
    for (const int page : {1, 1, 0}) {
        ASSERT_EQ(file.control(IFFC_SELECTPAGE, 0, page), IFF_OK);
        EXPECT_EQ(file.read(), page == 0 ? Bytes({1, 2, 3}) : Bytes({4, 5, 6, 7, 8, 9}));
    }
    EXPECT_EQ(file.control(IFFC_SELECTPAGE, 0, 2), IFFERR_BADARG);
    // The second array header names its own offset, 44, as the next one, and no image follows it.
    EXPECT_EQ(errorReading(first + arrayHeader(44)), IFFERR_NOTFORMAT);
}

TEST_F(Bmp, RefusesBadFiles)
{
    const Bytes row(8);
    EXPECT_EQ(errorReading(patched(bitmap(1, 1, 8, 0, row), 14, le32(100))), IFFERR_NOTFORMAT);
    EXPECT_EQ(errorReading(bitmap(1, -1, 8, 0, row)), IFFERR_NOTFORMAT);
    EXPECT_EQ(errorReading(bitmap(65537, 1, 8, 0, row)), IFFERR_BADARG);
    EXPECT_EQ(errorReading(bitmap(1, 1, 16, 0, row)), IFFERR_BADTYPE);
    EXPECT_EQ(errorReading(bitmap(1, 1, 32, 0, row)), IFFERR_BADTYPE);
    EXPECT_EQ(errorReading(bitmap(1, 1, 24, 1, row)), IFFERR_BADTYPE);
    // The delta goes 200 pixels across in a row of 4. Unlike a run that is too long, it is an
    // error.
    EXPECT_EQ(errorReading(bitmap(4, 1, 8, 1, {0, 2, 200, 0, 0, 0})), IFFERR_READ);
    EXPECT_EQ(create({1, 1, IFFCL_GRAY, 16}).error, IFFERR_BADHANDLE);
}

TEST_F(Bmp, ReportsEveryFailure)
{
    // 301 pixels of three bytes make 903, so this picture also covers the padding of uncoded rows;
    // the next covers the coded ones.
    expectRobust(samplePicture(IFFCL_RGB, 8, IFFCOMP_NONE, 301, 160));
    expectRobust(samplePicture(IFFCL_PALETTE, 8, IFFCOMP_RLE));
}

} // namespace
} // namespace qv::test
