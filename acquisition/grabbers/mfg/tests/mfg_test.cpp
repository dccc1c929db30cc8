// The MFG build on its simulated board, with each of its acquisition modules.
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
using ::testing::IsSupersetOf;

// The settings land after the section's own lines, so each must be a whole line of the form
// Key=value with its newline; they then count as further keys of [Grabber].
std::string board(std::string_view settings = "")
{
    return "[Grabber]\nDevice=mfg\nModule=mfgmm\n" + std::string(settings);
}

// Returns int, so that a test can add three channels (up to 3 x 255 = 765) or halve a sample
// without wrapping at a byte.
int sample(uint32_t frame, int x, int y, int channel = 0, int bits = 8)
{
    return expectedCameraSample(frame, x, y, channel, bits);
}

// The base class opens the driver and supplies `log`, so tests on this fixture call neither
// ACQOPEN nor ACQCLOSE. A derived fixture passes the further settings that choose its module.
class Mfg : public OpenDriver {
protected:
    explicit Mfg(std::string_view settings = "") : OpenDriver(board(settings)) {}
};

TEST_F(Mfg, AnswersForTheMonochromeModule)
{
    EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), 640);
    EXPECT_EQ(ACQCONTROL(ACQC_HEIGHT, 0, nullptr), 480);
    EXPECT_EQ(ACQCONTROL(ACQC_COLOR, 0, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_PASSTHRU, 0, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_CAPS, 0, nullptr), 0x4030);
    EXPECT_EQ(ACQCONTROL(ACQC_BITS, 0, nullptr), 8);
    EXPECT_EQ(ACQCONTROL(ACQC_GRAY8, 1, nullptr), -1);
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMECOUNT, 0, nullptr), 1);
    // Only one frame is reported above, so the selection of frame 2 is refused.
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMESELECT, 2, nullptr), -1);
    char name[256] = {};
    // The answer is the length of the name without its terminating null: 29 characters.
    EXPECT_EQ(ACQCONTROL(ACQC_NAME, 0, name), 29);
    EXPECT_STREQ(name, "Imaging Technology MFG - AMVS");
    for (const int refused : {ACQC_VIDEOSTD, ACQC_CAMERA, ACQC_BRIGHTNESS, ACQC_GENLOCK, ACQC_BOARDHANDLE})
        EXPECT_EQ(ACQCONTROL(static_cast<int16_t>(refused), 0, name), -1) << refused;

    // Gain code c answers (table[c] + 1) x 25 with the table {2, 3, 0, 1}; code 1 at first.
    log.take();
    const struct {
        int16_t value;
        const char* code;
        int16_t queried;
    } contrasts[] = {{50, "> gain 3", 50},
                     {100, "> gain 1", 100},
                     {75, "> gain 0", 75},
                     {10, "> gain 2", 25},
                     {150, "> gain 1", 100}};
    // Each round sets a contrast and reads it back. For 50 the table entry must be 50 / 25 - 1 =
    // 1, which is code 3. Values off the scale go to its ends: 10 picks code 2 and reads back 25,
    // 150 picks code 1 and reads back 100. Because log.take() empties the log, each round sees
    // just its own gain command.
    for (const auto& each : contrasts) {
        ACQCONTROL(ACQC_CONTRAST, each.value, nullptr);
        EXPECT_THAT(log.take(), ElementsAre(each.code)) << each.value;
        EXPECT_EQ(ACQCONTROL(ACQC_CONTRAST | ACQC_QUERY, 0, nullptr), each.queried) << each.value;
    }
    EXPECT_EQ(ACQCONTROL(ACQC_EXTTRIGGER, 1, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_EXTTRIGGER | ACQC_QUERY, 0, nullptr), 1);
    // The channel brings its own frame size, so width and height must be asked for again after a
    // change: 640 x 480 becomes 512 x 512.
    EXPECT_EQ(ACQCONTROL(ACQC_CHANNEL, 1, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), 512) << "channel 1's frame";
    EXPECT_EQ(ACQCONTROL(ACQC_HEIGHT, 0, nullptr), 512);
}

TEST_F(Mfg, SnapsAveragesAndPaintsTheCamera)
{
    // The gain is set before the snap so that it shows in the pixels: a sample of 201 is expected
    // as 201 / 2 = 100, rounded down.
    ACQCONTROL(ACQC_CONTRAST, 50, nullptr);
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    // Gain code 3 passes half the sample.
    const OwnedImage halved(ImageId{ACQGETIMAGE(-1)});
    expectPixels(halved.get(), 640, 480, [frame](int x, int y) { return sample(frame, x, y) / 2; });

    // Back to the gain that passes samples unchanged; the average and the live picture below are
    // compared with unscaled samples.
    ACQCONTROL(ACQC_CONTRAST, 100, nullptr);
    const OwnedImage average(ImageId{ACQADD(4, 4, nullptr)});
    const std::vector<uint32_t> frames = log.grabbedFrames();
    // The log still holds the snap's frame in front of the four that were averaged. The assertion
    // stops the test here if any is missing, since the next lines skip the first element and use
    // the last.
    ASSERT_EQ(frames.size(), 5U);
    expectPixels(
        average.get(), 640, 480,
        meanOf({frames.begin() + 1, frames.end()}, [](uint32_t f, int x, int y) { return sample(f, x, y); }));
    // The live picture is compared with the last frame of the average, with the gain still at 100.
    expectLivePaint([&](int x, int y) { return sample(frames.back(), x, y); });
}

