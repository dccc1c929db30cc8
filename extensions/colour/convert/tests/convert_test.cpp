/*
 * Drives the running program through its Image menu, its dialogs and its statements, and checks
 * the images, recorded statements and profile entries that come out of colour conversions. The
 * fixture adds two routes to what the running application offers: a direct call of the DLL's
 * statement export, and a helper that opens the palette reduction dialog and hands it to the test.
 * Dialog handlers and message box answers are queued before the click or menu choice that needs
 * them, because that action brings up the window they answer. Most tests open the same computed
 * picture, so sizes and pixel types can be stated as constants.
 */
#include "common/command_table.h"
#include "common/extension.h"
#include "imaging/tovconv/tovconv.h"
#include "platform/controls/combo_box.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::HasSubstr;

enum Control { kMapped = 100, kMedian = 101, kColours = 106, kStart = 107, kEnd = 108, kColoursSpin = 109 };
constexpr int kStyles = 1000, kScreens = 1001;

// The picture is 24 by 16, so red ends at 23 * 10 = 230 and green at 15 * 15 = 225 without
// wrapping. Blue does wrap: the last pixel has 23 * 15 = 345, which is stored as 89.
OwnedImage colourful()
{
    return makeImage<Rgb>(IMT_RGB, 24, 16, [](int x, int y) {
        return Rgb{uint8_t(x * 10), uint8_t(y * 15), uint8_t((x * y) % 256)};
    });
}

class Convert : public ::testing::Test, protected RunningApp {
protected:
    // Calls the export directly, past menu and script, so a test sees the bare MacroResult. The
    // library handle is a local and so outlives the call; the exec block is null.
    MacroResult execute(uint16_t code, const MacroArgBlock& cells = {})
    {
        const Library module(LoadLibrary("CONVERT.DLL"));
        return findExport<decltype(MACROEXECFUNCTION)>(module.get(), "MACROEXECFUNCTION")(frame(), code,
                                                                                          &cells, nullptr);
    }

    /// The reduction dialog's answer to typing the three numbers in turn.
    void inReductionDialog(const std::function<void(HWND)>& act)
    {
        // Has to be set up before the menu choice below, which opens the dialog. The handler holds
        // `act` by reference, so the dialog must come and go while this function is still running.
        whenDialog([&](HWND dialog) {
            expectTidyLayout(dialog);
            act(dialog);
        });
        EXPECT_TRUE(pick({"Image", "Copy As", "Palette"}));
    }
};

TEST_F(Convert, EveryPlainConversionMakesANewImageThatReplays)
{
    struct Case {
        const char* submenu; ///< none for an item of the Image menu itself
        const char* item;
        const char* statement;
        PixelType type;
    };
    const std::vector<Case> cases{
        {"Convert To", "Gray Scale", "QvWsConvertToGray()", IMT_GRAY},
        {"Copy As", "Gray Scale 12", "QvWsConvertToGray12()", IMT_GRAY12},
        {"Convert To", "Floating Point", "QvWsConvertToFloat()", IMT_FLOAT},
        {"Copy As", "True Color", "QvWsConvertToRGB()", IMT_RGB},
        {nullptr, "Duplicate", "QvWsDuplicate()", IMT_RGB},
    };
    // Each case restarts the program, which keeps the image count at two: the opened picture and
    // its conversion. The recording must be the bare statement and one line end, with nothing
    // recorded besides it.
    for (const Case& conversion : cases) {
        SCOPED_TRACE(conversion.statement);
        restart();
        const std::string recording = expectReplay(
            [&] { open(colourful()); },
            [&] {
                EXPECT_TRUE(conversion.submenu ? pick({"Image", conversion.submenu, conversion.item})
                                               : pick({"Image", conversion.item}));
            });
        EXPECT_EQ(recording, conversion.statement + std::string("\n"));
        EXPECT_EQ(Image(activeImage()).type(), conversion.type);
        EXPECT_EQ(imageCount(), 2U);
    }
}

