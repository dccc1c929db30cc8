// SCAN driving the simulated SC-7500 through Tarvel, from the File menu as a person does, with every pixel
// compared to the scanner page computed apart from the simulator.
#include "common/image.h"
#include "platform/kernel/arithmetic.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "testing/application/running_app.h"
#include "testing/hardware_pictures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

constexpr const char* kScanner = "Mitsubishi SC-7500";
constexpr int kDpi = 25;
// Both ends belong to the window, which makes it 50 pixels wide and 36 high.
constexpr int kTop = 10, kBottom = 45, kLeft = 3, kRight = 52; ///< the window in pixels

/// Setup0 of the driver's section: the window, the 25-dpi entry and the scan type; Setup2 the depth.
std::string setupWords(int type)
{
    return std::to_string(kTop) + ' ' + std::to_string(kBottom) + ' ' + std::to_string(kLeft) + ' ' +
           std::to_string(kRight) + " 0 " + std::to_string(type) + " 0 0 128 0 704 0 0 128 128 128 ";
}

std::string depthWords(int depth)
{
    return "0 0 0 " + std::to_string(depth) + " 0 0 0 0 0 0 0 0 0 0 0 0 ";
}

// Takes i and j from the window's corner and moves them to page coordinates, so (0, 0) is page
// pixel (3, 10) at 25 dpi.
uint8_t page(PageColour colour, int i, int j)
{
    return expectedPageValue(colour, kLeft + i, kTop + j, kDpi, kDpi);
}

// The threshold for scans of 1 bit a channel: 127 is dark and 128 is bright.
bool bright(PageColour colour, int i, int j)
{
    return page(colour, i, j) >= 128;
}

/// A scan of a kind, as the driver's settings give it.
struct Kind {
    const char* name;
    // Type 1 scans one channel and type 2 scans three. A depth of 1 gives single bits, 8 gives
    // gray in 16 levels and 0x80 gives whole bytes.
    int type, depth;
    PixelType image;
};

constexpr Kind kGray{"gray", 1, 0x80, IMT_GRAY};
constexpr Kind kGray4{"gray4", 1, 8, IMT_GRAY};
constexpr Kind kBilevel{"bilevel", 1, 1, IMT_BILEVEL};
constexpr Kind kColour{"rgb", 2, 0x80, IMT_RGB};
constexpr Kind kEightColours{"rgb1", 2, 1, IMT_PALETTE};

// Prepares a scratch profile in which the simulated scanner is already the saved one, so each test
// can open the dialog and acquire without selecting first. choose sets what the driver will read
// when it is loaded, and therefore has to come before scan.
class ScanTest : public ::testing::Test {
protected:
    ScanTest()
    {
        // Describes the card that the simulated scanner is attached to; a later test empties this
        // file to make the scanner unreachable.
        app.scratch.write("machine.ini",
                          "[Scanner]\nDevice=gpib16\nModule=gpibcard\nPort=2C0h\nDma=5\nAddress=1\n");
        const std::string profile = app.scratch / "qvwin.ini";
        // Any type other than TWAIN, together with an installed driver, makes the dialog open on
        // the own scanners.
        WritePrivateProfileString("ScanLib", "ScannerType", "Brenn", profile);
        WritePrivateProfileString("ScanLib", "ScannerDriver", kScanner, profile);
    }

    void choose(const Kind& kind)
    {
        const std::string profile = app.scratch / "qvwin.ini";
        WritePrivateProfileString("tarvel", "Setup0", setupWords(kind.type), profile);
        WritePrivateProfileString("tarvel", "Setup2", depthWords(kind.depth), profile);
    }

    /// Opens the dialog from the menu, lets `inDialog` work it, and acquires.
    void scan(const std::function<void(HWND)>& inDialog = {})
    {
        // The handler has to be in place before the menu is picked, because the dialog is modal
        // and is worked from inside that call. Control 1 is Acquire, and a successful scan closes
        // the dialog.
        app.whenDialog([&](HWND dialog) {
            if (inDialog)
                inDialog(dialog);
            app.clickControl(dialog, 1);
        });
        app.pick({"File", "Scan..."});
    }

    static std::vector<uint8_t> line(ImageId image, int y)
    {
        // The bytes are copied into the vector while the instance is still open, since the line
        // pointer belongs to that instance and the caller compares the line after it has closed.
        const OpenInstance instance(image, IMA_READ);
        const auto* bytes = static_cast<const uint8_t*>(IMLINEPTR(instance.id(), static_cast<int16_t>(y)));
        return {bytes, bytes + lineBytes(Image(image).type(), Image(image).width())};
    }

