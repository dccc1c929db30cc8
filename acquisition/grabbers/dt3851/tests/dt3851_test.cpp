// The DT3851 build on its simulated board, with its display on its own monitor and on the VGA.
#include "acquisition/grabbers/testing/driver_checks.h"
#include "common/acquire.h"
#include "common/image.h"
#include "platform/gdi/context.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/clock.h"
#include "platform/machine/power.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSubsetOf;
using ::testing::Not;
using ::testing::StartsWith;

// The settings go straight after the section's own keys, so they land in [Grabber] as well. Each
// must be a whole "Key=value" line with its line end, or it would run into the next one.
std::string board(std::string_view settings = "")
{
    return "[Grabber]\nDevice=dt3851\nModule=dt51dll\n" + std::string(settings);
}

// The board delivers one gray channel, so the camera is always read at channel 0.
int sample(uint32_t frame, int x, int y)
{
    return expectedCameraSample(frame, x, y, 0);
}

class Dt3851 : public OpenDriver {
protected:
    explicit Dt3851(std::string_view settings = "") : OpenDriver(board(settings)) {}

    /// The frame through the image that it fills.
    void expectFrame(const ExpectedPixel& expected)
    {
        // Fits the 640 by 480 standard alone: after ACQC_VIDEOSTD 1 the driver reports 768 by 512,
        // and the comparison needs another size.
        const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
        expectPixels(image.get(), 640, 480, expected);
    }
};

TEST_F(Dt3851, AnswersItsControlsInTheNewerNumbering)
{
    EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), 640);
    EXPECT_EQ(ACQCONTROL(ACQC_HEIGHT, 0, nullptr), 480);
    EXPECT_EQ(ACQCONTROL(ACQC_COLOR, 0, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_PASSTHRU, 0, nullptr), 1);
    // With the display on the VGA the same query gives 0x01F8. The two differ in bit 0x4000, just
    // as ACQC_PASSTHRU differs between the two set-ups.
    EXPECT_EQ(ACQCONTROL(ACQC_CAPS, 0, nullptr), 0x41F8);
    EXPECT_EQ(ACQCONTROL(ACQC_BITS, 0, nullptr), 8);
    // 4 MB hold the display frame and nine more, of which two are given back.
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMECOUNT, 0, nullptr), 7);
    char name[256] = {};
    // The answer is the length of the name without its terminating zero.
    EXPECT_EQ(ACQCONTROL(ACQC_NAME, 0, name), 28);
    EXPECT_STREQ(name, "Data Translation - 3851/3852");
    uint32_t handle = 0;
    EXPECT_EQ(ACQCONTROL(ACQC_BOARDHANDLE, 0, &handle), 0);
    EXPECT_NE(handle, 0U);
    // A real buffer goes along, so the -1 comes from the control itself and not from a null
    // pointer.
    for (const int refused : {ACQC_CAMERA, ACQC_GRAY8, ACQC_HUE, ACQC_SATURATION, ACQC_RGBGAIN, ACQC_VOLTAGE})
        EXPECT_EQ(ACQCONTROL(static_cast<int16_t>(refused), 1, name), -1) << refused;

    // The rows run in order on one open driver, and some depend on the row before: contrast 101 is
    // out of range and leaves the 66 that 60 had set. Contrast snaps to steps that read back as 0,
    // 66 and 100, while channel and genlock are clamped, 7 to 3, -1 to 0 and 5 to 1.
    const struct {
        int16_t code;
        int16_t value;
        int16_t queried;
    } settings[] = {
        {ACQC_CONTRAST, 24, 0},   {ACQC_CONTRAST, 60, 66},   {ACQC_CONTRAST, 101, 66},
        {ACQC_CONTRAST, 75, 100}, {ACQC_BRIGHTNESS, 50, 50}, {ACQC_BRIGHTNESS, 100, 99},
        {ACQC_CHANNEL, 7, 3},     {ACQC_CHANNEL, -1, 0},     {ACQC_GENLOCK, 5, 1},
        {ACQC_EXTTRIGGER, 3, 3},  {ACQC_EXTTRIGGER, 0, 0},
    };
    for (const auto& each : settings) {
        ACQCONTROL(each.code, each.value, nullptr);
        // ACQC_QUERY is a bit added to the control's code. The result of the | is an int, hence
        // the cast back.
        EXPECT_EQ(ACQCONTROL(static_cast<int16_t>(each.code | ACQC_QUERY), 0, nullptr), each.queried)
            << each.code << " " << each.value;
    }
    // The log also holds lines of the other settings, so only the presence of these four is asked,
    // not their order. Trigger value 3 reads back as 3, yet reaches the board as a plain 1.
    EXPECT_THAT(log.take(),
                ::testing::IsSupersetOf({"> trigger 1", "> trigger 0", "> input 3", "> input 0"}));
}

