/*
 * Checks the fill library inside the running application, through its script statement, its text
 * commands and its dialog. Tests open a small image, set a brush, an area or a pattern by script,
 * fill, and compare the stored pixels with values worked out here. The statement takes a type, a
 * source of colour and a transparency in percent. Types 0 to 4 are colour, hue, tint, pattern and
 * texture; sources 0 to 3 are foreground, background, white and black.
 */
#include "analysis/vexarz/area.h"
#include "common/command_table.h"
#include "common/extension.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "testing/application/running_app.h"
#include "testing/faults.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

// The type controls lie at 100 plus the statement's type number, so kTintType, 102, is recorded as
// type 2.
constexpr int kColourType = 100, kHueType = 101, kTintType = 102, kPatternType = 103, kBackground = 111;
constexpr int kSelect = 114, kPatternName = 115, kTransparency = 116;

// Right and bottom belong to the box, so it covers 7 x 4 of the 12 x 6 pixels it is used on.
constexpr std::string_view kBox = "r.left=3\nr.top=1\nr.right=9\nr.bottom=4\nQvArzCreateBox(r)\n";
constexpr std::string_view kEllipse = "r.left=1\nr.top=0\nr.right=10\nr.bottom=5\nQvArzCreateEllipse(r)\n";
constexpr std::string_view kPolygon =
    "p(0)=0\np(1)=0\np(2)=11\np(3)=2\np(4)=4\np(5)=5\nQvArzCreateIrregular(p, 3)\n";

/// Which pixels of the active image its area holds, from the area library.
std::vector<bool> insideArea(ImageId image, int width, int height)
{
    std::vector<bool> inside(static_cast<size_t>(width) * height);
    const AreaInstance area(image, IMA_READ);
    LineRuns runs(area);
    // Runs count from the area's own corner and include their last pixel. With an area at left 3
    // and top 1 in an image 12 wide, x = 0 on the first line is index 1 * 12 + 3 = 15.
    for (int y = 0; y < area.height(); ++y) {
        for (const ArzRun run : runs.of(y)) {
            for (int x = run.first; x <= run.last; ++x)
                inside[(area.rect().top + y) * width + area.rect().left + x] = true;
        }
    }
    return inside;
}

// The transparency is the old pixel's share in percent, and the integer division drops the
// fraction: old 200 and fresh 255 at 50 give 22750 / 100 = 227.
int mix(int old, int fresh, int transparency)
{
    return (transparency * old + (100 - transparency) * fresh) / 100;
}

// Holds the library next to the running application. run() goes through the host's script
// interpreter, while execute() and command() call the exported entries directly, so a test can see
// their result codes and pass a progress callback.
class Flodwash : public ::testing::Test, protected RunningApp {
protected:
    MacroResult execute(uint16_t code, std::initializer_list<intptr_t> values,
                        const MacroExecBlock* exec = nullptr)
    {
        MacroArgBlock cells{};
        // The cells start as zeros, so values left out count as 0. The copy does not check the
        // room, so the list must fit the block.
        std::ranges::copy(values, cells.cells.begin());
        const auto entry = findExport<decltype(MACROEXECFUNCTION)>(module_.get(), "MACROEXECFUNCTION");
        return entry(frame(), code, &cells, const_cast<MacroExecBlock*>(exec));
    }

    int16_t command(const char* text, ProgressProc progress = nullptr)
    {
        using Entry =
            int16_t(int16_t, HWND, int16_t, int16_t, InstanceId, const char*, int16_t, ProgressProc);
        const auto entry = findExport<Entry>(module_.get(), "EXECFUNCTION");
        // The entry gets the id of the area, not the object, so the area has to stay open until
        // the call returns.
        const AreaInstance area(activeImage(), IMA_READWRITE);
        return entry(0, frame(), 0, 0, area.id(), text, 0, progress);
    }

