// The MS-900 build on its simulated board: the boot, the board's requests and the driver's commands.
#include "acquisition/grabbers/testing/driver_checks.h"
#include "common/acquire.h"
#include "common/image.h"
#include "platform/kernel/path.h"
#include "platform/machine/power.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"
#include "testing/scratch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

std::string board(std::string_view settings = "")
{
    return "[Machine]\nKeys=y\n[Grabber]\nDevice=ms900\nModule=ms900board\n" + std::string(settings);
}

int sample(uint32_t frame, int x, int y)
{
    return expectedCameraSample(frame, x, y, 0);
}

class Ms900 : public OpenDriver {
protected:
    explicit Ms900(std::string_view settings = "") : OpenDriver(board(settings)) {}
};

TEST_F(Ms900, BootsTheBoardAndServesItsProgram)
{
    // The board program is 1480 bytes: two whole reads and a short one.
    using Line = ::testing::Matcher<const std::string&>;
    const std::vector<Line> expected{"> reset",
                                     "> boot loader",
                                     "< open ms900.msc 1 1",
                                     ::testing::MatchesRegex("> 00 .. .. 00 00"),
                                     ::testing::MatchesRegex("< read [0-9]+ 512"),
                                     HasSubstr("(515 bytes)"),
                                     ::testing::MatchesRegex("< read [0-9]+ 512"),
                                     HasSubstr("(515 bytes)"),
                                     ::testing::MatchesRegex("< read [0-9]+ 512"),
                                     HasSubstr("(459 bytes)"),
                                     ::testing::MatchesRegex("< close [0-9]+"),
                                     "> 00",
                                     "< environment MSPATH",
                                     "> 00 07 00 23 32 30 30 30 30 30",
                                     "< command line 0",
                                     HasSubstr("(258 bytes)"),
                                     "< version",
                                     "> 00 0E 01 01 01",
                                     "< write 1 MS-900 ready",
                                     "> 00 0C 00",
                                     "< ready",
                                     "> 00 01 00",
                                     "< fetch",
                                     "> 00 01 00 05",
                                     "> frame size",
                                     "> 00 05 00"};
    EXPECT_THAT(log.take(), ::testing::ElementsAreArray(expected));
    EXPECT_THAT(machine::screenText(), HasSubstr("MS-900 ready\r\n"));
}

TEST_F(Ms900, AnswersInTheOlderNumbering)
{
    EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), kWidth);
    EXPECT_EQ(ACQCONTROL(ACQC_HEIGHT, 0, nullptr), kHeight);
    for (const int16_t zero : {ACQC_COLOR, ACQC_PASSTHRU, ACQC_CAPS})
        EXPECT_EQ(ACQCONTROL(zero, 0, nullptr), 0) << zero;
    EXPECT_EQ(ACQCONTROL(ACQC_BITS, 0, nullptr), 8);
    EXPECT_EQ(ACQCONTROL(18, 0, nullptr), 1) << "the frame count";
    EXPECT_EQ(ACQCONTROL(19, 1, nullptr), 1) << "frame selection";
    EXPECT_EQ(ACQCONTROL(19, 0, nullptr), -1);
    EXPECT_EQ(ACQCONTROL(20, 0, nullptr), -1);
    char name[256] = {};
    EXPECT_EQ(ACQCONTROL(ACQC_NAME, 0, name), 15);
    EXPECT_STREQ(name, "Microway MS-900");
    EXPECT_EQ(ACQSETPALETTE(nullptr), ACQ_NOTSUPPORTED);
    EXPECT_EQ(ACQHARDPASSTHRUOPEN(nullptr, nullptr), ACQ_NOTSUPPORTED);
}

TEST_F(Ms900, SnapsAveragesAndPaintsTheCamera)
{
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
    expectPixels(image.get(), kWidth, kHeight, [frame](int x, int y) { return sample(frame, x, y); });

    const OwnedImage average(ImageId{ACQADD(4, 4, nullptr)});
    const std::vector<uint32_t> frames = log.grabbedFrames();
    ASSERT_EQ(frames.size(), 5U);
    expectPixels(
        average.get(), kWidth, kHeight,
        meanOf({frames.begin() + 1, frames.end()}, [](uint32_t f, int x, int y) { return sample(f, x, y); }));
    expectLivePaint([&](int x, int y) { return sample(frames.back(), x, y); });
}

TEST_F(Ms900, OpensAgainAndAgain)
{
    EXPECT_EQ(ACQOPEN(), ACQOPEN_OK) << "over the first";
    ACQCLOSE();
    EXPECT_THAT(log.take(), Contains("> terminate"));
    EXPECT_EQ(ACQOPEN(), ACQOPEN_OK);
    EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), kWidth);
}

class WideMs900 : public Ms900 {
protected:
    WideMs900() : Ms900("Width=1100\nHeight=3\n") {}
};

