// The PCgrab-G build on its simulated board.
#include "acquisition/grabbers/testing/driver_checks.h"
#include "common/acquire.h"
#include "common/image.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"

#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using ::testing::ElementsAre;

// Checks the PCgrab-G driver through its ACQ calls on a simulated machine, comparing answers,
// pixels and the log of board calls. The settings text is appended to the [Grabber] section and so
// must consist of whole lines. The fixture only powers the machine and closes the driver at the
// end; each test opens the driver itself, which lets some of them open twice or check a failure.
// Taking the log empties it, so a test takes it once beforehand to look at later calls alone.
std::string board(std::string_view settings = "")
{
    return "[Grabber]\nDevice=pcgrab\nModule=mvwpcg\n" + std::string(settings);
}

// Narrowed to a byte so that it compares directly with bytes read from the frame.
uint8_t camera(uint32_t frame, int x, int y)
{
    return static_cast<uint8_t>(expectedCameraSample(frame, x, y, 0));
}

class Pcgrab : public ::testing::Test {
protected:
    explicit Pcgrab(std::string_view settings = "") : machine_(board(settings)) {}
    // The destructor body runs before the members are destroyed, so the driver closes while
    // machine_ is still powered.
    ~Pcgrab() override { ACQCLOSE(); }

    DriverLog log{"Grabber"};

private:
    PoweredMachine machine_;
};

TEST_F(Pcgrab, AnswersInTheOlderNumbering)
{
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), 768);
    EXPECT_EQ(ACQCONTROL(ACQC_HEIGHT, 0, nullptr), 512);
    // The value of ACQCAP_VIDEOSTD | ACQCAP_TWOMONITOR, written out so that a change of either
    // constant shows.
    EXPECT_EQ(ACQCONTROL(ACQC_CAPS, 0, nullptr), 0x4008);
    EXPECT_EQ(ACQCONTROL(ACQC_PASSTHRU, 0, nullptr), 0);
    // From here on plain numbers are used, because the older numbering gives these codes other
    // places: 18 is the frame count here, but 19 on a board with the newer numbering.
    EXPECT_EQ(ACQCONTROL(18, 0, nullptr), 1) << "the frame count";
    EXPECT_EQ(ACQCONTROL(19, 1, nullptr), 1) << "frame selection";
    EXPECT_EQ(ACQCONTROL(19, 0, nullptr), -1);
    EXPECT_EQ(ACQCONTROL(20, 0, nullptr), -1) << "configuration";
    void* handle = nullptr;
    EXPECT_EQ(ACQCONTROL(21, 0, &handle), 0);
    EXPECT_NE(handle, nullptr);
    EXPECT_EQ(ACQCONTROL(22, 0, &handle), -1) << "past the table";
    for (const int16_t camera : {0, 1, 3})
        EXPECT_EQ(ACQCONTROL(ACQC_CAMERA, camera, nullptr), -1);
    char name[256] = {};
    // The length of the name without its terminator.
    EXPECT_EQ(ACQCONTROL(ACQC_NAME, 0, name), 15);
    EXPECT_STREQ(name, "Matrix PCgrab-G");
    EXPECT_EQ(ACQHARDPASSTHRUOPEN(nullptr, nullptr), ACQ_NOTSUPPORTED);
}

TEST_F(Pcgrab, TheStandardChangesOnlyTheFrameSizeUntilTheNextOpen)
{
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    EXPECT_EQ(ACQCONTROL(ACQC_VIDEOSTD, 0, nullptr), 1);
    EXPECT_EQ(ACQCONTROL(ACQC_VIDEOSTD | ACQC_QUERY, 0, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), 640);
    // 5 is no standard: the call answers the current one, 0, and the height below stays at 480.
    EXPECT_EQ(ACQCONTROL(ACQC_VIDEOSTD, 5, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_HEIGHT, 0, nullptr), 480);
    // Opening again without a close makes the driver close the first object itself, as the log
    // shows, and brings back 768 x 512.
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), 768);
    // No entry stands between the first open and the close, so the change of standard never
    // reached the board.
    EXPECT_THAT(log.take(),
                ElementsAre("> open pcgini.ini", "< error 0", "> close", "> open pcgini.ini", "< error 0"));
}

TEST_F(Pcgrab, SnapsClearsAndWritesLines)
{
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
    expectPixels(image.get(), 768, 512, [frame](int x, int y) { return camera(frame, x, y); });

    const std::vector<uint8_t> written{1, 2, 3, 4, 5};
    // Only columns 765 to 767 exist in a line of 768, so 1, 2 and 3 are stored and 4 and 5 are
    // dropped.
    ACQPUTLINE(765, 7, 5, written.data());
    // The filler shows which bytes the read leaves alone. Reading from 764 gives one camera pixel
    // and the three written ones; the fifth would be column 768, so its byte stays 0xA5.
    std::vector<uint8_t> read(5, 0xA5);
    ACQGETLINE(764, 7, 5, read.data());
    EXPECT_THAT(read, ElementsAre(camera(frame, 764, 7), 1, 2, 3, 0xA5));

    ACQCLEARSCREEN();
    EXPECT_EQ(frameThroughLines(1), std::vector<uint8_t>(768 * 512, 0));
}