TEST_F(Dt3851, SwitchesTheStandardByItsFieldRate)
{
    // The answer is the standard that was in force before the call, here 0. That is why the
    // refused 2 below answers 1.
    EXPECT_EQ(ACQCONTROL(ACQC_VIDEOSTD, 1, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), 768);
    EXPECT_EQ(ACQCONTROL(ACQC_HEIGHT, 0, nullptr), 512);
    EXPECT_EQ(ACQCONTROL(ACQC_VIDEOSTD | ACQC_QUERY, 0, nullptr), 1);
    EXPECT_EQ(ACQCONTROL(ACQC_VIDEOSTD, 2, nullptr), 1) << "switches nothing";
    EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), 768);
}

TEST_F(Dt3851, SnapsTheCameraThroughItsDigitiser)
{
    ACQSNAP();
    // The camera's picture depends on the frame number, so the log has to tell which frame the
    // snap caught before the samples can be compared.
    const uint32_t first = log.grabbedFrames().at(0);
    expectFrame([first](int x, int y) { return sample(first, x, y); });

    // Gain code 2 and an offset of 409, a sixteenth of which is 25.
    ACQCONTROL(ACQC_CONTRAST, 60, nullptr);
    ACQCONTROL(ACQC_BRIGHTNESS, 10, nullptr);
    ACQSNAP();
    const uint32_t second = log.grabbedFrames().at(1);
    // The offset comes off before the gain, and the result is clamped: 100 gives 75 * 6 / 4 = 112,
    // 200 gives 262 and so 255, and anything below 25 gives 0.
    expectFrame([second](int x, int y) { return std::clamp((sample(second, x, y) - 25) * 6 / 4, 0, 255); });
}

TEST_F(Dt3851, AveragesOnTheBoardAndPaintsTheFrame)
{
    log.take();
    const OwnedImage image(ImageId{ACQADD(4, 4, nullptr)});
    const std::vector<uint32_t> frames = log.grabbedFrames();
    ASSERT_EQ(frames.size(), 4U);
    // One board call for all four frames shows that the board does the averaging, not a loop of
    // snaps in the driver.
    EXPECT_THAT(log.take(), Contains("> average 4 into 1"));
    expectPixels(image.get(), 640, 480,
                 meanOf(frames, [](uint32_t f, int x, int y) { return sample(f, x, y); }));

    ACQSNAP();
    const uint32_t last = log.grabbedFrames().back();
    expectLivePaint([last](int x, int y) { return sample(last, x, y); });
}

TEST_F(Dt3851, LoadsItsInputTableAndRestoresTheTablesAfterTheKey)
{
    log.take();
    // 256 entries of three values each. The temporary vector lives until the end of the statement,
    // so the pointer holds for the whole call.
    EXPECT_EQ(ACQSETPALETTE(std::vector<uint16_t>(768, 9).data()), 0);
    EXPECT_THAT(log.take(), ElementsAre("> input table"));
    const HDC screen = createScreenContext();
    ACQHARDPASSTHRUPAINT(screen, 0, 0, 4, 4);
    DeleteDC(screen);
    // The match is exact: painting the key must write all three tables again, the input table
    // first.
    EXPECT_THAT(log.take(), ElementsAre("> input table", "> second table", "> colour tables"));
    EXPECT_EQ(ACQHARDPASSTHRUOPEN(nullptr, nullptr), ACQ_NOTSUPPORTED);
}

