// The Oculus TCX build on its simulated board, monochrome and with colour planes.
#include "acquisition/grabbers/testing/driver_checks.h"
#include "common/acquire.h"
#include "common/image.h"
#include "platform/gdi/context.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/machine/power.h"
#include "testing/driver/dialog_driver.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Runs the driver's ACQ calls against a simulated board and checks both their answers and the
// board calls that reach the log. Two inputs shape a test: the [Grabber] settings given to the
// machine and the board driver list in ODX.INI. Tests on the fixtures start with the driver
// already open, while the free-standing ones set up the list and the machine, then call ACQOPEN
// and ACQCLOSE themselves. Pixel checks take the frame number from the log and compute the
// camera's expected picture from it.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

/// ODX.INI beside the desktop's profile, naming the board drivers, for as long as it lives.
class DriverList {
public:
    explicit DriverList(std::string_view names) { name(names); }
    // Writes no value instead of an empty text, which removes the entry; an empty list is a case
    // of its own in the open tests.
    ~DriverList() { WritePrivateProfileString("ODX", "Driver", std::nullopt, path()); }
    // A copy's destructor would remove the entry while the first object still relies on it.
    DriverList(const DriverList&) = delete;
    DriverList& operator=(const DriverList&) = delete;

    static void name(std::string_view names) { WritePrivateProfileString("ODX", "Driver", names, path()); }

private:
    static std::string path() { return joinPath(configurationDirectory(), "ODX.INI"); }
};

// The settings land behind the last line of the [Grabber] section, so they must be whole lines
// with their own line ends, as in "Mode=1\nKey=18\n".
std::string board(std::string_view settings)
{
    return "[Grabber]\nDevice=oculus\nModule=odxtcx\n" + std::string(settings);
}

int sample(uint32_t frame, int x, int y, int channel = 0)
{
    return expectedCameraSample(frame, x, y, channel);
}

class Oculus : public OpenDriver {
protected:
    explicit Oculus(std::string_view settings = "") : OpenDriver(board(settings)) {}

private:
    // As a member it is built after the OpenDriver base, so ODX.INI does not name the driver yet
    // while the base constructor runs, and the entry is gone again before the base destructor
    // runs.
    DriverList drivers_{"odxtcx.dll"};
};

