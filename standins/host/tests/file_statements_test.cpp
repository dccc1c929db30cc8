/*
 * Runs the statements that load, save and describe image files in a running program, and checks
 * the images, window titles and files that come of them. `run` takes scripts that should succeed,
 * while `play` gives back the message of one that is refused. Saved files go into the scratch
 * directory and are mostly loaded again, so that saving and loading check each other.
 */
#include "common/command_table.h"
#include "platform/kernel/file.h"
#include "platform/kernel/text.h"
#include "testing/application/running_app.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::HasSubstr;

class FileStatements : public ::testing::Test, protected RunningApp {};

TEST_F(FileStatements, DescriptionsAndTheResolutionChangeTheImage)
{
    const ImageId image = open(randomImage(IMT_GRAY, 4, 4));
    // Cleared first, so that the flag tested below can only come from the statement.
    Image(image).setModified(false);
    run(R"(QvWsChangeDescription(2, "a slide"))");
    std::vector<char> text(kMaxInfoText);
    IMCONTROL(image, IMC_GETINFO2, 0, 0, text.data());
    EXPECT_STREQ(text.data(), "a slide");
    EXPECT_TRUE(Image(image).modified());

    // An inch is 0.0254 metres: 100 / 0.0254 rounds to 3937 and 300 / 0.0254 to 11811.
    run("QvWsChangeInfo(100, 300)");
    // 100 and 300 dots per inch, in dots per metre.
    EXPECT_EQ(Image(image).resolution(), (Resolution{3937, 11811}));
    EXPECT_THAT(play(R"(QvWsChangeDescription(4, "x"))"), HasSubstr("descriptions 0 to 3"));
    EXPECT_THAT(play("QvWsChangeInfo(0, 300)"), HasSubstr("1 to 32767 dots per inch"));
}

TEST_F(FileStatements, SavingWithACompressionKeepsThePixelsAndCanLeaveTheImagesFileAlone)
{
    // One value in all 4096 pixels, so that LZW easily gets below the quarter of the plain size
    // demanded below.
    const ImageId flat = open(makeImage<uint8_t>(IMT_GRAY, 64, 64, [](int, int) { return 7; }), "flat");
    Image(flat).setModified(true);
    const std::string plain = scratch / "plain.tif";
    const std::string packed = scratch / "packed.tif";
    // The last argument decides what becomes of the open image: with 1 it keeps its title and
    // stays modified, with 0 it takes the file's name and counts as saved.
    run(formatText(R"(QvWsSaveEx("%s", "TIF", IFFCOMP_NONE, 1))", plain.c_str()));
    EXPECT_EQ(GetWindowText(activeWindow()), "flat");
    EXPECT_TRUE(Image(flat).modified());
    run(formatText(R"(QvWsSaveEx("%s", "TIF", IFFCOMP_LZW, 0))", packed.c_str()));
    EXPECT_EQ(GetWindowText(activeWindow()), "packed.tif");
    EXPECT_FALSE(Image(flat).modified());
    EXPECT_LT(std::filesystem::file_size(packed) * 4, std::filesystem::file_size(plain));

    run(formatText(R"(QvWsLoad("%s", ""))", packed.c_str()));
    EXPECT_EQ(pixelsOf<uint8_t>(activeImage()), pixelsOf<uint8_t>(flat));
    EXPECT_THAT(play(R"(QvWsSaveEx("x.gif", "GIF", IFFCOMP_JPEG, 0))"), HasSubstr("Cannot save x.gif"));
}

TEST_F(FileStatements, APartOfAFileLoadsAsAnImageAndLoadingCanGiveAResolution)
{
    const ImageId whole = open(makeImage<uint8_t>(IMT_GRAY, 4, 3, [](int x, int y) { return 10 * y + x; }));
    const std::string path = scratch / "whole.tif";
    run(formatText(R"(QvWsSaveAs("%s", ""))", path.c_str()));
    // The numbers are left, top, right and bottom, with both corners included: columns 1 to 3 of
    // rows 1 and 2. Each pixel's value tells its place, 10 * y + x.
    run(formatText(R"(QvWsLoadPreview("%s", "", 1, 1, 3, 2))", path.c_str()));
    EXPECT_NE(activeImage(), whole);
    EXPECT_EQ(pixelsOf<uint8_t>(activeImage()), (std::vector<uint8_t>{11, 12, 13, 21, 22, 23}));
    EXPECT_EQ(GetWindowText(activeWindow()), "whole.tif");
    // A right side of 4 is past the last column, 3; then come a right side left of the left one
    // and a negative left.
    for (const char* part : {"0, 0, 4, 2", "2, 0, 1, 2", "-1, 0, 1, 1"})
        EXPECT_THAT(play(formatText(R"(QvWsLoadPreview("%s", "", %s))", path.c_str(), part)),
                    HasSubstr("inside the image of 4 x 3 pixels"));

    run(formatText("QvWsChangeInfo(100, 100)\nQvWsSaveAs(\"%s\", \"\")", path.c_str()));
    run(formatText("QvWsLoadSetRes(300)\nQvWsLoad(\"%s\", \"\")", path.c_str()));
    EXPECT_EQ(Image(activeImage()).resolution(), (Resolution{11811, 11811}));
    // The resolution set by the script before still holds in this one, and for previews too.
    // Setting 0 below brings back the file's own 100 dots per inch.
    run(formatText("QvWsLoadPreview(\"%s\", \"\", 0, 0, 0, 0)", path.c_str()));
    EXPECT_EQ(Image(activeImage()).resolution().x, 11811);
    run(formatText("QvWsLoadSetRes(0)\nQvWsLoad(\"%s\", \"\")", path.c_str()));
    EXPECT_EQ(Image(activeImage()).resolution(), (Resolution{3937, 3937}));
    EXPECT_THAT(play("QvWsLoadSetRes(-1)"), HasSubstr("or 0 for none"));
}

} // namespace
} // namespace qv::test