TEST_F(Dt3851, ClosesWithTheBoardResetBeforeItIsClosed)
{
    log.take();
    ACQCLOSE();
    const std::vector<std::string> lines = log.take();
    // Without two lines, end() - 2 below would point before the start of the vector.
    ASSERT_GE(lines.size(), 2U);
    EXPECT_THAT(std::vector(lines.end() - 2, lines.end()), ElementsAre("> reset", "> close"));
    // One free for each of the 7 frames that ACQC_FRAMECOUNT reports in this set-up.
    EXPECT_EQ(
        std::ranges::count_if(lines, [](const std::string& line) { return line.starts_with("> free"); }), 7);
}

class VgaDt3851 : public Dt3851 {
protected:
    VgaDt3851() : Dt3851("Display=vga\n") {}
};

TEST_F(VgaDt3851, SnapsIntoItsPrivateFrameAndKeepsTheStoredFramesInStep)
{
    EXPECT_EQ(ACQCONTROL(ACQC_PASSTHRU, 0, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_CAPS, 0, nullptr), 0x01F8);
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMECOUNT, 0, nullptr), 6) << "the private frame takes the place of one";
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    // Board frame 2 is the private frame; with a monitor of its own the driver acquires into frame
    // 1.
    EXPECT_THAT(log.take(), Contains("> acquire into 2"));
    expectFrame([frame](int x, int y) { return sample(frame, x, y); });

    // A selection answers the index that was current before it, so the calls below answer 0, then
    // 1.
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMESELECT, 0, nullptr), 0) << "the current frame: nothing to copy";
    EXPECT_THAT(log.take(), Not(Contains(StartsWith("> copy"))));
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMESELECT, 1, nullptr), 0);
    // Stored frame n lies in board frame n + 3. Leaving frame 0 first saves the private frame to
    // 3, then frame 1 is fetched from 4; in the other order the snap would be overwritten.
    EXPECT_THAT(log.take(), ElementsAre("> copy 2 to 3", "> copy 4 to 2"));
    // Nothing was snapped into stored frame 1, so it still reads as zeros.
    expectFrame([](int, int) { return 0; });
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMESELECT, 0, nullptr), 1);
    expectFrame([frame](int x, int y) { return sample(frame, x, y); });
    // With 6 frames the last index is 5. The refused selection leaves frame 0 current, as the
    // query shows.
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMESELECT, 6, nullptr), -1);
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMESELECT | ACQC_QUERY, 0, nullptr), 0);
}

TEST_F(VgaDt3851, AveragesIntoItsPrivateFrame)
{
    const OwnedImage image(ImageId{ACQADD(2, 2, nullptr)});
    const std::vector<uint32_t> frames = log.grabbedFrames();
    ASSERT_EQ(frames.size(), 2U);
    expectPixels(image.get(), 640, 480,
                 meanOf(frames, [](uint32_t f, int x, int y) { return sample(f, x, y); }));
}