TEST_F(Oculus, AnswersItsControlsInTheNewerNumbering)
{
    EXPECT_EQ(ACQCONTROL(ACQC_WIDTH, 0, nullptr), kWidth);
    EXPECT_EQ(ACQCONTROL(ACQC_HEIGHT, 0, nullptr), kHeight);
    EXPECT_EQ(ACQCONTROL(ACQC_COLOR, 0, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_BITS, 0, nullptr), 8);
    EXPECT_EQ(ACQCONTROL(ACQC_PASSTHRU, 0, nullptr), 1);
    EXPECT_EQ(ACQCONTROL(ACQC_CAPS, 0, nullptr), ACQCAP_TWOMONITOR | ACQCAP_CHANNEL);
    // The plain number matters here: in the older numbering, which the PCgrab-G uses, the frame
    // count is 18 and 19 selects a frame.
    EXPECT_EQ(ACQCONTROL(19, 0, nullptr), 1) << "the frame count";
    EXPECT_EQ(ACQCONTROL(ACQC_FRAMESELECT, 0, nullptr), -1);
    char name[256] = {};
    // The answer is the length of the text without its terminator.
    EXPECT_EQ(ACQCONTROL(ACQC_NAME, 0, name), 17);
    EXPECT_STREQ(name, "Coreco Oculus TCX");
    for (const int refused : {ACQC_VIDEOSTD, ACQC_CAMERA, ACQC_GENLOCK, ACQC_HUE, ACQC_CONFIGURE})
        EXPECT_EQ(ACQCONTROL(static_cast<int16_t>(refused), 0, name), -1) << refused;

    EXPECT_EQ(ACQCONTROL(ACQC_CONTRAST | ACQC_QUERY, 0, nullptr), 100) << "the board's 255";
    log.take();
    // Setting answers the value before the change. 50 becomes 50 * 255 / 100 = 127 on the board,
    // and 127 * 100 / 255 gives 49 when read back, since both divisions drop the remainder.
    EXPECT_EQ(ACQCONTROL(ACQC_CONTRAST, 50, nullptr), 100);
    EXPECT_EQ(ACQCONTROL(ACQC_CONTRAST | ACQC_QUERY, 0, nullptr), 49);
    // Channels are limited to 0 to 3, not masked: 7 becomes 3 and -2 becomes 0, where a mask of
    // the low two bits would have made -2 a 2.
    EXPECT_EQ(ACQCONTROL(ACQC_CHANNEL, 7, nullptr), 0);
    EXPECT_EQ(ACQCONTROL(ACQC_CHANNEL | ACQC_QUERY, 0, nullptr), 3);
    EXPECT_EQ(ACQCONTROL(ACQC_CHANNEL, -2, nullptr), 3);
    // The whole log is compared, so this also shows that the queries in between set nothing on the
    // board.
    EXPECT_THAT(log.take(), ElementsAre("> set 35 127", "> set 8 3", "> set 8 0"));

    EXPECT_EQ(ACQHARDPASSTHRUOPEN(nullptr, nullptr), 0);
    // The temporary table lives until the end of the full expression, long enough for the call.
    // Its 768 words are three runs of 256, which reach the board in one piece.
    EXPECT_EQ(ACQSETPALETTE(std::vector<uint16_t>(768, 7).data()), 0);
    EXPECT_THAT(log.take(), ElementsAre("> table 768"));
    EXPECT_EQ(ACQERRORMSG(name), 0);
}

TEST_F(Oculus, SnapsTheCameraThroughItsDigitiser)
{
    ACQCONTROL(ACQC_BRIGHTNESS, 60, nullptr);
    ACQSNAP();
    // With no frame in the log, at(0) throws instead of reading past the end.
    const uint32_t frame = log.grabbedFrames().at(0);
    const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
    // Brightness 60 is 153 on the board, 25 above the middle.
    expectPixels(image.get(), kWidth, kHeight, [frame](int x, int y) { return sample(frame, x, y) + 25; });
}

TEST_F(Oculus, AveragesExactlyAndPaintsTheLiveFrameDecimated)
{
    const OwnedImage image(ImageId{ACQADD(4, 4, nullptr)});
    const std::vector<uint32_t> frames = log.grabbedFrames();
    // Must stop the test on a wrong count, because frames.back() below needs at least one frame.
    ASSERT_EQ(frames.size(), 4U);
    expectPixels(image.get(), kWidth, kHeight,
                 meanOf(frames, [](uint32_t frame, int x, int y) { return sample(frame, x, y); }));
    expectLivePaint([&](int x, int y) { return sample(frames.back(), x, y); });
}

TEST_F(Oculus, ClearsTheWholeMemoryAndKeepsTheWorkingWindow)
{
    ACQSNAP();
    log.take();
    ACQCLEARSCREEN();
    // The window has to grow before the clear and shrink back after it; otherwise memory outside
    // 640 x 480 would keep its old pixels, or later calls would work on the large window.
    EXPECT_THAT(log.take(), ElementsAre("> set 4 0", "> set 5 0", "> window 0 0 1024 512", "> clear plane 0",
                                        "> window 0 0 640 480"));
    EXPECT_EQ(frameThroughLines(1), std::vector<uint8_t>(kWidth * kHeight, 0));
}

// Mode=1 turns the 8-bit board into a 24-bit one, as the first check below shows.
class ColourOculus : public Oculus {
protected:
    ColourOculus() : Oculus("Mode=1\nKey=18\n") {}
};

