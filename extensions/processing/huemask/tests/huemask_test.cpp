/*
 * Drives the running application by clicks, menus and macro statements, and compares pixels,
 * recorded statements and range files with what is expected. Most tests work on an image of five
 * coloured stripes, where `selected` sums up the mask as one character a stripe. Colours are
 * selected either by the script in `select` or by dragging over a stripe and using the dialog.
 * Both routes end in the same state of the extension, so tests mix them freely.
 */
#include "common/overlays.h"
#include "extensions/processing/huemask/huemask.h"
#include "platform/kernel/file.h"
#include "platform/kernel/text.h"
#include "testing/application/running_app.h"
#include "testing/faults.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using Bytes = std::vector<uint8_t>;
using Colours = std::vector<Rgb>;

// The numbers are those of `Command` in dialogs.cpp and have to change with them.
constexpr int kAdd = 102, kSubtract = 103, kReset = 105, kPreview = 106, kRestore = 107, kMakeMask = 108;
constexpr int kSelect = 109, kSensitivity = 110, kMaskMode = 113;

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255};
/// With 24 divisions the first is in the cell next to red's, and the second one further.
constexpr Rgb kNearRed{239, 16, 16}, kFarRed{238, 0, 0};
// At 24 divisions the centres are 255 / 23, about 11.09, apart. Red 255 is in cell 23, 239 in cell
// 22 (21.56 rounded) and 238 in cell 21 (21.47). As a selection takes in the touching cells,
// picking red also selects the second stripe but not the third.
const Colours kStripes{kRed, kNearRed, kFarRed, kGreen, kBlue};
constexpr int kStripeWidth = 30;

const std::string kHeader = "# QvWindows Color Segmentation ranges\r\n# V.1\r\n";

// Starts the application for a test and offers the steps that the tests share: opening the
// stripes, marking and selecting, and reading back the mask or the saved ranges.
class Huemask : public ::testing::Test, protected RunningApp {
protected:
    // Five stripes of 30 pixels make an image 150 wide and 40 high.
    ImageId openStripes()
    {
        return open(makeImage<Rgb>(IMT_RGB, kStripeWidth * std::ssize(kStripes), 40,
                                   [](int x, int /*y*/) { return kStripes[x / kStripeWidth]; }));
    }

    HWND openSegmentation() { return openDialog({"Process", "Color Segmentation..."}); }

    std::string recordSelect(HWND dialog)
    {
        return record([&] { clickControl(dialog, kSelect); });
    }

    // Goes from 8 to 22 within the 30 pixels of a stripe, so that no neighbouring colour gets into
    // the area.
    void dragOverStripe(int stripe)
    {
        drag(onImage(stripe * kStripeWidth + 8, 8), onImage(stripe * kStripeWidth + 22, 30));
    }

    // Marks a small box at the top of the stripe by script and selects its colours. No area is
    // left after `QvArzShow(0)`, so a click on Select afterwards asks for a new one.
    void select(int stripe, const char* mode = "NEW", int sensitivity = 4)
    {
        run(formatText("r.left=%d\nr.top=0\nr.right=%d\nr.bottom=9\nQvArzCreateBox(r)\n"
                       "QvSegSelect(SEG_SEL%s, %d)\nQvArzShow(0)",
                       stripe * kStripeWidth, stripe * kStripeWidth + 9, mode, sensitivity));
    }

    template <class Pixel>
    static std::vector<Pixel> stripesOf(ImageId image)
    {
        const std::vector<Pixel> pixels = pixelsOf<Pixel>(image);
        std::vector<Pixel> stripes;
        // Samples the first row at the left edge of the stripes: 0, 30, 60, 90 and 120.
        for (int x = 0; x < Image(image).width(); x += kStripeWidth)
            stripes.push_back(pixels[x]);
        return stripes;
    }

    // Finds the function by its exported name in the loaded library, as another module would, so a
    // lost export shows up here.
    template <class Function>
    static Function* entry(const char* name)
    {
        return findExport<Function>(GetModuleHandle("HUEMASK.DLL"), name);
    }

    static ImageId activeMask(ImageId image)
    {
        return entry<decltype(CSEGGETACTIVEMASK)>("CSEGGETACTIVEMASK")(image);
    }