    /// Saves a gray pattern of 3 x 2 pixels, whose period is therefore 2 x 1, and chooses it. It lies in
    /// the test's own directory, apart from the patterns of tests that run beside it.
    void choosePattern(std::vector<uint8_t> levels, int width)
    {
        // The height follows from the number of levels: six of them at width 3 make two lines. The
        // document is closed again so that it does not stay behind as an image a fill could hit.
        open(makeImage<uint8_t>(IMT_GRAY, width, levels));
        const std::string path = scratch.path() + "/pattern.tif";
        run(formatText("QvWsSaveAs(\"%s\", \"TIF\")\nQvDocClose()\nQvWsFillPattern(\"%s\")", path.c_str(),
                       path.c_str()));
    }

    // Entries found in the library are called through plain pointers, so it stays loaded as long
    // as the fixture lives.
    Library module_{LoadLibrary("FLODWASH.DLL")};
};

TEST_F(Flodwash, ColourFillsMixWithTheOldPixelsInsideAreasOfEveryShape)
{
    struct Case {
        PixelType type;
        std::string_view area;
        const char* brush;
        int source;
        int transparency;
    };
    // Brush 1 is the foreground, which source 0 takes, and brush 0 the background, which source 1
    // takes. White and black need no brush, so those cases leave it empty. Bilevel and palette
    // cases stay at transparency 0, as their pixels are replaced and not mixed.
    const Case cases[] = {
        {IMT_GRAY, kBox, "QvPalSetGrayBrush(1, 200)", 0, 0},
        {IMT_GRAY, kEllipse, "QvPalSetGrayBrush(1, 200)", 0, 50},
        {IMT_GRAY, kPolygon, "QvPalSetGrayBrush(1, 200)", 0, 100},
        {IMT_GRAY, "", "", 2, 30},
        {IMT_RGB, kEllipse, "QvPalSetRGBBrush(0, 10, 200, 30)", 1, 50},
        {IMT_RGB, kPolygon, "", 3, 25},
        {IMT_PALETTE, kPolygon, "QvPalSetPaletteBrush(0, 7)", 1, 0},
        {IMT_BILEVEL, kBox, "", 2, 0},
        {IMT_BILEVEL, kEllipse, "", 3, 0},
        {IMT_GRAY12, kPolygon, "QvPalSetGrayBrush(1, 100)", 0, 25},
        {IMT_FLOAT, kEllipse, "QvPalSetGrayBrush(1, 51)", 0, 40},
    };
    constexpr int kWidth = 12, kHeight = 6;
    for (const Case& fill : cases) {
        SCOPED_TRACE(testing::Message()
                     << fill.type << " " << fill.area << fill.source << " " << fill.transparency);
        restart();
        const ImageId image = open(randomImage(fill.type, kWidth, kHeight));
        run(std::string(fill.area) + fill.brush);
        const std::vector<bool> inside = insideArea(image, kWidth, kHeight);
        // Taken before the fill, because the expected float value is a place within the range the
        // image had then.
        const FloatRange range = Image(image).range();
        // The first argument carries nothing but its type, from which Pixel is deduced. A failed
        // ASSERT_EQ leaves this lambda alone, and the checks after the call still run.
        const auto fillAndCompare = [&]<class Pixel>(Pixel, auto want) {
            const std::vector<Pixel> old = pixelsOf<Pixel>(image);
            run(formatText("QvWsFill(0, %d, %d)", fill.source, fill.transparency));
            const std::vector<Pixel> now = pixelsOf<Pixel>(image);
            for (size_t i = 0; i < now.size(); ++i)
                ASSERT_EQ(now[i], inside[i] ? want(old[i]) : old[i]) << i;
        };
        const int t = fill.transparency;
        // The source decides first: white and black have the same level for all types, and the
        // brush levels of the table apply to the others.
        const int gray = fill.source == 2          ? 255
                         : fill.source == 3        ? 0
                         : fill.type == IMT_GRAY12 ? 100
                         : fill.type == IMT_FLOAT  ? 51
                                                   : 200;
        switch (fill.type) {
        case IMT_RGB: {
            const Rgb colour = fill.source == 1 ? Rgb{10, 200, 30} : Rgb{0, 0, 0};
            fillAndCompare(Rgb{}, [&](Rgb old) {
                return Rgb{uint8_t(mix(old.red, colour.red, t)), uint8_t(mix(old.green, colour.green, t)),
                           uint8_t(mix(old.blue, colour.blue, t))};
            });
            break;
        }
        case IMT_GRAY12:
            // A gray brush has 8 bits and the pixel 12, hence the factor 16: level 100 becomes
            // 1600, and over an old 400 at transparency 25 the result is (10000 + 120000) / 100 =
            // 1300.
            fillAndCompare(uint16_t{}, [&](uint16_t old) { return uint16_t(mix(old, gray * 16, t)); });
            break;
        case IMT_FLOAT: {
            // Level 51 is a fifth of 255, so the fresh value lies a fifth of the way up from the
            // minimum. The sum is kept in double and rounded to float once, at the end, since the
            // comparison is exact.
            const double fresh = range.minimum + (range.maximum - range.minimum) * gray / 255.0;
            fillAndCompare(float{},
                           [&](float old) { return float((t * double{old} + (100 - t) * fresh) / 100); });
            break;
        }
        case IMT_BILEVEL:
            fillAndCompare(uint8_t{}, [&](uint8_t) { return uint8_t(fill.source == 2 ? 255 : 0); });
            break;
        case IMT_PALETTE:
            // A palette pixel is an index, so the brush's index 7 is stored as it is.
            fillAndCompare(uint8_t{}, [&](uint8_t) { return uint8_t{7}; });
            break;
        default:
            fillAndCompare(uint8_t{}, [&](uint8_t old) { return uint8_t(mix(old, gray, t)); });
        }
        EXPECT_TRUE(Image(image).modified());
    }
}

