/*
 * Saves small pictures through the EPS plugin and judges the resulting file from outside. Some
 * tests let Ghostscript draw the file and compare colours, so `gs` must be installed; others
 * compare the program text itself. The rest check which images, requests and values are refused,
 * and with which error.
 */
#include "formats/testing/files.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using testing::HasSubstr;

class Eps : public FormatTest {
protected:
    Eps() : FormatTest("FMTEPS.DLL", "image.eps") {}

    std::string program() const { return directory_.read("image.eps"); }

    Bytes rendered() const
    {
        // At 72 dots per inch one PostScript point is one pixel. That matches the writer's default
        // resolution, and EPSCrop trims the page to the bounding box, so the output has the
        // picture's own size.
        return colorsFrom("gs -q -dBATCH -dNOPAUSE -dEPSCrop -r72 -sDEVICE=ppmraw -sOutputFile=- $FILE");
    }
};

TEST_F(Eps, GhostscriptDrawsThePixels)
{
    for (const ColorClass colorClass : {IFFCL_GRAY, IFFCL_PALETTE, IFFCL_RGB}) {
        const Picture picture = samplePicture(colorClass, 8);
        // Every pass writes the same image.eps, so a failed save must stop the test before an
        // older file is drawn.
        ASSERT_EQ(save(picture), IFF_OK);
        EXPECT_EQ(rendered(), colorsOf(picture)) << colorClass;
    }
    for (const ColorClass colorClass : {IFFCL_BILEVEL, IFFCL_GRAY}) {
        // Lines lie three bytes apart, but only the first byte holds pixels: 0xA0 is 1 0 1 and
        // 0x60 is 0 1 1. The nines are filler that must not reach the file.
        ASSERT_EQ(save({3, 2, colorClass, 1, {0xA0, 9, 9, 0x60, 9, 9}}), IFF_OK);
        EXPECT_EQ(rendered(), colorsOf({3, 2, colorClass, 1, {1, 0, 1, 0, 1, 1}}));
    }
}

TEST_F(Eps, WritesItsProgramToTheLetter)
{
    // Forty bytes are one more than a line of digits takes, so 1F stands alone. At 144 dots per
    // inch 40 pixels make 20 points; one pixel at 300 would make 0 and is raised to 1.
    ASSERT_EQ(save({40, 1, IFFCL_GRAY, 8, Bytes(39, 0xAA) + Bytes{0x1F}},
                   [](OpenFile& file) { file.setResolution(144, 300); }),
              IFF_OK);
    EXPECT_EQ(program(),
              "%!PS-Adobe-3.0 EPSF-2.0\r\n%%BoundingBox: 0 0 20 1\r\n%%Creator: TOVIFF 2.0\r\n"
              "%%Artist: Tessaro, Inc\r\n%%EndComments\r\ngsave\r\n/xsize 20 def\r\n/ysize 1 def\r\n"
              "/xpos 0 def\r\n/ypos 0 def\r\n/xpix 40 def\r\n/ypix 1 def\r\n/imagedata 40 string def\r\n"
              "/getdata {currentfile imagedata readhexstring pop} def\r\n"
              "/beginimage {xpix ypix 8 [ xpix 0 0 ypix neg 0 ypix] {getdata} image} def\r\n"
              "clippath pathbbox pop pop translate\r\nxsize ysize scale\r\nbeginimage\r\n" +
                  std::string(78, 'A') + "\r\n\r\n1F\r\n\r\ngrestore\r\nshowpage\r\n\x04");
}

TEST_F(Eps, TextsStayInsideTheirComments)
{
    const auto giveTexts = [](OpenFile& file) {
        file.control(IFFC_DATE, 0, 0, "today");
        // The keyword "%%Artist: " takes 10 of the 197 characters, which leaves 187 for the text.
        file.control(IFFC_ARTIST, 0, 0, std::string(5000, 'x').c_str());
        // The percent sign shows that texts are never used as format strings.
        file.control(IFFC_CREATOR, 0, 0, "100%s");
        file.control(IFFC_TITLE, 0, 0, "a\nquit\r\f\x04z");
    };
    ASSERT_EQ(save({1, 1, IFFCL_GRAY, 8, {0}}, giveTexts), IFF_OK);
    EXPECT_THAT(program(), HasSubstr("%%Title: a quit   z\r\n%%Creator: 100%s\r\n%%Artist: " +
                                     std::string(187, 'x') + "\r\n%%CreationDate: today\r\n"));
}

TEST_F(Eps, RefusesWhatItCannotDraw)
{
    // Planar and RGBA fail by class, RGB and palette by having one bit, and gray by a depth that
    // is neither 1 nor 8.
    for (const auto& [colorClass, bits] : {std::pair{IFFCL_RGBPLANAR, 8},
                                           {IFFCL_RGBA, 8},
                                           {IFFCL_RGB, 1},
                                           {IFFCL_PALETTE, 1},
                                           {IFFCL_GRAY, 4}})
        EXPECT_EQ(create({1, 1, colorClass, bits}).error, IFFERR_BADHANDLE);
    EXPECT_EQ(create({0, 1}).error, IFFERR_BADTYPE);
    EXPECT_EQ(open().error, IFFERR_UNSUPPORTED);

    OpenFile file = create({5, 1, IFFCL_PALETTE});
    EXPECT_EQ(file.word(IFFC_LINEBYTES), 5);
    EXPECT_EQ(file.setResolution(72, 0), IFFERR_BADARG);
    EXPECT_EQ(file.seek(0), IFFERR_UNSUPPORTED);
    EXPECT_EQ(file.write(Bytes(5)), IFFERR_UNSUPPORTED);
}

TEST_F(Eps, ReportsEveryFailure)
{
    expectRobust(samplePicture(IFFCL_PALETTE, 8, IFFCOMP_NONE, 301, 250));
}

} // namespace
} // namespace qv::test