    RunningApp app;
};

constexpr int kWidth = kRight - kLeft + 1, kHeight = kBottom - kTop + 1;

class ScanKinds : public ScanTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(ScanKinds, ScansTheWindowIntoANewImageOfItsKind)
{
    const Kind kind = GetParam();
    choose(kind);
    // The count must grow by exactly one; otherwise the active image could be one from before the
    // scan.
    const size_t before = app.imageCount();
    scan();
    ASSERT_EQ(app.imageCount(), before + 1);
    const ImageId image = app.activeImage();
    const Image scanned(image);
    ASSERT_EQ(scanned.type(), kind.image);
    ASSERT_EQ(scanned.width(), kWidth);
    ASSERT_EQ(scanned.height(), kHeight);
    // 25 × 39.37 is 984.25, which rounds to 984.
    EXPECT_EQ(scanned.resolution().x, 984); // 25 dpi in dots per metre, rounded
    // The palette index is a sum of bits, 1 for red, 2 for green and 4 for blue. Entry 1 is
    // therefore pure red and entry 6 = 2 + 4 is cyan, while entry 8 lies past the eight colours in
    // use and stays black.
    if (kind.image == IMT_PALETTE) {
        const Palette768 palette = scanned.palette();
        EXPECT_EQ(palette[1], (Rgb{255, 0, 0}));
        EXPECT_EQ(palette[6], (Rgb{0, 255, 255}));
        EXPECT_EQ(palette[8], (Rgb{0, 0, 0}));
    }
    for (int j = 0; j < kHeight; ++j) {
        const std::vector<uint8_t> got = line(image, j);
        for (int i = 0; i < kWidth; ++i) {
            const auto x = static_cast<size_t>(i);
            switch (kind.image) {
            case IMT_GRAY: {
                // One-channel scans are compared with the green of the page. At depth 8 the upper
                // four bits are spread over the full range: 200 >> 4 is 12, and 12 × 17 gives 204.
                const uint8_t value = page(PageColour::Green, i, j);
                ASSERT_EQ(got[x], kind.depth == 8 ? (value >> 4) * 17 : value) << i << ", " << j;
                break;
            }
            case IMT_BILEVEL:
                // The leftmost pixel sits in the highest bit, so x = 10 is bit 5 of byte 1. A set
                // bit is white.
                ASSERT_EQ((got[x / 8] >> (7 - x % 8)) & 1, bright(PageColour::Green, i, j) ? 1 : 0)
                    << i << ", " << j;
                break;
            case IMT_RGB:
                ASSERT_EQ((Rgb{got[3 * x], got[3 * x + 1], got[3 * x + 2]}),
                          (Rgb{page(PageColour::Red, i, j), page(PageColour::Green, i, j),
                               page(PageColour::Blue, i, j)}))
                    << i << ", " << j;
                break;
            default:
                // A pixel bright in red and blue but not in green has index 1 + 4 = 5.
                ASSERT_EQ(got[x], (bright(PageColour::Red, i, j) ? 1 : 0) |
                                      (bright(PageColour::Green, i, j) ? 2 : 0) |
                                      (bright(PageColour::Blue, i, j) ? 4 : 0))
                    << i << ", " << j;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tarvel, ScanKinds,
                         ::testing::Values(kGray, kGray4, kBilevel, kColour, kEightColours),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanTest, CalibratesGrayAndColourThroughTheScannersFile)
{
    // Each line gives a channel's curve as pairs of input and output with straight lines between
    // them. Red is halved, green is inverted and blue has a bend at 100, so a mixed-up channel or
    // a missed breakpoint shows.
    app.scratch.write("tarvel.scf", "red 0 0 255 128\ngreen 0 255 255 0\nblue 0 0 100 200 255 255\n");
    // Computes the same curves apart from the code under test. For blue, 50 gives 100 on the first
    // stretch, and 131 gives 200 + 31 × 55 / 155 = 211 on the second.
    const auto calibrated = [](int plane, uint8_t v) {
        switch (plane) {
        case 0:
            return static_cast<uint8_t>(std::lround(v * 128.0 / 255));
        case 1:
            return static_cast<uint8_t>(255 - v);
        default:
            return static_cast<uint8_t>(v <= 100 ? std::lround(v * 2.0)
                                                 : std::lround(200 + (v - 100) * 55.0 / 155));
        }
    };
    for (const Kind& kind : {kGray, kColour}) {
        choose(kind);
        scan([&](HWND dialog) {
            // Nobody ticks the box here: the calibration file beside the driver is enough to have
            // it checked and enabled when the dialog opens.
            EXPECT_TRUE(IsDlgButtonChecked(dialog, 103));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 103)));
        });
        const ImageId image = app.activeImage();
        for (int j = 0; j < kHeight; ++j) {
            const std::vector<uint8_t> got = line(image, j);
            for (int i = 0; i < kWidth; ++i) {
                const auto x = static_cast<size_t>(i);
                if (kind.image == IMT_GRAY) {
                    // Gray has a single plane and goes through the first one, the red curve,
                    // although its values are the green of the page.
                    ASSERT_EQ(got[x], calibrated(0, page(PageColour::Green, i, j))) << i << ", " << j;
                    continue;
                }
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(got[3 * x + static_cast<size_t>(c)],
                              calibrated(c, page(static_cast<PageColour>(c), i, j)))
                        << i << ", " << j << " channel " << c;
            }
        }
    }
}