TEST_F(WideMs900, TakesALongLineInTwoPackets)
{
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    log.take();
    std::vector<uint8_t> line(1100);
    ACQGETLINE(0, 1, 1100, line.data());
    for (int x = 0; x < 1100; ++x)
        ASSERT_EQ(line[x], sample(frame, x, 1)) << x;
    // The pixels come as 1012 and 88 behind a status byte each.
    EXPECT_THAT(log.take(), ElementsAre("< fetch", "> 00 07 00 0F 00 00 01 00 4C 04", "> line 0 1 1100",
                                        "> 00 F5 03", "> 00 59 00"));
}

/// The board program writes into the current directory, which is a scratch one here.
class ProbingMs900 : public Ms900 {
protected:
    ProbingMs900() : Ms900("Probe=1\n") {}
    void SetUp() override
    {
        ASSERT_TRUE(changeDirectory(directory_.path()));
        Ms900::SetUp();
    }
    void TearDown() override
    {
        Ms900::TearDown();
        changeDirectory(before_);
    }

    ScratchDirectory directory_;

private:
    std::string before_ = currentDirectory();
};

TEST_F(ProbingMs900, ServesOnlyWhatTheBoardMayAsk)
{
    std::vector<std::string> lines = log.take();
    const auto answered = [&lines](const std::string& request) {
        const auto found = std::ranges::find(lines, "< " + request);
        return found == lines.end() || found + 1 == lines.end() ? std::string("none") : *(found + 1);
    };
    EXPECT_EQ(answered("write 7 x"), "> 81 00 00") << "a handle that the board did not open";
    EXPECT_EQ(answered("read 1 4"), "> 81");
    EXPECT_EQ(answered("environment "), "> 81");
    EXPECT_EQ(answered("environment TMP"), "> 00 07 00 23 32 30 30 30 30 30");
    EXPECT_EQ(answered("poll key"), "> 00 79");
    EXPECT_EQ(answered("command line 1"), "> 00 00 00");
    EXPECT_EQ(answered("nothing"), "> 00");
    EXPECT_EQ(answered("file state 5"), "> 81");
    EXPECT_EQ(answered("open  1 1"), "> 81");
    EXPECT_EQ(answered("open ms900.msc 3 1"), "> 81");
    EXPECT_EQ(answered("open ms900.msc 1 3"), "> 81");
    const auto read =
        std::ranges::find_if(lines, [](const std::string& line) { return line.ends_with(" 5000"); });
    ASSERT_NE(read, lines.end());
    EXPECT_THAT(*(read + 1), ::testing::StartsWith("> 00 FA 03 ")) << "1018 bytes, as many as a reply holds";
    EXPECT_THAT(*(read + 1), HasSubstr("(1021 bytes)"));
    EXPECT_THAT(lines, ::testing::Contains(::testing::MatchesRegex("< write [0-9]+ probe")));
    EXPECT_EQ(answered("open ms900.out 2 2").substr(0, 4), "> 00");
    EXPECT_EQ(directory_.read("ms900.out"), "probe") << "made, written and closed";
}

class ChattyMs900 : public Ms900 {
protected:
    ChattyMs900() : Ms900("Chatter=1\n") {}
};

TEST_F(ChattyMs900, ARequestDuringACommandIsServedAndTheCommandFails)
{
    log.take();
    ACQSNAP();
    EXPECT_THAT(log.take(), IsSupersetOf({"> grab", "< environment MSGRAB", "> 00 07 00 23 32 30 30 30 30 30",
                                          "< fetch", "> 00 00 00", "< ready"}));
    const uint32_t frame = log.grabbedFrames().at(0);
    const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
    expectPixels(image.get(), kWidth, kHeight, [frame](int x, int y) { return sample(frame, x, y); });
}

TEST(Ms900Open, FailsWithoutABoardThatSpeaksItsProtocol)
{
    for (const char* faults : {"absent", "short@1", "long@4", "short@8"}) {
        const PoweredMachine machine(board(std::string("Faults=") + faults + "\n"));
        EXPECT_EQ(ACQOPEN(), ACQOPEN_NOINIT) << faults;
        EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), -1) << faults;
    }
}

TEST(Ms900Silent, AGrabWithoutSyncGivesUpAndTheBoardGoesOn)
{
    const PoweredMachine machine(board("Faults=busy\n"));
    DriverLog log("Grabber");
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    EXPECT_LT(millisecondsTaken(ACQSNAP), 1100U);
    EXPECT_THAT(log.take(), Contains("- no sync, the grab is abandoned"));
    EXPECT_EQ(frameThroughLines(1), std::vector<uint8_t>(kWidth * kHeight, 0));
    EXPECT_THAT(log.take(), Not(Contains(HasSubstr("grabbed"))));
    ACQCLOSE();
}

} // namespace
} // namespace qv::test