TEST_F(Flodwash, HueAndTintTakeTheColoursHueAndSaturation)
{
    // (200, 100, 50) has the value 200 and saturation 191; blue has the hue 168 and saturation 255.
    struct Case {
        int type;
        Rgb brush;
        Rgb expected;
    };
    // Type 1 replaces the hue and keeps the saturation, so the smallest component stays at 200 *
    // (255 - 191) / 255 = 50. Type 2 takes the saturation as well, which brings it to 0. A gray
    // brush has no saturation, and even type 1 then leaves plain gray. The black pixel has the
    // value 0 and stays black.
    const Case cases[] = {{1, {0, 0, 255}, {50, 50, 200}},
                          {2, {0, 0, 255}, {0, 0, 200}},
                          {1, {90, 90, 90}, {200, 200, 200}},
                          {2, {255, 0, 0}, {200, 0, 0}}};
    for (const Case& fill : cases) {
        restart();
        const ImageId image = open(makeImage<Rgb>(IMT_RGB, 2, {Rgb{200, 100, 50}, Rgb{0, 0, 0}}));
        run(formatText("QvPalSetRGBBrush(1, %d, %d, %d)\nQvWsFill(%d, 0, 0)", fill.brush.red,
                       fill.brush.green, fill.brush.blue, fill.type));
        EXPECT_THAT(pixelsOf<Rgb>(image), testing::ElementsAre(fill.expected, Rgb{0, 0, 0}));
    }
}