TEST_F(ScanTest, ConvertsAHalftoneScanToGrayCellByCell)
{
    choose(kBilevel);
    scan([&](HWND dialog) {
        // The bilevel setting has a depth of 1, and that is what makes the conversion available.
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 104)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 103))) << "no calibration file";
        app.setCheck(dialog, 104, true);
        app.savePicture("pictures/scan_dialog.png", dialog);
    });
    const Image gray(app.activeImage());
    ASSERT_EQ(gray.type(), IMT_GRAY);
    // Cells are 6 × 6 pixels and are made from whole groups of 24 pixels, which are 3 bytes and
    // give 4 cells. A width of 50 holds 2 groups and so 8 cells, with 2 pixels left over; a height
    // of 36 gives 6 rows.
    ASSERT_EQ(gray.width(), 4 * (kWidth / 24));
    ASSERT_EQ(gray.height(), kHeight / 6);
    // (25 + 5) / 6 is 5 dpi, and 5 × 39.37 rounds to 197 dots per metre.
    EXPECT_EQ(gray.resolution().x, MulDiv((kDpi + 5) / 6, 3937, 100));
    for (int cy = 0; cy < gray.height(); ++cy) {
        const std::vector<uint8_t> got = line(gray.id(), cy);
        for (int cx = 0; cx < gray.width(); ++cx) {
            // The gray level is 7 for each bright pixel of the cell: 20 of them give 140, and a
            // full cell of 36 gives 252.
            int ones = 0;
            for (int j = 6 * cy; j < 6 * cy + 6; ++j)
                for (int i = 6 * cx; i < 6 * cx + 6; ++i)
                    ones += bright(PageColour::Green, i, j) ? 1 : 0;
            ASSERT_EQ(got[static_cast<size_t>(cx)], std::min(7 * ones, 255)) << cx << ", " << cy;
        }
    }
}

TEST_F(ScanTest, WarnsThatOnlyBilevelScansConvertAndScansWithout)
{
    choose(kGray);
    scan([&](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 104)));
        // At this depth the dialog disables the box, so the test enables it by hand to reach the
        // warning that acquiring gives.
        EnableWindow(GetDlgItem(dialog, 104), true); // as a custom page would have it
        app.setCheck(dialog, 104, true);
        app.answerMessageBox(IDOK, "Can only convert Bi-Level or Halftone scans.");
    });
    // The message is only a warning: the scan goes on and yields the plain gray image.
    EXPECT_EQ(Image(app.activeImage()).type(), IMT_GRAY);
}

TEST_F(ScanTest, AScannerWithoutItsCardFailsAndTheDialogStaysForAnotherTry)
{
    // Without the card's description the driver cannot reach its scanner.
    app.scratch.write("machine.ini", "");
    choose(kGray);
    const size_t before = app.imageCount();
    app.whenDialog([&](HWND dialog) {
        app.answerMessageBox(IDOK, "Scanner");
        app.clickControl(dialog, 1);
        // A failed scan leaves the dialog open, so it has to be cancelled with control 2 before
        // the menu call returns. Cancel also writes the settings, which the last check reads.
        EXPECT_TRUE(IsWindowVisible(dialog));
        app.clickControl(dialog, 2);
    });
    app.pick({"File", "Scan..."});
    EXPECT_EQ(app.imageCount(), before);
    EXPECT_EQ(GetPrivateProfileString("ScanLib", "ScannerType", "", app.scratch / "qvwin.ini"), "Brenn");
}