    /// A '#' for each stripe that the mask selects.
    std::string selected() const
    {
        // Asking for the mask also makes or refreshes it, so this shows the table as applied to
        // the present pixels. A '?' betrays a value that is neither 0 nor 255.
        std::string text;
        for (const uint8_t mark : stripesOf<uint8_t>(activeMask(activeImage())))
            text += mark == 0 ? '#' : mark == 255 ? '.' : '?';
        return text;
    }

    void load(const char* statement, const std::string& contents)
    {
        run(formatText("%s(\"%s\")", statement, scratch.write("in.rge", contents).c_str()));
    }

    // Model 0 writes RGB and 1 writes HSI. Without a table no file is written, and the result is
    // empty.
    std::string saved(int model = 0)
    {
        run(formatText("QvSegSave(\"%s\",%d)", (scratch / "out.rge").c_str(), model));
        return scratch.read("out.rge");
    }

    static bool isEnabled(HWND dialog, int id) { return IsWindowEnabled(findControl(dialog, id)); }
};

TEST_F(Huemask, APickedColourBecomesAMaskInEachModeAndReplays)
{
    // The position of an entry is the number of its mode, which the expected statement is built
    // from. An empty list stands for the mode that shows a new gray image, compared as bytes
    // instead of colours.
    const std::vector<std::pair<const char*, Colours>> modes{
        {"Bilevel New", {}},
        {"Foreground", {kRed, kNearRed, kBlack, kBlack, kBlack}},
        {"Background", {kBlack, kBlack, kFarRed, kGreen, kBlue}},
        {"Bilevel Inplace", {kWhite, kWhite, kBlack, kBlack, kBlack}}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.first);
        const std::string recording = expectReplay([&] { openStripes(); },
                                                   [&] {
                                                       const HWND dialog = openSegmentation();
                                                       clickControl(dialog, kSelect);
                                                       // The main dialog has to step aside while the picker
                                                       // is open.
                                                       EXPECT_FALSE(IsWindowVisible(dialog));
                                                       expectTidyLayout(findDialog("Select Color"));
                                                       dragOverStripe(0);
                                                       // This point lies on the green stripe (100 / 30 =
                                                       // 3), yet red is what must be selected: the click
                                                       // ends the pick, and the colours come from the
                                                       // dragged area.
                                                       click(onImage(100, 20), VK_RBUTTON);
                                                       choose(dialog, kMaskMode, mode.first);
                                                       clickControl(dialog, kMakeMask);
                                                       clickControl(dialog, IDOK);
                                                   });
        // Only the end is compared, as the statements before it describe the marked area.
        EXPECT_THAT(
            recording,
            EndsWith(formatText("(qvRect)\nQvSegSelect(SEG_SELNEW, 4)\nQvSegCreateMask(%td)\nQvSegShow(0)\n",
                                &mode - modes.data())));
        EXPECT_THAT(recording, ::testing::StartsWith("QvSegShow(1)\n"));
        EXPECT_TRUE(Image(activeImage()).modified());
        if (mode.second.empty())
            EXPECT_EQ(stripesOf<uint8_t>(activeImage()), (Bytes{255, 255, 0, 0, 0}));
        else
            EXPECT_EQ(stripesOf<Rgb>(activeImage()), mode.second);
    }
}

TEST_F(Huemask, TheRightClickThatClosesAnOutlineAlsoPicksItsColours)
{
    expectReplay([&] { openStripes(); },
                 [&] {
                     const HWND dialog = openSegmentation();
                     clickControl(dialog, kSelect);
                     pick({"Area", "Outline"});
                     // The corners span the green stripe (90 to 119) and the blue one (120 to
                     // 149).
                     for (const POINT corner : {POINT{100, 5}, POINT{140, 5}, POINT{140, 30}})
                         click(onImage(corner.x, corner.y));
                     // One click has to serve two receivers: the outline tool closes its shape,
                     // and the picker then takes the area. It lands on red, which must stay
                     // unselected.
                     click(onImage(10, 10), VK_RBUTTON);
                     clickControl(dialog, kMakeMask);
                 });
    // In the new image 255 marks the selected stripes, the reverse of the mask.
    EXPECT_EQ(stripesOf<uint8_t>(activeImage()), (Bytes{0, 0, 0, 255, 255}));
}