TEST(Dt3851Open, AnswersForEachFailureAndReleasesWhatItSetUp)
{
    const struct {
        const char* settings;
        int16_t answer;
    } cases[] = {
        {"Library=-1\n", ACQOPEN_NOINIT},      {"Driver=0\n", ACQOPEN_NOINIT},
        {"Configuration=0\n", ACQOPEN_NOFILE}, {"Open=5\n", ACQOPEN_NOINIT},
        {"Faults=absent\n", ACQOPEN_NOINIT},   {"Display=vga\nFaults=memory@1\n", ACQOPEN_NOINIT},
    };
    for (const auto& each : cases) {
        // A new machine for each case, so that no fault or log line carries over from the case
        // before.
        const PoweredMachine machine(board(each.settings));
        const uint64_t start = milliseconds();
        EXPECT_EQ(ACQOPEN(), each.answer) << each.settings;
        // A failure must be answered at once, without waiting for a board that will not reply.
        EXPECT_LT(milliseconds() - start, 100U) << each.settings;
        EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), -1);
        const std::vector<std::string> lines = machine::wireLog("Grabber");
        const auto allocated =
            std::ranges::count_if(lines, [](auto& line) { return line.starts_with("> allocate"); });
        const auto freed =
            std::ranges::count_if(lines, [](auto& line) { return line.starts_with("> free"); });
        // Compares totals only, and a case that fails before it allocates passes with 0 and 0. The
        // exact log of one such case is checked below.
        EXPECT_EQ(allocated, freed) << each.settings;
    }
    const PoweredMachine machine(board("Configuration=0\n"));
    ACQOPEN();
    EXPECT_THAT(machine::wireLog("Grabber"), ElementsAre(StartsWith("> control"), StartsWith("> control")))
        << "no board calls without a board";
}

TEST(Dt3851Open, AnOpenWithoutMemoryAnswersSoAndGivesTheFramesBack)
{
    const PoweredMachine machine(board("Display=vga\n"));
    expectEachOpenWithoutMemory();
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    // The same 6 as after a first open: a frame still held by one of the failed opens would lower
    // the count.
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMECOUNT, 0, nullptr), 6) << "no board memory kept by a failed open";
    ACQCLOSE();
}

TEST(Dt3851Open, KeepsAtMost256Frames)
{
    const PoweredMachine machine(board("Memory=200\n"));
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    // The cap of 256 less the two frames that are given back, so the limit and not the memory's
    // size sets the count.
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMECOUNT, 0, nullptr), 254);
    ACQCLOSE();
}

TEST(Dt3851Trigger, ATriggeredSnapTakesTheFrameAfterThePulse)
{
    // A first of 0 stands for "no frame comes", so frame 0 itself could not be expected here.
    for (const auto& [settings, first] : {std::pair{"Trigger=510\n", 16U}, std::pair{"Trigger=0\n", 0U}}) {
        const PoweredMachine machine(board(settings));
        DriverLog log("Grabber");
        ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
        // The trigger is armed between open and snap; a snap without it would not wait for the
        // pulse.
        ACQCONTROL(ACQC_EXTTRIGGER, 1, nullptr);
        ACQSNAP();
        // Frames last 1/30 s: the first to start at 510 ms or later is frame 16; without a pulse none comes.
        const std::vector<uint32_t> frames = log.grabbedFrames();
        EXPECT_EQ(frames, first ? std::vector<uint32_t>{first} : std::vector<uint32_t>{}) << settings;
        if (first != 0) {
            const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
            expectPixels(image.get(), 640, 480, [first](int x, int y) { return sample(first, x, y); });
        }
        ACQCLOSE();
    }
}

TEST(Dt3851Silent, ASnapWithoutSyncGivesUpAfterASecond)
{
    const PoweredMachine machine(board("Faults=busy\n"));
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    // One second of waiting for the sync, with 100 ms to spare.
    EXPECT_LT(millisecondsTaken(ACQSNAP), 1100U);
    EXPECT_THAT(machine::wireLog("Grabber"), Contains("> acquire into 1"));
    // The board gives up averaging, and the frames are summed as the camera gives them.
    const OwnedImage average(ImageId{ACQADD(2, 2, nullptr)});
    EXPECT_THAT(machine::wireLog("Grabber"), Contains("- no sync, the average is abandoned"));
    // No frame reached the memory, so both summed pictures are the zeros of power-on and their
    // mean is 0.
    expectPixels(average.get(), 640, 480, [](int, int) { return 0; });
    ACQCLOSE();
}

} // namespace
} // namespace qv::test