TEST_F(Flodwash, PatternsRepeatFromTheImageOriginAndTexturesKeepTheColour)
{
    choosePattern({10, 20, 99, 30, 40, 99}, 3);
    const ImageId gray = open(makeImage<uint8_t>(IMT_GRAY, 5, 2, [](int, int) { return 100; }));
    // The pattern counts from the image's corner and not from the box. Column 1 takes level 20 and
    // column 2 level 10, which over 100 at transparency 50 give 60 and 55; starting at the box
    // would swap them.
    run("r.left=1\nr.top=1\nr.right=4\nr.bottom=1\nQvArzCreateBox(r)\nQvWsFill(3, 0, 50)");
    EXPECT_THAT(pixelsOf<uint8_t>(gray), testing::ElementsAre(100, 100, 100, 100, 100, 100, 60, 55, 60, 55));

    // A texture brings (90, 60, 30), of intensity 60, to the pattern's levels 10 and 20, keeping its
    // proportions.
    const ImageId colour = open(makeImage<Rgb>(IMT_RGB, 2, {Rgb{90, 60, 30}, Rgb{90, 60, 30}}));
    run("QvWsFill(4, 0, 0)");
    EXPECT_THAT(pixelsOf<Rgb>(colour), testing::ElementsAre(Rgb{15, 10, 5}, Rgb{30, 20, 10}));
    run("QvWsFill(3, 0, 0)");
    EXPECT_THAT(pixelsOf<Rgb>(colour), testing::ElementsAre(Rgb{10, 10, 10}, Rgb{20, 20, 20}));

    // A pattern one pixel wide repeats every pixel; one that cannot be read leaves the image alone.
    choosePattern({77, 88}, 1);
    // The pattern is 1 x 2, and a height of 2 gives the period 1, so the level 88 does not appear.
    const ImageId narrow = open(makeImage<uint8_t>(IMT_GRAY, 3, 2, [](int, int) { return 5; }));
    run("QvWsFill(3, 0, 0)");
    EXPECT_THAT(pixelsOf<uint8_t>(narrow), testing::Each(77));
    // The answer has to be set before the statement runs, as the message about the missing file
    // comes up during it.
    answerMessageBox(IDOK);
    run("QvWsFillPattern(\"missing.tif\")\nQvWsFill(3, 0, 0)");
    EXPECT_THAT(pixelsOf<uint8_t>(narrow), testing::Each(77));
}

TEST_F(Flodwash, StatementsRefuseWhatTheImageDoesNotAllow)
{
    EXPECT_EQ(execute(MC_WS_FILL, {0, 0, 0}), MACRO_NOIMAGE);
    open(randomImage(IMT_BILEVEL, 8, 3));
    const ImageState before = activeState();
    // A bilevel image takes no hue, no foreground colour and no source 7. It does take white and
    // black, as the colour test shows.
    EXPECT_EQ(execute(MC_WS_FILL, {1, 2, 0}), MACRO_FAILED);
    EXPECT_EQ(execute(MC_WS_FILL, {0, 0, 0}), MACRO_FAILED);
    EXPECT_EQ(execute(MC_WS_FILL, {0, 7, 0}), MACRO_FAILED);
    // A code the library does not know is no error; it returns MACRO_OK and leaves the image
    // alone.
    EXPECT_EQ(execute(12345, {0, 0, 0}), MACRO_OK);
    EXPECT_EQ(activeState(), before);

    open(randomImage(IMT_GRAY, 8, 3));
    const ImageState gray = activeState();
    EXPECT_EQ(execute(MC_WS_FILL, {3, 4, 0}), MACRO_FAILED);
    EXPECT_EQ(execute(MC_WS_FILL, {0, 0, 250}), MACRO_OK);
    // Transparency 250 acts like 100 and changes no pixel. The bytes alone are compared, because a
    // fill at 100 still marks the image as modified, as the colour test expects.
    EXPECT_EQ(activeState().bytes, gray.bytes);
}

TEST_F(Flodwash, ACancelKeepsTheLinesAlreadyFilled)
{
    // The callback is a plain function pointer, so its lambda can capture nothing and the count
    // must be static. It is set to 0 apart from its definition, so that a repeated run of the test
    // starts anew.
    static int steps;
    steps = 0;
    const ProgressProc cancelThird = [](int16_t code, int16_t, int16_t, intptr_t) -> int16_t {
        return code == PROGRESS_STEP && ++steps == 3 ? 1 : 0;
    };
    const ImageId image = open(makeImage<uint8_t>(IMT_GRAY, 2, 4, [](int, int) { return 9; }));
    run("QvPalSetGrayBrush(1, 1)");
    const MacroExecBlock exec{cancelThird, 0};
    EXPECT_EQ(execute(MC_WS_FILL, {0, 0, 0}, &exec), MACRO_OK);
    // The step is reported before its line is written: the third one cancels, and two lines of two
    // pixels hold the brush's 1. The statement still counts as done.
    EXPECT_THAT(pixelsOf<uint8_t>(image), testing::ElementsAre(1, 1, 1, 1, 9, 9, 9, 9));
}

