/*
 * Drives Grabdesk through its menus, dialogs and script statements against simulated boards, then
 * compares the images, files, profile entries and driver log with what the camera pattern
 * predicts. A fixture starts the program and installs one board, and derived fixtures differ only
 * in the build and card lines they pass on. Most dialog tests first arm a handler with whenDialog
 * or answerMessageBox and only then pick the menu command, because the handler has to be waiting
 * when the window opens. Expected pixels are computed from the frame numbers in the driver log, so
 * a test must read the log after the grab it means.
 */
#include "acquisition/frontends/grabdesk/tests/installed_board.h"
#include "acquisition/grabbers/testing/driver_checks.h"
#include "analysis/vexarz/area.h"
#include "common/acquire.h"
#include "common/image.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "platform/user/menu.h"
#include "testing/application/running_app.h"
#include "testing/hardware_pictures.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::HasSubstr;

constexpr int kLive = 110, kSnap = 111, kNewButton = 606, kCurrentButton = 605;
constexpr int kFrameWidth = 640, kFrameHeight = 480;

/// The IP-8 with its software live display: gray, 640 x 480, four frame buffers.
constexpr const char* kIp8 = "Device=ip8\nModule=mxboard\nDisplay=1\n";

/// The program with a board's driver installed for Grabdesk.
class Grabdesk : public ::testing::Test, protected RunningApp {
protected:
    // The base RunningApp is complete before the members, so scratch.path() already names the
    // profile directory when board_ writes the card into it. A derived fixture has to choose its
    // board here, since the driver is bound during construction.
    explicit Grabdesk(const std::string& build = "ip8", const std::string& section = kIp8)
        : board_(build, section, scratch.path())
    {
    }

    /// Where a picture goes that a person may look at.
    static std::string picture(const char* name) { return currentDirectory() + "/pictures/" + name; }

    /// The camera pattern of the latest frame that the board grabbed.
    ExpectedPixel latestFrame() const
    {
        // back() needs at least one grabbed frame. The number is captured by value, so the
        // returned function goes on describing this frame even if the board grabs more afterwards.
        const uint32_t frame = log.grabbedFrames().back();
        return [frame](int x, int y) { return expectedCameraSample(frame, x, y, 0); };
    }

    /// The same through the IP-8's digitiser after a dialog pushed the default contrast and brightness,
    /// 50 of 100, which its registers of 0 to 63 take as 31.
    ExpectedPixel latestDigitised() const
    {
        // Integer arithmetic truncates before the offset is taken off: a sample of 128 gives 128 *
        // 31 / 32 = 124, then 120. 255 gives 247, then 243, and 0 gives -4, which the clamp lifts
        // to 0.
        return [pattern = latestFrame()](int x, int y) {
            return std::clamp(pattern(x, y) * 31 / 32 - 4, 0, 255);
        };
    }

    /// An export of the driver that Grabdesk is bound to, for looking at the board while Grabdesk has it
    /// open.
    template <class Function>
    static Function* driver(const char* name)
    {
        // The handle is looked up by module name and not loaded, so this finds something only
        // while a driver is already in the process.
        return findExport<Function>(GetModuleHandle("ACQUIRE.DLL"), name);
    }

    /// Line y of the board's current buffer, of one byte a pixel.
    static std::vector<uint8_t> boardLine(int y)
    {
        std::vector<uint8_t> line(kFrameWidth);
        // The driver writes kFrameWidth bytes through the pointer, which is just what the vector
        // holds. Ask for a wider line only together with a larger vector.
        driver<decltype(ACQGETLINE)>("ACQGETLINE")(0, static_cast<int16_t>(y), kFrameWidth, line.data());
        return line;
    }

    std::string profileValue(const char* key) const
    {
        // A key that is missing reads as an empty string, so comparing with a number such as "0"
        // also proves that the entry was written.
        return GetPrivateProfileString("GRABDESKLIB", key, "", scratch / "qvwin.ini");
    }

    void setProfile(const char* key, const char* value) const
    {
        WritePrivateProfileString("GRABDESKLIB", key, value, scratch / "qvwin.ini");
    }

