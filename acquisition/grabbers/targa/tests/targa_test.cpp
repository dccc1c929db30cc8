// The Targa+ build on its simulated board, at each of its pixel sizes.
#include "acquisition/grabbers/testing/driver_checks.h"
#include "common/acquire.h"
#include "common/image.h"
#include "platform/kernel/clock.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using ::testing::ElementsAre;

constexpr int kWidth = 512;
constexpr int kHeight = 480;

// The settings are appended inside the [Grabber] section, so each must be a whole "Key=value" line
// with its newline. The section's name is also the one that `DriverLog` is given.
std::string board(std::string_view settings)
{
    return "[Grabber]\nDevice=targa\nModule=tpdll\n" + std::string(settings);
}

int sample(uint32_t frame, int x, int y, int channel)
{
    return expectedCameraSample(frame, x, y, channel);
}

/// What a pixel of `bytes` bytes keeps of a sample: five bits in the 5-5-5 format.
int kept(int bytes, int value)
{
    return bytes == 2 ? value & 0xF8 : value;
}

// Runs each test against a fresh machine whose board has the parameter's bytes a pixel. The
// machine is a member, so it is powered before `SetUp` opens the driver and stays so until after
// `TearDown` has closed it.
class Targa : public ::testing::TestWithParam<int> {
protected:
    Targa() : machine_(board("Bytes=" + std::to_string(GetParam()) + "\n")) {}
    void SetUp() override { ASSERT_EQ(ACQOPEN(), ACQOPEN_OK); }
    void TearDown() override { ACQCLOSE(); }

    int bytes() const { return GetParam(); }

    DriverLog log{"Grabber"};

private:
    PoweredMachine machine_;
};

TEST_P(Targa, DeliversTheCameraInTheInterfacesLines)
{
    EXPECT_EQ(ACQCONTROL(ACQC_COLOR, 0, nullptr), bytes() == 1 ? 0 : 1);
    EXPECT_EQ(ACQCONTROL(ACQC_BITS, 0, nullptr), bytes() == 1 ? 8 : 24);
    ACQSNAP();
    // The camera's picture depends on the frame number, so the expected samples must be those of
    // the frame that the log says was grabbed.
    const uint32_t frame = log.grabbedFrames().at(0);
    const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
    ASSERT_TRUE(image);
    if (bytes() == 1) {
        expectPixels(image.get(), kWidth, kHeight, [frame](int x, int y) { return sample(frame, x, y, 0); });
        return;
    }
    expectColourPixels(image.get(), kWidth, kHeight,
                       [&](int x, int y, int c) { return kept(bytes(), sample(frame, x, y, c)); });
}

// The mean is taken after the 5-5-5 format has cut the samples. Samples 15, 15 and 15 give 8 at
// two bytes a pixel but 15 at three or four.
TEST_P(Targa, GivesGrayUnderTheGray8State)
{
    EXPECT_EQ(ACQCONTROL(ACQC_GRAY8, 1, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_GRAY8 | ACQC_QUERY, 0, nullptr), 1);
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
    expectPixels(image.get(), kWidth, kHeight, [&](int x, int y) {
        if (bytes() == 1)
            return sample(frame, x, y, 0);
        return (kept(bytes(), sample(frame, x, y, 0)) + kept(bytes(), sample(frame, x, y, 1)) +
                kept(bytes(), sample(frame, x, y, 2))) /
               3;
    });
}

// Each sample is cut to what the board keeps before it is summed, and the division by 4 truncates
// once at the end. Rounding each frame on its own would give other values.
TEST_P(Targa, AveragesFramesExactly)
{
    const OwnedImage image(ImageId{ACQADD(4, 4, nullptr)});
    ASSERT_TRUE(image);
    const std::vector<uint32_t> frames = log.grabbedFrames();
    ASSERT_EQ(frames.size(), 4U);
    for (int c = 0; c < (bytes() == 1 ? 1 : 3); ++c) {
        expectPixels(
            image.get(), kWidth, kHeight,
            [&](int x, int y) {
                int sum = 0;
                for (const uint32_t frame : frames)
                    sum += kept(bytes(), sample(frame, x, y, c));
                return sum / 4;
            },
            c);
    }
}

