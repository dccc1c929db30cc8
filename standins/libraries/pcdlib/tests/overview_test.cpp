/*
 * Builds a small disc of three two-coloured images in a scratch directory and drives the exported
 * PHOTOCD functions against it. The fixture writes the disc and later closes the handle that a
 * test opened; its helpers open the overview file, read the selected thumbnail back as pixels, and
 * ask for the turn and the name. Selection, resolution and orientation stay set in the handle
 * between calls, so the order of calls within a test matters. The last test opens a full image
 * instead of the overview.
 */
#include "common/pcdlib.h"
#include "testing/faults.h"
#include "testing/photo_cd.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kGray{90, 90, 90};

class Overview : public testing::Test {
protected:
    Overview()
    {
        // Of each image the first colour fills the left half as scanned and the second the right
        // half; the number counts quarter turns.
        makePhotoCd(disc, "PHOTO DISC 4711 0001",
                    {{"IMG0001.PCD", kRed, kGreen, 0},
                     {"IMG0002.PCD", kBlue, kWhite, 1},
                     {"IMG0003.PCD", kGray, kRed, 2}});
    }
    // The handle is closed in the destructor's body, so before the member disc is destroyed.
    ~Overview() override { PHOTOCDCLOSEOVERVIEW(overview); }

    PcdError open(const std::string& path) { return PHOTOCDOPENOVERVIEW(path.c_str(), &overview); }

    /// The current thumbnail: its width, and its pixels turned back into red, green and blue.
    std::pair<int, std::vector<Rgb>> thumbnail(int width, int height)
    {
        // The rows are packed without padding, with blue first, so red is the third byte of a
        // pixel. The buffer is two rows longer than the picture.
        std::vector<uint8_t> rows(size_t{3} * width * (height + 2));
        EXPECT_EQ(PHOTOCDOVERVIEWREAD(overview, rows.data(), 3 * width), PCD_OK);
        std::vector<Rgb> pixels;
        for (int i = 0; i < width * height; ++i)
            pixels.push_back({rows[3 * i + 2], rows[3 * i + 1], rows[3 * i]});
        return {width, pixels};
    }

    int16_t turned()
    {
        // Starts at -1, which no test expects, so that a call that stores nothing shows up.
        int16_t answer = -1;
        PHOTOCDOVERVIEWGETORIENT(overview, &answer);
        return answer;
    }

    std::string name()
    {
        char text[128] = "";
        PHOTOCDOVERVIEWNAME(overview, text, sizeof text);
        return text;
    }

    ScratchDirectory disc;
    HPCDOVERVIEW overview;
};

Rgb at(const std::pair<int, std::vector<Rgb>>& picture, int x, int y)
{
    // at() throws when the place lies outside the pixels. In a picture of 96 by 64, (95, 63) is
    // entry 63 * 96 + 95 = 6143, the last of 6144.
    return picture.second.at(static_cast<size_t>(y) * picture.first + x);
}