TEST_F(Mfg, PreparesATriggeredGrabAndLoadsItsTable)
{
    ACQCONTROL(ACQC_EXTTRIGGER, 1, nullptr);
    // Drops what setting the trigger has logged, so that the stage commands found below come from
    // the snap itself.
    log.take();
    ACQSNAP();
    // The matcher checks that these entries are present, not their order, and allows others
    // between them.
    EXPECT_THAT(log.take(), IsSupersetOf({"> stage mode 0", "> stage trigger 1", "> grab"}));
    // The palette is 768 words, 3 x 256. This module loads it with a single table command, where
    // the colour module needs one for each bank.
    EXPECT_EQ(ACQSETPALETTE(std::vector<uint16_t>(768, 0x1234).data()), 0);
    EXPECT_THAT(log.take(), ElementsAre("> table"));
}

TEST(MfgTrigger, ATriggeredGrabTakesTheFrameAfterThePulse)
{
    // The trigger time is a board setting, so this test powers its own machine instead of using
    // the fixture. The machine must exist before the driver is opened, and as the first local it
    // is also destroyed last.
    const PoweredMachine machine(board("Trigger=510\n"));
    DriverLog log("Grabber");
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    ACQCONTROL(ACQC_EXTTRIGGER, 1, nullptr);
    ACQSNAP();
    // Comparing with the whole list also shows that no earlier frame was grabbed on the way.
    EXPECT_EQ(log.grabbedFrames(), std::vector<uint32_t>{16})
        << "the first frame to start at 510 ms or later";
    ACQCLOSE();
}

class ColourMfg : public Mfg {
protected:
    ColourMfg() : Mfg("Acquisition=amclr\n") {}
};

TEST_F(ColourMfg, GathersItsPlanesIntoColourLines)
{
    EXPECT_EQ(ACQCONTROL(ACQC_COLOR, 0, nullptr), 1);
    EXPECT_EQ(ACQCONTROL(ACQC_BITS, 0, nullptr), 24);
    EXPECT_EQ(ACQCONTROL(ACQC_CAPS, 0, nullptr), ACQCAP_TWOMONITOR);
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
    // The colour index c serves as the channel of the expected sample, so exchanged planes would
    // fail the comparison.
    expectColourPixels(image.get(), 640, 480, [&](int x, int y, int c) { return sample(frame, x, y, c); });

    // The monochrome module refuses this mode. No snap follows, so the gray image must come from
    // the frame already held, as the mean of its three planes rounded down: 10, 20 and 31 give 20.
    EXPECT_EQ(ACQCONTROL(ACQC_GRAY8, 1, nullptr), 0);
    const OwnedImage gray(ImageId{ACQGETIMAGE(-1)});
    expectPixels(gray.get(), 640, 480, [&](int x, int y) {
        return (sample(frame, x, y, 0) + sample(frame, x, y, 1) + sample(frame, x, y, 2)) / 3;
    });
}

TEST_F(ColourMfg, ReadsAndWritesTheWidestChannelsLines)
{
    ACQCONTROL(ACQC_CHANNEL, 2, nullptr);
    // An assertion, because the buffers and line calls below are sized for 768 pixels of three
    // bytes, 2304 bytes in all.
    ASSERT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), 768);
    std::vector<uint8_t> line(768 * 3);
    // Steps of 7 wrap at 256 and repeat only after 256 bytes, so neighbouring bytes differ and a
    // shifted pixel or swapped plane shows up. Byte 37, for example, is 259 - 256 = 3.
    for (size_t i = 0; i < line.size(); ++i)
        line[i] = static_cast<uint8_t>(i * 7);
    ACQPUTLINE(0, 3, 768, line.data());
    std::vector<uint8_t> read(line.size());
    ACQGETLINE(0, 3, 768, read.data());
    EXPECT_EQ(read, line);
    log.take();
    EXPECT_EQ(ACQSETPALETTE(std::vector<uint16_t>(768, 0x1234).data()), 0);
    // The 768 words go out as three banks of 256, and this matcher does fix their order.
    EXPECT_THAT(log.take(), ElementsAre("> table bank 0", "> table bank 256", "> table bank 512"));
}

class DigitalMfg : public Mfg {
protected:
    // Camera=2 selects the 12-bit mode; the tests below get 10 bits from Camera=1 and 8 from
    // Camera=7.
    DigitalMfg() : Mfg("Acquisition=amdig\nCamera=2\n") {}
};

