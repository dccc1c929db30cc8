/*
 * Drives the capture module inside a running program, by statements, keys, mouse drags and its
 * exports, and checks the files that it writes against the pixels of the simulated screen. The
 * fixture sends captures to a scratch directory as BMP files named GRAB and a four-digit number,
 * so a test tells what happened from which numbers exist. Calling `useFormat` again sets the
 * counter, the directory and the template anew. Tests that react to a dialog or a wait register
 * their reaction first, then start the action that leads to it.
 */
#include "platform/gdi/context.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/shapes.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "platform/user/menu.h"
#include "testing/application/running_app.h"
#include "testing/read_back.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::HasSubstr;

// Copies the rectangle row by row from the top, right and bottom outside. The mask drops the top
// byte, leaving 24 bits of colour to compare with a picture that was read back.
std::vector<uint32_t> screenBlock(const RECT& rect)
{
    const std::span<const uint32_t> screen = screenPixels();
    std::vector<uint32_t> block;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            block.push_back(screen[static_cast<size_t>(y) * screenSize().width + x] & 0xFFFFFF);
    return block;
}

std::string rectStatement(const RECT& rect, int cursor = 0)
{
    return formatText(
        "qvRect.left=%d\nqvRect.top=%d\nqvRect.right=%d\nqvRect.bottom=%d\nQvCapArea(qvRect,%d)", rect.left,
        rect.top, rect.right, rect.bottom, cursor);
}

/// The program with captures going to `shots`, as BMP files.
class Shotbox : public ::testing::Test, protected RunningApp {
protected:
    // The body runs after `shots` has been initialised, so the directory exists by the time its
    // name is handed over.
    Shotbox() { useFormat("*.bmp"); }

    void useFormat(const std::string& pattern, int counter = 0)
    {
        run(formatText("QvCapFile(\"%s\", \"%s\", \"GRAB\", %d)", pattern.c_str(), shots.c_str(), counter));
    }

    /// Colours of the screen's depth in stripes, drawn straight onto the frame buffer.
    void paintStripes(const RECT& rect) const
    {
        constexpr COLORREF kColours[] = {
            RGB(0, 0, 0),       RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 255, 0),     RGB(0, 0, 255),
            RGB(128, 128, 128), RGB(128, 0, 0),     RGB(0, 128, 128), RGB(192, 192, 192), RGB(255, 255, 0)};
        const HDC screen = createScreenContext();
        for (int x = rect.left; x < rect.right; ++x) {
            // Stripes are three pixels wide and follow the screen's x, not the rectangle's, so the
            // ten colours repeat every 30 pixels. At x = 100 the index is 33 % 10 = 3, green.
            const OwnedBrush brush(CreateSolidBrush(kColours[(x / 3) % std::size(kColours)]));
            FillRect(screen, makeRect(x, rect.top, x + 1, rect.bottom), brush.get());
        }
        DeleteDC(screen);
    }

    // Goes through the export, which changes the area without taking a capture as the statements
    // do.
    static void setArea(int16_t area)
    {
        findExport<int16_t(int16_t)>(GetModuleHandle("SHOTBOX.DLL"), "SETCAPTUREAREA")(area);
    }

    std::string shot(int number) const { return joinPath(shots, formatText("GRAB%04d.bmp", number)); }

    // The directory has to exist before it is named in a statement: captures go to the host's
    // directory when the one in the settings is missing.
    const std::string shots = [this] {
        std::filesystem::create_directory(scratch / "shots");
        return scratch / "shots";
    }();
};