TEST_F(ScanTest, ListsOnlyScannersWhoseDriverIsThereAndSelectsAmongThem)
{
    const std::string profile = app.scratch / "qvwin.ini";
    WritePrivateProfileString("SCANNERS", "Nowhere 9000", "nowhere.dll", profile);
    // The saved scanner has no driver file and is treated as none. Opening the dialog therefore
    // brings up the request to select one, and its answer has to be prepared before the dialog's
    // own handler.
    WritePrivateProfileString("ScanLib", "ScannerDriver", "Nowhere 9000", profile);
    app.answerMessageBox(IDOK, "Please select scanner driver.");
    app.whenDialog([&](HWND dialog) {
        // The handler for the Select box is registered inside the outer one, before the click that
        // opens the box, as that click returns only when the box has closed.
        app.whenDialog([&](HWND select) {
            app.savePicture("pictures/scan_select.png", select);
            const HWND list = GetDlgItem(select, 108);
            // -1 as the start searches the whole list, and -1 as the answer means that the name is
            // not there.
            EXPECT_EQ(static_cast<int16_t>(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                       toParam("Nowhere 9000"))),
                      -1);
            app.choose(select, 108, kScanner);
            app.clickControl(select, 1);
        });
        app.clickControl(dialog, 100);
        EXPECT_EQ(GetDlgItemText(dialog, 107), kScanner);
        app.clickControl(dialog, 2);
    });
    app.pick({"File", "Scan..."});
    // Selecting makes the new scanner the saved one and Cancel writes it, so the choice lasts even
    // without a scan.
    EXPECT_EQ(GetPrivateProfileString("ScanLib", "ScannerDriver", "", profile), kScanner);
}

TEST_F(ScanTest, RecordsItsStatementWhichPlaysAsNothing)
{
    choose(kGray);
    const std::string recorded = app.record([&] {
        // The statement is recorded when the dialog opens, so cancelling it does not prevent the
        // recording.
        app.whenDialog([&](HWND dialog) { app.clickControl(dialog, 2); });
        app.pick({"File", "Scan..."});
    });
    EXPECT_EQ(recorded, "QvScanShow()\n");
    const size_t before = app.imageCount();
    EXPECT_EQ(app.play("QvScanShow()"), "");
    EXPECT_EQ(app.imageCount(), before);
}

// SCAN with a driver whose layout and lines the test chooses: line y of pass p holds 7 b + 3 y + 50 p at byte
// b.
uint8_t probeByte(int pass, int y, int b)
{
    return static_cast<uint8_t>(b * 7 + y * 3 + pass * 50);
}

bool probeBit(int pass, int y, int x)
{
    return (probeByte(pass, y, x / 8) >> (7 - x % 8)) & 1;
}

// Puts the probe driver in place of the simulated scanner. The base constructor runs first, so the
// driver name written here replaces the one it saved, while the type "Brenn" remains.
class ScanProbe : public ScanTest {
protected:
    ScanProbe()
    {
        const std::string profile = app.scratch / "qvwin.ini";
        WritePrivateProfileString("SCANNERS", "Probe", "scanprobe.dll", profile);
        WritePrivateProfileString("ScanLib", "ScannerDriver", "Probe", profile);
    }

    // Writes the section that the probe reads when it is loaded, so it must be called before the
    // dialog opens. An endAfter of -1 delivers every line, and 196 is the block size that SCAN
    // accepts.
    void describe(const std::string& info, int endAfter = -1, int infoSize = 196)
    {
        const std::string profile = app.scratch / "qvwin.ini";
        WritePrivateProfileString("scanprobe", "Info", info, profile);
        WritePrivateProfileString("scanprobe", "EndAfter", std::to_string(endAfter), profile);
        WritePrivateProfileString("scanprobe", "InfoSize", std::to_string(infoSize), profile);
    }
};

constexpr int kProbeWidth = 20, kProbeHeight = 10;

