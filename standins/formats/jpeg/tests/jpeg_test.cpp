#include "formats/testing/files.h"

namespace qv::test {
namespace {

class Jpeg : public FormatTest {
protected:
    Jpeg() : FormatTest("FMTJPEG.DLL", "image.jpg") {}
};

TEST_F(Jpeg, OtherProgramsSeeNearlyWhatWeWrite)
{
    for (const ColorClass colorClass : {IFFCL_GRAY, IFFCL_RGB}) {
        const Picture picture = smoothPicture(colorClass, 301, 90);
        ASSERT_EQ(save(picture, [](OpenFile& file) { file.setResolution(300, 150); }), IFF_OK);
        EXPECT_LE(largestDifference(colorsFrom("jpegtopnm $FILE"), colorsOf(picture)), 6);
        EXPECT_EQ(run("identify -format '%x %y %U' $FILE"), text("300 150 PixelsPerInch"));
        EXPECT_EQ(load().colorClass, colorClass);
        EXPECT_STREQ(TOVIFFIDENTIFY(path_.c_str(), 1), plugIn_);
    }
}

TEST_F(Jpeg, ReadsAsOtherProgramsDo)
{
    for (const char* command : {"pnmtojpeg -grayscale", "pnmtojpeg -progressive",
                                "pnmtojpeg -density=100x50dpcm -comment=$(printf %060000d 0)"}) {
        makeWith(command, samplePicture(IFFCL_RGB, 8));
        EXPECT_EQ(colorsOf(load()), colorsFrom("jpegtopnm $FILE")) << command;
    }
    EXPECT_EQ(open().resolution(), std::vector({254, 127}));
}

TEST_F(Jpeg, RefusesBadFiles)
{
    makeWith("convert - -colorspace CMYK jpeg:-", samplePicture(IFFCL_RGB, 8));
    EXPECT_EQ(open().error, IFFERR_BADTYPE);
    EXPECT_EQ(errorReading(text("This is no image at all.")), IFFERR_NOTFORMAT);
    ASSERT_EQ(save(samplePicture(IFFCL_RGB, 8)), IFF_OK);
    EXPECT_EQ(errorReading(slice(stored(), 0, 2000) + Bytes{0xFF, 0xD9}), IFFERR_READ);
    EXPECT_EQ(create({1, 1, IFFCL_PALETTE}).error, IFFERR_BADHANDLE);
}

TEST_F(Jpeg, ReportsEveryFailure)
{
    expectRobust(samplePicture(IFFCL_GRAY, 8, IFFCOMP_JPEG, 600, 400));
}

} // namespace
} // namespace qv::test
