// The SNAPplus build on its simulated board, in both pixel modes.
#include "acquisition/grabbers/testing/driver_checks.h"
#include "common/acquire.h"
#include "common/image.h"
#include "common/snap.h"
#include "platform/machine/ports.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using machine::inpw;
using machine::outp;
using ::testing::Contains;
using ::testing::ElementsAre;

// The settings are appended as they are, so each one must bring its own line end.
std::string board(std::string_view settings)
{
    return "[Grabber]\nDevice=snapplus\nModule=snap\n" + std::string(settings);
}

/// The display width that chooses the pixel mode: 800 and more 15 bits, else 24.
class Snapplus : public ::testing::TestWithParam<int> {
protected:
    Snapplus() : machine_(board("Display=" + std::to_string(GetParam()) + "\n")) {}
    // A failed open ends the test here, before its body can call a driver that is not open.
    void SetUp() override { ASSERT_EQ(ACQOPEN(), ACQOPEN_OK); }
    void TearDown() override { ACQCLOSE(); }

    bool fifteenBits() const { return GetParam() >= 800; }
    // What survives storage: at 15 bits a colour keeps its top five bits, so 0xFF comes back as
    // 0xF8.
    int kept(int value) const { return fifteenBits() ? value & 0xF8 : value; }

    DriverLog log{"Grabber"};

private:
    // Declared after the log, so it is built later and torn down earlier, while the log still
    // exists.
    PoweredMachine machine_;
};

TEST_P(Snapplus, SnapsTheCameraInColour)
{
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
    // Each colour is checked by itself, so red and blue in the wrong order would fail in either
    // mode.
    expectColourPixels(image.get(), 640, 480,
                       [&](int x, int y, int c) { return kept(expectedCameraSample(frame, x, y, c)); });
}

TEST_P(Snapplus, AveragesInColourAndPaintsTheGreen)
{
    const OwnedImage image(ImageId{ACQADD(4, 4, nullptr)});
    const std::vector<uint32_t> frames = log.grabbedFrames();
    ASSERT_EQ(frames.size(), 4U);
    expectPixels(
        image.get(), 640, 480,
        [&](int x, int y) {
            // The low bits are lost before the sum, because the driver averages what it reads from
            // the memory. Four samples of 15 at 15 bits are read as 8 each and average 8, not 15.
            int sum = 0;
            for (const uint32_t frame : frames)
                sum += kept(expectedCameraSample(frame, x, y, 2));
            return sum / 4;
        },
        2);

    int16_t width = 0;
    int16_t height = 0;
    ASSERT_EQ(ACQSOFTPASSTHRUOPEN(0, 0, &width, &height), 0);
    const std::vector<uint8_t> painted = paintLive(0, 0, width, height);
    for (int r = 0; r < height; ++r)
        for (int j = 0; j < width; ++j)
            ASSERT_EQ(painted[r * width + j], kept(expectedCameraSample(frames.back(), 2 * j, 2 * r, 1)));
}

