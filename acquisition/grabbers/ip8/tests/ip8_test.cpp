// The IP-8 build on its simulated board.
#include "acquisition/grabbers/testing/driver_checks.h"
#include "common/acquire.h"
#include "common/image.h"
#include "platform/gdi/context.h"
#include "platform/gdi/screen.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"

#include "platform/user/input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Runs the driver's exported calls against a simulated board described by settings text, to which
// a test can add lines for a status, a fault or a video standard. Results are checked in three
// ways: the answers of the calls, the commands logged on the way to the board, and the pixels of
// the picture. Taking the log also empties it, so tests take it once before the step whose exact
// commands they compare. Expected pixels are computed from the number of the frame that was
// grabbed, since the simulated picture depends on it.
std::string board(std::string_view settings = "")
{
    return "[Grabber]\nDevice=ip8\nModule=mxboard\n" + std::string(settings);
}

class Ip8 : public OpenDriver {
protected:
    explicit Ip8(std::string_view settings = "") : OpenDriver(board(settings)) {}
};

TEST_F(Ip8, SnapsThroughItsDigitiserIntoTheCurrentBuffer)
{
    // A set answers the old value: register 32 gives 3200 / 63 = 50.
    EXPECT_EQ(ACQCONTROL(ACQC_CONTRAST, 100, nullptr), 50) << "register 32 of 63";
    EXPECT_EQ(ACQCONTROL(ACQC_CONTRAST | ACQC_QUERY, 0, nullptr), 100);
    EXPECT_EQ(ACQCONTROL(ACQC_BRIGHTNESS, 50, nullptr), 50);
    EXPECT_EQ(ACQCONTROL(ACQC_BRIGHTNESS | ACQC_QUERY, 0, nullptr), 49) << "register 31";
    EXPECT_THAT(log.take(), ::testing::IsSupersetOf({"> contrast 63", "> brightness 31"}));
    // The answer is the earlier 100, not the value asked for.
    EXPECT_EQ(ACQCONTROL(ACQC_CONTRAST, 150, nullptr), 100);
    EXPECT_THAT(log.take(), ElementsAre("> contrast 63")) << "cut to the register's range";
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
    expectPixels(image.get(), 640, 480, [frame](int x, int y) {
        // Contrast scales by register / 32 and each brightness step off 32 moves the result by 4.
        // A sample of 100 gives 196 - 4 = 192, and one of 200 gives 389, cut to 255.
        return std::clamp(expectedCameraSample(frame, x, y, 0) * 63 / 32 + 4 * (31 - 32), 0, 255);
    });
}

TEST_F(Ip8, AveragesFramesExactly)
{
    const OwnedImage image(ImageId{ACQADD(4, 4, nullptr)});
    const std::vector<uint32_t> frames = log.grabbedFrames();
    ASSERT_EQ(frames.size(), 4U);
    // The sum is divided once, at the end: 3, 3, 3 and 2 make 11 / 4 = 2. Dividing each sample
    // first would give 0.
    expectPixels(image.get(), 640, 480, [&](int x, int y) {
        int sum = 0;
        for (const uint32_t frame : frames)
            sum += expectedCameraSample(frame, x, y, 0);
        return sum / 4;
    });
}

TEST_F(Ip8, SelectsBuffersForDisplayAndAcquisition)
{
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMECOUNT, 0, nullptr), 4);
    // With four buffers, 4 and -1 are the nearest numbers outside the range on either side.
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMESELECT, 4, nullptr), -1);
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMESELECT, -1, nullptr), -1);
    log.take();
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMESELECT, 2, nullptr), 0);
    EXPECT_THAT(log.take(), ElementsAre("> show 2", "> grab into 2"));
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMESELECT | ACQC_QUERY, 0, nullptr), 2);
    // The picture goes into buffer 2; buffer 0 must still hold the black that the open filled in.
    ACQSNAP();
    ACQCONTROL(ACQC_FRAMESELECT, 0, nullptr);
    EXPECT_EQ(frameThroughLines(1), std::vector<uint8_t>(640 * 480, 0)) << "buffer 0 is untouched";
}