    std::vector<std::vector<uint8_t>> copiedLines(int count);

    std::vector<std::string> listItems(HWND dialog, int id) const
    {
        const HWND list = GetDlgItem(dialog, id);
        std::vector<std::string> items;
        for (int i = 0; i < SendMessage(list, LB_GETCOUNT); ++i) {
            // LB_GETTEXTLEN leaves out the terminating zero but LB_GETTEXT writes it. It lands on
            // the terminator that std::string keeps behind its last character, so the size stays
            // that of the text.
            std::string item(static_cast<size_t>(SendMessage(list, LB_GETTEXTLEN, i)), '\0');
            SendMessage(list, LB_GETTEXT, i, toParam(item.data()));
            items.push_back(item);
        }
        return items;
    }

    DriverLog log{"Grabber"};

private:
    InstalledBoard board_;
};

/// The IP-8 with six frame buffers.
class SixBuffers : public Grabdesk {
protected:
    // The extra line can simply be appended because kIp8 ends in a newline; without that it would
    // run into the Display entry.
    SixBuffers() : Grabdesk("ip8", std::string(kIp8) + "Buffers=6\n") {}
};

TEST_F(Grabdesk, SnapStatementsFillANewImageOrTheActiveOne)
{
    run("QvAcqSnap(ACQ_NEW)");
    ASSERT_EQ(imageCount(), 1U);
    expectPixels(activeImage(), kFrameWidth, kFrameHeight, latestFrame());

    // The id is kept so that the second check looks at the same image: the snap into the current
    // image must replace its pixels with those of the second frame and not open another.
    const ImageId first = activeImage();
    run("QvAcqSnap(ACQ_CURRENT)");
    EXPECT_EQ(imageCount(), 1U) << "no new image";
    EXPECT_EQ(log.grabbedFrames().size(), 2U);
    expectPixels(first, kFrameWidth, kFrameHeight, latestFrame());
}

TEST_F(Grabdesk, AverageStatementDividesTheSumOfItsFrames)
{
    run("QvAcqAverage(4, 2)");
    ASSERT_EQ(imageCount(), 1U);
    const std::vector<uint32_t> frames = log.grabbedFrames();
    ASSERT_EQ(frames.size(), 4U);
    // The second argument is the divisor and need not equal the count. Four samples of 100 make
    // 400 / 2 = 200, while four of 200 make 800 / 2 = 400, which must saturate at 255 and not wrap
    // round.
    expectPixels(activeImage(), kFrameWidth, kFrameHeight, [&](int x, int y) {
        int sum = 0;
        for (const uint32_t frame : frames)
            sum += expectedCameraSample(frame, x, y, 0);
        return std::min(sum / 2, 255);
    });
}

TEST_F(Grabdesk, AcquireDialogShowsLiveVideoAndSnapsIntoANewImage)
{
    std::vector<COLORREF> first;
    // The handler is only stored here and runs while the pick further down has the dialog open.
    // Its captures by reference hold because the test function is still on the stack then.
    whenDialog([&](HWND dialog) {
        savePicture(picture("grabdesk-acquire.png"), dialog);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kCurrentButton))) << "no image yet";
        const RECT compact = windowRect(dialog);
        clickControl(dialog, kLive);
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, kLive)), "Stop");
        EXPECT_GT(widthOf(windowRect(dialog)), widthOf(compact)) << "the live area shows";
        advance(700);
        savePicture(picture("grabdesk-live.png"), dialog);
        const RECT live = rectInParent(GetDlgItem(dialog, 451));
        // The control's rectangle is relative to the dialog, but pixels() reads the screen, so the
        // corner is converted first.
        const POINT corner = at(dialog, live.left, live.top);
        const std::vector<COLORREF> shown = pixels(rectAt(corner.x, corner.y, 8, 1));
        for (int j = 0; j < 8; ++j) {
            const int level = latestDigitised()(2 * j, 0);
            EXPECT_EQ(shown[static_cast<size_t>(j)], RGB(level, level, level)) << "pixel " << j;
        }
        first = shown;
        advance(600);
        // The pattern depends on the frame number, so unchanged pixels after 600 ms would mean
        // that no newer frame reached the screen.
        EXPECT_NE(pixels(rectAt(corner.x, corner.y, 8, 1)), first) << "the video moves";
        clickControl(dialog, kLive);
        EXPECT_EQ(widthOf(windowRect(dialog)), widthOf(compact));
        clickControl(dialog, kSnap);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kCurrentButton)));
        clickControl(dialog, 1);
    });
    // Live video leaves nothing in the recording; the one snap is all that is written. Live was
    // switched off before the snap, so the latest frame in the log is also the one in the image.
    EXPECT_EQ(record([&] { pick({"File", "Acquire", "Frame..."}); }), "QvAcqSnap(ACQ_NEW)\n");
    ASSERT_EQ(imageCount(), 1U);
    expectPixels(activeImage(), kFrameWidth, kFrameHeight, latestDigitised());
}