TEST_F(ScanProbe, ThreePassesFillTheirChannelsAndAnEarlyEndWhitensOnlyWhatWasNotRead)
{
    struct Case {
        int kind, bytes, endAfter;
    };
    for (const auto& [kind, bytes, endAfter] :
         {Case{5, 20, -1}, Case{5, 20, 13}, Case{6, 3, -1}, Case{6, 3, 13}, Case{1, 20, 4}, Case{4, 9, 4},
          Case{3, 60, 7}, Case{2, 3, 2}}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << ", ending after " << endAfter);
        describe("20 10 300 " + std::to_string(kind) + ' ' + std::to_string(bytes) +
                     (kind >= 5 ? " 3" : " 1"),
                 endAfter);
        scan();
        const ImageId image = app.activeImage();
        ASSERT_EQ(Image(image).width(), kProbeWidth);
        // 1000 stands for no early end, as at most 30 lines are read.
        const int read = endAfter < 0 ? 1000 : endAfter; // lines read in all, passes one after the other
        const auto delivered = [&](int pass, int y) { return pass * kProbeHeight + y < read; };
        for (int y = 0; y < kProbeHeight; ++y) {
            const std::vector<uint8_t> got = line(image, y);
            for (int x = 0; x < kProbeWidth; ++x) {
                const auto i = static_cast<size_t>(x);
                switch (kind) {
                case 1:
                    ASSERT_EQ(got[i], delivered(0, y) ? probeByte(0, y, x) : 255) << x << ", " << y;
                    break;
                case 2:
                    ASSERT_EQ((got[i / 8] >> (7 - i % 8)) & 1, delivered(0, y) ? probeBit(0, y, x) : 1)
                        << x << ", " << y;
                    break;
                case 3:
                    // The driver's line holds its planes one after the other and the image
                    // interleaves them: green of pixel 2 comes from byte 22 and goes to byte 7.
                    for (int c = 0; c < 3; ++c)
                        ASSERT_EQ(got[3 * i + static_cast<size_t>(c)],
                                  delivered(0, y) ? probeByte(0, y, c * 20 + x) : 255)
                            << x << ", " << y;
                    break;
                case 4:
                    // Each plane of bits fills 3 whole bytes, so the planes start at bits 0, 24
                    // and 48. White is 7, with all three channel bits set.
                    ASSERT_EQ(got[i], delivered(0, y) ? probeBit(0, y, x) | probeBit(0, y, 24 + x) << 1 |
                                                            probeBit(0, y, 48 + x) << 2
                                                      : 7)
                        << x << ", " << y;
                    break;
                case 5:
                    for (int p = 0; p < 3; ++p)
                        ASSERT_EQ(got[3 * i + static_cast<size_t>(p)],
                                  delivered(p, y) ? probeByte(p, y, x) : 255)
                            << x << ", " << y << " pass " << p;
                    break;
                default: {
                    int index = 0;
                    for (int p = 0; p < 3; ++p)
                        index |= (delivered(p, y) ? probeBit(p, y, x) : 1) << p;
                    ASSERT_EQ(got[i], index) << x << ", " << y;
                }
                }
            }
        }
    }
}

TEST_F(ScanProbe, RefusesLayoutsItCannotConvertBeforeMakingAnImage)
{
    struct Case {
        const char* info;
        int infoSize;
        const char* message;
    };
    for (const auto& [info, infoSize, message] : {
             // Most layouts miss a limit by one: 21 bytes where the image line has 20, 59 where
             // three planes need 60, 8 where the planes of bits need 9, or a fourth pass. A block
             // size of 50 leads to a status without a text and so to the general message.
             Case{"20 10 300 7 20 1", 196, "Bad scan mode."},
             Case{"20 10 300 0 20 1", 196, "Bad scan mode."},
             Case{"20 10 300 1 21 1", 196, "Bad scan mode."},
             Case{"20 10 300 2 4 1", 196, "Bad scan mode."},
             Case{"20 10 300 3 59 1", 196, "Bad scan mode."},
             Case{"20 10 300 4 8 1", 196, "Bad scan mode."},
             Case{"20 10 300 5 20 4", 196, "Bad scan mode."},
             Case{"20 10 300 6 2 3", 196, "Bad scan mode."},
             Case{"20 10 300 1 20 1", 50, "cannot load error string"},
             Case{"4097 10 300 1 4097 1", 196, "Scan width exceeds 4096 pixels."},
         }) {
        SCOPED_TRACE(info);
        describe(info, -1, infoSize);
        const size_t before = app.imageCount();
        app.whenDialog([&](HWND dialog) {
            app.answerMessageBox(IDOK, message);
            // The refusal leaves the dialog open, so the second click cancels it.
            app.clickControl(dialog, 1);
            app.clickControl(dialog, 2);
        });
        app.pick({"File", "Scan..."});
        EXPECT_EQ(app.imageCount(), before);
    }
}

TEST_F(ScanProbe, AnAcceptedWidthOf4096IsScanned)
{
    // 4096 is the largest width taken; the refused layouts above include 4097.
    describe("4096 2 300 1 4096 1");
    scan();
    EXPECT_EQ(Image(app.activeImage()).width(), 4096);
}

} // namespace
} // namespace qv::test
