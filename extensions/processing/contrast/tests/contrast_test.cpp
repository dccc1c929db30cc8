/*
 * Drives the extension inside a running application, by statements, by its menu and dialogs, and
 * by direct calls of its exported functions. The results are read back as pixels, as levels on the
 * screen, as display tables and as recorded statements. Most tests start from a ramp, where a
 * pixel's position is its level, so a mapping can be read off directly. The helpers of the fixture
 * open a dialog, find the tracks of a slider and prepare the profile.
 */
#include "common/extension.h"
#include "common/image_memory.h"
#include "common/properties.h"
#include "controls/knobwell/knobwell.h"
#include "imaging/tovenh/tovenh.h"
#include "platform/kernel/module.h"
#include "platform/kernel/text.h"
#include "testing/application/running_app.h"
#include "testing/progress_log.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// These must match the control ids of the dialogs; kInput and kOutput are the sliders here, 105
// and 106.
constexpr int kBlackOnWhite = 103, kRange = 104, kInput = 105, kOutput = 106, kWrap = 108,
              kAffectOutput = 110;

// Its bounds start at column 3 of row 2, on which the comparison of untouched bytes below relies.
const std::string kEllipse = "r.left=3\nr.top=2\nr.right=28\nr.bottom=19\nQvArzCreateEllipse(r)\n";

/// Pixel x has level x.
OwnedImage ramp()
{
    // 256 columns hold every level once, so the first 256 bytes of a result are the lookup table
    // itself.
    return makeImage<uint8_t>(IMT_GRAY, 256, 12, [](int x, int) { return x; });
}

/// (start, end)
std::pair<int, int> thumbsOf(HWND slider)
{
    // The start is in the low word and the end in the high word, as createSlider packs them.
    const LRESULT both = SendMessage(slider, KNBM_RANGESLIDER, KNBC_GETPOS);
    return {LOWORD(both), HIWORD(both)};
}

class Contrast : public ::testing::Test, protected RunningApp {
protected:
    void inDialog(const char* item, int button, const std::function<void(HWND)>& act)
    {
        // The handler is set up before the menu is picked, because the modal dialog keeps pick
        // from returning until a button closes it.
        whenDialog([&](HWND dialog) {
            act(dialog);
            clickControl(dialog, button);
        });
        EXPECT_TRUE(pick({"Contrast", item}));
    }

    // The end thumb has the upper track and the start thumb the lower one, as the labels of
    // SliderFrame say.
    POINT onEndThumbsTrack(HWND slider, int x) const { return at(slider, x, 4); }
    POINT onStartThumbsTrack(HWND slider, int x) const
    {
        return at(slider, x, heightOf(clientRect(slider)) - 5);
    }

    void keepSettings(const std::string& lines)
    {
        restart();
        scratch.write("qvwin.ini", "[CONTRAST]\n" + lines);
    }

    // Reads the red part from the screen, so the display table counts; on the ramp x is also the
    // pixel's level.
    int shownLevel(int x) { return GetRValue(pixel(onImage(x, 5))); }

    // Calls the export directly, so a test sees the bare result code and can pass its own progress
    // block.
    MacroResult execute(uint16_t code, const MacroArgBlock& cells, ProgressBlock* progress = nullptr)
    {
        return findExport<decltype(MACROEXECFUNCTION)>(GetModuleHandle("CONTRAST.DLL"),
                                                       "MACROEXECFUNCTION")(frame(), code, &cells, progress);
    }
};

TEST_F(Contrast, StatementsMapTheLevels)
{
    // Pairs of old and new level. 50..100 onto 0..255 has slope 5.1, so 75 gives 127.5, cut to
    // 127. 7.9 and 7.0 both become 7, widened to 7..8, so the slope is 20 and level 9 gives 50. In
    // the last row the line is 4 * level - 380, so 94 gives -4, which wraps to 252.
    const std::pair<const char*, std::vector<std::pair<int, int>>> cases[] = {
        {"QvLutBinarize(200, 100, 1)", {{99, 0}, {100, 255}, {200, 255}, {201, 0}}},
        {"QvLutBinarize(128, 255, 0)", {{0, 255}, {127, 255}, {128, 0}, {255, 0}}},
        {"QvLutStretch(50.0, 100.0, 0.0, 255.0, 0)", {{49, 49}, {50, 0}, {75, 127}, {100, 254}, {101, 101}}},
        {"QvLutStretch(255.0, 255.0, 0.0, 255.0, 4)", {{254, 0}, {255, 255}}},
        {"QvLutStretch(7.9, 7.0, 10.0, 30.0, 4)", {{6, 0}, {7, 10}, {8, 30}, {9, 50}, {255, 255}}},
        {"QvLutStretch(0.0, 255.0, 255.0, 0.0, 0)", {{0, 255}, {100, 155}, {255, 0}}},
        {"QvLutStretch(150.0, 100.0, 0.0, 100.0, 0)", {{99, 99}, {100, 100}, {140, 20}, {151, 151}}},
        {"QvLutStretch(100.0, 150.0, 20.0, 220.0, 2)",
         {{19, 19}, {20, 0}, {110, 60}, {220, 255}, {221, 221}}},
        {"QvLutStretch(100.0, 150.0, 20.0, 220.0, 3)", {{19, 19}, {94, 252}, {160, 4}, {221, 221}}},
    };
    open(ramp());
    for (const auto& [statement, levels] : cases) {
        run(statement);
        const std::vector<uint8_t> result = bytesOf(activeImage());
        for (const auto& [from, to] : levels)
            EXPECT_EQ(result[from], to) << statement << " at " << from;
        // Brings the ramp back, so that the next statement does not work on changed levels.
        run("QvWsUndo(0)");
    }
}

