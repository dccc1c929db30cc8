// The file-name functions, which need no host, and the images and files that go through the host.
#include "automation/telvane/telvane.h"
#include "automation/telvane/tests/listener.h"
#include "common/image.h"
#include "common/properties.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::ElementsAre;

struct AutoName {
    const char* pattern;
    int16_t n;
    const char* expected;
};

TEST(FileNames, NumbersGoInPlaceOfTheLastRunOfHashesOrBeforeTheLastDot)
{
    constexpr AutoName kCases[] = {
        {"IMG###.TIF", 7, "IMG007.TIF"}, {"scan.tif", 12, "scan12.tif"},
        {"..\\scan", 3, "..\\scan3"},    {"C:\\DATA.DIR\\scan", 3, "C:\\DATA3.DIR\\scan"},
        {"#########", 5, "5"},           {"########", 5, "00000005"},
        {"a#b##c", 4, "a#b04c"},         {"##", -3, "-3"},
        {"img", -12, "img-12"},          {"end.", 1, "end1."},
    };
    for (const AutoName& each : kCases) {
        std::array<char, kTelvaneNameSize> out{};
        EXPECT_EQ(QVSTAUTONAME(each.pattern, each.n, out.data()), 0);
        EXPECT_STREQ(out.data(), each.expected) << each.pattern;
    }
}

TEST(FileNames, ANameThatWouldNotFitLeavesTheBufferAlone)
{
    const std::string longest(kTelvaneNameSize - 2, 'a');
    std::array<char, kTelvaneNameSize> out{};
    QVSTAUTONAME(longest.c_str(), 5, out.data());
    EXPECT_EQ(std::string(out.data()), longest + "5");
    out.fill('x');
    QVSTAUTONAME(longest.c_str(), 55, out.data());
    EXPECT_EQ(out.back(), 'x');
    EXPECT_EQ(out.front(), 'x');
}

TEST(FileNames, TheDirectoryWalkPicksAMatchByIndexOrTheLast)
{
    const test::ScratchDirectory scratch;
    scratch.write("b.tif", "");
    scratch.write("a.tif", "");
    scratch.write("sub/c.txt", "");
    const std::string directory = scratch.path();
    std::array<char, kTelvaneNameSize> out{};

    EXPECT_EQ(QVSTSEARCHDIR(directory.c_str(), "*.tif", 0, out.data()), 1);
    EXPECT_EQ(std::string(out.data()), directory + "\\a.tif");
    EXPECT_EQ(QVSTSEARCHDIR((directory + "\\").c_str(), "*.TIF", 1, out.data()), 1);
    EXPECT_EQ(std::string(out.data()), directory + "\\b.tif");
    EXPECT_EQ(QVSTSEARCHDIR(directory.c_str(), nullptr, -1, out.data()), 2);
    EXPECT_EQ(std::string(out.data()), directory + "\\sub");
    EXPECT_EQ(QVSTSEARCHDIR(directory.c_str(), "", 0, out.data()), 2) << "the directory itself comes first";
    EXPECT_EQ(std::string(out.data()), directory + "\\.");

    out.fill('x');
    EXPECT_EQ(QVSTSEARCHDIR(directory.c_str(), "*.tif", 2, out.data()), 0);
    EXPECT_EQ(QVSTSEARCHDIR(directory.c_str(), "*.tif", -2, out.data()), 0);
    EXPECT_EQ(QVSTSEARCHDIR(directory.c_str(), "*.gif", -1, out.data()), 0);
    EXPECT_EQ(out.front(), 'x');
}

class HostFiles : public testing::Test {
protected:
    test::RunningApp app;
};

TEST_F(HostFiles, TheUserChoosesANameThatNeedNotExist)
{
    const std::string wanted = app.scratch.path() + "/new.tif";
    app.answerFileDialog(wanted);
    app.answerMessageBox(IDYES, "Do you want to create it?");
    std::array<char, kTelvaneNameSize> out{};
    EXPECT_EQ(QVSTGETNAME("Where to?", app.scratch.path().c_str(), "*.tif", out.data()), 1);
    EXPECT_EQ(std::string(out.data()), wanted);

    app.answerFileDialog("");
    out.fill('x');
    EXPECT_EQ(QVSTGETNAME(nullptr, nullptr, nullptr, out.data()), 0);
    EXPECT_EQ(out.front(), 'x');
}

TEST_F(HostFiles, AnImageOfTheCallerIsShownItselfAsACopyOrMarked)
{
    OwnedImage own = test::randomImage(IMT_RGB, 20, 10);
    const ImageId image = own.get();
    const int32_t window = QVWSCREATEFROMVRI(image.value, "own", 2);
    own.take();
    EXPECT_GT(window, 0);
    EXPECT_EQ(app.activeImage(), image);
    int16_t mark = 0;
    EXPECT_EQ(IMGETPROP(image, PROP_VRIMARK, &mark), IMG_OK);
    EXPECT_EQ(mark, 1);

    const OwnedImage kept = test::randomImage(IMT_GRAY12, 20, 10);
    EXPECT_GT(QVWSCREATEFROMVRI(kept.get().value, "", 1), 0);
    EXPECT_NE(app.activeImage(), kept.get());
    EXPECT_EQ(test::ImageState(app.activeImage()).bytes, test::ImageState(kept.get()).bytes);
    EXPECT_EQ(app.imageCount(), 2U);

    EXPECT_EQ(QVWSCREATEFROMVRI(-1, "none", 0), MACRO_NOIMAGE);
    EXPECT_EQ(QVWSCREATEFROMVRI(image.value, "again", 0), 0) << "the host holds it already";
}

TEST_F(HostFiles, FileCommandsGoThroughTheHostsMenu)
{
    const test::Listener listener;
    const test::RegisteredInstead registered(listener.get(), app.frame());
    for (const int16_t n : {-1, 0, 3})
        EXPECT_EQ(QVWSLOADNUMBER(n), 0);
    EXPECT_EQ(QVWSSAVE(), 0);
    std::vector<WPARAM> commands;
    for (const test::Listener::Arrival& arrival : test::Listener::arrivals)
        commands.push_back(arrival.wParam);
    EXPECT_THAT(commands, ElementsAre(102, 149, 152, 104));
    CLOSETELVANE();
    EXPECT_EQ(QVWSSAVE(), -1);
    EXPECT_EQ(QVWSCREATEFROMVRI(0, "", 0), -1);
}

} // namespace
} // namespace qv