TEST_F(Convert, TheGrayCopyIsWhatTheLibraryMakesOfTheImage)
{
    // The program gets a picture of its own, equal to this one, so that `source` stays with the
    // test for the direct library call whose bytes serve as the expected result.
    const OwnedImage source = colourful();
    open(colourful());
    EXPECT_TRUE(pick({"Image", "Convert To", "Gray Scale"}));
    const OpenInstance whole(source.get(), IMA_READ);
    const OwnedImage expected(TOVCONVERT(whole.id(), IMT_GRAY, nullptr));
    EXPECT_EQ(bytesOf(activeImage()), bytesOf(expected.get()));
}

// The position of the chosen style in the list, 5, must turn up in three places: as the first
// argument of the statement, in the profile, and as the selection when the dialog opens again.
TEST_F(Convert, HalftonesInTheChosenStyleAndKeepsItInTheProfile)
{
    open(colourful());
    whenDialog([&](HWND dialog) {
        expectTidyLayout(dialog);
        choose(dialog, kStyles, "Error Diffusion");
        savePicture("pictures/convert_halftone.png", dialog);
        clickControl(dialog, IDOK);
    });
    const std::string recording = record([&] { EXPECT_TRUE(pick({"Image", "Convert To", "Bilevel"})); });
    EXPECT_EQ(recording, "QvWsConvertToBilevel(5, 0, 72)\n");
    EXPECT_EQ(Image(activeImage()).type(), IMT_BILEVEL);
    EXPECT_THAT(scratch.read("qvwin.ini"), HasSubstr("Halftone=5"));

    whenDialog([&](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessage(dialog, kStyles, CB_GETCURSEL), 5);
        clickControl(dialog, IDCANCEL);
    });
    // Cancelling must leave no trace, so the count is taken after the first conversion and has to
    // be the same after the cancelled one, with an empty recording.
    const size_t before = imageCount();
    EXPECT_EQ(record([&] { pick({"Image", "Copy As", "Bilevel"}); }), "");
    EXPECT_EQ(imageCount(), before);
}

TEST_F(Convert, ReducesByMedianCutIntoTheChosenSlots)
{
    open(colourful());
    const std::string recording = record([&] {
        inReductionDialog([&](HWND dialog) {
            clickControl(dialog, kMedian);
            fillIn(dialog, kColours, "16");
            fillIn(dialog, kStart, "100");
            // The end field follows from the other two and is never typed: 100 + 16 - 1 = 115.
            EXPECT_EQ(GetDlgItemText(dialog, kEnd), "115");
            savePicture("pictures/convert_reduction.png", dialog);
            clickControl(dialog, IDOK);
        });
    });
    // The statement names the start index first and the number of colours second, the reverse of
    // the order in which the fields were filled.
    EXPECT_EQ(recording, "QvWsConvertToPaletteMedian(100, 16)\n");
    const std::vector<uint8_t> indices = bytesOf(activeImage());
    EXPECT_GE(std::ranges::min(indices), 100);
    EXPECT_LE(std::ranges::max(indices), 116);
}

TEST_F(Convert, TheReductionDialogRefusesSlotsThatDoNotServe)
{
    open(colourful());
    inReductionDialog([&](HWND dialog) {
        clickControl(dialog, kMedian);
        fillIn(dialog, kColours, "300");
        answerMessageBox(IDOK, "between 4 and 256");
        clickControl(dialog, IDOK);

        // Leaving the median choice is checked just as OK is: with 300 still in the field the
        // click on the other button brings the message, and the median button stays checked.
        answerMessageBox(IDOK, "between 4 and 256");
        clickControl(dialog, kMapped);
        EXPECT_TRUE(IsDlgButtonChecked(dialog, kMedian));

        // The start index wins over the count. From 250 only the slots 250 to 255 are left, so 10
        // colours shrink to 6.
        fillIn(dialog, kColours, "10");
        fillIn(dialog, kStart, "250");
        EXPECT_EQ(GetDlgItemText(dialog, kColours), "6");
        EXPECT_EQ(GetDlgItemText(dialog, kEnd), "255");

        // Here the shrinking itself leads to a refusal: from 253 there are 3 slots, fewer than the
        // 4 that OK demands.
        fillIn(dialog, kColours, "4");
        fillIn(dialog, kStart, "253");
        EXPECT_EQ(GetDlgItemText(dialog, kColours), "3");
        answerMessageBox(IDOK, "between 4 and 256");
        clickControl(dialog, IDOK);

        // The beeps are compared with a count taken just before, since the messages above may have
        // sounded some already.
        const int beeps = this->beeps();
        fillIn(dialog, kStart, "x");
        EXPECT_EQ(this->beeps(), beeps + 1);
        clickControl(dialog, IDCANCEL);
    });
}