TEST_F(Flodwash, AFillThatRunsOutOfMemoryLeavesTheImageAsItWasAndNothingBehind)
{
    choosePattern({10, 20, 99, 30, 40, 99}, 3);
    run("QvPalSetRGBBrush(1, 10, 200, 30)");
    // The comparisons with before and filled rest on randomImage giving the same pixels on every
    // call.
    const auto withArea = [&] {
        const ImageId image = open(randomImage(IMT_RGB, 12, 6));
        run(kEllipse);
        return image;
    };
    // The host tells of a pattern that it could not read.
    const MessageLog messages;
    // A colour fill, a pattern and a texture, each half transparent.
    for (const int type : {0, 3, 4}) {
        const ImageId image = withArea();
        const ImageState before(image);
        ASSERT_EQ(execute(MC_WS_FILL, {type, 0, 50}), MACRO_OK);
        const ImageState filled(image);
        // If the undisturbed fill changed nothing, the two outcomes below could not be told apart.
        ASSERT_NE(filled, before);
        run("QvDocClose()");
        EXPECT_GT(failEach(Fault::Allocation,
                           [&](Failure& failure) {
                               const ImageId fresh = withArea();
                               // The image and its area are made outside during(), so the failure
                               // is confined to the statement itself.
                               const MacroResult result = failure.during([&] {
                                   return execute(MC_WS_FILL, {type, 0, 50});
                               });
                               EXPECT_THAT(result, testing::AnyOf(MACRO_OK, MACRO_FAILED));
                               // A pattern that cannot be read leaves its fill without effect.
                               const ImageState now(fresh);
                               // Either nothing happened or the whole fill did; a partly filled
                               // image matches neither state. An unchanged image with MACRO_OK is
                               // accepted for pattern and texture but not for colour, which reads
                               // no file.
                               if (result == MACRO_FAILED || (type != 0 && now == before)) {
                                   EXPECT_EQ(now, before);
                               } else {
                                   EXPECT_EQ(now, filled);
                               }
                               run("QvDocClose()");
                           }),
                  0)
            << type;
    }
}

TEST_F(Flodwash, CommandsFillWithoutAskingAndAnUnknownKeywordKeepsTheType)
{
    const ImageId image = open(makeImage<Rgb>(IMT_RGB, 1, {Rgb{200, 100, 50}}));
    run("QvPalSetRGBBrush(1, 0, 0, 255)");
    EXPECT_EQ(command("hue 0 0"), kCommandHandled);
    EXPECT_EQ(pixelsOf<Rgb>(image)[0], (Rgb{50, 50, 200}));
    run("QvPalSetRGBBrush(1, 255, 0, 0)");
    // Red tells which type was used: (200, 50, 50) is the hue fill kept from the command before,
    // while a tint would give (200, 0, 0) and a colour fill (255, 0, 0).
    EXPECT_EQ(command("SPLASH 0 0"), kCommandHandled);
    EXPECT_EQ(pixelsOf<Rgb>(image)[0], (Rgb{200, 50, 50}));
    // White at 50 over (200, 50, 50) gives 455 / 2 and 305 / 2, both rounded down.
    EXPECT_EQ(command("COLOR 2 50"), kCommandHandled);
    EXPECT_EQ(pixelsOf<Rgb>(image)[0], (Rgb{227, 152, 152}));

    // The host's menu command fills with the foreground colour and records the statement that does so.
    EXPECT_EQ(record([&] { pick({"Edit", "Fill with Foreground Color"}); }), "QvWsFill(0, 0, 0)\n");
    EXPECT_EQ(pixelsOf<Rgb>(image)[0], (Rgb{255, 0, 0}));
}

