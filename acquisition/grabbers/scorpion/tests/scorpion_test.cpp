// The Scorpion build on its simulated board, and through it the framework that every build shares.
#include "acquisition/grabbers/testing/driver_checks.h"
#include "common/acquire.h"
#include "common/image.h"
#include "platform/kernel/clock.h"
#include "platform/user/input.h"
#include "platform/user/queue.h"
#include "testing/faults.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"
#include "testing/progress_log.h"
#include "testing/scratch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using ::testing::ElementsAre;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Builds the settings text for the simulated machine. The faults land on one line of their own; an
// empty text leaves that line without a value.
std::string board(std::string_view faults = "")
{
    return "[Grabber]\nDevice=scorpion\nModule=stbdll\nFaults=" + std::string(faults) + "\n";
}

/// What the digitiser makes of the camera at voltages 0 and 255: the picture itself.
uint8_t plain(uint32_t frame, int x, int y)
{
    return static_cast<uint8_t>(expectedCameraSample(frame, x, y, 0));
}

class Scorpion : public OpenDriver {
protected:
    // Lets a derived fixture choose faults, which must be settled before the base class is
    // constructed because they are part of the machine's settings.
    explicit Scorpion(std::string_view faults = "") : OpenDriver(board(faults)) {}

    void SetUp() override
    {
        // The base set-up has to run first, since it is what puts the entry expected below into
        // the log. Taking that entry also empties the log, so the tests that compare the whole log
        // see just what they caused themselves.
        OpenDriver::SetUp();
        EXPECT_THAT(log.take(), ElementsAre("> init 255 121 121"));
    }
};

TEST_F(Scorpion, AnswersItsControlsInTheNewerNumbering)
{
    EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), kWidth);
    EXPECT_EQ(ACQCONTROL(ACQC_HEIGHT, 0, nullptr), kHeight);
    EXPECT_EQ(ACQCONTROL(ACQC_COLOR, 0, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_PASSTHRU, 0, nullptr), 1);
    // 0x8010 has its top bit set and would be the negative number -32752 in a 16-bit signed
    // answer. The cast compares the bits instead.
    EXPECT_EQ(static_cast<uint16_t>(ACQCONTROL(ACQC_CAPS, 0, nullptr)), 0x8010);
    EXPECT_EQ(ACQCONTROL(ACQC_BITS, 0, nullptr), 8);
    EXPECT_EQ(ACQCONTROL(19, 0, nullptr), 1) << "the frame count";
    // There is one frame to select: number 1 is accepted and answered with 1, while 0 is refused.
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMESELECT, 1, nullptr), 1);
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMESELECT, 0, nullptr), -1);
    int16_t data[4] = {};
    for (const int refused :
         {ACQC_CONFIGURE, ACQC_BOARDHANDLE, ACQC_GRAY8, ACQC_CONTRAST, AcqControlCode{23}})
        EXPECT_EQ(ACQCONTROL(static_cast<int16_t>(refused), 0, data), -1) << refused;

    // The query form answers the length, 18 characters, and must leave the buffer alone. The known
    // text in it shows that nothing was written.
    char name[256] = "untouched";
    EXPECT_EQ(ACQCONTROL(ACQC_NAME | ACQC_QUERY, 0, name), 18);
    EXPECT_STREQ(name, "untouched");
    EXPECT_EQ(ACQCONTROL(ACQC_NAME, 0, name), 18);
    EXPECT_STREQ(name, "Univision Scorpion");

    EXPECT_EQ(ACQSETPALETTE(nullptr), ACQ_NOTSUPPORTED);
    // The 7 shows that an unsupported call leaves the caller's variable as it was.
    int16_t width = 7;
    EXPECT_EQ(ACQHARDPASSTHRUOPEN(&width, nullptr), ACQ_NOTSUPPORTED);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(ACQERRORMSG(name), 8);
    EXPECT_STREQ(name, "No Error");
}