TEST_F(DigitalMfg, JoinsTwelveBitPixelsFromTwoPlanes)
{
    EXPECT_EQ(ACQCONTROL(ACQC_BITS, 0, nullptr), 12);
    EXPECT_EQ(ACQCONTROL(ACQC_CHANNEL, 1, nullptr), -1);
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
    expectPixels(image.get(), 640, 480, [frame](int x, int y) { return sample(frame, x, y, 0, 12); });

    // The pixel's upper eight bits are AB and its lower four are 5, so each plane gets a different
    // value and a mix-up would be seen.
    const uint16_t pixel = 0x0AB5;
    ACQPUTLINE(4, 4, 1, &pixel);
    uint16_t read = 0;
    ACQGETLINE(4, 4, 1, &read);
    EXPECT_EQ(read, 0x0AB5) << "plane-2 byte AB and plane-4 byte 05";
    // In gray mode a pixel is read as one byte, its upper eight bits: 0x0AB5 >> 4 = 0xAB. The
    // buffer is therefore a uint8_t from here on.
    ACQCONTROL(ACQC_GRAY8, 1, nullptr);
    uint8_t high = 0;
    ACQGETLINE(4, 4, 1, &high);
    EXPECT_EQ(high, 0xAB);
}

TEST(MfgDepths, ADepthThatItCannotReadGivesNoImage)
{
    const PoweredMachine machine(board("Acquisition=amdig\nCamera=1\n"));
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    EXPECT_EQ(ACQCONTROL(ACQC_BITS, 0, nullptr), 10);
    // Opening succeeds at 10 bits; only reading fails. The calls answer with an error code in
    // place of an image, so nothing is wrapped in OwnedImage.
    EXPECT_EQ(ACQGETIMAGE(-1), IMGERR_NOACCESS);
    EXPECT_EQ(ACQADD(2, 2, nullptr), IMGERR_NOACCESS);
    ACQCLOSE();
    const PoweredMachine odd(board("Acquisition=amdig\nCamera=7\n"));
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    EXPECT_EQ(ACQCONTROL(ACQC_BITS, 0, nullptr), 8) << "a camera mode outside the table";
    ACQCLOSE();
}

TEST(MfgXillix, SetsTheCameraUpFromTheProfileAndExposesOnce)
{
    const ScratchDirectory directory;
    const std::string before = currentDirectory();
    // The driver looks for its profile in the current directory, so the test moves into a scratch
    // one and returns at the end.
    ASSERT_TRUE(changeDirectory(directory.path()));
    directory.write("QVWIN.INI",
                    "[ITI-XILLIX]\nXillix=1\nBinning=0\nReadoutFreq=4\nExposure=143\nBitDepth=12\n");
    {
        const PoweredMachine machine(board("Acquisition=amdig\nCamera=2\n"));
        DriverLog log("Grabber");
        ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
        EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), 1024);
        // Without binning, 4B is 0 and 120 is 1020. Readout frequency 4 gives the bits 1 and 0 for
        // 49 and 4A, exposure 143 gives 143 x 1000 / 143 - 3 = 997, and depth 12 has code 2.
        EXPECT_THAT(log.take(), IsSupersetOf({"> field 4B:1 0", "> field 49:1 1", "> field 4A:1 0",
                                              "> field A0:12 997", "> field C1:2 2", "> field 120:12 1020"}));
        ACQSNAP();
        // Field 83 is set to 3 to run the camera for the grab and to 2 to stop it.
        EXPECT_THAT(log.take(), IsSupersetOf({"> field 83:2 3", "> live", "> field 83:2 2"}));
        const uint32_t frame = log.grabbedFrames().at(0);
        const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
        expectPixels(image.get(), 1024, 1024, [frame](int x, int y) { return sample(frame, x, y, 0, 12); });
        ACQCLOSE();

        // The flag read last stands for a missing key.
        directory.write("QVWIN.INI", "[ITI-XILLIX]\nBinning=1\n");
        ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
        // The profile is read at each open. Its Xillix key is now missing, so the 1 from the first
        // open still holds, and binning halves the side to 512.
        EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), 512);
        ACQCLOSE();
        directory.write("QVWIN.INI", "[ITI-XILLIX]\nXillix=0\n");
        ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
        // An explicit 0 clears the remembered flag, and the width is the ordinary camera's again.
        EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), 640);
        ACQCLOSE();
    }
    changeDirectory(before);
}

TEST(MfgOpen, NeedsAKnownModuleAndMemoryForItsColourLine)
{
    // Each setting gets a machine of its own, gone at the end of its round, so one refusal cannot
    // influence the next.
    for (const char* settings : {"Slot=5\n", "Acquisition=amclr\nSlot=3\n", "Faults=absent\n"}) {
        const PoweredMachine machine(board(settings));
        EXPECT_EQ(ACQOPEN(), ACQOPEN_NOINIT) << settings;
    }
    const PoweredMachine machine(board("Acquisition=amclr\n"));
    expectEachOpenWithoutMemory();
}

TEST(MfgSilent, AGrabWithoutSyncGivesUpAfterASecond)
{
    const PoweredMachine machine(board("Faults=busy\n"));
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    // The bound is the one second of waiting plus 100 ms of margin.
    EXPECT_LT(millisecondsTaken(ACQSNAP), 1100U);
    EXPECT_THAT(machine::wireLog("Grabber"), Contains("- no sync, the grab is abandoned"));
    ACQCLOSE();
}

} // namespace
} // namespace qv::test