TEST_F(Huemask, SelectionsAddUpUntilTheSensitivityChanges)
{
    struct Step {
        int stripe;
        const char* mode;
        int sensitivity;
        const char* expected;
    };
    openStripes();
    // Up to the fourth step the table of 24 divisions is carried on. Adding at sensitivity 1 gives
    // it up, so blue is gone, and cells that coarse take in all three reds. Subtracting at 5
    // starts from a full table, which leaves everything but green. Sensitivities 0 and 6 are
    // refused and change nothing.
    for (const Step& step : std::vector<Step>{{3, "ADD", 4, "...#."},
                                              {0, "ADD", 4, "##.#."},
                                              {3, "SUBTRACT", 4, "##..."},
                                              {4, "NEW", 4, "....#"},
                                              {0, "ADD", 1, "###.."},
                                              {3, "SUBTRACT", 5, "###.#"},
                                              {0, "NEW", 0, "###.#"},
                                              {0, "NEW", 6, "###.#"}}) {
        select(step.stripe, step.mode, step.sensitivity);
        EXPECT_EQ(selected(), step.expected) << step.mode << step.sensitivity;
    }
}

TEST_F(Huemask, TheDialogSelectsAMarkedAreaAtOnceWithItsSettings)
{
    openStripes();
    const HWND dialog = openSegmentation();
    // The area is marked before Select is clicked, so the picker does not open.
    dragOverStripe(0);
    fillIn(dialog, kSensitivity, "5");
    clickControl(dialog, kSubtract);
    EXPECT_THAT(recordSelect(dialog), EndsWith("QvSegSelect(SEG_SELSUBTRACT, 5)\n"));
    // With 32 divisions the second stripe is two cells away from red, at 29 against 31, and so
    // stays selected when red is taken out.
    EXPECT_EQ(selected(), ".####");

    select(3, "ADD", 2);
    // The statement's mode must appear in the open dialog as well.
    EXPECT_TRUE(IsDlgButtonChecked(dialog, kAdd));
    clickControl(dialog, kSelect);
    dragOverStripe(4);
    // Cancelling keeps the selection as it was but leaves the area marked, so the next click on
    // Select takes in blue without asking.
    clickControl(findDialog("Select Color"), IDCANCEL);
    EXPECT_EQ(selected(), "...#.");
    EXPECT_THAT(recordSelect(dialog), EndsWith("QvSegSelect(SEG_SELADD, 2)\n"));
    EXPECT_EQ(selected(), "...##");
}

TEST_F(Huemask, ThePreviewFollowsThePixelsAndTheTable)
{
    const ImageId image = openStripes();
    const HWND dialog = openSegmentation();
    // A pixel counts as coloured when its channels differ. The preview shows the selected parts in
    // colour and the rest without.
    const auto showsInColour = [&](int stripe) {
        const COLORREF shown = pixel(onImage(stripe * kStripeWidth + 5, 20));
        return GetRValue(shown) != GetGValue(shown) || GetGValue(shown) != GetBValue(shown);
    };
    select(0);
    clickControl(dialog, kPreview);
    EXPECT_TRUE(showsInColour(0));
    EXPECT_FALSE(showsInColour(3));

    // Inverting turns the red stripe to 0, 255, 255, which the table does not hold. No statement
    // of the extension is involved, so the change has to be noticed by way of the paint.
    run("QvOpNumberLogic(0, OPL_NOT, 0)");
    EXPECT_FALSE(showsInColour(0));
    // The green stripe is now 255, 0, 255. A file of 24 divisions fits the table of sensitivity 4,
    // so this colour is added and the showing preview has to pick it up.
    load("QvSegMerge", "# Divisions: 24\n255 0 255\n");
    EXPECT_TRUE(showsInColour(3));

    EXPECT_EQ(record([&] { clickControl(dialog, kRestore); }), "QvSegPreview(0)\n");
    // With the preview gone, the inverted stripe is seen in its own colour, although it is not
    // selected.
    EXPECT_TRUE(showsInColour(0));
    EXPECT_FALSE(maskOverlayOf(Image(image)));
    // The table has outlived the preview. Undoing brings the red pixels back, and its cells for
    // red select them; the merged colour matches no stripe any more.
    run("QvWsUndo(0)\nQvSegCreateMask(0)");
    EXPECT_EQ(stripesOf<uint8_t>(activeImage()), (Bytes{255, 255, 0, 0, 0}));
}