TEST_F(Scorpion, SnapsTheCameraThroughItsDigitiser)
{
    int16_t voltages[2] = {30, 200};
    // A setting call exchanges: it takes the new pair from the array and puts the previous one, 0
    // and 255, back in its place. The query afterwards proves that 30 and 200 were really taken.
    EXPECT_EQ(ACQCONTROL(ACQC_VOLTAGE, 0, voltages), 0);
    EXPECT_THAT(voltages, ElementsAre(0, 255));
    EXPECT_EQ(ACQCONTROL(ACQC_VOLTAGE | ACQC_QUERY, 0, voltages), 0);
    EXPECT_THAT(voltages, ElementsAre(30, 200));
    EXPECT_EQ(ACQCONTROL(ACQC_VOLTAGE, 0, nullptr), -1);

    ACQSNAP();
    // The log tells which simulated frame was caught, and the expected pixels are worked out from
    // that number. With no frame in the log, at() throws and the test fails here.
    const uint32_t frame = log.grabbedFrames().at(0);
    const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
    ASSERT_TRUE(image);
    EXPECT_TRUE(Image(image.get()).modified());
    // Stretches the range 30 to 200 over 0 to 255, in whole numbers: a sample of 115 gives 85 *
    // 255 / 170 = 127. Samples below 30 would come out negative and those above 200 beyond 255, so
    // both ends are clamped before the cast to a byte.
    const auto digitised = [frame](int x, int y) {
        return static_cast<uint8_t>(
            std::clamp((expectedCameraSample(frame, x, y, 0) - 30) * 255 / 170, 0, 255));
    };
    expectPixels(image.get(), kWidth, kHeight, digitised);
}

TEST_F(Scorpion, AChannelWithoutASignalIsBlack)
{
    // The answer is the channel before the change, 0; the query then shows 2.
    EXPECT_EQ(ACQCONTROL(ACQC_CHANNEL, 2, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_CHANNEL | ACQC_QUERY, 0, nullptr), 2);
    ACQSNAP();
    // The temporary owner lives until the end of the whole statement, so the image still exists
    // while its pixels are compared.
    expectPixels(OwnedImage(ImageId{ACQGETIMAGE(-1)}).get(), kWidth, kHeight, [](int, int) { return 0; });
}

TEST_F(Scorpion, AveragesFramesExactly)
{
    ProgressLog progress;
    const OwnedImage image(ImageId{ACQADD(4, 4, progress.block())});
    ASSERT_TRUE(image);
    const std::vector<uint32_t> frames = log.grabbedFrames();
    ASSERT_EQ(frames.size(), 4U);
    // The frames are summed in full before the one division, which truncates: samples 10, 11, 11
    // and 11 make 43 and give 10. Dividing each frame first would give 2 + 2 + 2 + 2 = 8.
    expectPixels(image.get(), kWidth, kHeight, [&](int x, int y) {
        int sum = 0;
        for (const uint32_t frame : frames)
            sum += plain(frame, x, y);
        return sum / 4;
    });
    // The range is 4 frames plus 480 lines. Grabbing reports 1 to 4, then the lines report from 4
    // to 483, which is why the 4 appears twice.
    EXPECT_THAT(progress.text(), ::testing::StartsWith("start 0..484 1 2 3 4 4 5"));
    EXPECT_THAT(progress.text(), ::testing::EndsWith("483 end"));
}

TEST_F(Scorpion, AveragingRefusesBadCountsAndStopsWhenCancelled)
{
    EXPECT_EQ(ACQADD(0, 1, nullptr), IMGERR_BADARG);
    EXPECT_EQ(ACQADD(2, 0, nullptr), IMGERR_BADARG);
    EXPECT_EQ(ACQADD(257, 1, nullptr), -6);
    // The bad counts are refused before anything is grabbed.
    EXPECT_TRUE(log.grabbedFrames().empty());

    ProgressLog progress;
    // The progress block answers 1 at position 2, which cancels the run. Two of the five frames
    // have been grabbed by then, and the end is still reported, so a progress display is closed
    // after a cancel too.
    progress.answerAt(2, 1);
    EXPECT_EQ(ACQADD(5, 5, progress.block()), -1);
    EXPECT_EQ(log.grabbedFrames().size(), 2U);
    EXPECT_EQ(progress.text(), "start 0..485 1 2 end");
}

TEST_F(Scorpion, AveragingWithoutMemoryLeavesNothing)
{
    failEach(Fault::Allocation, [](Failure& failure) {
        // A failed allocation need not spoil the result. An answer of 0 or more is an image that
        // now belongs to the test and has to be destroyed; anything else must be one of the two
        // errors.
        const int16_t answer = failure.during([] { return ACQADD(2, 2, nullptr); });
        if (answer >= 0)
            IMDESTROY(ImageId{answer});
        else
            EXPECT_THAT(answer, ::testing::AnyOf(IMGERR_NOMEMORY, IMGERR_NOACCESS));
    });
}