TEST_F(Shotbox, AnAreaIsWrittenAsTheScreenShowsItAtEveryDepthAndTheScreenIsLeftAsItWas)
{
    const RECT area = makeRect(100, 120, 160, 140);
    for (const int depth : {4, 8, 16, 24}) {
        SCOPED_TRACE(depth);
        setScreenDepth(depth);
        restart();
        // Sets the counter to 0 again, so that each depth writes GRAB0000, which the end of the
        // round removes.
        useFormat("*.bmp");
        paintStripes(area);
        const std::vector<uint32_t> before(screenPixels().begin(), screenPixels().end());
        run(rectStatement(area));
        EXPECT_EQ(std::vector<uint32_t>(screenPixels().begin(), screenPixels().end()), before);
        const ReadPicture picture = readWithNetpbm(shot(0));
        EXPECT_EQ(picture.width, 60);
        EXPECT_EQ(picture.height, 20);
        EXPECT_EQ(picture.pixels, screenBlock(area));
        std::filesystem::remove(shot(0));
    }
    // Puts the depth back for the tests that follow in the same process.
    setScreenDepth(24);
}

TEST_F(Shotbox, TheScreenAndAnAreaOverItsEdgeTakeOnlyWhatTheScreenHas)
{
    const std::vector<uint32_t> before(screenPixels().begin(), screenPixels().end());
    run("qvRect.left=-1\nQvCapArea(qvRect,0)");
    ReadPicture picture = readWithNetpbm(shot(0));
    EXPECT_EQ(picture.width, screenSize().width);
    EXPECT_EQ(picture.height, screenSize().height);
    EXPECT_EQ(picture.pixels, before);

    // Reaches 50 pixels past the right edge and far below the bottom; only the 10 by 4 pixels in
    // the corner are on the screen.
    const RECT beyond =
        makeRect(screenSize().width - 10, screenSize().height - 4, screenSize().width + 50, 2000);
    run(rectStatement(beyond));
    picture = readWithNetpbm(shot(1));
    EXPECT_EQ(picture.width, 10);
    EXPECT_EQ(picture.height, 4);

    EXPECT_THAT(play(rectStatement(makeRect(2000, 2000, 2100, 2100))), HasSubstr("-1000"));
    EXPECT_FALSE(pathExists(shot(2))) << "nothing of it is on the screen";

    setArea(3);
    auto* capture = findExport<int16_t(const RECT*)>(GetModuleHandle("SHOTBOX.DLL"), "CAPTURESCREEN");
    const RECT inverted = makeRect(60, 40, 10, 5);
    // 1 is `CAPTURE_NOMEMORY`, which also covers a rectangle with nothing on the screen. The
    // inverted one runs from 60 back to 10 and so is empty.
    EXPECT_EQ(capture(nullptr), 1) << "an area that names no rectangle";
    EXPECT_EQ(capture(&inverted), 1);
    EXPECT_FALSE(pathExists(shot(2)));
}

TEST_F(Shotbox, NamesCountOnPastFilesThatExist)
{
    writeWholeFile(shot(0), "taken");
    run("qvRect.left=-1\nQvCapArea(qvRect,0)");
    EXPECT_TRUE(pathExists(shot(1)));
    EXPECT_EQ(readWholeFile(shot(0)), "taken");
    useFormat("*.bmp", 9999);
    run("qvRect.left=-1\nQvCapArea(qvRect,0)");
    EXPECT_TRUE(pathExists(shot(9999)));
    useFormat("*.bmp", 20000);
    run("qvRect.left=-1\nQvCapArea(qvRect,0)");
    // 20000 becomes 0, and GRAB0000 and GRAB0001 are already there, so 2 is the first free number.
    EXPECT_TRUE(pathExists(shot(2))) << "a counter out of range starts at 0, past the files there";
}

TEST_F(Shotbox, ATemplateThatLeadsOutOfTheFolderIsRefused)
{
    // Each fits in the four characters of a template, so it is refused for what it contains and
    // not altered by the cut.
    for (const char* refused : {"/tmp", "..\\x", "C:x", "a b"}) {
        SCOPED_TRACE(refused);
        run(formatText("QvCapFile(\"*.bmp\", \"%s\", \"%s\", 0)", shots.c_str(), refused));
        run("qvRect.left=-1\nQvCapArea(qvRect,0)");
        EXPECT_TRUE(pathExists(shot(0))) << "the template before it is kept";
        std::filesystem::remove(shot(0));
    }
}