TEST_F(Contrast, AStretchSuitsEveryTypeOfPixel)
{
    const char* invert = "QvLutStretch(0.0, 255.0, 255.0, 0.0, 0)";
    open(makeImage<uint16_t>(IMT_GRAY12, 2, std::vector<uint16_t>{15, 1600}));
    run(invert);
    // The table is entered with the upper 8 of 12 bits: 1600 is level 100, which becomes 155, or
    // 2480. The low 4 bits are lost, so 15 counts as level 0.
    EXPECT_THAT(pixelsOf<uint16_t>(activeImage()), ElementsAre(255 * 16, 155 * 16));

    // The range -10..500 spreads over 255 steps of 2. So 190 is level 100, becomes 155 and returns
    // as 300, while -50 and 900 count as the ends of the range.
    Image(open(makeImage<float>(IMT_FLOAT, 4, std::vector<float>{-50, -10, 190, 900}))).setRange({-10, 500});
    run(invert);
    EXPECT_THAT(pixelsOf<float>(activeImage()), ElementsAre(500, 500, 300, -10));

    open(makeImage<Rgb>(IMT_RGB, 2, std::vector<Rgb>{{1, 2, 3}, {200, 100, 0}}));
    run(invert);
    EXPECT_THAT(bytesOf(activeImage()), ElementsAre(254, 253, 252, 55, 155, 255));

    open(randomImage(IMT_PALETTE, 9, 3));
    const ImageState before = activeState();
    ImageState expected = before;
    // On a palette image the colours are inverted and the pixels stay as they are; the complement
    // of a byte is 255 minus it.
    for (Rgb& colour : expected.palette)
        colour = {uint8_t(~colour.red), uint8_t(~colour.green), uint8_t(~colour.blue)};
    run(invert);
    EXPECT_EQ(activeState(), expected);
    run("QvWsUndo(0)");
    EXPECT_EQ(activeState(), before);
}

TEST_F(Contrast, TheDialogsChangeOnlyTheAreaReplayAndCanBeUndone)
{
    struct Case {
        const char* item;
        std::vector<int> buttons;
        const char* statement;
    };
    const Case cases[] = {
        {"Binarize...", {kBlackOnWhite}, "QvLutBinarize(128, 255, 0)\n"},
        {"Stretch...", {kWrap, kAffectOutput}, "QvLutStretch(180.0, 60.0, 0.0, 255.0, 3)\n"}};
    for (const PixelType type : {IMT_GRAY, IMT_GRAY12, IMT_FLOAT}) {
        for (const Case& row : cases) {
            SCOPED_TRACE(row.statement + std::to_string(type));
            // The falling input range must survive as it is, the output end of 300 must be cut to
            // 255, and the missing output start must be 0.
            keepSettings("In-Start=180\nIn-End=60\nOut-End=300\n");
            std::optional<ImageState> before;
            const auto openEqualised = [&] {
                open(randomImage(type, 32, 24));
                // Equalising first gives the image a display table, so the undo below is also
                // checked against a state that has one.
                run("QvHstEqualize(EQ_BELL)\n" + kEllipse);
                before = activeState();
            };
            const std::string recording = expectReplay(openEqualised, [&] {
                inDialog(row.item, IDOK, [&](HWND dialog) {
                    for (const int button : row.buttons)
                        clickControl(dialog, button);
                });
            });
            EXPECT_THAT(recording, EndsWith(row.statement));

            // Up to the corner of the ellipse's bounds, and a little beyond, nothing has changed.
            const std::vector<uint8_t> after = bytesOf(activeImage());
            EXPECT_NE(after, before->bytes);
            // 70 pixels are two full rows of 32 above the ellipse and six pixels of row 2. Three
            // of these lie within its bounds, but still outside its curve.
            EXPECT_TRUE(std::equal(after.begin(), after.begin() + lineBytes(type, 2 * 32 + 6),
                                   before->bytes.begin()));
            run("QvWsUndo(0)");
            EXPECT_EQ(activeState(), *before);
        }
    }
}