TEST_F(Scorpion, FillsAnImageOfItsKindAboutTheFramesCentre)
{
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    const OwnedImage small = createImage(256, 256, IMT_GRAY);
    EXPECT_EQ(ACQGETIMAGE(small.get().value), small.get().value);
    // The offsets centre the small image in the frame: (640 - 256) / 2 = 192 and (480 - 256) / 2 =
    // 112.
    expectPixels(small.get(), 256, 256, [frame](int x, int y) { return plain(frame, x + 192, y + 112); });

    const OwnedImage palette = createImage(700, 10, IMT_PALETTE);
    EXPECT_EQ(ACQGETIMAGE(palette.get().value), palette.get().value);
    // An image wider than the frame gets the picture at its left edge and zeros from column 640
    // on. Its ten lines are still centred, from (480 - 10) / 2 = 235.
    expectPixels(palette.get(), 700, 10,
                 [frame](int x, int y) { return x < kWidth ? plain(frame, x, y + 235) : 0; });

    const OwnedImage colour = createImage(16, 16, IMT_RGB);
    EXPECT_EQ(ACQGETIMAGE(colour.get().value), IMGERR_BADTYPE);
    EXPECT_EQ(ACQGETIMAGE(999), IMGERR_NOACCESS);
}

TEST_F(Scorpion, LinesOutsideTheFrameAreCut)
{
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    // The filler 0xA5 marks the bytes that the driver must not touch.
    std::vector<uint8_t> line(20, 0xA5);
    // Pixels 630 to 639 exist, so ten bytes are written and the other ten keep the filler.
    ACQGETLINE(630, 3, 20, line.data());
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(line[x], x < 10 ? plain(frame, 630 + x, 3) : 0xA5) << x;
    line.assign(20, 0xA5);
    // Cutting on the left keeps the positions: the first five bytes stand for pixels -5 to -1 and
    // are skipped, and pixel 0 arrives at index 5.
    ACQGETLINE(-5, 3, 10, line.data());
    EXPECT_EQ(line[0], 0xA5);
    EXPECT_EQ(line[5], plain(frame, 0, 3));
    line.assign(20, 0xA5);
    // The line below the frame, the line above it and a missing buffer are each ignored without an
    // error.
    ACQGETLINE(0, kHeight, 20, line.data());
    ACQGETLINE(0, -1, 20, line.data());
    ACQGETLINE(0, 0, 20, nullptr);
    EXPECT_EQ(line, std::vector<uint8_t>(20, 0xA5));
}

TEST_F(Scorpion, PaintsTheLiveFrameDecimated)
{
    int16_t width = 0;
    int16_t height = 0;
    ASSERT_EQ(ACQSOFTPASSTHRUOPEN(5, 7, &width, &height), 0);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    // The live picture is half the frame in both directions, so painted pixel (j, r) is frame
    // pixel (2j, 2r). An ASSERT in the loop stops at the first difference instead of reporting up
    // to 76,800 of them.
    const std::vector<uint8_t> painted = paintLive(5, 7, width, height);
    for (int r = 0; r < height; ++r)
        for (int j = 0; j < width; ++j)
            ASSERT_EQ(painted[r * width + j], plain(frame, 2 * j, 2 * r)) << j << ", " << r;
    ACQSOFTPASSTHRUCLOSE();
}

TEST_F(Scorpion, SwitchesTheStandardAndClosesInNtscWithTheMemoryCleared)
{
    EXPECT_EQ(ACQCONTROL(ACQC_VIDEOSTD, 1, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_VIDEOSTD | ACQC_QUERY, 0, nullptr), 1);
    // An unknown standard answers the current one, and the log below proves that there was just
    // one switch.
    EXPECT_EQ(ACQCONTROL(ACQC_VIDEOSTD, 2, nullptr), 1) << "switches nothing";
    EXPECT_THAT(log.take(), ElementsAre("> standard PAL", "> clear", "> clear"));
    ACQSTART();
    ACQCLOSE();
    // Closing during live video puts the standard back to NTSC and clears the memory, so the PAL
    // chosen above does not outlast the session.
    EXPECT_THAT(log.take(), ElementsAre("> live", "> grab", ::testing::StartsWith("< frame"),
                                        "> standard NTSC", "> clear"));
    // EnableHardwareInput answers whether input was enabled before the call, so true means that
    // the driver left it enabled.
    EXPECT_TRUE(EnableHardwareInput(true));
}

