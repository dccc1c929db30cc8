/*
 * Drives the module through the running application: by played statements, by its dialogs and by
 * direct calls to its exported functions. The checks mostly read the display table attached to the
 * active image, since the divisions themselves are not reachable from here. On a gray ramp each
 * level appears, and the expected limits follow from spreading the range with whole-number
 * division. The fixture makes the scratch directory current, so the divisions kept in one test do
 * not reach the next.
 */
#include "common/command_table.h"
#include "common/extension.h"
#include "common/properties.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/arithmetic.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

// The ids repeat those of the dialogs, whose enumerations are private to their sources, and have
// to be changed together with them.
constexpr int kColours = 110, kColoursButton = 112, kSave = 114, kLoad = 115;
constexpr int kDivision = 111, kRed = 301, kBar = 403, kSwatch = 113;

OwnedImage ramp()
{
    // The column is the gray level, so the pixel at x = 10 shows what the table gives level 10.
    return makeImage<uint8_t>(IMT_GRAY, 256, 2, [](int x, int) { return uint8_t(x); });
}

/// The default colours of ten divisions: hue 0 and 220 of 252 at saturation 250 and value 180.
constexpr Rgb kFirstOfTen{180, 4, 4};
constexpr Rgb kLastOfTen{180, 4, 138};

/// "last.psc" lies in the current directory, which is the scratch directory here.
class Tintara : public ::testing::Test, protected RunningApp {
protected:
    Tintara() { changeDirectory(scratch.path()); }
    // Runs before the base classes are destroyed, so the scratch directory is no longer current
    // when they go.
    ~Tintara() override { changeDirectory(previous_); }

    /// The colour that the display table gives a level, if there is a table.
    std::optional<Rgb> shown(int level) const
    {
        // A missing property and a null pointer both count as no table.
        const auto table = Image(activeImage()).property<DisplayLut*>(PROP_DISPLAYLUT);
        if (!table || !*table)
            return std::nullopt;
        return Rgb{(*table)->red[level], (*table)->green[level], (*table)->blue[level]};
    }

    void inDialog(const std::function<void(HWND)>& act)
    {
        // The action is registered first, because the pick below opens the dialog and does not
        // return until it is closed.
        whenDialog([&](HWND dialog) {
            act(dialog);
            // The action may have closed the dialog itself, for instance by Cancel; OK is pressed
            // only if it is still open.
            if (IsWindow(dialog))
                clickControl(dialog, IDOK);
        });
        EXPECT_TRUE(pick({"Color", "Pseudo-Color..."}));
    }

    MacroResult execute(uint16_t code, const MacroArgBlock& cells)
    {
        // Calls the module's entry directly, so that a test sees the result code itself. There is
        // no execution block.
        const Library module(LoadLibrary("TINTARA.DLL"));
        return findExport<decltype(MACROEXECFUNCTION)>(module.get(), "MACROEXECFUNCTION")(frame(), code,
                                                                                          &cells, nullptr);
    }

    /// Where a picture goes that a person may look at.
    std::string picture(const char* name) const { return previous_ + "/pictures/" + name; }

private:
    // Initialised before the constructor's body changes the directory, so it holds the one to
    // return to.
    std::string previous_ = currentDirectory();
};

TEST_F(Tintara, TenEvenDivisionsColourTheirLevels)
{
    open(ramp());
    run("QvPcSetDivisions(10)");
    ASSERT_TRUE(shown(0));
    EXPECT_EQ(*shown(0), kFirstOfTen);
    EXPECT_EQ(*shown(255), kLastOfTen);
    // The limits are 25, 51 and so on up to 229 and 255, each belonging to the division it ends.
    // Colours therefore change between 25 and 26, 51 and 52, and 229 and 230.
    EXPECT_EQ(*shown(25), *shown(0));
    EXPECT_NE(*shown(26), *shown(25));
    EXPECT_EQ(*shown(51), *shown(26));
    EXPECT_NE(*shown(52), *shown(51));
    EXPECT_EQ(*shown(230), kLastOfTen);
    EXPECT_NE(*shown(229), kLastOfTen);
    // The colours exist in the display table alone; the pixels must be the same as in a fresh
    // ramp.
    EXPECT_EQ(bytesOf(activeImage()), bytesOf(ramp().get()));
}