TEST_F(Overview, NamesTheDiscInItsDriveAndItsImages)
{
    insertDisc(disc, 'E');
    char id[32] = "";
    ASSERT_EQ(PHOTOCDGETDISCID("E:", id, sizeof id), PCD_OK);
    // The identifier is cut after 16 characters although the buffer would hold the whole name.
    EXPECT_STREQ(id, "PHOTO DISC 4711 ");
    // A directory serves as well as a drive. Of the 6 bytes, five take letters and one the closing
    // zero.
    PHOTOCDGETDISCID(disc.path().c_str(), id, 6);
    EXPECT_STREQ(id, "PHOTO");
    EXPECT_EQ(PHOTOCDGETDISCID("F:", id, sizeof id), PCDERR_OPEN);

    ASSERT_EQ(open("E:\\photo_cd\\overview.pcd"), PCD_OK);
    int16_t count = 0;
    PHOTOCDOVERVIEWCOUNT(overview, &count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(name(), "IMG0001.PCD");
    ASSERT_EQ(PHOTOCDOVERVIEWSELECT(overview, 3), PCD_OK);
    EXPECT_EQ(name(), "IMG0003.PCD");
    // Images count from 1, so with three of them 0 and 4 are the nearest numbers outside.
    for (const int16_t outside : {0, 4})
        EXPECT_EQ(PHOTOCDOVERVIEWSELECT(overview, outside), PCDERR_BADARG);
}

TEST_F(Overview, DeliversThumbnailsAsScannedOrUpright)
{
    ASSERT_EQ(open(disc / "photo_cd/overview.pcd"), PCD_OK);
    const auto small = thumbnail(96, 64);
    EXPECT_EQ(at(small, 0, 0), kRed);
    EXPECT_EQ(at(small, 95, 63), kGreen);
    EXPECT_EQ(turned(), 0);

    // A quarter turn counter-clockwise puts the left half at the bottom.
    PHOTOCDOVERVIEWSELECT(overview, 2);
    EXPECT_EQ(turned(), 1);
    ASSERT_EQ(PHOTOCDOVERVIEWSETRES(overview, PCDOVERVIEW_LARGE), PCD_OK);
    ASSERT_EQ(PHOTOCDOVERVIEWSETORIENT(overview, PCDTURN_UPRIGHT), PCD_OK);
    // The sides are exchanged, 192 by 128 becoming 128 by 192. By the rule of unturned(), row 95
    // comes from scanned column 192 - 1 - 95 = 96, in the white right half, and row 96 from column
    // 95, in the blue left half.
    const auto upright = thumbnail(128, 192);
    EXPECT_EQ(at(upright, 0, 0), kWhite);
    EXPECT_EQ(at(upright, 127, 95), kWhite);
    EXPECT_EQ(at(upright, 0, 96), kBlue);
    EXPECT_EQ(at(upright, 127, 191), kBlue);
    PHOTOCDOVERVIEWSETORIENT(overview, PCDTURN_ASSCANNED);
    EXPECT_EQ(at(thumbnail(192, 128), 0, 127), kBlue);

    PHOTOCDOVERVIEWSELECT(overview, 3);
    // A half turn answers 0 just as no turn does. Only the upright picture shows it, with the red
    // of the right half now on the left.
    EXPECT_EQ(turned(), 0);
    PHOTOCDOVERVIEWSETORIENT(overview, PCDTURN_UPRIGHT);
    EXPECT_EQ(at(thumbnail(192, 128), 0, 0), kRed);

    std::vector<uint8_t> rows(192 * 3 * 128);
    // A row of 192 pixels needs 576 bytes, so a stride of 573 is refused.
    EXPECT_EQ(PHOTOCDOVERVIEWREAD(overview, rows.data(), 191 * 3), PCDERR_BADARG);
    EXPECT_EQ(PHOTOCDOVERVIEWSETRES(overview, 2), PCDERR_BADARG);
    EXPECT_EQ(PHOTOCDOVERVIEWSETORIENT(overview, 3), PCDERR_BADARG);
}

TEST_F(Overview, RefusesFaultyFiles)
{
    const std::string whole = disc.read("photo_cd/overview.pcd");
    std::string outward = whole;
    // The explicit length keeps the five zeros after the name; without it the string would end at
    // the first of them and the file would shrink.
    outward.replace(26, 12, std::string("..\\..\\x\0\0\0\0\0", 12));
    for (const auto& [contents, error] : {std::pair{std::string("OVERVIEX") + whole.substr(8), PCDERR_READ},
                                          {whole.substr(0, 20), PCDERR_READ},
                                          {whole.substr(0, 100), PCDERR_READ},
                                          {outward, PCDERR_READ}}) {
        EXPECT_EQ(open(disc.write("faulty.pcd", contents)), error);
        // A refused open must leave the handle empty, so the next round has nothing to close
        // first.
        EXPECT_FALSE(overview);
    }
    EXPECT_EQ(open(disc / "missing.pcd"), PCDERR_OPEN);
    char id[32];
    EXPECT_EQ(PHOTOCDGETDISCID((disc / "nowhere").c_str(), id, sizeof id), PCDERR_OPEN);

    // An entry that the file promises but does not hold is refused when it is selected.
    ASSERT_EQ(open(disc.write("short.pcd", whole.substr(0, whole.size() - 1))), PCD_OK);
    // The missing last byte belongs to the third entry, so the second can still be selected after
    // the refusal.
    EXPECT_EQ(PHOTOCDOVERVIEWSELECT(overview, 3), PCDERR_READ);
    EXPECT_EQ(PHOTOCDOVERVIEWSELECT(overview, 2), PCD_OK);
}

TEST_F(Overview, RunningOutOfMemoryLeavesNothingOpen)
{
    const std::string path = disc / "photo_cd/overview.pcd";
    failEach(Fault::Allocation, [&](Failure& failure) {
        const PcdError error = failure.during([&] { return open(path); });
        EXPECT_EQ(error == PCD_OK, !failure.happened());
        // The handle must agree with the answer: after a failed open it is refused as a bad
        // argument, otherwise it works.
        EXPECT_EQ(PHOTOCDOVERVIEWSELECT(overview, 2), failure.happened() ? PCDERR_BADARG : PCD_OK);
        PHOTOCDCLOSEOVERVIEW(overview);
        // Emptied so that neither the next round nor the fixture's destructor meets a handle that
        // is already closed.
        overview = {};
    });
}

TEST(PhotoCdDisc, HoldsImagesThatOpenUpright)
{
    const ScratchDirectory disc;
    makePhotoCd(disc, "DISC", {{"IMG0001.PCD", kRed, kBlue, 1}}, true);
    insertDisc(disc);
    HPHOTOCD image;
    ASSERT_EQ(PHOTOCDOPENIMAGE("D:\\photo_cd\\images\\IMG0001.PCD", &image), PCD_OK);
    RECT bounds{};
    PHOTOCDSETRES(image, 1);
    PHOTOCDGETRECT(image, &bounds);
    // Step 1 is 192 by 128 as scanned, so these bounds show that the image is turned upright
    // without being asked.
    EXPECT_EQ(bounds, (RECT{0, 0, 128, 192}));
    PHOTOCDCLOSEIMAGE(image);
}

} // namespace
} // namespace qv::test