TEST_F(Scorpion, LiveVideoFollowsTheCamera)
{
    ACQSTART();
    std::vector<uint8_t> line(4);
    ACQGETLINE(0, 0, 4, line.data());
    // The clock moves on between the two reads, so a live picture must have changed, while a still
    // one would give the same four bytes. The log nevertheless holds a single grabbed frame for
    // the whole live run.
    passTime(100);
    std::vector<uint8_t> later(4);
    ACQGETLINE(0, 0, 4, later.data());
    EXPECT_NE(line, later);
    ACQFREEZE();
    EXPECT_EQ(log.grabbedFrames().size(), 1U);
}

// One call of the time lapse's callback, with the whole seconds since the series began.
struct Call {
    int16_t frame;
    int16_t phase;
    uint64_t second;
};

// What note() collects and obeys. The start time is taken on construction, so a Series is made
// just before its time lapse. The default killAt of 0 matches no frame, as these runs count from
// 1.
struct Series {
    std::vector<Call> calls;
    uint64_t start = milliseconds();
    int16_t killAt = 0;
};

int16_t note(int16_t frame, int16_t phase, intptr_t user)
{
    // The user value carries the address of the Series, which must therefore outlive the
    // ACQTIMELAPSE call. The callback runs inside that call.
    auto& series = *reinterpret_cast<Series*>(user);
    series.calls.push_back({frame, phase, (milliseconds() - series.start) / 1000});
    // Phase 0 comes before a frame's file is written and phase 1 after it, so killing in phase 1
    // leaves that file complete.
    if (frame == series.killAt && phase == 1)
        ACQTIMELAPSEKILL();
    return 0;
}

::testing::Matcher<const Call&> call(int16_t frame, int16_t phase, uint64_t second)
{
    // The seconds can be compared exactly because note() has already dropped the milliseconds.
    return ::testing::AllOf(::testing::Field(&Call::frame, frame), ::testing::Field(&Call::phase, phase),
                            ::testing::Field(&Call::second, second));
}

TEST_F(Scorpion, ATimeLapseWritesAFileEveryInterval)
{
    const ScratchDirectory files;
    Series series;
    EXPECT_EQ(
        ACQTIMELAPSE((files / "F").c_str(), 3, 1, 150, nullptr, note, reinterpret_cast<intptr_t>(&series)),
        ACQTL_DONE);
    // The first frame is taken at once and the interval counts from there, which puts three frames
    // at 0, 150 and 300 seconds.
    EXPECT_THAT(series.calls, ElementsAre(call(1, 0, 0), call(1, 1, 0), call(2, 0, 150), call(2, 1, 150),
                                          call(3, 0, 300), call(3, 1, 300)));
    const std::vector<uint32_t> frames = log.grabbedFrames();
    ASSERT_EQ(frames.size(), 3U);
    for (int i = 0; i < 3; ++i) {
        expectGrayFile(files / ("F" + std::to_string(i + 1) + ".TIF"), kWidth, kHeight,
                       [&](int x, int y) { return plain(frames[i], x, y); });
    }
    // WaitMessage is false when nothing more can arrive. A timer left running would still produce
    // a message.
    EXPECT_FALSE(WaitMessage()) << "a timer is left";
}

TEST_F(Scorpion, ATimeLapseOfOneFrameNeedsNoTimerAndTakesTheArea)
{
    const ScratchDirectory files;
    // The area reaches beyond the frame and is cut to 640 by 480, which leaves 40 by 10 pixels.
    // The file number is the given first number, 7.
    const RECT area{600, 470, 700, 500};
    EXPECT_EQ(ACQTIMELAPSE((files / "A").c_str(), 1, 7, 2, &area, nullptr, 0), ACQTL_DONE);
    const uint32_t frame = log.grabbedFrames().at(0);
    expectGrayFile(files / "A7.TIF", 40, 10,
                   [frame](int x, int y) { return plain(frame, 600 + x, 470 + y); });
}

TEST_F(Scorpion, AKilledTimeLapseEndsWithItsFile)
{
    const ScratchDirectory files;
    Series series;
    series.killAt = 2;
    EXPECT_EQ(
        ACQTIMELAPSE((files / "K").c_str(), 5, 1, 30, nullptr, note, reinterpret_cast<intptr_t>(&series)),
        ACQTL_KILLED);
    // The kill comes after the second file, so the third interval is never waited for and frames 3
    // to 5 do not appear.
    EXPECT_THAT(series.calls, ElementsAre(call(1, 0, 0), call(1, 1, 0), call(2, 0, 30), call(2, 1, 30)));
    EXPECT_THAT(files.names(), ElementsAre("K1.TIF", "K2.TIF"));
    EXPECT_FALSE(WaitMessage()) << "a timer is left";
    // A timer message may still be delivered after the end. It must answer 0 and grab nothing, so
    // the count stays at two frames.
    EXPECT_EQ(ACQTIMERCALLBACK({}, WM_TIMER, 1, 0), 0) << "a stray tick";
    EXPECT_EQ(log.grabbedFrames().size(), 2U);
}

