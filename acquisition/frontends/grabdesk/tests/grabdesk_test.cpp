#include "acquisition/frontends/grabdesk/tests/installed_board.h"
#include "acquisition/grabbers/testing/driver_checks.h"
#include "common/image.h"
#include "platform/kernel/path.h"
#include "testing/application/running_app.h"
#include "testing/hardware_pictures.h"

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
    explicit Grabdesk(const std::string& build = "ip8", const std::string& section = kIp8)
        : board_(build, section, scratch.path())
    {
    }

    /// Where a picture goes that a person may look at.
    static std::string picture(const char* name) { return currentDirectory() + "/pictures/" + name; }

    /// The camera pattern of the latest frame that the board grabbed.
    ExpectedPixel latestFrame() const
    {
        const uint32_t frame = log.grabbedFrames().back();
        return [frame](int x, int y) { return expectedCameraSample(frame, x, y, 0); };
    }

    /// The same through the IP-8's digitiser after a dialog pushed the default contrast and brightness,
    /// 50 of 100, which its registers of 0 to 63 take as 31.
    ExpectedPixel latestDigitised() const
    {
        return [pattern = latestFrame()](int x, int y) {
            return std::clamp(pattern(x, y) * 31 / 32 - 4, 0, 255);
        };
    }

    DriverLog log{"Grabber"};

private:
    InstalledBoard board_;
};

TEST_F(Grabdesk, SnapStatementsFillANewImageOrTheActiveOne)
{
    run("QvAcqSnap(ACQ_NEW)");
    ASSERT_EQ(imageCount(), 1U);
    expectPixels(activeImage(), kFrameWidth, kFrameHeight, latestFrame());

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
        const POINT corner = at(dialog, live.left, live.top);
        const std::vector<COLORREF> shown = pixels(rectAt(corner.x, corner.y, 8, 1));
        for (int j = 0; j < 8; ++j) {
            const int level = latestDigitised()(2 * j, 0);
            EXPECT_EQ(shown[static_cast<size_t>(j)], RGB(level, level, level)) << "pixel " << j;
        }
        first = shown;
        advance(600);
        EXPECT_NE(pixels(rectAt(corner.x, corner.y, 8, 1)), first) << "the video moves";
        clickControl(dialog, kLive);
        EXPECT_EQ(widthOf(windowRect(dialog)), widthOf(compact));
        clickControl(dialog, kSnap);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kCurrentButton)));
        clickControl(dialog, 1);
    });
    EXPECT_EQ(record([&] { pick({"File", "Acquire", "Frame..."}); }), "QvAcqSnap(ACQ_NEW)\n");
    ASSERT_EQ(imageCount(), 1U);
    expectPixels(activeImage(), kFrameWidth, kFrameHeight, latestDigitised());
}

class WithoutBoard : public Grabdesk {
protected:
    WithoutBoard() : Grabdesk("none", "") {}
};

TEST_F(WithoutBoard, CommandsSayThatCaptureIsNotInstalledAndStatementsDoNothing)
{
    answerMessageBox(IDOK, "Capture Not Installed");
    pick({"File", "Acquire", "Frame..."});
    answerMessageBox(IDOK, "Capture Not Installed");
    run("QvAcqSnap(ACQ_NEW)");
    EXPECT_EQ(imageCount(), 0U);
}

} // namespace
} // namespace qv::test