TEST_F(Tintara, RangesLeaveTheLevelsOutsideThemGray)
{
    open(ramp());
    // A single division is pure red, which makes both edges of the range easy to tell from gray.
    run("QvPcSetDivisions(1)\nQvPcSetRange(-1, 100, 200)");
    EXPECT_EQ(*shown(99), (Rgb{99, 99, 99}));
    EXPECT_EQ(*shown(100), (Rgb{255, 0, 0}));
    EXPECT_EQ(*shown(200), (Rgb{255, 0, 0}));
    EXPECT_EQ(*shown(201), (Rgb{201, 201, 201}));

    // With the start above the end no level lies in the range, so the whole table is gray.
    run("QvPcSetRange(-1, 200, 100)");
    for (const int level : {0, 100, 150, 255})
        EXPECT_EQ(*shown(level), (Rgb{uint8_t(level), uint8_t(level), uint8_t(level)}));
}

TEST_F(Tintara, EveryStatementCarriesItsChangeToTheNext)
{
    open(ramp());
    // Four divisions end at 63, 127, 191 and 255. The range statement moves the limit between the
    // first two to 64 and the second's end to 100, so level 64 still belongs to division 1, levels
    // 65 to 100 to division 2 and level 101 to division 3.
    run("QvPcSetDivisions(4)\nQvPcSetColor(1, 1, 2, 3)\nQvPcSetRange(2, 64, 100)");
    const Rgb second = *shown(80);
    // The restart clears the module's memory, so the divisions can come back only from the file
    // that it keeps.
    restart();
    open(ramp());
    run("QvPcShow(1)");
    EXPECT_EQ(*shown(10), (Rgb{1, 2, 3}));
    EXPECT_EQ(*shown(64), (Rgb{1, 2, 3}));
    EXPECT_EQ(*shown(80), second);
    EXPECT_NE(*shown(101), second);
    run("QvPcShow(0)");
    EXPECT_FALSE(shown(10));
}

TEST_F(Tintara, StatementsWithDivisionsThatDoNotExistChangeNothing)
{
    open(ramp());
    run("QvPcSetDivisions(3)");
    const Rgb before = *shown(0);
    // With three divisions, 4, 0 and 9 do not exist, and 129 is one more than the most allowed.
    run("QvPcSetColor(4, 1, 2, 3)\nQvPcSetColor(0, 1, 2, 3)\nQvPcSetDivisions(129)\nQvPcSetRange(9, 0, 5)");
    EXPECT_EQ(*shown(0), before);
    // Three divisions end at 85, 170 and 255, so these two levels share a colour only while the
    // count is still three.
    EXPECT_EQ(*shown(255), *shown(171));
    EXPECT_EQ(execute(MC_PC_SHOW - 5, {}), MACRO_BADCODE);
}

TEST_F(Tintara, FilesRoundTripAndDamagedOnesAreRefused)
{
    open(ramp());
    run("QvPcSetDivisions(6)\nQvPcSetColor(3, 10, 20, 30)\nQvPcSave(\"six.psc\")");
    const std::string bytes = scratch.read("six.psc");
    // A header of 32 bytes, then two bytes of limit and three of colour for each division.
    ASSERT_EQ(bytes.size(), 32U + 5 * 6);
    EXPECT_EQ(bytes.substr(0, 26), "QVWIN 1.0 PSEUDOCOLOR FILE");
    // Count 6, start 0 and end 255, each low byte first.
    EXPECT_EQ(bytes.substr(26, 6), std::string("\x06\x00\x00\x00\xff\x00", 6));
    // Six divisions end at 42, 85, 127 and so on, so level 100 lies in the third, which was given
    // its own colour.
    const Rgb third = *shown(100);
    EXPECT_EQ(third, (Rgb{10, 20, 30}));

    std::string noDivisions = bytes, tooMany = bytes;
    // Offset 26 is the low byte of the count. 0 and 129 are the nearest values outside the
    // permitted 1 to 128.
    noDivisions[26] = 0;
    tooMany[26] = char(129);
    scratch.write("none.psc", noDivisions);
    scratch.write("many.psc", tooMany);
    // One byte less than six divisions need, which tests the length check at its edge.
    scratch.write("short.psc", bytes.substr(0, bytes.size() - 1));
    // Other divisions are set first, so that a refused file which changed something after all
    // would show at level 100.
    run("QvPcSetDivisions(2)");
    const Rgb two = *shown(100);
    for (const char* damaged : {"none.psc", "many.psc", "short.psc", "missing.psc"}) {
        // The answer is prepared before the statement runs, since the message box holds it up
        // until it is closed.
        answerMessageBox(IDOK, "Cannot Read File");
        run(formatText("QvPcLoad(\"%s\")", damaged));
        EXPECT_EQ(*shown(100), two) << damaged;
    }
    run("QvPcLoad(\"six.psc\")");
    EXPECT_EQ(*shown(100), third);
}