TEST_F(Contrast, TheBinarizePreviewFollowsTheThumbsAndGivesThePseudoColoursBack)
{
    const Image image(open(ramp()));
    DisplayLut* colours = makeInImageMemory<DisplayLut>().release();
    // With red at 77 for every level, any pixel shows 77 once this table is back, whatever its
    // value.
    colours->red.fill(77);
    image.setProperty(PROP_DISPLAYLUT, colours);

    std::pair<int, int> chosen;
    inDialog("Binarize...", IDCANCEL, [&](HWND dialog) {
        const HWND slider = findControl(dialog, kRange);
        // A plain click moves the end thumb here, and a drag moves the start thumb below, so both
        // kinds of notification are covered.
        click(onEndThumbsTrack(slider, 270));
        drag(onStartThumbsTrack(slider, 200), onStartThumbsTrack(slider, 120), [&] {
            chosen = thumbsOf(slider);
            const auto [start, end] = chosen;
            // Loose limits are enough, as the exact levels depend on the slider's pixels; they
            // also keep start and end off the ends of the scale, so that both outer neighbours are
            // within the ramp.
            ASSERT_TRUE(start < 100 && end > 150 && end < 250);
            EXPECT_THAT(
                (std::array{shownLevel(start - 1), shownLevel(start), shownLevel(end), shownLevel(end + 1)}),
                ElementsAre(0, 255, 255, 0));
        });
    });
    EXPECT_EQ(activeState(), ImageState(ramp().get()));
    EXPECT_EQ(shownLevel(200), 77);
    // The same pointer is expected, so the table is refilled in place and not replaced.
    EXPECT_EQ(image.property<DisplayLut*>(PROP_DISPLAYLUT), colours);

    const Image plain(open(ramp()));
    // The cancelled range comes back from the profile, and OK applies it without a further change.
    EXPECT_EQ(record([&] { inDialog("Binarize...", IDOK, [](HWND) {}); }),
              formatText("QvLutBinarize(%d, %d, 1)\n", chosen.first, chosen.second));
    // An image that had no display table must not keep one from the preview.
    EXPECT_FALSE(plain.property<DisplayLut*>(PROP_DISPLAYLUT));
}

TEST_F(Contrast, TheStretchPreviewShowsWhatOkWritesAndCancelTakesItBack)
{
    keepSettings("Out-Start=255\nOut-End=0\n");
    open(ramp());
    run("QvHstEqualize(EQ_BELL)");
    const ImageState before = activeState();
    int previewed = 0;
    const std::string recording = record([&] {
        inDialog("Stretch...", IDCANCEL, [&](HWND dialog) {
            EXPECT_EQ(thumbsOf(findControl(dialog, kOutput)), std::pair(255, 0));
            // The input is still 0..255 and the output falls from 255 to 0, so level 100 is shown
            // as 155.
            EXPECT_EQ(shownLevel(100), 155);
            const HWND slider = findControl(dialog, kInput);
            drag(onEndThumbsTrack(slider, 300), onEndThumbsTrack(slider, 220));
            click(onStartThumbsTrack(slider, widthOf(clientRect(slider)) - 6));
            // The click near the right edge moves the start by a single level, from 0 to 1.
            EXPECT_EQ(thumbsOf(slider).first, 1);
            previewed = shownLevel(100);
            // A shorter input range makes the falling line steeper: with 1..180 onto 255..0, level
            // 100 would give 113.
            EXPECT_LT(previewed, 120);
            // The preview goes through the display table, so the pixels must be untouched while
            // the dialog is open.
            EXPECT_EQ(bytesOf(activeImage()), before.bytes);
        });
    });
    EXPECT_EQ(recording, "");
    EXPECT_EQ(activeState(), before);
    EXPECT_THAT(scratch.read("qvwin.ini"), HasSubstr("In-Start=1"));

    // Nothing is set here: the dialog opens with the settings of the cancelled one, so OK must
    // write what was previewed then.
    inDialog("Stretch...", IDOK, [](HWND) {});
    EXPECT_EQ(bytesOf(activeImage())[100], previewed);
    // Pixel and screen agree, so the earlier equalisation must no longer act on the stretched
    // pixels.
    EXPECT_EQ(shownLevel(100), previewed);
}