TEST_F(Convert, TheSpinArrowsKeepTheSlotsInRange)
{
    open(colourful());
    inReductionDialog([&](HWND dialog) {
        clickControl(dialog, kMedian);
        fillIn(dialog, kColours, "256");
        // A click 2 pixels from the top hits the up arrow, and 256 is already the limit. The later
        // click near the bottom edge hits the down arrow and gives 255 colours, which from start 0
        // end at 254.
        click(at(findControl(dialog, kColoursSpin), 8, 2));
        EXPECT_EQ(GetDlgItemText(dialog, kColours), "256");
        const RECT spin = clientRect(findControl(dialog, kColoursSpin));
        click(at(findControl(dialog, kColoursSpin), 8, spin.bottom - 2));
        EXPECT_EQ(GetDlgItemText(dialog, kColours), "255");
        EXPECT_EQ(GetDlgItemText(dialog, kEnd), "254");
        clickControl(dialog, IDCANCEL);
    });
}

TEST_F(Convert, StoredValuesOutOfRangeTakeTheDefaults)
{
    // The profile is written before the dialog opens and reads it. 900 colours and a start of -4
    // are both out of range, so the fields must show 256 and 0.
    scratch.write("qvwin.ini", "[CONVERSNLIB]\nColorReduce=101\nNumberColors=900\nStartIndex=-4\n");
    open(colourful());
    inReductionDialog([&](HWND dialog) {
        EXPECT_EQ(GetDlgItemText(dialog, kColours), "256");
        EXPECT_EQ(GetDlgItemText(dialog, kStart), "0");
        clickControl(dialog, IDCANCEL);
    });
}

TEST_F(Convert, AStatementConvertsTheAreasBoundingBox)
{
    open(colourful());
    // The box includes its right and bottom edges: columns 2 to 5 make a width of 4, rows 1 to 3 a
    // height of 3.
    run("r.left=2\nr.top=1\nr.right=5\nr.bottom=3\nQvArzCreateBox(r)\nQvWsConvertToPaletteMedian(0, 8)");
    EXPECT_EQ(Image(activeImage()).width(), 4);
    EXPECT_EQ(Image(activeImage()).height(), 3);
    EXPECT_EQ(Image(activeImage()).type(), IMT_PALETTE);
}

// The first call runs with no image open. The later ones have an image but a bad start index,
// function code or style, and the final count of 1 shows that none of them left a new image
// behind.
TEST_F(Convert, FailuresAnswerNoImage)
{
    EXPECT_EQ(execute(MC_WS_CONVERTTOGRAY), MACRO_FAILED);
    open(colourful());
    MacroArgBlock negativeStart{2, {-1, 8}};
    EXPECT_EQ(execute(MC_WS_CONVERTTOPALETTEMEDIAN, negativeStart), MACRO_FAILED);
    EXPECT_EQ(execute(23100), MACRO_FAILED);
    MacroArgBlock noSuchStyle{3, {40, 0, 72}};
    EXPECT_EQ(execute(MC_WS_CONVERTTOBILEVEL, noSuchStyle), MACRO_FAILED);
    EXPECT_EQ(imageCount(), 1U);
}

} // namespace
} // namespace qv::test