TEST_F(ColourOculus, SnapsThePlanesAsColourAndTheGreenAsGray)
{
    EXPECT_EQ(ACQCONTROL(ACQC_BITS, 0, nullptr), 24);
    // The channel capability that the monochrome mode reports is absent here.
    EXPECT_EQ(ACQCONTROL(ACQC_CAPS, 0, nullptr), ACQCAP_TWOMONITOR);
    ACQSNAP();
    const uint32_t frame = log.grabbedFrames().at(0);
    const OwnedImage image(ImageId{ACQGETIMAGE(-1)});
    expectColourPixels(image.get(), kWidth, kHeight,
                       [&](int x, int y, int c) { return sample(frame, x, y, c); });

    // No second snap follows, so the gray image comes from the frame already in memory and must
    // equal its channel 1, the green.
    ACQCONTROL(ACQC_GRAY8, 1, nullptr);
    const OwnedImage gray(ImageId{ACQGETIMAGE(-1)});
    expectPixels(gray.get(), kWidth, kHeight, [&](int x, int y) { return sample(frame, x, y, 1); });
}

TEST_F(ColourOculus, WritesThePlanesThatItReads)
{
    const uint8_t written[6] = {1, 2, 3, 4, 5, 6};
    // Two pixels of three bytes each, at columns 638 and 639, the last ones of the line.
    ACQPUTLINE(638, 9, 2, written);
    uint8_t read[6] = {};
    ACQGETLINE(638, 9, 2, read);
    EXPECT_THAT(read, ElementsAre(1, 2, 3, 4, 5, 6));
}

/// The colour of the system palette's index as the screen shows it.
uint32_t shown(HDC screen, int index)
{
    // The flag 0x02 is PC_EXPLICIT: the entry's first fields hold an index into the system palette
    // instead of a red and green value.
    const PALETTEENTRY explicitEntry{static_cast<uint8_t>(index), 0, 0, 0x02};
    const OwnedPalette palette(CreatePalette(std::span(&explicitEntry, 1)));
    const HPALETTE previous = SelectPalette(screen, palette.get(), true);
    RealizePalette(screen);
    {
        // Index 0 is the only entry of the logical palette above, and it stands for the system
        // index asked for. The inner block destroys the brush before the palette is deselected.
        const OwnedBrush brush(CreateSolidBrush(PALETTEINDEX(0)));
        FillRect(screen, RECT{0, 0, 1, 1}, brush.get());
    }
    // The former palette goes back before the owner deletes this one, so that it is not deleted
    // while selected.
    SelectPalette(screen, previous, true);
    return screenPixels()[0];
}

TEST(OculusKey, PaintsTheKeyWithTheColourOfItsNumber)
{
    const DriverList drivers("odxtcx.dll");
    const int depth = screenDepth();
    // On a display with a palette the number is the index; without one, number 23 is number 7, which is
    // palette index 8.
    const struct {
        int depth;
        const char* key;
        int index;
    } cases[] = {{8, "Key=7\n", 7}, {24, "Key=23\n", 8}};
    for (const auto& each : cases) {
        ASSERT_TRUE(setScreenDepth(each.depth));
        const PoweredMachine machine(board(each.key));
        ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
        const HDC context = createScreenContext();
        const uint32_t expected = shown(context, each.index);
        ASSERT_NE(expected, 0U) << "a key that shows apart from black";
        // A white ground gives the pixel outside the area a known colour, and it covers the corner
        // pixel that shown() painted.
        FillRect(context, RECT{0, 0, 30, 30}, stockBrush(RGB(255, 255, 255)));
        ACQHARDPASSTHRUPAINT(context, 10, 10, 4, 4);
        const std::span<const uint32_t> pixels = screenPixels();
        const size_t pitch = screenSize().width;
        // Pixel (11, 11) lies inside the area, which spans 10 to 13 both ways; (15, 11) lies to
        // its right.
        EXPECT_EQ(pixels[11 * pitch + 11], expected) << each.depth;
        EXPECT_NE(pixels[11 * pitch + 15], expected) << "the key fills only its area";
        DeleteDC(context);
        ACQCLOSE();
    }
    setScreenDepth(depth);
}