// Four pixels are asked for at column 510 of 512, so only two fit. The read must leave the
// buffer's other two at their 0xA5 filling.
TEST_P(Targa, WritesWhatItReadsBack)
{
    const int pixel = bytes() == 1 ? 1 : 3;
    std::vector<uint8_t> written(static_cast<size_t>(4 * pixel));
    for (size_t i = 0; i < written.size(); ++i)
        written[i] = static_cast<uint8_t>(0x10 * i + 0x0F);
    ACQPUTLINE(510, 0, 4, written.data());
    std::vector<uint8_t> read(written.size(), 0xA5);
    ACQGETLINE(510, 0, 4, read.data());
    for (size_t i = 0; i < written.size(); ++i) {
        const int expected = i < static_cast<size_t>(2 * pixel) ? kept(bytes(), written[i]) : 0xA5;
        EXPECT_EQ(read[i], expected) << i;
    }
    ACQCLEARSCREEN();
    EXPECT_EQ(frameThroughLines(pixel),
              std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * pixel, 0));
}

// At 512 pixels the live display keeps every second column and row, so painted pixel (3, 5) is
// frame pixel (6, 10). Colour boards must paint the mean of the three channels although gray8 is
// off, and leave it off.
TEST_P(Targa, PaintsTheLiveFrameInGray)
{
    int16_t width = 0;
    int16_t height = 0;
    ASSERT_EQ(ACQSOFTPASSTHRUOPEN(0, 0, &width, &height), 0);
    EXPECT_EQ(width, kWidth / 2);
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    const std::vector<uint8_t> painted = paintLive(0, 0, width, height);
    for (int r = 0; r < height; ++r) {
        for (int j = 0; j < width; ++j) {
            int expected = sample(frame, 2 * j, 2 * r, 0);
            if (bytes() > 1) {
                expected = (kept(bytes(), sample(frame, 2 * j, 2 * r, 0)) +
                            kept(bytes(), sample(frame, 2 * j, 2 * r, 1)) +
                            kept(bytes(), sample(frame, 2 * j, 2 * r, 2))) /
                           3;
            }
            ASSERT_EQ(painted[r * width + j], expected) << j << ", " << r;
        }
    }
    EXPECT_EQ(ACQCONTROL(ACQC_GRAY8 | ACQC_QUERY, 0, nullptr), 0) << "the paint restores the state";
}

INSTANTIATE_TEST_SUITE_P(BytesAPixel, Targa, ::testing::Values(1, 2, 3, 4));

// A suite of its own lets these tests share the fixture yet run at two bytes a pixel alone, not at
// all four sizes.
class TargaControls : public Targa {};

TEST_P(TargaControls, SelectInputsAndGenlockInTheOlderNumbering)
{
    EXPECT_EQ(static_cast<uint16_t>(ACQCONTROL(ACQC_CAPS, 0, nullptr)), 0x4087);
    EXPECT_EQ(ACQCONTROL(18, 0, nullptr), 1) << "the frame count";
    // Starts at 7 so that the 0 found afterwards proves that the driver wrote it.
    int16_t handle = 7;
    EXPECT_EQ(ACQCONTROL(21, 0, &handle), 0);
    EXPECT_EQ(handle, 0);
    // Drops the lines that opening the driver logged, so the list below holds only what the
    // controls sent.
    log.take();
    EXPECT_EQ(ACQCONTROL(ACQC_CAMERA, 3, nullptr), -1);
    // Each setting answers the camera before it: 0, then 1. On the wire cameras 1 and 2 appear as
    // inputs 2 and 1, while the refused 3 and the queries send nothing.
    EXPECT_EQ(ACQCONTROL(ACQC_CAMERA, 1, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_CAMERA, 2, nullptr), 1);
    EXPECT_EQ(ACQCONTROL(ACQC_CAMERA | ACQC_QUERY, 0, nullptr), 2);
    EXPECT_EQ(ACQCONTROL(ACQC_GENLOCK, 5, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_GENLOCK | ACQC_QUERY, 0, nullptr), 1);
    EXPECT_THAT(log.take(), ElementsAre("> input 2", "> input 1", "> genlock 1"));
    EXPECT_EQ(ACQSETPALETTE(nullptr), ACQ_NOTSUPPORTED);
}

