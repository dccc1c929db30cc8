/*
 * Exercises the TIFF plug-in through its file interface and checks it against other programs in
 * both directions. Some tests save a picture and let outside tools decode it; others let those
 * tools make files of kinds the plug-in does not write and load them. The multi-page test derives
 * size, colours, resolution and texts from the page number, so writing and checking compute the
 * same expectations independently.
 */
#include "formats/testing/files.h"

namespace qv::test {
namespace {

class Tiff : public FormatTest {
protected:
    Tiff() : FormatTest("fmttiff.dll", "image.tif") {}
};

constexpr uint16_t kTexts[] = {IFFC_TITLE, IFFC_CREATOR, IFFC_ARTIST, IFFC_TIFFTEXT, IFFC_DATE};

// Odd pages have a palette and even ones are RGB, and each has its own size: page 3 is a palette
// image of 13 by 8. A mix-up of pages therefore shows in the descriptor as well as in the pixels.
Picture pageNumbered(int page)
{
    return samplePicture(page % 2 ? IFFCL_PALETTE : IFFCL_RGB, 8, IFFCOMP_DEFAULT, 10 + page, 5 + page);
}

std::string textOf(int page, uint16_t code)
{
    // The text has letters outside ASCII, grows by 20 characters per page and ends in the item
    // code, so texts swapped between pages or items are noticed.
    return "/d\xC3\xA9j\xC3\xA0/" + std::string(page * 20, 'x') + std::to_string(code);
}

void writePage(OpenFile& file, int page)
{
    const Picture picture = pageNumbered(page);
    // The palette, resolution and texts have to come before the lines, because the writer sets the
    // tags of a page with its first line.
    if (!picture.palette.empty())
        file.control(IFFC_PALETTE, 0, 0, picture.palette.data());
    // The two axes differ widely, so exchanging them would fail the test. Page 2 gets 32765 by 3.
    file.setResolution(32767 - page, 1 + page);
    for (const uint16_t code : kTexts)
        EXPECT_EQ(file.control(code, 0, 0, textOf(page, code).c_str()), IFF_OK);
    EXPECT_EQ(file.write(picture.lines, picture.height), IFF_OK);
}

TEST_F(Tiff, OtherProgramsReadWhatWeWrite)
{
    const Picture pictures[] = {
        samplePicture(IFFCL_BILEVEL, 1, IFFCOMP_NONE),
        samplePicture(IFFCL_BILEVEL, 1, IFFCOMP_CCITT1D),
        samplePicture(IFFCL_BILEVEL, 1, IFFCOMP_CCITTG4),
        samplePicture(IFFCL_GRAY, 4, IFFCOMP_RLE),
        samplePicture(IFFCL_GRAY, 8, IFFCOMP_LZWHPRED),
        samplePicture(IFFCL_PALETTE, 4, IFFCOMP_LZW),
        samplePicture(IFFCL_PALETTE, 8, IFFCOMP_NONE),
        samplePicture(IFFCL_RGB, 8, IFFCOMP_LZWHPRED, 301, 160),
    };
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(&picture - pictures);
        ASSERT_EQ(save(picture), IFF_OK);
        const Picture loaded = load();
        // The plug-in's own reading is checked first, and then two independent decoders must see
        // the same colours.
        EXPECT_EQ(colorsOf(loaded), colorsOf(picture));
        EXPECT_EQ(loaded.compression, picture.compression);
        EXPECT_EQ(colorsFrom("tifftopnm -byrow $FILE"), colorsOf(picture));
        EXPECT_EQ(colorsFrom("convert $FILE -depth 8 ppm:-"), colorsOf(picture));
    }
    // Fax compression is for bilevel images, so an 8-bit gray descriptor is refused on creation.
    EXPECT_EQ(create(samplePicture(IFFCL_GRAY, 8, IFFCOMP_CCITTG4)).error, IFFERR_BADHANDLE);
}

TEST_F(Tiff, ReadsStripsTilesAndPlanes)
{
    // Beyond the default layout, these options ask for tiles, separate planes, an alpha channel,
    // and big-endian 16-bit samples with zip compression.
    for (const char* options :
         {"", "-define tiff:tile-geometry=32x16", "-interlace plane -type TrueColor", "-type TrueColorAlpha",
          "-type TrueColor -depth 16 -endian MSB -compress zip"}) {
        for (const auto& [colorClass, bits] : {std::pair{IFFCL_BILEVEL, 1}, {IFFCL_RGB, 8}}) {
            const Picture picture = samplePicture(colorClass, bits);
            makeWith(std::string("convert - ") + options + " tiff:-", picture);
            // Colours are compared instead of raw lines, because TrueColor options store even the
            // bilevel picture as RGB.
            EXPECT_EQ(colorsOf(load()), colorsOf(picture)) << options;
        }
    }
    // In this file zero stands for white, so equal lines mean that the reader has undone the
    // inverted polarity.
    const Picture gray = samplePicture(IFFCL_GRAY, 8);
    makeWith("ppmtopgm | pamtotiff -miniswhite -output made.tif && cat made.tif", gray);
    EXPECT_EQ(load().lines, gray.lines);
}

TEST_F(Tiff, WideGraySamplesPassUnchanged)
{
    for (const Compression compression : {IFFCOMP_NONE, IFFCOMP_LZWHPRED}) {
        // 258 is 0x0102, whose two bytes differ, so a swapped byte order would show.
        const Picture words{2, 1, IFFCL_GRAY, 16, le16(4095) + le16(258), {}, compression};
        // The bit patterns are the floats 1.0 and 0.25. The outside program scales them to 16
        // bits: 0.25 * 65535 = 16383.75, rounded to 16384.
        const Picture floats{2, 1, IFFCL_GRAY, 32, le32(0x3F800000) + le32(0x3E800000), {}, compression};
        for (const Picture& picture : {words, floats}) {
            ASSERT_EQ(save(picture), IFF_OK);
            EXPECT_EQ(load().bits, picture.bits);
            EXPECT_EQ(load().lines, picture.lines);
            EXPECT_EQ(run("convert $FILE -define quantum:format=unsigned -depth 16 -endian LSB gray:-"),
                      picture.bits == 16 ? words.lines : le16(65535) + le16(16384));
        }
    }
}

TEST_F(Tiff, PagesKeepTheirItemsAndComeInAnyOrder)
{
    OpenFile first = create(pageNumbered(0));
    writePage(first, 0);
    // Selecting the next page takes its shape from the descriptor, so this must match
    // pageNumbered(1), which is 11 by 6 with a palette.
    first.desc = {plugIn_, 11, 6, IFFCL_PALETTE, 8, IFFCOMP_LZW, IFFORDER_TOPDOWN, first.desc.slot};
    ASSERT_EQ(first.control(IFFC_SELECTPAGE, 0, 1), IFF_OK);
    writePage(first, 1);
    ASSERT_EQ(first.close(), IFF_OK);
    for (const int page : {2, 3}) {
        OpenFile appended(plugIn_, path_, pageNumbered(page), IFFMODE_APPEND);
        writePage(appended, page);
        ASSERT_EQ(appended.close(), IFF_OK);
    }
    // Opening for append and closing without a line must add no page, which is why the count below
    // is 4.
    ASSERT_EQ(OpenFile(plugIn_, path_, pageNumbered(4), IFFMODE_APPEND).close(), IFF_OK);

    OpenFile file = open();
    EXPECT_EQ(file.word(IFFC_PAGECOUNT), 4);
    // The order goes back, forward and to the same page twice, so a selection cannot lean on the
    // one before it.
    for (const int page : {2, 0, 3, 3, 1}) {
        const Picture picture = pageNumbered(page);
        ASSERT_EQ(file.control(IFFC_SELECTPAGE, 0, page), IFF_OK);
        EXPECT_EQ(file.resolution(), std::vector({32767 - page, 1 + page}));
        for (const uint16_t code : kTexts)
            EXPECT_EQ(file.item(code), text(textOf(page, code)) + Bytes{0});
        EXPECT_EQ(file.item(IFFC_PALETTE), picture.palette);
        EXPECT_EQ(file.read(file.desc.height), picture.lines);
    }
    // Pages count from 0, so 4 is the first number out of range.
    EXPECT_EQ(file.control(IFFC_SELECTPAGE, 0, 4), IFFERR_BADARG);
}

TEST_F(Tiff, AppendingLeavesAnotherKindOfFileAlone)
{
    const Bytes letter = text("This is no image at all.");
    store(letter);
    // Append may create a missing file but must not replace an existing one that is no TIFF.
    EXPECT_EQ(OpenFile(plugIn_, path_, pageNumbered(0), IFFMODE_APPEND).error, IFFERR_NOTFORMAT);
    EXPECT_EQ(stored(), letter);
}

TEST_F(Tiff, ReportsEveryFailure)
{
    expectRobust(samplePicture(IFFCL_RGB, 8, IFFCOMP_LZW, 301, 160));
    for (const Compression compression : {IFFCOMP_LZW, IFFCOMP_CCITTG4}) {
        ASSERT_EQ(save(samplePicture(IFFCL_BILEVEL, 1, compression)), IFF_OK);
        // The damage lies in the compressed data, so the file still opens and the error has to
        // come from reading the lines.
        EXPECT_EQ(errorReading(patched(stored(), 100, Bytes(200, 0) + Bytes(50, 0xFF))), IFFERR_READ);
    }
}

} // namespace
} // namespace qv::test