TEST_F(Scorpion, ATimeLapseRefusesWhatItCannotName)
{
    const ScratchDirectory files;
    // Its left edge is 640, one past the last column, so nothing remains once it is cut to the
    // frame.
    const RECT outside{640, 0, 700, 10};
    // In order: an interval of 1 second for three frames, no frames, numbers that would run on to
    // 32768 and overflow 16 bits, a name of eight letters plus a digit, a negative first number,
    // and an area outside the frame.
    const struct {
        std::string prefix;
        int16_t frames;
        int16_t first;
        int32_t interval;
        const RECT* area;
    } refused[] = {
        {files / "F", 3, 1, 1, nullptr},     {files / "F", 0, 1, 5, nullptr},
        {files / "F", 2, 32767, 5, nullptr}, {files / "ABCDEFGH", 1, 1, 5, nullptr},
        {files / "F", 1, -1, 5, nullptr},    {files / "F", 1, 1, 5, &outside},
    };
    for (const auto& each : refused)
        EXPECT_EQ(
            ACQTIMELAPSE(each.prefix.c_str(), each.frames, each.first, each.interval, each.area, nullptr, 0),
            ACQTL_BADARGUMENT)
            << each.prefix << " " << each.frames << " " << each.first;
    EXPECT_EQ(ACQTIMELAPSE(nullptr, 1, 1, 5, nullptr, nullptr, 0), ACQTL_BADARGUMENT);
    // Refusal comes before both the grab and the file, so neither leaves a trace.
    EXPECT_TRUE(files.names().empty());
    EXPECT_TRUE(log.grabbedFrames().empty());
    // Seven letters and one digit make eight characters, the longest name that fits.
    EXPECT_EQ(ACQTIMELAPSE((files / "ABCDEFG").c_str(), 1, 9, 5, nullptr, nullptr, 0), ACQTL_DONE);
}

TEST_F(Scorpion, AFailedWriteEndsTheTimeLapse)
{
    Series series;
    EXPECT_EQ(
        ACQTIMELAPSE("/nonexistent/directory/F", 3, 1, 5, nullptr, note, reinterpret_cast<intptr_t>(&series)),
        ACQTL_FILEERROR);
    // With the file failing, phase 1 is not reached and no second frame is tried.
    EXPECT_THAT(series.calls, ElementsAre(call(1, 0, 0)));

    const ScratchDirectory files;
    const std::string prefix = files / "W";
    failEach(Fault::Write, [&](Failure& failure) {
        const int16_t answer =
            failure.during([&] { return ACQTIMELAPSE(prefix.c_str(), 1, 1, 5, nullptr, nullptr, 0); });
        // failEach also runs the call without a failure, and happened() tells the two cases apart:
        // a write that failed must be reported, and an undisturbed run must succeed.
        EXPECT_EQ(answer, failure.happened() ? ACQTL_FILEERROR : ACQTL_DONE);
    });
    // Some allocations have a way round them, such as the wait cursor's.
    failEach(Fault::Allocation, [&](Failure& failure) {
        const int16_t answer =
            failure.during([&] { return ACQTIMELAPSE(prefix.c_str(), 1, 1, 5, nullptr, nullptr, 0); });
        EXPECT_THAT(answer, ::testing::AnyOf(ACQTL_FILEERROR, ACQTL_DONE));
    });
}

// A board that opens normally but gives no sync, so the inherited set-up still finds its usual
// entry.
class SilentScorpion : public Scorpion {
protected:
    SilentScorpion() : Scorpion("busy") {}
};

TEST_F(SilentScorpion, AGrabWithoutSyncGivesUpAfterASecond)
{
    // The driver waits one second for the sync; the bound leaves 100 ms to spare.
    EXPECT_LT(millisecondsTaken(ACQSNAP), 1100U);
    EXPECT_THAT(log.take(), ElementsAre("> grab", "- no sync, the grab is abandoned"));
    const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
    // The abandoned grab stored nothing, so the image is the cleared memory.
    expectPixels(image.get(), kWidth, kHeight, [](int, int) { return 0; });
}

} // namespace
} // namespace qv::test