TEST_F(Pcgrab, LoadsEachChannelOfTheOutputTable)
{
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    std::vector<uint16_t> table(768, 7);
    // Drops the entries of the open, so that just the three table loads remain to compare.
    log.take();
    EXPECT_EQ(ACQSETPALETTE(table.data()), 0);
    EXPECT_THAT(log.take(), ElementsAre("> table 0", "> table 1", "> table 2"));
    EXPECT_EQ(ACQSETPALETTE(nullptr), -1);
}

TEST_F(Pcgrab, PaintsTheLiveFrameDecimatedByTwoInEitherStandard)
{
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    for (const int16_t standard : {0, 1}) {
        ACQCONTROL(ACQC_VIDEOSTD, standard, nullptr);
        int16_t width = 0;
        int16_t height = 0;
        ASSERT_EQ(ACQSOFTPASSTHRUOPEN(3, 4, &width, &height), 0);
        const int factor = 2; // both frames are narrower than 800
        // 640 x 480 becomes 320 x 240 and 768 x 512 becomes 384 x 256.
        EXPECT_EQ(width, (standard == 0 ? 640 : 768) / factor);
        EXPECT_EQ(height, (standard == 0 ? 480 : 512) / factor);
        ACQSNAP();
        // The log may still hold the frame of the first round, so the newest one is taken.
        const uint32_t frame = log.grabbedFrames().back();
        const std::vector<uint8_t> painted = paintLive(3, 4, width, height);
        // Painted pixel (j, r) must be camera pixel (2j, 2r): pixels are picked out, not averaged.
        for (int r = 0; r < height; ++r)
            for (int j = 0; j < width; ++j)
                ASSERT_EQ(painted[r * width + j], camera(frame, factor * j, factor * r)) << j << ", " << r;
    }
    ACQCLOSE();
    int16_t width = 0;
    // With the driver closed the open of the live picture is refused.
    EXPECT_EQ(ACQSOFTPASSTHRUOPEN(0, 0, &width, &width), 1);
}

TEST_F(Pcgrab, LiveVideoRunsOnTheBoardsMonitorUntilFrozen)
{
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    log.take();
    ACQSTART();
    ACQFREEZE();
    // Live video must be stopped before the call that follows it; the exact list pins this order.
    EXPECT_THAT(log.take(), ElementsAre("> live", "> stop live", "> after live 2"));
}

struct OpenCase {
    const char* settings;
    int16_t result;
    const char* text;
};

// Not built on the Pcgrab fixture, since each case needs a machine with its own settings.
class PcgrabOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(PcgrabOpen, AnswersAndTellsByTheErrorWord)
{
    const PoweredMachine machine(board(GetParam().settings));
    EXPECT_EQ(ACQOPEN(), GetParam().result);
    // The filler would survive if the driver wrote nothing, and the comparison below would then
    // fail.
    char text[256] = "untouched";
    EXPECT_EQ(ACQERRORMSG(nullptr), 0);
    EXPECT_EQ(ACQERRORMSG(text), static_cast<int16_t>(std::strlen(GetParam().text)));
    EXPECT_STREQ(text, GetParam().text);
    // The width is answered only while a board is open; after a failed open the call gives -1.
    EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), GetParam().result == 0 ? 768 : -1);
    ACQCLOSE();
}

// Error words come with an object and are translated, so 7 answers 3. In the last two rows no
// object comes back and the answer is 1, although the text is the same.
INSTANTIATE_TEST_SUITE_P(Errors, PcgrabOpen,
                         ::testing::Values(OpenCase{"", 0, "No Error"},
                                           OpenCase{"Error=100\n", 2, "Camera signal not detected"},
                                           OpenCase{"Error=2\n", 3, "Could not Create File"},
                                           OpenCase{"Error=10\n", 3, "Could not find config file"},
                                           OpenCase{"Error=7\n", 3, "Could not load library"},
                                           OpenCase{"Error=42\n", 1, "Misc. error"},
                                           OpenCase{"Faults=memory\n", 1, "Could not load library"},
                                           OpenCase{"Faults=absent\n", 1, "Could not load library"}));

TEST(PcgrabFailedOpen, ReleasesTheObject)
{
    const PoweredMachine machine(board("Error=100\n"));
    DriverLog log("Grabber");
    EXPECT_EQ(ACQOPEN(), ACQOPEN_NOSETTINGS);
    // The close belongs to the failed open itself; the later ACQCLOSE finds nothing left to
    // release and logs nothing.
    EXPECT_THAT(log.take(), ElementsAre("> open pcgini.ini", "< error 100", "> close"));
    ACQCLOSE();
    EXPECT_TRUE(log.take().empty());
}

// The fault strikes at the second grab, so the first snap still delivers a picture to compare
// with.
class SilentPcgrab : public Pcgrab {
protected:
    SilentPcgrab() : Pcgrab("Faults=busy@2\n") {}
};

TEST_F(SilentPcgrab, ASnapWithoutSyncLeavesTheLastFrame)
{
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    ACQSNAP();
    const std::vector<uint8_t> first = frameThroughLines(1);
    ACQSNAP();
    // Confirms that the second snap really failed; without this, equal pictures would prove
    // little.
    EXPECT_EQ(log.take().back(), "- no sync, the snap is abandoned");
    EXPECT_EQ(frameThroughLines(1), first);
}

} // namespace
} // namespace qv::test