TEST_F(Shotbox, WithEveryNameTakenACaptureSaysSoAndEnds)
{
    // Made straight on disk: ten thousand creations through the platform would each look the new name up in
    // a directory that grows with every file.
    for (int number = 0; number <= 9999; ++number)
        std::ofstream(std::filesystem::path(shot(number)));
    // Has to exist before the capture runs, since it gathers the message boxes shown from here on.
    MessageLog boxes;
    run("qvRect.left=-1\nQvCapArea(qvRect,0)");
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Error Creating File."});
    EXPECT_EQ(boxes.captions, std::vector<std::string>{"Screen Capture"});
}

TEST_F(Shotbox, AHotKeyCapturesFromInsideAModalDialogAndRecordsIt)
{
    whenDialog([&](HWND) {
        // The key arrives while the dialog is open, so the capture must come from the keyboard
        // hook and not from the main window's handling of keys.
        key(VK_F7);
        EXPECT_TRUE(pathExists(shot(0)));
        key(VK_ESCAPE);
    });
    const std::string recorded = record([&] { pick({"File", "Open..."}); });
    EXPECT_EQ(recorded, "qvRect.left=-1\nQvCapArea(qvRect,0)\n");
}

TEST_F(Shotbox, AHotKeyFiresOnlyWithExactlyItsModifiers)
{
    // The three numbers are Alt, Ctrl and Shift, so the key is Ctrl F8. Ctrl Shift F8 has one
    // modifier too many, and F7 is no longer the hot key.
    run("QvCapHotKey(\"F8=119\", 0, 1, 0)");
    key(VK_F8, FCONTROL | FSHIFT);
    key(VK_F7);
    EXPECT_FALSE(pathExists(shot(0)));
    key(VK_F8, FCONTROL);
    EXPECT_TRUE(pathExists(shot(0)));
    run("QvCapHotKey(\"F9\", 0, 0, 0)");
    key(VK_F8, FCONTROL);
    EXPECT_TRUE(pathExists(shot(1))) << "a key text without its code changes nothing";
}

TEST_F(Shotbox, ADraggedAreaIsCapturedAndRecordedAndAnEmptyOneIsNot)
{
    const auto drop = [&](POINT from, POINT to) {
        return record([&] {
            key(VK_F7);
            drag(from, to);
        });
    };
    setArea(3);
    // Ten pixels wider than the drag on every side, so that remains of the selection band just
    // outside it would show as well.
    const RECT around = makeRect(290, 190, 350, 240);
    const std::vector<uint32_t> before = screenBlock(around);
    std::string recorded = drop({300, 200}, {340, 230});
    EXPECT_EQ(recorded, "qvRect.left=300\nqvRect.top=200\nqvRect.right=340\nqvRect.bottom=230\n"
                        "QvCapArea(qvRect,0)\n");
    const ReadPicture picture = readWithNetpbm(shot(0));
    EXPECT_EQ(picture.width, 40);
    EXPECT_EQ(picture.height, 30);
    EXPECT_EQ(screenBlock(around), before) << "no band is left";
    // The drag goes straight down, so the rectangle has no width: nothing is recorded and no file
    // is made.
    EXPECT_EQ(drop({300, 200}, {300, 250}), "");
    EXPECT_FALSE(pathExists(shot(1)));
}

TEST_F(Shotbox, AnAreaPlayedStepByStepIsDraggedByTheUser)
{
    // The drag happens while the statement waits for the selection. The picture is 60 by 40, from
    // the drag, and not the 10 by 10 of the statement's own rectangle.
    whenWaiting([&] { drag({200, 150}, {260, 190}); });
    EXPECT_EQ(playInteractively(rectStatement(makeRect(0, 0, 10, 10))), "");
    const ReadPicture picture = readWithNetpbm(shot(0));
    EXPECT_EQ(picture.width, 60);
    EXPECT_EQ(picture.height, 40);
}