TEST_F(Grabdesk, LiveStopsWhileTheProgramIsInTheBackgroundAndGoesOnWhenItComesBack)
{
    whenDialog([&](HWND dialog) {
        clickControl(dialog, kLive);
        // A zero wParam tells the dialog that the application is being deactivated, and 1 below
        // that it is active again. The user never clicks in between, so the dialog itself has to
        // remember that it was live.
        SendMessage(dialog, WM_ACTIVATEAPP, 0);
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, kLive)), "Live");
        // The count is taken after live has stopped. A whole second without a new frame then shows
        // that the grabbing ended and not merely that the button's text changed.
        const size_t grabbed = log.grabbedFrames().size();
        advance(1000);
        EXPECT_EQ(log.grabbedFrames().size(), grabbed);
        SendMessage(dialog, WM_ACTIVATEAPP, 1);
        settle();
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, kLive)), "Stop");
        advance(1000);
        EXPECT_GT(log.grabbedFrames().size(), grabbed);
        clickControl(dialog, 1);
    });
    pick({"File", "Acquire", "Frame..."});
}

TEST_F(Grabdesk, AveragingStopsLiveFirstAndRecordsItsCountAndDivisor)
{
    whenDialog([&](HWND dialog) {
        savePicture(picture("grabdesk-averaging.png"), dialog);
        // Only the count is typed. The recorded statement has 3 for the divisor too, so the
        // divisor follows the count unless it is set separately.
        fillIn(dialog, 300, "3\t");
        clickControl(dialog, kLive);
        advance(400);
        clickControl(dialog, 114);
        settle();
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, kLive)), "Live") << "live stopped for the averaging";
        clickControl(dialog, 1);
    });
    EXPECT_EQ(record([&] { pick({"File", "Acquire", "Video Math..."}); }), "QvAcqAverage(3, 3)\n");
    ASSERT_EQ(imageCount(), 1U);
    const std::vector<uint32_t> frames = log.grabbedFrames();
    // Live video has grabbed frames before the averaging, so the total is open and only the last
    // three count. The assertion also protects the loop below, where size() - 3 is unsigned and
    // would wrap round for fewer than three.
    ASSERT_GE(frames.size(), 3U);
    expectPixels(activeImage(), kFrameWidth, kFrameHeight, [&](int x, int y) {
        int sum = 0;
        for (size_t i = frames.size() - 3; i < frames.size(); ++i)
            sum += std::clamp(expectedCameraSample(frames[i], x, y, 0) * 31 / 32 - 4, 0, 255);
        return sum / 3;
    });
}