// Semicolons, tabs and blanks all separate names. A foreign driver in first place makes the open
// fail even with the right one behind it, whereas a file that cannot be found is reported and
// passed over.
TEST(OculusOpen, AnswersForEachDriverListAndReleasesTheModules)
{
    // Three instances leave room in the table, so the second driver of the list is still loaded;
    // compare the eight in the next test.
    const PoweredMachine machine(board("Instances=3\n"));
    const struct {
        const char* drivers;
        int16_t answer;
        bool secondLoaded;
    } cases[] = {
        {"", ACQOPEN_NOINIT, false},
        {"examplecard.dll;odxtcx.dll", ACQOPEN_NOINIT, false},
        {"odxtcx.dll\texamplecard.dll", ACQOPEN_OK, true},
        {" nosuch.dll ; odxtcx.dll", ACQOPEN_OK, false},
    };
    for (const auto& each : cases) {
        const DriverList drivers(each.drivers);
        const MessageLog messages;
        EXPECT_EQ(ACQOPEN(), each.answer) << each.drivers;
        EXPECT_EQ(static_cast<bool>(GetModuleHandle("examplecard")), each.secondLoaded) << each.drivers;
        // Called after refused opens too, so the check below covers modules from failed opens as
        // well.
        ACQCLOSE();
        EXPECT_FALSE(GetModuleHandle("examplecard")) << each.drivers;
        if (std::string_view(each.drivers).find("nosuch") != std::string_view::npos) {
            EXPECT_THAT(messages.texts, ElementsAre("Cannot Access nosuch.dll."));
            EXPECT_THAT(messages.captions, ElementsAre("InitInstance"));
        } else {
            EXPECT_THAT(messages.texts, IsEmpty());
        }
    }
    EXPECT_THAT(qv::machine::wireLog("Grabber"), Not(Contains(::testing::StartsWith("> instance"))))
        << "the first instance is the active one";
}

TEST(OculusOpen, AFullTableLoadsNoFurtherModule)
{
    // Eight instances from the first driver fill the table, and the second name is never loaded.
    const PoweredMachine machine(board("Instances=8\n"));
    const DriverList drivers("odxtcx.dll examplecard.dll");
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    EXPECT_FALSE(GetModuleHandle("examplecard"));
    ACQCLOSE();
}

TEST(OculusOpen, RefusesAnUnusableModeOrAMissingBoard)
{
    const DriverList drivers("odxtcx.dll");
    {
        // The inner block ends this machine before the next one is powered with other settings.
        const PoweredMachine machine(board("Mode=2\n"));
        EXPECT_EQ(ACQOPEN(), ACQOPEN_UNUSABLE);
    }
    const PoweredMachine machine(board("Faults=absent\n"));
    EXPECT_EQ(ACQOPEN(), ACQOPEN_NOINIT);
}

TEST(OculusOpen, AnOpenWithoutMemoryForThePlanesAnswersSo)
{
    const DriverList drivers("odxtcx.dll");
    const PoweredMachine machine(board("Mode=1\n"));
    // A board driver that cannot be loaded for want of memory leaves the table empty.
    expectEachOpenWithoutMemory({ACQOPEN_NOMEMORY, ACQOPEN_NOINIT});
}

TEST(OculusBusy, AGrabThatNeverEndsIsGivenASecond)
{
    const DriverList drivers("odxtcx.dll");
    const PoweredMachine machine(board("Faults=busy\n"));
    ASSERT_EQ(ACQOPEN(), ACQOPEN_OK);
    const uint64_t taken = millisecondsTaken([] {
        ACQSNAP();
        ACQFREEZE();
    });
    // Snap and freeze each wait one second for the grab. The lower bound proves that both waits
    // ran out, the upper one that neither was repeated.
    EXPECT_LT(taken, 2200U);
    EXPECT_GE(taken, 2000U);
    ACQCLOSE();
}

} // namespace
} // namespace qv::test
