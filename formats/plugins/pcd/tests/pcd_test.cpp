/*
 * Checks the PCD plug-in against ImageMagick and against itself, on files that ImageMagick makes
 * from a generated picture. A test stores a file with `make`, opens it, picks a resolution, turn
 * or colour class through `control`, and compares the lines it then reads. Pixels are compared
 * within a tolerance where ImageMagick is the judge, and exactly where two resolutions of one file
 * are.
 */
#include "common/palettes.h"
#include "formats/testing/files.h"
#include "testing/faults.h"

namespace qv::test {
namespace {

// As the value of IFFC_SELECTPAGE this makes the number choose among four resolutions: 0 and 1 are
// 192 and 384 pixels wide, 2 and 3 enlarge the base of 768 twice and four times. The base itself
// is selected with the value 0.
constexpr int kByNumber = 0x100;
/// ImageMagick rounds differently, and places the colour samples half a pixel aside.
constexpr int kTolerance = 4;

class Pcd : public FormatTest {
protected:
    Pcd() : FormatTest("FMTPCD.DLL", "image.pcd") {}

    void make(int width, int height) const
    {
        makeWith("convert - pcd:-", smoothPicture(IFFCL_RGB, width, height));
    }

    Bytes decodedByImageMagick(int step, const std::string& options = "") const
    {
        return run("convert $FILE[" + std::to_string(step) + "] -colorspace sRGB " + options +
                   " -depth 8 rgb:-");
    }
};

TEST_F(Pcd, DecodesTheStoredResolutionsAsImageMagickDoes)
{
    make(768, 512);
    OpenFile file = open();
    EXPECT_EQ(file.word(IFFC_PAGECOUNT, 1), 4);
    for (const int step : {3, 1, 2}) {
        ASSERT_EQ(file.control(IFFC_SELECTPAGE, step == 3 ? 0 : kByNumber, step - 1), IFF_OK);
        EXPECT_EQ(file.desc.width, 96 << step);
        EXPECT_LE(largestDifference(file.read(file.desc.height), decodedByImageMagick(step)), kTolerance)
            << step;
    }
}

TEST_F(Pcd, EnlargesForTheHigherResolutions)
{
    make(768, 512);
    OpenFile file = open();
    file.seek(500);
    const Bytes base = file.read();
    for (const int factor : {2, 4}) {
        ASSERT_EQ(file.control(IFFC_SELECTPAGE, kByNumber, factor == 2 ? 2 : 3), IFF_OK);
        EXPECT_EQ(file.desc.height, 512 * factor);
        EXPECT_EQ(file.seek(500 * factor), IFF_OK);
        const Bytes line = file.read();
        // Pixel x of the base lies at x * factor in the enlarged line: for x = 333 and factor 2,
        // bytes 1998 to 2000 must equal bytes 999 to 1001.
        for (const int x : {0, 333, 767})
            EXPECT_EQ(slice(line, 3 * x * factor, 3), slice(base, 3 * x, 3));
    }
}

TEST_F(Pcd, OpensUprightAndCanBeTurned)
{
    make(512, 768);
    OpenFile file = open();
    EXPECT_EQ(file.desc.height, 768);
    EXPECT_EQ(file.word(IFFC_PCDGETORIENTATION), 1);
    file.control(IFFC_SELECTPAGE, kByNumber, 0);
    for (const int turns : {1, 2, 3, 0}) {
        ASSERT_EQ(file.control(IFFC_PCDSETORIENTATION, turns), IFF_OK);
        // Orientation 1 is upright for this file and asks for a rotation by 0 degrees; 2, 3 and 0
        // ask for -90, -180 and 90.
        const Bytes expected = decodedByImageMagick(1, "-rotate " + std::to_string(90 - 90 * turns));
        EXPECT_LE(largestDifference(file.read(file.desc.height), expected), kTolerance) << turns;
    }
}

TEST_F(Pcd, DeliversTheNearestOf256Colours)
{
    make(768, 512);
    OpenFile file = open();
    const Bytes colors = file.read();
    ASSERT_EQ(file.control(IFFC_PCDCOLORCLASS, IFFCL_PALETTE), IFF_OK);
    EXPECT_EQ(file.desc.colorClass, IFFCL_PALETTE);
    const Bytes indices = file.read();
    ASSERT_EQ(indices.size(), 768);
    for (size_t x = 0; x < indices.size(); ++x) {
        const Rgb color{colors[3 * x], colors[3 * x + 1], colors[3 * x + 2]};
        // Red is compared by value and the index only in its low five bits, so a red that goes to
        // the other neighbouring level still passes.
        EXPECT_LE(std::abs(kPalette332[indices[x]].red - color.red), 19);
        EXPECT_EQ(indices[x] & 0x1F, nearestIndex(kPalette332, color) & 0x1F);
    }
}

TEST_F(Pcd, RefusesWhatIsOutOfRangeOrNotThere)
{
    make(768, 512);
    {
        OpenFile file = open();
        EXPECT_EQ(file.control(IFFC_SELECTPAGE, kByNumber, 4), IFFERR_BADARG);
        EXPECT_EQ(file.control(IFFC_SELECTPAGE, kByNumber, -1), IFFERR_BADARG);
        EXPECT_EQ(file.control(IFFC_SELECTPAGE, 0x200), IFFERR_BADARG);
        EXPECT_EQ(file.control(IFFC_PCDSETORIENTATION, 4), IFFERR_BADARG);
        EXPECT_EQ(file.control(IFFC_PCDCOLORCLASS, IFFCL_GRAY), IFFERR_UNSUPPORTED);
        EXPECT_EQ(file.seek(513), IFFERR_BADARG);
        EXPECT_EQ(file.write(Bytes(2304)), IFFERR_BADHANDLE);
    }
    failEach(Fault::Allocation, [&](Failure& failure) {
        const IffError error = failure.during([&] {
            OpenFile file = open();
            return file.error != IFF_OK ? file.error : TOVIFFREAD(&file.desc, nullptr, 1);
        });
        // An error counts as correct only when a fault was really injected during the call.
        EXPECT_TRUE(error == IFF_OK || failure.happened());
    });
    EXPECT_EQ(errorReading(slice(stored(), 0, 700000)), IFFERR_READ);
    EXPECT_EQ(errorReading(Bytes(800000)), IFFERR_OPEN);
    EXPECT_EQ(create({1, 1, IFFCL_RGB}).error, IFFERR_UNSUPPORTED);

    FileAccessBlock block;
    ImageFileDesc desc{plugIn_};
    EXPECT_EQ(TOVIFFOPEN(&desc, &block, IFFMODE_ACCESSBLOCK), IFFERR_UNSUPPORTED);
}

} // namespace
} // namespace qv::test