TEST_F(SixBuffers, SnapsOfSeveralFramesMarkTheirBuffersAndTransferOneImageEach)
{
    whenDialog([&](HWND dialog) {
        EXPECT_EQ(listItems(dialog, 609).size(), 6U);
        // Three frames starting at Frame 2 fill buffers 2 to 4. The list marks the last buffer of
        // the group with an underscore and those before it with an exclamation mark; a group of
        // one, snapped next into Frame 5, gets an equals sign.
        choose(dialog, 609, "Frame 2");
        fillIn(dialog, 604, "3\t");
        clickControl(dialog, 607);
        EXPECT_EQ(listItems(dialog, 609), (std::vector<std::string>{"Frame 1", "!Frame 2", "!Frame 3",
                                                                    "_Frame 4", "Frame 5", "Frame 6"}));
        EXPECT_EQ(SendDlgItemMessage(dialog, 609, LB_GETCURSEL), 4) << "the buffer after the group";
        savePicture(picture("grabdesk-multiple-frames.png"), dialog);
        fillIn(dialog, 604, "1\t");
        clickControl(dialog, 607);
        EXPECT_EQ(listItems(dialog, 609)[4], "=Frame 5");
        // Entries are chosen by their full text, so the mark that the snap put in front belongs to
        // the name now. Button 603 then transfers the three buffers from here without grabbing
        // again.
        choose(dialog, 609, "!Frame 2");
        fillIn(dialog, 604, "3\t");
        clickControl(dialog, 603);
        clickControl(dialog, 1);
    });
    EXPECT_EQ(record([&] { pick({"File", "Acquire", "Multiple Frames..."}); }), "QvAcqSnap(ACQ_NEW)\n");
    EXPECT_EQ(imageCount(), 3U);
    const std::vector<uint32_t> frames = log.grabbedFrames();
    ASSERT_EQ(frames.size(), 4U);
    // The log holds three frames for the group and a fourth for Frame 5. The last image
    // transferred comes from Frame 4, the third grab, which is index 2.
    expectPixels(activeImage(), kFrameWidth, kFrameHeight, [&](int x, int y) {
        return std::clamp(expectedCameraSample(frames[2], x, y, 0) * 31 / 32 - 4, 0, 255);
    });
    // The kept number counts from 0, so 1 stands for Frame 2, the buffer chosen last.
    EXPECT_EQ(profileValue("Frame"), "1");
}

TEST_F(Grabdesk, AKeptBufferThatTheBoardLacksOpensTheFirst)
{
    // Both entries have to be in place before the dialog opens and reads them. The board has four
    // buffers, so 7 falls back to index 0, and a count of -2 becomes 1; closing the dialog writes
    // the corrected values back.
    setProfile("Frame", "7");
    setProfile("MultiNFrames", "-2");
    whenDialog([&](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessage(dialog, 609, LB_GETCURSEL), 0);
        clickControl(dialog, kLive);
        advance(400);
        clickControl(dialog, kLive);
        const size_t grabbed = log.grabbedFrames().size();
        advance(1000);
        EXPECT_EQ(log.grabbedFrames().size(), grabbed) << "stopping ends the live snaps";
        clickControl(dialog, 1);
    });
    pick({"File", "Acquire", "Multiple Frames..."});
    EXPECT_EQ(profileValue("Frame"), "0");
    EXPECT_EQ(profileValue("MultiNFrames"), "1");
}

/// What the current frame buffer holds while Grabdesk has the driver open: the lines read when the box
/// that ends the copy shows.
std::vector<std::vector<uint8_t>> Grabdesk::copiedLines(int count)
{
    std::vector<std::vector<uint8_t>> lines;
    // Answers are used up in the order they were armed, so a caller that expects a warning first
    // arms its answer before calling this. If the final box never shows, the result stays empty,
    // which is why callers assert the number of lines.
    whenDialog([&](HWND box) {
        for (int y = 0; y < count; ++y)
            lines.push_back(boardLine(y));
        clickControl(box, IDOK);
    });
    pick({"File", "Acquire", "Copy to Frame Buffer"});
    return lines;
}

TEST_F(Grabdesk, CopyingIntoTheFrameBufferClipsTheImageToTheFrame)
{
    open(makeImage<uint8_t>(IMT_PALETTE, 700, 3, [](int x, int y) { return uint8_t(x + y); }));
    answerMessageBox(IDOK, "Source image will be clipped");
    const std::vector<std::vector<uint8_t>> lines = copiedLines(4);
    ASSERT_EQ(lines.size(), 4U);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < kFrameWidth; ++x)
            ASSERT_EQ(lines[static_cast<size_t>(y)][static_cast<size_t>(x)], uint8_t(x + y))
                << x << ", " << y;
    }
    EXPECT_EQ(lines[3], std::vector<uint8_t>(kFrameWidth, 0)) << "the buffer was cleared";

    open(makeImage<Rgb>(IMT_RGB, 4, 4, [](int, int) { return Rgb{1, 2, 3}; }));
    answerMessageBox(IDOK, "Source must be Gray scale");
    pick({"File", "Acquire", "Copy to Frame Buffer"});
}