TEST_F(Ip8, AnswersItsControls)
{
    // The whole mask is compared, so a capability added to the board changes this number.
    EXPECT_EQ(static_cast<uint16_t>(ACQCONTROL(ACQC_CAPS, 0, nullptr)), 0x40F3);
    EXPECT_EQ(ACQCONTROL(ACQC_PASSTHRU, 0, nullptr), 2);
    // The set answers the camera from before, so the change shows in the query that follows.
    EXPECT_EQ(ACQCONTROL(ACQC_CAMERA, 1, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_CAMERA | ACQC_QUERY, 0, nullptr), 1);
    EXPECT_EQ(ACQCONTROL(ACQC_CAMERA, 2, nullptr), -1);
    EXPECT_EQ(ACQCONTROL(ACQC_CHANNEL, 1, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_CHANNEL | ACQC_QUERY, 0, nullptr), 1);
    for (const int code : {ACQC_VIDEOSTD, ACQC_EXTTRIGGER, ACQC_GRAY8, ACQC_HUE, ACQC_BOARDHANDLE})
        EXPECT_EQ(ACQCONTROL(static_cast<int16_t>(code), 0, nullptr), -1) << code;
    char name[256] = {};
    // The answer is the length of the name without its terminator.
    EXPECT_EQ(ACQCONTROL(ACQC_NAME, 0, name), 10);
    EXPECT_STREQ(name, "Matrox IP8");
}

TEST_F(Ip8, KeysTheOverlayAtHalfSize)
{
    int16_t width = 0;
    int16_t height = 0;
    log.take();
    EXPECT_EQ(ACQHARDPASSTHRUOPEN(&width, &height), 0);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    // On the 640-wide frame the overlay is placed one column to the right, hence 101 in the log.
    ACQHARDPASSTHRUSETWINDOW(100, 50);
    ACQHARDPASSTHRUCLOSE();
    EXPECT_THAT(log.take(), ElementsAre("> overlay 1 1", "> overlay at 101 50", "> overlay 0 0"));

    const HDC screen = createScreenContext();
    // ShowCursor() changes a display count and answers the new one, so a call with true, less 1,
    // reads the old count, and the next call undoes it.
    const int shown = ShowCursor(true) - 1;
    ShowCursor(false);
    ACQHARDPASSTHRUPAINT(screen, 10, 20, 30, 40);
    // The same trick in the other direction; equal counts prove that painting hid and showed the
    // pointer equally often.
    EXPECT_EQ(ShowCursor(false) + 1, shown) << "the pointer is back";
    ShowCursor(true);
    DeleteDC(screen);
    const std::span<const uint32_t> pixels = screenPixels();
    const int pitch = screenSize().width;
    // The first and last pixels of the area: 10 + 30 - 1 = 39 and 20 + 40 - 1 = 59.
    EXPECT_EQ(pixels[20 * pitch + 10], 0x808000U);
    EXPECT_EQ(pixels[59 * pitch + 39], 0x808000U);
}

TEST_F(Ip8, LoadsTheOutputTableAsTriplets)
{
    std::vector<uint16_t> table(768, 1);
    log.take();
    EXPECT_EQ(ACQSETPALETTE(table.data()), 0);
    EXPECT_THAT(log.take(), ElementsAre("> table 0 255 0"));
}

struct OpenCase {
    const char* settings;
    int16_t result;
};

class Ip8Open : public ::testing::TestWithParam<OpenCase> {};

TEST_P(Ip8Open, AnswersByTheBoardsStatus)
{
    const PoweredMachine machine(board(GetParam().settings));
    EXPECT_EQ(ACQOPEN(), GetParam().result);
    ACQCLOSE();
}

// Status 254 and an absent board share the answer 3, while another status that is not ready, here
// 7, gives 1.
INSTANTIATE_TEST_SUITE_P(Status, Ip8Open,
                         ::testing::Values(OpenCase{"Status=250\n", 0}, OpenCase{"Status=254\n", 3},
                                           OpenCase{"Faults=absent\n", 3}, OpenCase{"Status=7\n", 1}));

TEST(Ip8Pal, HasTheLargerFrame)
{
    const PoweredMachine machine(board("Standard=1\n"));
    // Made before the open so that the timing command sent during it is in the log.
    DriverLog log("Grabber");
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), 768);
    EXPECT_EQ(ACQCONTROL(ACQC_HEIGHT, 0, nullptr), 576);
    EXPECT_THAT(log.take(), Contains("> timing 6"));
    // The larger frame has no column shift, so 100 stays 100.
    ACQHARDPASSTHRUSETWINDOW(100, 50);
    EXPECT_THAT(log.take(), ElementsAre("> overlay at 100 50"));
    ACQCLOSE();
}

class SilentIp8 : public Ip8 {
protected:
    SilentIp8() : Ip8("Faults=busy\n") {}
};

TEST_F(SilentIp8, WaitsForTheBoardOnlySoLong)
{
    // A snap, a start and a freeze each meet a board that stays busy; the poll limits must end
    // them within the time below.
    const uint64_t taken = millisecondsTaken([] {
        ACQSNAP();
        ACQSTART();
        ACQFREEZE();
    });
    EXPECT_LT(taken, 2000U);
    EXPECT_TRUE(log.grabbedFrames().empty());
}

} // namespace
} // namespace qv::test