TEST_F(Huemask, AMaskEndsWithWhatItWasMadeFor)
{
    // Each entry is one way for a mask to become obsolete: the table is cleared or changed, the
    // dialog closes, another image becomes active, or the mask's own image is overwritten.
    const std::vector<std::pair<const char*, Step>> endings{
        {"reset", [&] { clickControl(findDialog(), kReset); }},
        {"selection", [&] { select(3); }},
        {"closing", [&] { run("QvSegShow(0)"); }},
        {"another image", [&] { openStripes(); }},
        {"use", [&] { run("QvSegCreateMask(1)"); }}};
    for (const auto& [name, ending] : endings) {
        // A fresh start for each ending, so that images and tables of the one before cannot help
        // it to pass.
        restart();
        const Image image(openStripes());
        openSegmentation();
        select(0);
        run("QvSegPreview(1)");
        // Keeps the id of the mask, so that the end can be checked on the mask image itself and
        // not just on the properties that named it.
        const Image mask(maskOverlayOf(image));
        EXPECT_TRUE(mask.exists());
        ending();
        EXPECT_FALSE(mask.exists() || maskOverlayOf(image) || image.property<ImageId>(PROP_MASKIMAGE))
            << name;
    }
}

TEST_F(Huemask, TheDialogOffersOnlyWhatCanBeDone)
{
    const HWND dialog = openSegmentation();
    // One character for each item, in this order: Select, Preview, Make Mask, Reset and Restore,
    // then the menu's Load, Merge and Save.
    const auto offered = [&] {
        std::string text;
        for (const int id : {kSelect, kPreview, kMakeMask, kReset, kRestore})
            text += isEnabled(dialog, id) ? '#' : '.';
        for (const int id : {118, 119, 117})
            text += GetMenuState(GetMenu(dialog), id, MF_BYCOMMAND) & MF_GRAYED ? '.' : '#';
        return text;
    };
    EXPECT_EQ(offered(), "........");
    openStripes();
    // An RGB image without a table allows selecting and loading, nothing more.
    EXPECT_EQ(offered(), "#....#..");
    select(0);
    EXPECT_EQ(offered(), "####.###");
    run("QvSegPreview(1)");
    EXPECT_EQ(offered(), "########");
    open(randomImage(IMT_GRAY, 9, 9));
    // The table still exists, but a gray image has no use for it.
    EXPECT_EQ(offered(), "........");
    run("QvDocClose()");
    // The stripes are active again and the table still applies. Restore stays grey, because
    // leaving the image ended its preview.
    EXPECT_EQ(offered(), "####.###");
    clickControl(dialog, kSelect);
    // Closes the last image while the picker is open, when the dialog to be refreshed is hidden.
    run("QvDocClose()");
    EXPECT_EQ(offered(), "........");
}

TEST_F(Huemask, StatementsThatCannotWorkDoNothing)
{
    EXPECT_EQ(play("QvSegReset()"), "script:1: No image is open.");
    const ImageState stripes(openStripes());
    // The host records what the extension does not, as it was played.
    EXPECT_EQ(record([&] { run("QvSegShow(1)\nQvSegPreview(1)\nQvSegCreateMask(1)\nQvSegSelect(0, 4)"); }),
              "QvSegShow(1)\nQvSegPreview(1)\nQvSegCreateMask(1)\nQvSegSelect(0, 4)\n");
    // Without a table, saving must not leave a file.
    EXPECT_EQ(saved(), "");
    // `QvSegShow(1)` was played above and must not have opened the dialog.
    EXPECT_FALSE(findDialog() || activeMask(activeImage()));
    select(0);
    // The modes run from 0 to 3, so these are the nearest numbers outside on either side.
    run("QvSegCreateMask(4)\nQvSegCreateMask(-1)");
    EXPECT_EQ(activeState(), stripes);

    const ImageState gray(open(randomImage(IMT_GRAY, 20, 20)));
    // On a gray image even a subtraction, which could start from a full table, must make none.
    select(0, "SUBTRACT");
    EXPECT_EQ(record([&] { run("QvSegPreview(1)\nQvSegCreateMask(0)\nQvSegCreateMask(3)"); }),
              "QvSegPreview(1)\nQvSegCreateMask(0)\nQvSegCreateMask(3)\n");
    EXPECT_FALSE(activeMask(activeImage()) || activeMask({}));
    EXPECT_EQ(activeState(), gray);
    // The arguments are null, so an unknown code has to be refused before they are read.
    for (const uint16_t code : {22490, 22505, 22530, 22580})
        EXPECT_EQ(entry<decltype(MACROEXECFUNCTION)>("MACROEXECFUNCTION")(frame(), code, nullptr, nullptr),
                  MACRO_BADCODE);
}