TEST_F(Grabdesk, CopyingAnAreaWritesOnlyItsRunsAtTheirPlaces)
{
    // The values run from 1 at the top left to 1 + 11 + 132 = 144 at the bottom right. None
    // repeats and none is 0, so a misplaced pixel and an untouched one can both be told apart.
    open(makeImage<uint8_t>(IMT_GRAY, 12, 12, [](int x, int y) { return uint8_t(1 + x + 12 * y); }));
    run("r.left=0\nr.top=0\nr.right=11\nr.bottom=11\nQvArzCreateEllipse(r)");
    const std::vector<std::vector<uint8_t>> lines = copiedLines(12);
    ASSERT_EQ(lines.size(), 12U);
    const AreaInstance area(activeImage(), IMA_READ);
    LineRuns runs(area);
    for (int y = 0; y < 12; ++y) {
        std::vector<uint8_t> expected(kFrameWidth, 0);
        for (const ArzRun run : runs.of(y)) {
            // A run includes both its first and its last pixel. What lies outside the runs is
            // expected to be 0, even where the image itself has a value.
            for (int x = run.first; x <= run.last; ++x)
                expected[static_cast<size_t>(x)] = uint8_t(1 + x + 12 * y);
        }
        EXPECT_EQ(lines[static_cast<size_t>(y)], expected) << "line " << y;
    }
    EXPECT_NE(lines[0][0], 1) << "a corner lies outside the ellipse";
}

TEST_F(Grabdesk, ATimedSeriesChecksItsNamesAndIntervalAndWritesNumberedFiles)
{
    const std::string shots = scratch / "shots";
    std::filesystem::create_directory(shots);
    const std::string first = joinPath(shots, "SER0.TIF");
    MessageLog boxes;
    whenDialog([&](HWND dialog) {
        // The prefix field filters what is typed: letters become capitals and the dot is dropped,
        // while the hyphen stays.
        fillIn(dialog, 214, "ab-1.x");
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, 214)), "AB-1X");
        fillIn(dialog, 212, shots + "\\");
        // Five files from number 98 end at 98 + 5 - 1 = 102, and SERIES102 has nine characters.
        // The check therefore concerns the longest name of the series, since SERIES98 alone would
        // fit.
        fillIn(dialog, 214, "SERIES");
        fillIn(dialog, 220, "98\t");
        fillIn(dialog, 200, "5\t");
        clickControl(dialog, 113);
        fillIn(dialog, 214, "SER");
        fillIn(dialog, 220, "0\t");
        fillIn(dialog, 200, "2\t");
        fillIn(dialog, 207, "1");
        clickControl(dialog, 113);
        EXPECT_FALSE(pathExists(first)) << "nothing is written for a refused interval";
        fillIn(dialog, 207, "2");
        savePicture(picture("grabdesk-timed.png"), dialog);
        // The status window opens from within the click on 113, so its handler has to be armed
        // inside the outer one, just before that click.
        whenDialog([&](HWND status) { savePicture(picture("grabdesk-timed-status.png"), status); });
        clickControl(dialog, 113);
        clickControl(dialog, 1);
    });
    const std::string recorded = record([&] { pick({"File", "Acquire", "Timed..."}); });
    EXPECT_EQ(recorded, "QvAcqTimed(" + shots + "\\, SER, 0, 2, 2)\n");
    // The box texts are compared as a whole and in order: one for each refused attempt, then the
    // completion. A box too many would fail the test as well.
    EXPECT_EQ(boxes.texts,
              (std::vector<std::string>{"Composite file name 'SERIES102'\nhas more than 8 chars.",
                                        "Interval must be at least 2 secs.", "Timed Capture Complete"}));
    std::vector<uint32_t> frames = log.grabbedFrames();
    // Exactly two frames show that the two refused attempts grabbed nothing.
    ASSERT_EQ(frames.size(), 2U);
    for (int n = 0; n < 2; ++n) {
        expectGrayFile(
            joinPath(shots, formatText("SER%d.TIF", n)), kFrameWidth, kFrameHeight, [&](int x, int y) {
                return std::clamp(expectedCameraSample(frames[static_cast<size_t>(n)], x, y, 0) * 31 / 32 - 4,
                                  0, 255);
            });
    }

    // With the first file gone, finding it again proves that the statement wrote it. Here the
    // directory is passed without a trailing backslash, unlike in the recorded line, and must lead
    // to the same place.
    std::filesystem::remove(first);
    run("QvAcqTimed(\"" + shots + "\", \"SER\", 0, 2, 2)");
    frames = log.grabbedFrames();
    ASSERT_EQ(frames.size(), 4U);
    // The log goes on counting, so the statement's own frames are indices 2 and 3. They still show
    // the contrast and brightness that the dialog pushed earlier.
    expectGrayFile(first, kFrameWidth, kFrameHeight, [&](int x, int y) {
        return std::clamp(expectedCameraSample(frames[2], x, y, 0) * 31 / 32 - 4, 0, 255);
    });
}