TEST_F(Tintara, TheDialogRecordsWhatChangesAndCancelTakesTheColoursAway)
{
    open(ramp());
    const std::string recording = record([&] {
        inDialog([&](HWND dialog) {
            expectTidyLayout(dialog);
            // The tab leaves the field after the typing, as a user would.
            fillIn(dialog, kColours, "5\t");
            savePicture(picture("tintara_pseudo_color.png"), dialog);
            clickControl(dialog, IDCANCEL);
        });
    });
    EXPECT_EQ(recording, "QvPcShow(1)\nQvPcSetDivisions(5)\nQvPcShow(0)\n");
    EXPECT_FALSE(shown(0));
    // Cancel removes the table from the image, yet the five divisions are still kept for the next
    // use.
    EXPECT_EQ(scratch.read("last.psc").size(), 32U + 5 * 5);
}

TEST_F(Tintara, TheAttributesOfADivisionShowAtOnceAndReplay)
{
    const std::string recording =
        expectReplay([&] { open(ramp()); },
                     [&] {
                         // Two dialogs are answered in turn: the button in the first opens the
                         // second, and the first gets its OK after the second has closed.
                         whenDialog([&](HWND dialog) {
                             fillIn(dialog, kColours, "4\t");
                             clickControl(dialog, kColoursButton);
                             clickControl(dialog, IDOK);
                         });
                         whenDialog([&](HWND attributes) {
                             expectTidyLayout(attributes);
                             fillIn(attributes, kDivision, "2\t");
                             fillIn(attributes, kRed, "7\t");
                             savePicture(picture("tintara_attributes.png"), attributes);
                             clickControl(attributes, IDOK);
                         });
                         EXPECT_TRUE(pick({"Color", "Pseudo-Color..."}));
                     });
    // Choosing division 2 records nothing by itself. Only red was typed; 180 and 4 are the green
    // and blue that the second of four new colours already had.
    EXPECT_EQ(recording, "QvPcShow(1)\nQvPcSetDivisions(4)\nQvPcSetColor(2, 7, 180, 4)\n");
    // Level 100 lies in the second of four divisions, which covers 64 to 127.
    EXPECT_EQ(shown(100)->red, 7);
}

TEST_F(Tintara, SavesAndLoadsThroughTheFileDialog)
{
    open(ramp());
    const std::string path = scratch.path() + "/kept.psc";
    inDialog([&](HWND dialog) {
        // Each answer is set up just before the click that opens the file dialog.
        answerFileDialog(path);
        clickControl(dialog, kSave);
        fillIn(dialog, kColours, "3\t");
        answerFileDialog(path);
        clickControl(dialog, kLoad);
    });
    // No earlier file exists here, so the dialog opened with the default ten divisions, and these
    // were saved before the count became 3.
    EXPECT_EQ(scratch.read("kept.psc").size(), 32U + 5 * 10);
    EXPECT_EQ(*shown(0), kFirstOfTen);
}

TEST_F(Tintara, OnAPaletteScreenTheBarAndTheSwatchShowTheNearestEntriesOfTheDisplayPalette)
{
    // Declared before the depth changes, so the other tests get 24 bits back even when an
    // assertion ends this one early.
    const AtScopeEnd restoreDepth([] { setScreenDepth(24); });
    ASSERT_TRUE(setScreenDepth(8));
    open(ramp());
    run("QvPcSetDivisions(2)\nQvPcSetColor(1, 200, 30, 90)\nQvPcSetColor(2, 10, 250, 100)");
    // The nearest entry by squared distance, the first of equals, from the 3-3-2 palette's rule.
    const auto nearest = [](Rgb colour) {
        COLORREF best = 0;
        int least = INT32_MAX;
        for (int i = 0; i < 256; ++i) {
            // Three bits each for red and green and two for blue, spread over 0 to 255: step 1 of
            // red is 36 and step 7 is 255, while blue goes in steps of 85.
            const int red = MulDiv(i >> 5, 3643, 100), green = MulDiv((i >> 2) & 7, 3643, 100);
            const int blue = (i & 3) * 85;
            const int distance = (red - colour.red) * (red - colour.red) +
                                 (green - colour.green) * (green - colour.green) +
                                 (blue - colour.blue) * (blue - colour.blue);
            // Strictly less, so the first of several equally near entries wins.
            if (distance < least) {
                least = distance;
                best = RGB(red, green, blue);
            }
        }
        return best;
    };
    // The image window shows its levels in the colours of their divisions, as near as the screen has them.
    settle();
    // Two divisions end at 127 and 255, so column 10 shows the first colour and column 200 the
    // second.
    EXPECT_EQ(pixel(onImage(10, 0)), nearest({200, 30, 90}));
    EXPECT_EQ(pixel(onImage(200, 1)), nearest({10, 250, 100}));
    inDialog([&](HWND dialog) {
        const HWND bar = findControl(dialog, kBar);
        const RECT client = clientRect(bar);
        // The bar has its highest division at the top, so the upper half shows division 2.
        EXPECT_EQ(pixel(at(bar, client.right / 2, client.bottom / 4)), nearest({10, 250, 100})) << "top";
        EXPECT_EQ(pixel(at(bar, client.right / 2, client.bottom * 3 / 4)), nearest({200, 30, 90}));
        savePicture(picture("tintara_palette_screen.png"), dialog);
        // The division that the last statement set is the current one.
        whenDialog([&](HWND attributes) {
            const HWND swatch = findControl(attributes, kSwatch);
            EXPECT_EQ(pixel(centreOf(swatch)), nearest({10, 250, 100}));
            clickControl(attributes, IDOK);
        });
        clickControl(dialog, kColoursButton);
    });
}