TEST_F(Shotbox, AWindowCaptureTakesTheActiveWindowAndRecordsItsTitleWhenItCan)
{
    run("QvCapWindow(0, 0, 0)");
    const ReadPicture picture = readWithNetpbm(shot(0));
    const RECT window = windowRect(GetActiveWindow());
    EXPECT_EQ(picture.width, widthOf(window));
    EXPECT_EQ(picture.height, heightOf(window));
    setArea(2);
    const std::string title = GetWindowText(GetActiveWindow());
    // The 1 after the title says client area, which `setArea(2)` chose.
    EXPECT_EQ(record([&] { key(VK_F7); }), "QvCapWindow(\"" + title + "\", 1, 0)\n");
    SetWindowText(GetActiveWindow(), "A \"quoted\" title");
    // A title with quotation marks is recorded as 0, which leaves the window open, so playback
    // takes the active one.
    EXPECT_EQ(record([&] { key(VK_F7); }), "QvCapWindow(0, 1, 0)\n");
}

TEST_F(Shotbox, TheCursorIsDrawnIntoTheCaptureAndTakenAwayAgain)
{
    const RECT area = makeRect(400, 300, 440, 340);
    paintStripes(area);
    moveTo({410, 310});
    const std::vector<uint32_t> before(screenPixels().begin(), screenPixels().end());
    run(rectStatement(area, 1));
    EXPECT_EQ(std::vector<uint32_t>(screenPixels().begin(), screenPixels().end()), before);
    const ReadPicture picture = readWithNetpbm(shot(0));
    ASSERT_EQ(picture.pixels.size(), 1600U);
    // The pointer is at (410, 310) and the area starts at (400, 300), so its tip falls on row 10,
    // column 10 of a picture 40 wide. The size is asserted first because this index relies on it.
    EXPECT_EQ(picture.pixels[10 * 40 + 10], 0U) << "the arrow's black tip";
    EXPECT_NE(picture.pixels, screenBlock(area));
}

TEST_F(Shotbox, TheHotKeyDialogTakesTheNextKeyWithItsModifiers)
{
    whenDialog([&](HWND dialog) {
        savePicture(currentDirectory() + "/pictures/shotbox-hot-key.png", dialog);
        key(VK_F9, FALT);
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, 110)), "Alt F9");
        clickControl(dialog, IDOK);
    });
    pick({"File", "Screen Capture", "Hot Key..."});
    // With the dialog closed, the same keys now take a capture.
    key(VK_F9, FALT);
    EXPECT_TRUE(pathExists(shot(0)));
}

TEST_F(Shotbox, TheOptionsRecordTheFileAndTheHotKeyAndCancelPutsThemBack)
{
    whenDialog([&](HWND dialog) {
        savePicture(currentDirectory() + "/pictures/shotbox-options.png", dialog);
        fillIn(dialog, 109, "A\"B*");
        // The quotation mark and the asterisk are refused as they are typed, with one beep each,
        // which makes the two beeps below.
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, 109)), "AB");
        EXPECT_EQ(beeps(), 2);
        choose(dialog, 103, "Client");
        clickControl(dialog, IDOK);
    });
    EXPECT_EQ(record([&] {
                  pick({"File", "Screen Capture", "Options..."});
              }),
              "QvCapFile(\"*.bmp\", \"" + shots + "\", \"AB\", 0)\nQvCapHotKey(\"F7=118\", 0, 0, 0)\n");
    whenDialog([&](HWND dialog) {
        fillIn(dialog, 109, "CD");
        clickControl(dialog, IDCANCEL);
    });
    pick({"File", "Screen Capture", "Options..."});
    run("qvRect.left=-1\nQvCapArea(qvRect,0)");
    // The name AB from the first dialog is still in force, so the CD typed before Cancel was
    // dropped.
    EXPECT_TRUE(pathExists(joinPath(shots, "AB0000.bmp")));
}

} // namespace
} // namespace qv::test