TEST_F(Grabdesk, BrowsingChoosesTheDirectoryAndAPrefixThatTheFilterKeeps)
{
    const std::string shots = scratch / "shots";
    std::filesystem::create_directory(shots);
    whenDialog([&](HWND dialog) {
        // The chosen path is split: its directory goes to field 212, and the file name loses its
        // extension and its space and is capitalised before it becomes the prefix.
        answerFileDialog(joinPath(shots, "my shot.tif"));
        clickControl(dialog, 211);
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, 212)), shots);
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, 214)), "MYSHOT");
        clickControl(dialog, 1);
    });
    pick({"File", "Acquire", "Timed..."});
    EXPECT_EQ(profileValue("Base"), "MYSHOT");
}

TEST_F(Grabdesk, ASeriesWhoseLastNumberPassesSixteenBitsIsRefused)
{
    MessageLog boxes;
    whenDialog([&](HWND dialog) {
        fillIn(dialog, 214, "S");
        // The last number would be 9999 + 30000 - 1 = 39998, above the 16-bit limit of 32767. The
        // prefix of one letter keeps the name, S39998, within eight characters, so that only the
        // number can be refused.
        fillIn(dialog, 220, "9999\t");
        fillIn(dialog, 200, "30000\t");
        clickControl(dialog, 113);
        clickControl(dialog, 1);
    });
    EXPECT_EQ(record([&] { pick({"File", "Acquire", "Timed..."}); }), "");
    EXPECT_EQ(boxes.texts,
              std::vector<std::string>{"The last file of the series would be numbered above 32767."});
}

TEST_F(Grabdesk, CameraOptionsChangeTheBoardAtOnceAndCancelPutsTheSettingsBack)
{
    whenDialog([&](HWND dialog) {
        // The options dialog is opened by the click on 115 while the first dialog is still up, so
        // its handler is armed inside the outer one.
        whenDialog([&](HWND options) {
            savePicture(picture("grabdesk-options.png"), options);
            EXPECT_EQ(GetWindowText(options), "Options for Matrox IP8");
            const HWND rows = GetDlgItem(options, 418);
            std::vector<std::string> texts;
            for (int i = 0; i < SendMessage(rows, CB_GETCOUNT); ++i) {
                std::string text(static_cast<size_t>(SendMessage(rows, CB_GETLBTEXTLEN, i)), '\0');
                SendMessage(rows, CB_GETLBTEXT, i, toParam(text.data()));
                texts.push_back(text);
            }
            ASSERT_EQ(texts.size(), 6U);
            EXPECT_EQ(texts[0], "Channel: 0");
            EXPECT_THAT(texts[1], ::testing::StartsWith("Contrast: "));
            EXPECT_EQ(texts[5], "Camera: COMPOSITE");
            choose(options, 418, texts[1]);
            // take() empties the log, so the next take() holds only what the new contrast caused.
            log.take();
            fillIn(options, 401, "80\t");
            // The scale of 0 to 100 maps onto registers of 0 to 63: 80 * 63 / 100 gives 50, and
            // the default of 50 gives 31, the value expected again after the cancel.
            EXPECT_THAT(log.take(), ::testing::Contains("> contrast 50"));
            savePicture(picture("grabdesk-options-contrast.png"), options);
            clickControl(options, IDCANCEL);
        });
        clickControl(dialog, 115);
        EXPECT_THAT(log.take(), ::testing::Contains("> contrast 31")) << "the settings are pushed again";
        clickControl(dialog, 1);
    });
    pick({"File", "Acquire", "Frame..."});
    EXPECT_EQ(profileValue("Gain"), "50");
    EXPECT_EQ(profileValue("Setup Sel"), "0");
}