TEST_F(Huemask, RangeFilesHoldTheCentresOfTheCells)
{
    openStripes();
    select(0, "NEW", 1);
    // Six divisions put the centres 255 / 5 = 51 apart. Red sits in a corner of the cube, so it
    // has neighbours on one side of each axis only, which makes 2 * 2 * 2 = 8 cells. Blue varies
    // fastest.
    EXPECT_EQ(saved(), kHeader + "# Divisions: 6\r\n# Color Model: RGB\r\n"
                                 " 204    0    0\r\n 204    0   51\r\n 204   51    0\r\n 204   51   51\r\n"
                                 " 255    0    0\r\n 255    0   51\r\n 255   51    0\r\n 255   51   51\r\n");
    // A loaded colour selects its own cell without the neighbours, so a single line comes back.
    // Its last number in HSI is the mean of the channels, 255 / 3 = 85.
    load("QvSegLoad", "# Divisions: 6\n255 0 0");
    EXPECT_EQ(saved(1), kHeader + "# Divisions: 6\r\n# Color Model: HSI\r\n   0  255   85\r\n");
}

TEST_F(Huemask, RangeFilesRoundTripInBothModels)
{
    open(randomImage(IMT_RGB, 60, 10));
    // Goes through all five sizes of the cube, since rounding in the conversion to HSI must not
    // move a centre into another cell in any of them.
    for (int sensitivity = 1; sensitivity <= 5; ++sensitivity) {
        select(0, "NEW", sensitivity);
        const std::string original = saved();
        for (const int model : {0, 1}) {
            const std::string file = saved(model);
            // Clears the table first, so that a failed load cannot pass by leaving the old one in
            // place.
            run("QvSegReset()");
            load("QvSegLoad", file);
            EXPECT_TRUE(saved() == original) << sensitivity << " in model " << model;
        }
    }
}

TEST_F(Huemask, DamagedFilesAndLinesArePassedOver)
{
    // The first four files are refused and leave the red selection: no header, a header behind the
    // colours, and two numbers that are not in `kDivisions`. 65544 is 65536 + 8 and would pass for
    // 8 if it were cut to 16 bits. In the others just the bad lines are lost. The last one hides
    // red behind 70000 blanks, beyond the longest line, so green alone is read.
    const std::vector<std::pair<std::string, const char*>> cases{
        {"", "##..."},
        {"0 255 0\n# Divisions: 8\n", "##..."},
        {"# Divisions: 10\n0 255 0\n", "##..."},
        {"# Divisions: 65544\n0 255 0\n", "##..."},
        {"\r\n# Divisions: now: 8\r\r\n# x\r0 255 0", "...#."},
        {"# Divisions: 8\n511 0 0\n255 0\n255 -0 0\n#255 0 0\nred\n\t0  0\t255 blue\n", "....#"},
        {"# Divisions: 8\n" + std::string(70000, ' ') + "255 0 0\n0 255 0\n", "...#."}};
    openStripes();
    for (const auto& [file, expected] : cases) {
        select(0);
        load("QvSegLoad", file);
        EXPECT_EQ(selected(), expected) << file.substr(0, 60);
    }
}

TEST_F(Huemask, AMergeGoesByTheDivisionsOfTheTable)
{
    openStripes();
    const HWND dialog = openSegmentation();
    select(3);
    // The dialog now says 5 while the table still has the 24 divisions of sensitivity 4. The merge
    // must go by the table, so blue joins green.
    fillIn(dialog, kSensitivity, "5\t");
    load("QvSegMerge", "# Divisions: 24\n0 0 255\n");
    EXPECT_EQ(selected(), "...##");
    // 32 divisions do not fit the table, so it is replaced and green and blue are gone.
    load("QvSegMerge", "# Divisions: 32\n255 0 0\n");
    EXPECT_EQ(selected(), "#....");
    load("QvSegMerge", "# Divisions: 6\n0 0 255\n");
    dragOverStripe(3);
    // The replacing file of 6 divisions has also set the sensitivity, which the next selection
    // uses and records.
    EXPECT_THAT(recordSelect(dialog), EndsWith("QvSegSelect(SEG_SELNEW, 1)\n"));
}