// The board starts with word 112 at 5 and word 26 at 0, and the freeze must restore exactly these.
// It also has to stop the board before it writes the record.
TEST_P(TargaControls, RunsLiveVideoThroughTheModeRecord)
{
    log.take();
    ACQSTART();
    passTime(100);
    ACQFREEZE();
    EXPECT_THAT(log.take(), ElementsAre("> mode 22=1 26=1 112=0 240=127", "> display 3", "> stop",
                                        ::testing::StartsWith("< frame"), "> mode 22=0 26=0 112=5 240=255"));
}

INSTANTIATE_TEST_SUITE_P(Board, TargaControls, ::testing::Values(2));

struct OpenCase {
    const char* settings;
    int16_t result;
    std::vector<std::string> calls;
};

class TargaOpen : public ::testing::TestWithParam<OpenCase> {};

// The driver is closed even after a failed open, and the exact call list shows that this sends no
// further "> close" to the board. An unusable board is closed once, by the open itself.
TEST_P(TargaOpen, AnswersByWhatTheLibrarySays)
{
    const PoweredMachine machine(board(GetParam().settings));
    DriverLog log("Grabber");
    EXPECT_EQ(ACQOPEN(), GetParam().result);
    ACQCLOSE();
    EXPECT_EQ(log.take(), GetParam().calls);
    // The "x" makes sure that the empty text was written by the call.
    char text[256] = "x";
    EXPECT_EQ(ACQERRORMSG(text), 0);
    EXPECT_STREQ(text, "");
}

INSTANTIATE_TEST_SUITE_P(Results, TargaOpen,
                         ::testing::Values(OpenCase{"Open=-11\n", 3, {"> open", "< -11"}},
                                           OpenCase{"Open=-3\n", 3, {"> open", "< -3"}},
                                           OpenCase{"Open=-7\n", 1, {"> open", "< -7"}},
                                           OpenCase{"Unusable=1\n", 6, {"> open", "< 0", "> close"}},
                                           OpenCase{"Faults=absent\n", 3, {}},
                                           OpenCase{"", 0, {"> open", "< 0", "> display 2", "> close"}}));

// Pins the step at 800 pixels: 799 is halved to 399 by 50, while 800 is quartered to 200 by 25.
TEST(TargaWidth, DecidesTheLiveDisplaysDecimation)
{
    for (const auto& [width, factor] : {std::pair{799, 2}, std::pair{800, 4}}) {
        const PoweredMachine machine(board("Bytes=1\nHeight=100\nWidth=" + std::to_string(width) + "\n"));
        ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
        int16_t liveWidth = 0;
        int16_t liveHeight = 0;
        EXPECT_EQ(ACQSOFTPASSTHRUOPEN(0, 0, &liveWidth, &liveHeight), 0);
        EXPECT_EQ(liveWidth, width / factor);
        EXPECT_EQ(liveHeight, 100 / factor);
        ACQCLOSE();
    }
}

TEST(TargaMemory, AnOpenWithoutALineBufferClosesTheBoard)
{
    const PoweredMachine machine(board("Bytes=4\n"));
    DriverLog log("Grabber");
    // The last line must be "> close" whichever allocation failed, and after a successful open as
    // well.
    expectEachOpenWithoutMemory({ACQOPEN_NOMEMORY}, [&] { EXPECT_EQ(log.take().back(), "> close"); });
}

} // namespace
} // namespace qv::test