/// A gray board of one frame buffer, with voltage settings and hardware live display in the dialog.
class Scorpion : public Grabdesk {
protected:
    Scorpion() : Grabdesk("scorpion", "Device=scorpion\nModule=stbdll\n") {}
};

TEST_F(Scorpion, HasNoMultiFrameDialogAndKeepsTheVoltagesThatItHolds)
{
    answerMessageBox(IDOK, "You need at least two frame buffers");
    // The command is refused before any dialog opens, because a single buffer cannot hold a
    // series.
    pick({"File", "Acquire", "Multiple Frames..."});
    EXPECT_EQ(profileValue("LowerVol"), "0");
    EXPECT_EQ(profileValue("UpperVol"), "255");
}

TEST_F(Scorpion, SnapsWhileLiveWithoutFreezingAndGoesOnLive)
{
    whenDialog([&](HWND dialog) {
        const int compact = widthOf(windowRect(dialog));
        clickControl(dialog, kLive);
        savePicture(picture("grabdesk-hardware-live.png"), dialog);
        EXPECT_GT(widthOf(windowRect(dialog)), compact + 300) << "the key-colour area shows";
        const RECT client = clientRect(dialog);
        const COLORREF key = pixel(at(dialog, client.right - 40, client.bottom - 40));
        EXPECT_NE(pixel(at(dialog, client.right - 3, client.bottom / 2)), key) << "a margin on the right";
        EXPECT_NE(pixel(at(dialog, client.right - 40, client.bottom - 3)), key) << "and at the bottom";
        log.take();
        clickControl(dialog, kSnap);
        // The list must match exactly, so any command between the grab and the return to live,
        // such as a freeze, would fail here.
        EXPECT_THAT(log.take(), ::testing::ElementsAre("> grab", ::testing::StartsWith("< frame"), "> live"));
        clickControl(dialog, 1);
    });
    pick({"File", "Acquire", "Frame..."});
    EXPECT_EQ(imageCount(), 1U);
}

TEST_F(Scorpion, ASnapAndAnAverageFromTheDialogsReplayToTheSamePixels)
{
    const auto nothing = [] {};
    expectReplay(nothing, [&] {
        // The handler is armed within the recorded action, directly before the pick that opens its
        // dialog.
        whenDialog([&](HWND dialog) {
            clickControl(dialog, kSnap);
            clickControl(dialog, 1);
        });
        pick({"File", "Acquire", "Frame..."});
    });
    expectReplay(nothing, [&] {
        whenDialog([&](HWND dialog) {
            clickControl(dialog, 114);
            clickControl(dialog, 1);
        });
        pick({"File", "Acquire", "Video Math..."});
    });
}

/// A colour board whose live video is an overlay that it keeps at a screen position.
class Snapplus : public Grabdesk {
protected:
    Snapplus() : Grabdesk("snapplus", "Device=snapplus\nModule=snap\nDisplay=800\n") {}
};