TEST_P(Snapplus, WritingPartOfAGroupKeepsItsNeighbours)
{
    std::vector<uint8_t> line(8 * 3);
    for (size_t i = 0; i < line.size(); ++i)
        line[i] = static_cast<uint8_t>(8 * i + 8);
    ACQPUTLINE(0, 9, 8, line.data());
    const uint8_t pixel[3] = {0xFF, 0x80, 0x08};
    // Pixel 5 lies inside the group of pixels 4 to 7, so the driver has to read the group and
    // write it back with one pixel changed.
    ACQPUTLINE(5, 9, 1, pixel);
    std::vector<uint8_t> read(line.size());
    ACQGETLINE(0, 9, 8, read.data());
    for (size_t i = 0; i < read.size(); ++i) {
        // Bytes 15 to 17 belong to the new pixel; the rest must be as first written.
        const int expected = i / 3 == 5 ? pixel[i % 3] : line[i];
        EXPECT_EQ(read[i], kept(expected)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Display, Snapplus, ::testing::Values(640, 800));

// A type of its own, so that these tests can be run at width 800 alone.
class FifteenBits : public Snapplus {};

TEST_P(FifteenBits, StoresTheWorkedPixels)
{
    const uint8_t pixel[3] = {0xFF, 0x80, 0x08};
    ACQPUTLINE(6, 0, 1, pixel);
    // The word is read through the ports by hand. A round trip through the driver would also
    // succeed if reading and writing shared the same wrong layout.
    outp(SNAP_INDEXPORT, SNAP_HOSTACCESS);
    outp(SNAP_REGISTERPORT, 0xFF);
    for (const uint8_t index : {SNAP_ADDRESSLOW, SNAP_ADDRESSMIDDLE, SNAP_ADDRESSHIGH}) {
        outp(SNAP_INDEXPORT, index);
        outp(SNAP_REGISTERPORT, index == SNAP_ADDRESSLOW ? 3 : 0);
    }
    EXPECT_EQ(inpw(SNAP_DATAPORT), 0x7E01) << "pixel 6 is the second word of unit 3";
    // Host access is switched off again, as the driver leaves it after its own transfers.
    outp(SNAP_INDEXPORT, SNAP_HOSTACCESS);
    outp(SNAP_REGISTERPORT, 0);

    const uint8_t white[3] = {0xFF, 0xFF, 0xFF};
    ACQPUTLINE(0, 1, 1, white);
    uint8_t read[3] = {};
    ACQGETLINE(0, 1, 1, read);
    // White loses its low three bits in each colour, and reading does not fill them up again.
    EXPECT_THAT(read, ElementsAre(0xF8, 0xF8, 0xF8));
    ACQCONTROL(ACQC_GRAY8, 1, nullptr);
    ACQGETLINE(0, 1, 1, read);
    EXPECT_EQ(read[0], 0xF8);
}

INSTANTIATE_TEST_SUITE_P(Display, FifteenBits, ::testing::Values(800));

// Runs at width 640 only, where colours are stored whole and samples can be compared without
// rounding.
class SnapplusControls : public Snapplus {};

TEST_P(SnapplusControls, AnswersInTheOlderNumbering)
{
    EXPECT_EQ(ACQCONTROL(ACQC_CAPS, 0, nullptr), 0x386F);
    EXPECT_EQ(ACQCONTROL(ACQC_PASSTHRU, 0, nullptr), 2);
    EXPECT_EQ(ACQCONTROL(ACQC_BITS, 0, nullptr), 24);
    EXPECT_EQ(ACQCONTROL(ACQC_CAMERA, 1, nullptr), 0) << "composite before";
    EXPECT_EQ(ACQCONTROL(ACQC_CAMERA | ACQC_QUERY, 0, nullptr), 1);
    // A setting call answers the value before it, here 0 for NTSC. The new standard shows in the
    // width, which grows to 768.
    EXPECT_EQ(ACQCONTROL(ACQC_VIDEOSTD, 1, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), 768);
    EXPECT_EQ(ACQCONTROL(ACQC_CONTRAST, 70, nullptr), 50);
    EXPECT_EQ(ACQCONTROL(ACQC_CONTRAST | ACQC_QUERY, 0, nullptr), 70);
    int16_t gains[3] = {90, 80, 70};
    // The gains are exchanged in place: the array brings the new ones and returns the old ones.
    // The query then overwrites it with what was set.
    EXPECT_EQ(ACQCONTROL(ACQC_RGBGAIN, 0, gains), 0);
    EXPECT_THAT(gains, ElementsAre(100, 100, 100));
    EXPECT_EQ(ACQCONTROL(ACQC_RGBGAIN | ACQC_QUERY, 0, gains), 0);
    EXPECT_THAT(gains, ElementsAre(90, 80, 70));
    EXPECT_EQ(ACQCONTROL(ACQC_CHANNEL, 0, nullptr), -1);
    EXPECT_EQ(ACQSETPALETTE(nullptr), ACQ_NOTSUPPORTED);
}

TEST_P(SnapplusControls, MovesTheOverlayAndTheLineOrigin)
{
    int16_t width = 0;
    int16_t height = 0;
    // Drops the entries made by opening, so that the exact list below starts with the overlay.
    log.take();
    EXPECT_EQ(ACQHARDPASSTHRUOPEN(&width, &height), 0);
    EXPECT_EQ(width, 320);
    ACQHARDPASSTHRUSETWINDOW(10, 20);
    ACQHARDPASSTHRUCLOSE();
    // The overlay value 0x44 is logged as 68, and the window lies two pixels right of and below
    // the requested position.
    EXPECT_THAT(log.take(), ElementsAre("> scale 50 50", "> overlay 68", "> window 12 22", "> scale 100 100",
                                        "> overlay 0"));
    ACQCLEARSCREEN();
    EXPECT_THAT(log.take(), Contains("> clear line 480"));
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    uint8_t read[3] = {};
    ACQGETLINE(0, 0, 1, read);
    EXPECT_EQ(read[0], expectedCameraSample(frame, 0, 0, 0)) << "live video lands at the window";
}

INSTANTIATE_TEST_SUITE_P(Display, SnapplusControls, ::testing::Values(640));

TEST(SnapplusOpen, AnAbsentBoardCannotBeUsed)
{
    const PoweredMachine machine(board("Faults=absent\n"));
    // The open fails at its first check, so there is nothing to close.
    EXPECT_EQ(ACQOPEN(), ACQOPEN_UNUSABLE);
}

TEST(SnapplusSilent, AFreezeWithoutSyncKeepsTheMemory)
{
    const PoweredMachine machine(board("Faults=busy\n"));
    DriverLog log("Grabber");
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    ACQSNAP();
    EXPECT_THAT(log.take(), Contains("- no sync, the freeze is abandoned"));
    // Opening cleared the memory and the abandoned freeze stored no picture, so all three bytes of
    // each pixel are still 0.
    EXPECT_EQ(frameThroughLines(3), std::vector<uint8_t>(640 * 480 * 3, 0));
    ACQCLOSE();
}

TEST(SnapplusMemory, AnOpenWithoutALineBufferAnswersSo)
{
    // The machine must stay powered during the check, which opens the driver itself.
    const PoweredMachine machine(board(""));
    expectEachOpenWithoutMemory();
}

} // namespace
} // namespace qv::test