TEST_F(Tintara, PlayedInteractivelyLoadAndSaveActOnlyThroughTheOpenDialog)
{
    open(ramp());
    const std::string path = scratch.path() + "/asked.psc";
    // Without the dialog they do nothing, whatever file they name.
    EXPECT_EQ(playInteractively("QvPcSave(\"" + path + "\")"), "");
    EXPECT_FALSE(pathExists(path));
    inDialog([&](HWND dialog) {
        fillIn(dialog, kColours, "3\t");
        answerFileDialog(path);
        // The statement names one file and the file dialog answers with another; the answer is the
        // one that counts.
        EXPECT_EQ(playInteractively("QvPcSave(\"elsewhere.psc\")"), "");
        EXPECT_EQ(scratch.read("asked.psc").size(), 32U + 5 * 3);
        // The count is changed after saving, so that the load has something to bring back.
        fillIn(dialog, kColours, "7\t");
        answerFileDialog(path);
        EXPECT_EQ(playInteractively("QvPcLoad(\"elsewhere.psc\")"), "");
    });
    EXPECT_FALSE(pathExists(scratch.path() + "/elsewhere.psc"));
    // Level 171 starts the last of three divisions. With seven it would lie in the fifth, so equal
    // colours show that the load restored the three.
    EXPECT_EQ(*shown(255), *shown(171));
}

TEST_F(Tintara, PlayedInteractivelyTheShowStatementOpensTheDialog)
{
    open(ramp());
    whenDialog([&](HWND dialog) {
        fillIn(dialog, kColours, "3\t");
        clickControl(dialog, IDOK);
    });
    // Played interactively the statement opens the dialog, whereas an ordinary run shows the
    // colours without one.
    EXPECT_EQ(playInteractively("QvPcShow(1)"), "");
    EXPECT_EQ(scratch.read("last.psc").size(), 32U + 5 * 3);
    EXPECT_EQ(*shown(255), *shown(171));
    EXPECT_NE(*shown(0), *shown(255));
}

TEST_F(Tintara, WithoutAGrayImageTheDialogChangesNothing)
{
    EXPECT_EQ(execute(MC_PC_SETDIVISIONS, {1, {3}}), MACRO_BADCODE);
    const Library module(LoadLibrary("TINTARA.DLL"));
    const auto entry = findExport<decltype(INTERFACEFUNCTION)>(module.get(), "INTERFACEFUNCTION");
    // Without an active instance the menu entry reports the command as handled.
    EXPECT_EQ(entry(0, frame(), 0, InstanceId{}, 0, 100, nullptr), kCommandHandled);

    // An RGB image is not gray, so the dialog opens but is not set up, and the typed count must be
    // ignored.
    open(makeImage<Rgb>(IMT_RGB, 4, 4, [](int, int) { return Rgb{1, 2, 3}; }));
    const OpenInstance active(activeImage(), IMA_READWRITE);
    whenDialog([&](HWND dialog) {
        fillIn(dialog, kColours, "5\t");
        clickControl(dialog, IDCANCEL);
    });
    // Nothing may be recorded, neither the opening, nor the count, nor the cancelling.
    EXPECT_EQ(record([&] { entry(0, frame(), 0, active.id(), 0, 100, nullptr); }), "");
    // The divisions are kept on closing only if the dialog was set up, so no file may appear.
    EXPECT_FALSE(pathExists(scratch.path() + "/last.psc"));
}

} // namespace
} // namespace qv::test