TEST_F(Snapplus, TheOverlayFollowsTheDialogWhichCannotBeSized)
{
    whenDialog([&](HWND dialog) {
        // Positions count from 0, and in the standard system menu position 2 is the Size command.
        EXPECT_TRUE(GetMenuState(GetSystemMenu(dialog, false), 2, MF_BYPOSITION) & MF_GRAYED);
        log.take();
        clickControl(dialog, kLive);
        const RECT live = rectInParent(GetDlgItem(dialog, 451));
        POINT corner = at(dialog, live.left, live.top);
        // The driver takes screen coordinates, two pixels in from the control's corner both ways:
        // a corner at 100, 80 gives "> window 102 82".
        EXPECT_THAT(log.take(),
                    ::testing::Contains(formatText("> window %d %d", corner.x + 2, corner.y + 2)));
        const RECT frame = windowRect(dialog);
        // Both points lie on the caption, so the drag moves the window by 30 pixels to the right
        // and 20 down.
        drag({static_cast<int16_t>(frame.left + 40), static_cast<int16_t>(frame.top + 8)},
             {static_cast<int16_t>(frame.left + 70), static_cast<int16_t>(frame.top + 28)});
        corner = at(dialog, live.left, 0);
        EXPECT_THAT(log.take(),
                    ::testing::Contains(formatText("> window %d %d", corner.x + 2, corner.y + 2)));
        clickControl(dialog, 1);
    });
    pick({"File", "Acquire", "Frame..."});
}

TEST_F(Snapplus, AGrayImageCannotGoIntoTheFrameBufferOfAColourBoard)
{
    open(makeImage<uint8_t>(IMT_GRAY, 4, 4, [](int, int) { return uint8_t(9); }));
    answerMessageBox(IDOK, "Source must be True Color");
    pick({"File", "Acquire", "Copy to Frame Buffer"});
}

TEST(DeepBoard, RefusesToTakeImagesIntoItsFrameBuffer)
{
    RunningApp app;
    // Declared after the program because it needs the scratch directory, and so destroyed before
    // it.
    const InstalledBoard board("mfg", "Device=mfg\nModule=mfgmm\nAcquisition=amdig\n", app.scratch.path());
    app.open(makeImage<uint8_t>(IMT_GRAY, 4, 4, [](int, int) { return uint8_t(9); }));
    app.answerMessageBox(IDOK, "Invalid Configuration");
    app.pick({"File", "Acquire", "Copy to Frame Buffer"});
}

TEST_F(Scorpion, ARecordedSeriesReplaysToTheSameFiles)
{
    const std::string shots = scratch / "shots";
    std::filesystem::create_directory(shots);
    MessageLog boxes;
    whenDialog([&](HWND dialog) {
        fillIn(dialog, 212, shots);
        fillIn(dialog, 214, "SER");
        fillIn(dialog, 200, "2\t");
        fillIn(dialog, 207, "2");
        clickControl(dialog, 113);
        clickControl(dialog, 1);
    });
    // The recording doubles as the script that is run later, so a statement that did not parse
    // back would show up as missing files.
    const std::string recorded = record([&] { pick({"File", "Acquire", "Timed..."}); });
    const std::vector<std::string> names{joinPath(shots, "SER0.TIF"), joinPath(shots, "SER1.TIF")};
    std::vector<std::optional<std::string>> files;
    for (const std::string& name : names)
        files.push_back(readWholeFile(name));
    restart();
    // The contents were read beforehand, so whatever is found under these names at the end was
    // written by the replay.
    for (const std::string& name : names)
        std::filesystem::remove(name);
    run(recorded);
    for (size_t i = 0; i < names.size(); ++i) {
        // Without this check, a file missing both times would compare equal as two empty
        // optionals.
        ASSERT_TRUE(files[i]);
        EXPECT_EQ(readWholeFile(names[i]), files[i]) << names[i];
    }
}

class WithoutBoard : public Grabdesk {
protected:
    // The section is empty, so machine.ini gets a header with no card under it.
    WithoutBoard() : Grabdesk("none", "") {}
};

TEST_F(WithoutBoard, CommandsSayThatCaptureIsNotInstalledAndStatementsDoNothing)
{
    // The menu command and the statement each raise their own box, so an answer is armed before
    // each.
    answerMessageBox(IDOK, "Capture Not Installed");
    pick({"File", "Acquire", "Frame..."});
    answerMessageBox(IDOK, "Capture Not Installed");
    run("QvAcqSnap(ACQ_NEW)");
    EXPECT_EQ(imageCount(), 0U);
}

} // namespace
} // namespace qv::test
