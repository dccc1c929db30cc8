/*
 * Tests the GIF plugin through its public calls, partly against netpbm and ImageMagick and partly
 * against files put together byte by byte. screen() and image() build the parts up to the color
 * tables, and kFourColors and kOneTwoThree complete a small valid file. From these the tests
 * derive odd or damaged variants by changing one part at a time. Expected bytes are spelled out,
 * so a change in block order or bit packing shows at once.
 */
#include "formats/testing/files.h"

namespace qv::test {
namespace {

class Gif : public FormatTest {
protected:
    Gif() : FormatTest("FMTGIF.DLL", "image.gif") {}
};

const Bytes kFourColors{9, 9, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9};
/// The codes clear, 1, 2 and 3 in three bits each, and the end in four.
const Bytes kOneTwoThree{2, 2, 0x8C, 0x56, 0};

// The first byte of flagsAndTable is the flags, and two zero bytes separate it from the table. The
// default 0x81 announces a table of four entries.
Bytes screen(std::string_view version, const Bytes& flagsAndTable = Bytes{0x81} + kFourColors)
{
    return text(version) + le16(50) + le16(50) + slice(flagsAndTable, 0, 1) + Bytes(2) +
           slice(flagsAndTable, 1);
}

Bytes image(int width, int height, const Bytes& flagsAndTable = {0})
{
    return text(",") + le32(0) + le16(width) + le16(height) + flagsAndTable;
}

TEST_F(Gif, OtherProgramsReadWhatWeWrite)
{
    for (const Picture& picture :
         {samplePicture(IFFCL_BILEVEL, 1), samplePicture(IFFCL_GRAY, 4), samplePicture(IFFCL_PALETTE, 3),
          samplePicture(IFFCL_PALETTE, 8, IFFCOMP_LZW, 301, 160),
          samplePicture(IFFCL_GRAY, 8, IFFCOMP_LZW, 12000, 3)})
        expectReadAlike(picture, {"giftopnm $FILE", "convert $FILE -depth 8 ppm:-"});
}

TEST_F(Gif, ReadsWhatOtherProgramsWrite)
{
    for (const int bits : {1, 4, 8}) {
        expectToRead(samplePicture(IFFCL_PALETTE, bits, IFFCOMP_LZW, 301, 160),
                     {"pamtogif", "pamtogif -noclear", "convert - -set comment Hello gif:-"});
    }
}

TEST_F(Gif, WritesItsBlocksInOrder)
{
    // The palette is always 768 bytes: 12 for the four colors and 756 zeros.
    const Picture picture{3, 1, IFFCL_PALETTE, 2, {1, 2, 3}, kFourColors + Bytes(756)};
    ASSERT_EQ(save(picture, [](OpenFile& file) { file.control(IFFC_TITLE, 0, 0, "Hi"); }), IFF_OK);
    // 0x91 is 0x80 for the table, with the depth less one in two places: 1 << 4 and 1. The
    // comment's length of 3 counts the zero behind "Hi"; the next zero ends the extension.
    EXPECT_EQ(stored(), text("GIF89a") + le16(3) + le16(1) + Bytes({0x91, 0, 0}) + kFourColors + image(3, 1) +
                            kOneTwoThree + Bytes({0x21, 0xFE, 3, 'H', 'i', 0, 0, 0x3B}));
}

TEST_F(Gif, AFileMayHaveNoImage)
{
    ASSERT_EQ(create({5, 5, IFFCL_BILEVEL, 8}).close(), IFF_OK);
    // The writer reserves 13 bytes of header, 6 of table and 11 for the start of an image. Without
    // lines the trailer takes the first of those 11, and ten zeros stay behind it: 30 in all.
    EXPECT_EQ(stored().size(), 30);
    EXPECT_EQ(slice(stored(), 10, 10), Bytes({0x80, 0, 0, 0, 0, 0, 255, 255, 255, 0x3B}));
    OpenFile file = open();
    EXPECT_EQ(file.error, IFF_OK);
    EXPECT_EQ(TOVIFFREAD(&file.desc, nullptr, 1), IFFERR_BADARG);
}

TEST_F(Gif, UsesTheLocalTableAndTheCodeSizeOfTheFile)
{
    // The second sub-block holds an image separator and a trailer, which must be passed over as
    // data.
    const Bytes unknownExtension{0x21, 0x77, 1, 0, 2, ',', ';', 0};
    // With a code size of 7 the codes have eight bits, so each is one byte: 128 clears, 129 ends.
    const Bytes wideCodes{7, 5, 128, 1, 2, 3, 129, 0};
    // The global table has two entries and the local one four, so a depth of 2 proves that the
    // local one counts. 0xC1 adds the interlace flag; the lines still come in file order.
    store(screen("GIF89a", Bytes{0x80} + Bytes(6)) + unknownExtension +
          image(1, 3, Bytes{0xC1} + kFourColors) + wideCodes);
    const Picture loaded = load();
    EXPECT_EQ(loaded.bits, 2);
    EXPECT_EQ(loaded.order, IFFORDER_INTERLACED);
    EXPECT_EQ(loaded.lines, Bytes({1, 2, 3}));
    EXPECT_EQ(slice(loaded.palette, 0, 12), kFourColors);
}

TEST_F(Gif, IndicesAreOnlyEverPackedAndGrayHasAByteAnEntry)
{
    const Bytes grays{0x81, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    store(screen("GIF87a", grays) + image(1, 3) + kOneTwoThree);
    for (const SampleLayout layout : {IFFLAYOUT_PACKED, IFFLAYOUT_SCALED}) {
        OpenFile file = open();
        file.control(IFFC_SAMPLELAYOUT, layout);
        EXPECT_EQ(file.desc.colorClass, IFFCL_GRAY);
        EXPECT_EQ(file.item(IFFC_PALETTE), Bytes({0, 1, 2, 3}) + Bytes(764));
        EXPECT_EQ(file.seek(1), IFF_OK);
        // Two-bit indices sit at the top of a packed byte: 2 becomes 0x80 and 3 becomes 0xC0. The
        // scaled layout leaves them as 2 and 3.
        EXPECT_EQ(file.read(2), layout == IFFLAYOUT_PACKED ? Bytes({0x80, 0xC0}) : Bytes({2, 3}));
        EXPECT_EQ(file.seek(0), IFFERR_BADARG);
    }
}

TEST_F(Gif, TheCommentCanBeAskedForBetweenLines)
{
    const Picture picture = samplePicture(IFFCL_GRAY, 8, IFFCOMP_LZW, 301, 200);
    // With its closing zero, 254 characters just fill one sub-block of 255. The longer comment is
    // split, and the reader gives the first 255 characters.
    for (const size_t length : {254, 3000}) {
        const std::string comment(length, 'c');
        ASSERT_EQ(save(picture, [&](OpenFile& file) { file.control(IFFC_TITLE, 0, 0, comment.c_str()); }),
                  IFF_OK);
        OpenFile file = open();
        const Bytes first = file.read();
        EXPECT_EQ(file.item(IFFC_TITLE), text(comment.substr(0, 255)) + Bytes{0});
        EXPECT_EQ(first + file.read(199), picture.lines);
    }

    const Bytes body = image(3, 1) + kOneTwoThree, comment{0x21, 0xFE, 1, 'c', 0};
    // In order: a comment in a version that has none, no comment, a stray byte in place of a
    // block, and a comment with no trailer after it.
    const std::pair<Bytes, IffError> refusals[] = {
        {screen("GIF87a") + body + comment + text(";"), IFFERR_BADARG},
        {screen("GIF89a") + body + text(";"), IFFERR_BADARG},
        {screen("GIF89a") + body + text("?"), IFFERR_BADTYPE},
        {screen("GIF89a") + body + comment, IFFERR_READ},
    };
    for (const auto& [bytes, error] : refusals) {
        OpenFile file = open(bytes);
        EXPECT_EQ(file.word(IFFC_TITLE | IFFC_SIZEQUERY), -error);
        // The failed search must leave the image data readable from where it stood.
        EXPECT_EQ(file.read(), Bytes({1, 2, 3}));
    }
}

TEST_F(Gif, RefusesBadFiles)
{
    const Bytes start = screen("GIF87a");
    EXPECT_EQ(errorReading(screen("GIF88a") + image(3, 1) + kOneTwoThree), IFFERR_NOTFORMAT);
    EXPECT_EQ(errorReading(start + image(0, 1) + kOneTwoThree), IFFERR_NOTFORMAT);
    // With a code size of 7 the first free code is 130, so 131 is too high after a single index,
    // and 130 has no string before it right after the clear. Index 4 exceeds the four colors, and
    // a code size of 12 is above the limit of 8.
    const Bytes corrupt[] = {
        image(4, 1) + kOneTwoThree + Bytes(9, 1),    // ends early
        image(4, 1) + Bytes{2, 1, 0x0C, 0, 2, 0, 0}, // runs out of sub-blocks
        image(2, 1) + Bytes{7, 3, 128, 1, 131, 0},   // a code that is not defined yet
        image(2, 1) + Bytes{7, 3, 128, 130, 1, 0},   // a string where there is none
        image(2, 1) + Bytes{7, 3, 128, 1, 4, 0},     // an index beyond the table
        image(2, 1) + Bytes{12, 4, 0, 0, 0, 0, 0},
    };
    for (const Bytes& rest : corrupt)
        EXPECT_EQ(errorReading(start + rest), IFFERR_READ) << &rest - corrupt;
    EXPECT_EQ(create({1, 1, IFFCL_RGB}).error, IFFERR_BADHANDLE);
    EXPECT_EQ(create({1, 1, IFFCL_GRAY, 8, {}, {}, IFFCOMP_NONE}).error, IFFERR_BADHANDLE);
}

TEST_F(Gif, ReportsEveryFailure)
{
    expectRobust(samplePicture(IFFCL_PALETTE, 8));
}

} // namespace
} // namespace qv::test