TEST_F(Huemask, TheFileCommandsAskRecordAndTellOfFailures)
{
    openStripes();
    const HWND dialog = openSegmentation();
    const std::string path = scratch / "red.rge";
    const std::string missing = scratch.write("empty.rge", "");
    select(0);
    const std::string recording = record([&] {
        pickMenu(dialog, {"File", "File Format: HSI"});
        // The answer is given before the menu is used, because the file dialog holds up the
        // command until it is answered.
        answerFileDialog(scratch / "red");
        pickMenu(dialog, {"File", "Save Color Ranges..."});
        // Without a name the dialog counts as cancelled, so this first Load leaves no statement in
        // the recording.
        answerFileDialog("");
        pickMenu(dialog, {"File", "Load Color Ranges..."});
        answerFileDialog(missing);
        answerMessageBox(IDOK, "Cannot read color ranges");
        pickMenu(dialog, {"File", "Load Color Ranges..."});
    });
    // The failed load is recorded like the good save. The name typed without an extension comes
    // back with it, and the 1 is the HSI format chosen above. Case is levelled before comparing.
    EXPECT_EQ(lowerCase(recording),
              lowerCase("QvSegSave(\"" + path + "\",1)\nQvSegLoad(\"" + missing + "\")\n"));

    select(4);
    answerFileDialog(path);
    // Interactive playback ignores "other.rge" and asks; what gets recorded is the chosen file. It
    // holds the red cells in HSI, which join the blue ones.
    EXPECT_THAT(record([&] { playInteractively("QvSegMerge(\"other.rge\")"); }), HasSubstr("QvSegMerge(\"/"));
    EXPECT_EQ(selected(), "##..#");
    answerMessageBox(IDOK, "No space left");
    // Writing to this device fails for want of space, which must lead to a message instead of an
    // error in the script.
    run("QvSegSave(\"/dev/full\",0)");
}

TEST_F(Huemask, RunningOutOfMemoryLeavesNothingBehind)
{
    openStripes();
    select(0);
    // Leaves an area over the green stripe for the statements that follow to work on.
    dragOverStripe(3);
    const MessageLog messages;
    const auto execute = entry<decltype(MACROEXECFUNCTION)>("MACROEXECFUNCTION");
    // A selection reads these cells as Add at sensitivity 4, the sensitivity of the table that
    // exists.
    const MacroArgBlock cells{2, {1, 4}};
    for (const uint16_t code : {22550, 22570, 22500}) {
        failEach(Fault::Allocation, [&](Failure& failure) {
            failure.during([&] { execute(frame(), code, &cells, nullptr); });
            // Whether green was added depends on where the memory ran out, so the last two stripes
            // are left open. The red cells selected before must survive either way.
            EXPECT_THAT(selected(), ::testing::StartsWith("##."));
            run("QvSegCreateMask(1)");
        });
    }
}

TEST_F(Huemask, TheExampleMacroFindsTheRedBeads)
{
    run("QvWsLoad(\"" + projectFile("examples/beads.tif") + "\", \"\")");
    const Colours beads = pixelsOf<Rgb>(activeImage());
    // The script must leave its gray result as the active image, which is then compared with the
    // photograph pixel by pixel.
    run(readWholeFile(projectFile("examples/red_beads.scr")).value_or(""));
    const Bytes mask = pixelsOf<uint8_t>(activeImage());

    int red = 0, found = 0, strays = 0;
    for (size_t i = 0; i < beads.size(); ++i) {
        const auto [r, g, b] = beads[i];
        // A pixel is clearly red when its red is more than three times its green. A stray is
        // selected although its red barely exceeds its green or its green and blue differ by more
        // than 30.
        red += r > 3 * g;
        found += r > 3 * g && mask[i];
        strays += mask[i] && (r < g + 20 || std::abs(g - b) > 30);
    }
    EXPECT_GT(red, 7000);
    // About one red pixel in a hundred may be missed: of 8000, more than 7920 have to be found.
    EXPECT_GT(found, red * 99 / 100);
    EXPECT_EQ(strays, 0);
}

} // namespace
} // namespace qv::test