TEST_F(Flodwash, TheDialogOffersWhatTheImageAllowsAndReplays)
{
    // The profile names the source before the type, the reverse of the statement: this is
    // background, colour, 10 percent. The tint chosen below is therefore saved as "1 2 30" but
    // recorded as QvWsFill(2, 1, 30).
    scratch.write("qvwin.ini", "[FILL]\nATTRIB=1 0 10\n");
    const std::string recording = expectReplay(
        [&] {
            open(makeImage<Rgb>(IMT_RGB, 6, 4, [](int x, int y) {
                return Rgb{uint8_t(40 * x), uint8_t(60 * y), 90};
            }));
            run(std::string(kEllipse) + "QvPalSetRGBBrush(0, 0, 120, 240)");
        },
        [&] {
            // The handler is set before the menu is picked, since pick() does not come back until
            // the dialog has closed.
            whenDialog([&](HWND dialog) {
                EXPECT_EQ(GetDlgItemText(dialog, kTransparency), "10");
                EXPECT_TRUE(IsDlgButtonChecked(dialog, kColourType));
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kSelect)));
                clickControl(dialog, kTintType);
                clickControl(dialog, kBackground);
                // The x is refused with a beep while the digits around it stay, which leaves 30
                // and accounts for the single beep checked below.
                fillIn(dialog, kTransparency, "3x0");
                savePicture("pictures/flodwash_dialog.png", dialog);
                clickControl(dialog, IDOK);
            });
            pick({"Edit", "Fill..."});
        });
    EXPECT_EQ(recording,
              "qvRect.left=1\nqvRect.top=0\nqvRect.right=10\nqvRect.bottom=5\nQvArzCreateEllipse(qvRect)\n"
              "QvWsFill(2, 1, 30)\n");
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(GetPrivateProfileString("FILL", "ATTRIB", "", scratch / "qvwin.ini"), "1 2 30");

    // A gray image offers colour and pattern fills; a palette one neither white nor a transparency.
    open(randomImage(IMT_GRAY, 4, 4));
    whenDialog([&](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kHueType)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kPatternType)));
        // The saved type is tint by now, which a gray image does not offer, so the dialog falls
        // back to colour.
        EXPECT_TRUE(IsDlgButtonChecked(dialog, kColourType));
        clickControl(dialog, kPatternType);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kSelect)));
        clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(record([&] { pick({"Edit", "Fill..."}); }), "");
    open(randomImage(IMT_PALETTE, 4, 4));
    whenDialog([&](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 112)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kTransparency)));
        clickControl(dialog, IDCANCEL);
    });
    pick({"Edit", "Fill..."});
}

TEST_F(Flodwash, SelectingAPatternRecordsItAndCancellingKeepsThePreviousOne)
{
    choosePattern({10, 20, 30, 40}, 2);
    open(randomImage(IMT_GRAY, 4, 4));
    run("QvPalShow(1)");
    whenDialog([&](HWND dialog) {
        EXPECT_EQ(GetDlgItemText(dialog, kPatternName), "pattern.tif");
        clickControl(dialog, kPatternType);
        // An empty answer stands for cancelling the file dialog. It must be waiting before the
        // click, which opens that dialog and returns after it has closed.
        answerFileDialog("");
        clickControl(dialog, kSelect);
        // The dialog is active again, and so in front of the palette, which would otherwise have taken over.
        EXPECT_EQ(GetActiveWindow(), dialog);
        EXPECT_EQ(GetDlgItemText(dialog, kPatternName), "pattern.tif");
        clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(record([&] { pick({"Edit", "Fill..."}); }), "");
}

} // namespace
} // namespace qv::test