TEST_F(Contrast, EachEqualisationSetsTheDisplayTableFromTheAreaAndReplays)
{
    const std::pair<const char*, const char*> modes[] = {{"Best Fit", "EQ_BESTFIT"},
                                                         {"Linear", "EQ_LINEAR"},
                                                         {"Bell", "EQ_BELL"},
                                                         {"Logarithmic", "EQ_LOGARITHMIC"},
                                                         {"Exponential", "EQ_EXPONENTIAL"}};
    // Counts along with the rows, so their order must be that of the modes, from 0 for Best Fit.
    int16_t mode = 0;
    for (const auto& row : modes) {
        const std::string recording =
            expectReplay([&] { open(ramp()); },
                         [&] {
                             run("r.left=40\nr.right=140\nr.bottom=3\nQvArzCreateBox(r)");
                             pick({"Contrast", "Equalize", row.first});
                         });
        EXPECT_THAT(recording, EndsWith(formatText("QvHstEqualize(%s)\n", row.second)));
        const OwnedImage expected = ramp();
        // The expected table comes from calling the library on the same area as the box, whose
        // unset top is 0.
        TOVHISTEQ(OpenInstance(expected.get(), IMA_READ, {40, 0, 140, 3}).id(), mode++);
        EXPECT_EQ(activeState(), ImageState(expected.get()));
        // Checks the screen as well as the table, since the command has to announce the new table
        // and redraw.
        EXPECT_EQ(shownLevel(70), activeState().table.red[70]);
    }
}

TEST_F(Contrast, UndoingAChangeSparesALaterEqualisation)
{
    open(ramp());
    run("QvLutBinarize(0, 99, 1)\nQvHstEqualize(EQ_BELL)");
    const DisplayLut table = activeState().table;
    // Takes back the binarization, the earlier of the two statements, while the table set after it
    // must stay.
    run("QvWsUndo(0)");
    EXPECT_EQ(activeState().table, table);
}

TEST_F(Contrast, BadStatementsChangeNothing)
{
    // Both checks must come before open: the first needs an empty application, the second shows
    // that an unknown code is refused before the image is looked for.
    EXPECT_THAT(play("QvLutBinarize(1, 2, 1)"), HasSubstr("No image"));
    EXPECT_EQ(execute(13030, {}), MACRO_BADCODE);
    open(ramp());
    for (const char* statement :
         {"QvLutBinarize(256, 2, 1)", "QvLutBinarize(0, -1, 1)", "QvLutStretch(-1.0, 9.0, 0.0, 9.0, 0)",
          "QvLutStretch(0.0, 9.0, 200.0, 300.0, 2)", "QvLutStretch(0.0, 65536.0, 0.0, 9.0, 0)"}) {
        // Prepared before the statement is played, because the message box waits for its answer.
        answerMessageBox(IDOK, "between 0 and 255");
        EXPECT_NE(play(statement), "");
        EXPECT_EQ(activeState(), ImageState(ramp().get()));
    }
}

TEST_F(Contrast, ACancelLeavesTheLinesDoneSoFar)
{
    open(makeImage<uint8_t>(IMT_GRAY, 1, 13, [](int, int) { return 9; }));
    ProgressLog log;
    log.answerAt(2, 2);
    log.answerAt(11, 1);
    std::array<char, kMacroTitleSize> title{};
    log.block()->value = toParam(title.data());
    execute(13020, {3, {0, 99, 1}}, log.block());
    EXPECT_EQ(log.text(), "start 0..12 1 2 3 4 5 6 7 8 9 11 end");
    EXPECT_STREQ(title.data(), "Threshold");
    EXPECT_EQ(std::ranges::count(bytesOf(activeImage()), 255), 12);
}

TEST_F(Contrast, TheStretchDialogReportsProgressOnlyForALargeImage)
{
    const auto command =
        findExport<decltype(INTERFACEFUNCTION)>(GetModuleHandle("CONTRAST.DLL"), "INTERFACEFUNCTION");
    // 500 by 400 pixels stay without a report, and one more line is enough to get one.
    for (const auto& [height, report] : {std::pair{400, ""}, {401, "start 0..400 0 1 end"}}) {
        open(createImage(500, height, IMT_GRAY));
        ProgressLog log;
        log.answerAt(1, 2);
        // The handler waits for the dialog that the direct call of the command opens next.
        whenDialog([&](HWND dialog) { clickControl(dialog, IDOK); });
        command(0, frame(), 0, {}, 0, 11, log.block()->procedure);
        EXPECT_EQ(log.text(), report);
    }

    // No dialog opens on colours, or the driver would complain that it waits.
    open(createImage(4, 4, IMT_RGB));
    EXPECT_EQ(command(0, frame(), 0, {}, 0, 11, nullptr), kCommandHandled);
}

} // namespace
} // namespace qv::test
