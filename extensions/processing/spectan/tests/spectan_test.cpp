/*
 * Drives the running application through the FFT dialog, through macros and through direct calls
 * of the extension's entry point, then compares pixels, recorded statements, messages and files.
 * Many tests start from waves whose spikes lie at known places, so the image that a filter should
 * leave can be built and compared. The fixture keeps the dialog's handle, which has to be set by
 * openFft before the helpers that press buttons or read texts are used. The last test starts the
 * program as a separate process instead.
 */
#include "analysis/vexfft/vexfft.h"
#include "common/extension.h"
#include "common/properties.h"
#include "controls/frames/frames.h"
#include "platform/kernel/file.h"
#include "platform/kernel/module.h"
#include "platform/kernel/text.h"
#include "testing/application/running_app.h"
#include "testing/faults.h"

#include <gmock/gmock.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <numbers>

namespace qv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// Controls are found by number, so these have to agree with the extension's dialogs. 304 to 307
// are also the stored values of the filters.
constexpr int kForward = 107, kInverse = 108, kApply = 109, kSave = 114, kLoad = 201, kOptions = 301;
constexpr int kLoPass = 304, kHiPass = 305, kSpikeCut = 306, kSpikeBoost = 307, kShow = 405, kPeriodX = 407;
constexpr int kPhase = 105, kFull = 111;
constexpr int kInto = 202, kPreserve = 303, kTransition = 309, kSymmetrical = 310, kKeepNil = 313,
              kHanning = 403;

const std::string kTransform = "QvFftForward(FFT_SPECTRUM, 0)\n";

/// Level 100 with two waves of these heights, whose spikes lie (2, 0) and (16, 16) from the centre.
OwnedImage waves(double slow = 20, double fast = 30, int side = 64)
{
    // With the usual heights the level stays between 50 and 150, and with 60 for the fast wave
    // between 20 and 180, so no pixel is cut off at the ends of a byte.
    return makeImage<uint8_t>(IMT_GRAY, side, side, [=](int x, int y) {
        const double turn = 2 * std::numbers::pi / side;
        return std::lround(100 + slow * std::cos(2 * x * turn) + fast * std::cos(16 * (x + y) * turn));
    });
}

int largestDifference(ImageId a, ImageId b)
{
    const std::vector<uint8_t> first = bytesOf(a), second = bytesOf(b);
    // Two bytes differ by 255 at most, so 256 makes images of unequal size fail every tolerance
    // instead of passing on the part they share.
    int largest = first.size() == second.size() ? 0 : 256;
    for (size_t i = 0; i < std::min(first.size(), second.size()); ++i)
        largest = std::max(largest, std::abs(first[i] - second[i]));
    return largest;
}

// The text serves both as a macro to run and as the recording to expect, so its layout has to
// match what the host records.
std::string area(int left, int top, int right, int bottom, const char* shape = "Box")
{
    return formatText(
        "qvRect.left=%d\nqvRect.top=%d\nqvRect.right=%d\nqvRect.bottom=%d\nQvArzCreate%s(qvRect)\n", left,
        top, right, bottom, shape);
}

// Two 16-bit sizes, low byte first, then zeros for the elements: 32 by 16 starts with the bytes
// 32, 0, 16, 0.
std::string dataFile(int16_t width, int16_t height, size_t bytes)
{
    return std::string{char(width), char(width >> 8), char(height), char(height >> 8)} +
           std::string(bytes, 0);
}

/// No image unless that is a display.
ImageId spectrumBehind(ImageId display)
{
    const auto record = Image(display).property<const ImageId*>(PROP_FFTDISPLAY);
    // Reads the record by position, as other modules do. The spectrum lies at byte 8, which is
    // index 4 in a row of two-byte ids.
    return record ? (*record)[4] : ImageId{};
}

class Spectan : public ::testing::Test, protected RunningApp {
protected:
    void openFft() { dialog = openDialog({"Process", "FFT..."}); }
    void push(int id) { clickControl(dialog, id); }
    bool offers(int id) const { return IsWindowEnabled(GetDlgItem(dialog, id)); }

    void inOptions(const std::function<void(HWND)>& act)
    {
        // Arranged before the click, because the click opens the dialog that this answers.
        whenDialog([&](HWND options) {
            act(options);
            clickControl(options, IDOK);
        });
        push(kOptions);
    }

    std::vector<std::string> readout() const
    {
        std::vector<std::string> texts;
        for (int id = kPeriodX; id < kPeriodX + 4; ++id)
            texts.push_back(GetDlgItemText(dialog, id));
        return texts;
    }

    std::string onFile(const char* statement, const char* name) const
    {
        return formatText("%s(\"%s\")\n", statement, (scratch / name).c_str());
    }

    /// Calls the entry point itself, for what the host would not send or would not pass on.
    MacroResult execute(uint16_t code, const MacroArgBlock& cells, ProgressBlock* progress = nullptr)
    {
        return findExport<decltype(MACROEXECFUNCTION)>(GetModuleHandle("SPECTAN.DLL"),
                                                       "MACROEXECFUNCTION")(frame(), code, &cells, progress);
    }

    HWND dialog;
};

TEST_F(Spectan, EachFilterOfTheDialogActsOnItsWaveAndReplays)
{
    struct Case {
        int filter;
        POINT from, to;
        int option;
        const char* statement;
        double slow, fast;
    };
    // The low and the high pass use a box about the centre, wide enough for the slow spike at 2
    // and too small for the fast one at 16. The spike filters act where the box lies: 42 to 54 has
    // its middle at 48, which is 16 past the centre at 32, and 10 to 22 has it at 16, the mirrored
    // spike. The last two columns are the heights that should remain, so the boost doubles 30 to
    // 60.
    const Case cases[] = {
        {kLoPass, {4, 4}, {20, 20}, 0, "QvFftLoPass(FFT_NOTCH, 50)", 20, 0},
        {kHiPass, {4, 4}, {20, 20}, kKeepNil, "QvFftHiPass(FFT_NOTCH, 50, 1)", 0, 30},
        {kSpikeCut, {42, 42}, {54, 54}, 0, "QvFftSpikeCut(FFT_NOTCH, 50, 1)", 20, 0},
        {kSpikeBoost, {10, 10}, {22, 22}, kSymmetrical, "QvFftSpikeBoost(FFT_NOTCH, 50, 0)", 20, 60},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.statement);
        const auto act = [&] {
            openFft();
            push(kForward);
            push(row.filter);
            drag(onImage(row.from.x, row.from.y), onImage(row.to.x, row.to.y));
            inOptions([&](HWND options) {
                choose(options, kInto, "New Image");
                if (row.option)
                    clickControl(options, row.option);
            });
            push(kApply);
            push(kInverse);
        };
        const std::string recording = expectReplay([&] { open(waves()); }, act);
        EXPECT_THAT(recording, EndsWith(row.statement + std::string("\nQvFftInverse(FFT_NEWIMAGE, 1)\n")));
        // Pixels are rounded to whole levels before the transform and again after the inverse,
        // hence the allowance of 2. The high pass passes only if the mean level of 100 is kept,
        // which its extra option asks for.
        EXPECT_LE(largestDifference(activeImage(), waves(row.slow, row.fast).get()), 2);
    }
}

TEST_F(Spectan, OptionsReachTheLibraryAndPlaybackAppliesTheRecordedCrossSection)
{
    const auto openNoise = [&] { open(randomImage(IMT_GRAY, 64, 64)); };
    const std::string recording = expectReplay(openNoise, [&] {
        openFft();
        inOptions([&](HWND options) {
            clickControl(options, kPhase);
            clickControl(options, kFull);
        });
        push(kForward);
        inOptions([&](HWND options) {
            // The percentage is disabled until Hanning is chosen, so the click on Hanning has to
            // come before the field is filled in.
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(options, kTransition)));
            clickControl(options, kHanning);
            fillIn(options, kTransition, "30");
        });
        run(area(12, 16, 50, 46, "Ellipse"));
        push(kApply);
    });
    EXPECT_EQ(recording, "QvFftForward(FFT_PHASE, 1)\n" + area(12, 16, 50, 46, "Ellipse") +
                             "QvFftLoPass(FFT_HANNING, 30)\n");

    // Relies on randomImage giving the same pixels for the same type and size, since the expected
    // result is worked out from a second copy.
    const OwnedImage noise = randomImage(IMT_GRAY, 64, 64);
    const OwnedImage expected(FFT2DFORWARD(OpenInstance(noise.get(), IMA_READ).id(), 0, nullptr));
    // The ellipse starts at 12 and 16, which is 20 and 16 short of the centre at 32. Divided by
    // the side of 64 these are its half axes.
    FFT2DLOPASS(expected.get(), FFTF_HANNING | FFTF_ELLIPSE | 30, 20 / 64.0, 16 / 64.0, nullptr);
    // Both the spectrum and its picture have to match byte for byte, so a filter that forgot to
    // redraw the display would fail.
    EXPECT_EQ(bytesOf(spectrumBehind(activeImage())), bytesOf(expected.get()));
    EXPECT_EQ(bytesOf(activeImage()),
              bytesOf(OwnedImage(FFT2DSPECTRUM(expected.get(), IMT_GRAY, 0x8001, 70, nullptr)).get()));

    // The transform's options are kept from one run to the next.
    restart();
    openNoise();
    openFft();
    EXPECT_EQ(record([&] { push(kForward); }), "QvFftForward(FFT_PHASE, 1)\n");
}

TEST_F(Spectan, ATransitionOutOfRangeDoesNotBecomeFlags)
{
    open(waves());
    // The box from 44 to 52 has its middle at 48, on the fast wave's spike 16 past the centre.
    run(kTransform + area(44, 44, 52, 52));
    // The percentage shares a word with the filter's flags. The recording shows the values after
    // clamping: 2048 becomes 50 and -1 becomes 0.
    EXPECT_THAT(record([&] { run("QvFftSpikeCut(FFT_NOTCH, 2048, 1)\nQvFftSpikeCut(FFT_NOTCH, -1, 1)"); }),
                EndsWith("QvFftSpikeCut(FFT_NOTCH, 50, 1)\nQvFftSpikeCut(FFT_NOTCH, 0, 1)\n"));
    run("QvFftInverse(FFT_NEWIMAGE, 1)");
    EXPECT_LE(largestDifference(activeImage(), waves(20, 0).get()), 2);
}

TEST_F(Spectan, AnOpenDialogDoesNotMoveTheAreasOfAMacro)
{
    open(waves());
    openFft();
    // The dialog starts with the low pass, whose frame pulls a selection to the centre. Were the
    // box moved there, the cut would miss the fast spike at 48 and the comparison below would
    // fail.
    run(kTransform + area(44, 44, 52, 52) + "QvFftSpikeCut(FFT_NOTCH, 0, 1)\nQvFftInverse(FFT_NEWIMAGE, 1)");
    EXPECT_LE(largestDifference(activeImage(), waves(20, 0).get()), 2);
    // The macro's filter replaces the dialog's choice, since the entry point refreshes the dialog
    // after each statement.
    EXPECT_TRUE(IsDlgButtonChecked(dialog, kSpikeCut));
}

TEST_F(Spectan, FrameAndReadoutFollowTheFilterAndTheSelection)
{
    open(waves(20, 30, 256), "waves.bmp");
    const HWND source = activeWindow();
    openFft();
    EXPECT_EQ(FRAMEGETTYPE(source), FRT_POW2);
    push(kForward);
    EXPECT_EQ(GetWindowText(activeWindow()), "FFT1-waves.bmp");
    EXPECT_FALSE(Image(activeImage()).modified());
    EXPECT_EQ(FRAMEGETTYPE(source), FRT_RESIZE);

    const int narrow = widthOf(windowRect(dialog));
    push(kShow);
    expectTidyLayout(dialog);
    EXPECT_EQ(GetDlgItemText(dialog, kShow), "Hide >>");
    EXPECT_LE(windowRect(dialog).right, GetSystemMetrics(SM_CXSCREEN));

    // The 131 by 67 box keeps its size but moves about the centre at 128. Its corner at 192 and
    // 160 lies 64 and 32 away, so the periods are 256 / 64 = 4 and 256 / 32 = 8.
    run(area(0, 0, 130, 66));
    EXPECT_EQ(selection(), area(62, 94, 192, 160));
    EXPECT_EQ(FRAMEGETTYPE(activeWindow()), FRT_CENTRED);
    EXPECT_THAT(readout(), ElementsAre("X axis: 4", "Y axis: 8", "Absol.:", "Angle:"));

    push(kSpikeCut);
    EXPECT_EQ(FRAMEGETTYPE(activeWindow()), FRT_RESIZE);
    // Offsets from the centre at 128 give the texts. For the last row they are 24 and -32: 256 /
    // 24 = 10.67, 256 / 32 = 8, and the distance of 40 gives 256 / 40 = 6.4. Rows upward have
    // negative y, so straight up reads 270.
    const std::pair<POINT, std::vector<std::string>> spikes[] = {
        {{128, 128}, {"X axis: inf.", "Y axis: inf.", "Absol.: inf.", "Angle: undet"}},
        {{128, 96}, {"X axis: inf.", "Y axis: 8", "Absol.: 8", "Angle: 270"}},
        {{112, 128}, {"X axis: 16", "Y axis: inf.", "Absol.: 16", "Angle: 180"}},
        {{152, 96}, {"X axis: 10.67", "Y axis: 8", "Absol.: 6.4", "Angle: -53.1"}},
    };
    for (const auto& [spike, texts] : spikes) {
        // The box reaches 5 before the spike and 4 past it, because the middle is rounded up from
        // an even number of pixels.
        run(area(spike.x - 5, spike.y - 5, spike.x + 4, spike.y + 4));
        EXPECT_EQ(readout(), texts);
    }

    push(kShow);
    EXPECT_EQ(widthOf(windowRect(dialog)), narrow);
    // Centres the frame again, so that the last check shows that closing the dialog frees it, not
    // the spike filter chosen earlier.
    push(kLoPass);
    run("QvFftShow(1)");
    EXPECT_TRUE(IsWindow(dialog));
    run("QvFftShow(0)");
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(FRAMEGETTYPE(activeWindow()), FRT_RESIZE);
}

TEST_F(Spectan, ButtonsSuitTheActiveImage)
{
    openFft();
    EXPECT_FALSE(offers(kForward));
    for (const PixelType type : kAllPixelTypes) {
        open(randomImage(type, 16, 16));
        EXPECT_EQ(offers(kForward), type == IMT_GRAY || type == IMT_GRAY12 || type == IMT_FLOAT) << type;
        EXPECT_FALSE(offers(kInverse));
    }
    // The loop leaves the image of the last type active, so that type has to be one the transform
    // accepts.
    push(kForward);
    // A display cannot be transformed again while its spectrum is attached.
    EXPECT_FALSE(offers(kForward));
    EXPECT_TRUE(offers(kInverse) && offers(kApply) && offers(kSave));

    const ImageId spectrum = spectrumBehind(activeImage());
    run("QvDocClose()");
    // Closing the display has to take the spectrum with it, as no window shows that image and
    // nothing else would release it.
    EXPECT_FALSE(Image(spectrum).exists());
    EXPECT_TRUE(offers(kForward));
    while (imageCount() > 0)
        run("QvDocClose()");
    EXPECT_FALSE(offers(kForward));
}

TEST_F(Spectan, TheInverseGoesIntoTheChosenWindowsSelectionAndCanBeUndone)
{
    const ImageId other = open(createImage(80, 70, IMT_GRAY), "other");
    // The selection is 70 by 65, larger than the 64 by 64 result, so the test can see where the
    // result is put and that the rest stays untouched.
    run(area(10, 5, 79, 69));
    open(createImage(8, 8, IMT_RGB), "colour");
    const ImageId source = open(waves(), "source");
    openFft();
    push(kForward);
    run(area(24, 24, 39, 39));
    push(kApply);
    EXPECT_THAT(record([&] { push(kInverse); }), EndsWith("QvFftInverse(FFT_SOURCE, 1)\n"));
    EXPECT_LE(largestDifference(source, waves(20, 0).get()), 2);

    const ImageId spectrum = spectrumBehind(activeImage());
    inOptions([&](HWND options) {
        EXPECT_EQ(GetDlgItemText(options, kInto), "source");
        // The three entries are a new image, the source and the grey image. The colour image is
        // left out.
        EXPECT_EQ(SendDlgItemMessage(options, kInto, CB_GETCOUNT), 3);
        choose(options, kInto, "other");
        setCheck(options, kPreserve, false);
    });
    EXPECT_THAT(record([&] { push(kInverse); }), EndsWith("QvFftInverse(0, 0)\n"));
    // The first inverse left its filtered result in the source, and the kept spectrum has not
    // changed since, so these bytes are what the second inverse should place.
    const std::vector<uint8_t> smooth = bytesOf(source);
    const OwnedImage placed = makeImage<uint8_t>(IMT_GRAY, 80, 70, [&](int x, int y) {
        return x >= 10 && x < 74 && y >= 5 && y < 69 ? smooth[(y - 5) * 64 + x - 10] : 0;
    });
    EXPECT_EQ(bytesOf(other), bytesOf(placed.get()));
    // With preserving switched off the inverse uses up the spectrum, and the display becomes an
    // ordinary image that can be transformed itself.
    EXPECT_FALSE(Image(spectrum).exists());
    EXPECT_TRUE(offers(kForward) && !offers(kInverse));

    // Document 0 is the image named other and 2 is the source. Each received one inverse, so one
    // undo in each brings back the zeros and the waves.
    run("QvAppSelectDoc(0)\nQvWsUndo(0)\nQvAppSelectDoc(2)\nQvWsUndo(0)");
    EXPECT_EQ(bytesOf(other), std::vector<uint8_t>(80 * 70));
    EXPECT_EQ(bytesOf(source), bytesOf(waves().get()));
}

TEST_F(Spectan, ADestinationOffTheListLeavesTheChoiceOfANewImage)
{
    open(createImage(64, 64, IMT_RGB), "colour");
    open(waves(), "source");
    openFft();
    push(kForward);
    const MessageLog messages;
    run("QvFftInverse(0, 1)"); // into the colour image, which is refused
    EXPECT_THAT(messages.texts, ElementsAre(HasSubstr("RGB")));
    // The refused statement had already stored the colour window in the record. That window is not
    // on the list, so the dialog has to fall back to an entry that is.
    inOptions([&](HWND options) { EXPECT_EQ(GetDlgItemText(options, kInto), "New Image"); });
    EXPECT_THAT(record([&] { push(kInverse); }), EndsWith("QvFftInverse(FFT_NEWIMAGE, 1)\n"));
}

TEST_F(Spectan, TheSpectrumSurvivesARefusedInverseAndTheLossOfItsSource)
{
    open(createImage(64, 64, IMT_BILEVEL));
    open(waves());
    run(kTransform);
    const MessageLog messages;
    // The 0 at the end allows the spectrum to be used up, yet a refused inverse has to leave it
    // whole for the one below.
    run("QvFftInverse(0, 0)");
    EXPECT_THAT(messages.texts, ElementsAre(HasSubstr("bilevel")));

    run("QvAppSelectDoc(1)\nQvDocClose()\nQvAppSelectDoc(2)");
    // The source is closed by now, so the result goes into a new image, and the recording names
    // what was done rather than what was asked.
    EXPECT_EQ(record([&] { run("QvFftInverse(FFT_SOURCE, 0)"); }), "QvFftInverse(FFT_NEWIMAGE, 0)\n");
    // No filter was applied, so only rounding may separate the result from the waves.
    EXPECT_LE(largestDifference(activeImage(), waves().get()), 1);
}

TEST_F(Spectan, PreservedDataSurviveAnyLackOfMemory)
{
    const MessageLog messages;
    open(waves(20, 0, 8));
    run(kTransform);
    const std::vector<uint8_t> before = bytesOf(spectrumBehind(activeImage()));
    // The count has to exceed 3, so the test cannot pass by failing no allocation at all.
    EXPECT_GT(failEach(Fault::Allocation,
                       [&](Failure& failure) {
                           failure.during([&] { execute(9020, {2, {-1, 1}}); });
                           ASSERT_EQ(bytesOf(spectrumBehind(activeImage())), before);
                       }),
              3);
}

TEST_F(Spectan, StatementsSayWhatIsMissing)
{
    EXPECT_THAT(play(kTransform), HasSubstr("No image"));
    open(randomImage(IMT_RGB, 8, 8));
    EXPECT_EQ(execute(9000, {2, {2, 0}}), MACRO_OPFAILED);
    EXPECT_EQ(execute(9040, {2, {0, 0}}), MACRO_NOFFTDATA);
    for (const uint16_t code : {8990, 9005, 9090})
        EXPECT_EQ(execute(code, {}), MACRO_BADCODE);
    // Neither statement finds a spectrum. Both return without acting but report success, so the
    // macro runs on to its end.
    const std::string nothingToDo = "QvFftInverse(FFT_SOURCE, 1)\n" + onFile("QvFftSave", "none.fft");
    EXPECT_EQ(record([&] { run(nothingToDo); }), nothingToDo); // as played, by the host
    EXPECT_FALSE(std::filesystem::exists(scratch / "none.fft"));

    // Fills every place for an image, leaving none for the display that the transform would open.
    while (imageCount() < kMaxOpenImages)
        open(createImage(4, 4, IMT_GRAY));
    answerMessageBox(IDOK, "No more than 40");
    EXPECT_THAT(play(kTransform), HasSubstr("failed"));
}

TEST_F(Spectan, DataFilesRoundTrip)
{
    open(randomImage(IMT_GRAY, 40, 20));
    // The selection is 34 by 18, and the transform takes 32 by 16 of it, the largest powers of two
    // that fit.
    run(area(3, 2, 36, 19));
    openFft();
    // A row has 32 / 2 + 1 = 17 elements of 8 bytes for the half spectrum and all 32 for the full
    // one.
    for (const auto& [full, row] : {std::pair{0, 8 * 17}, {1, 8 * 32}}) {
        // Goes back to the first image, since the pass before leaves the display it loaded active.
        run(formatText("QvAppSelectDoc(0)\nQvFftForward(FFT_SPECTRUM, %d)", full));
        const ImageState picture = activeState();
        const std::vector<uint8_t> rows = bytesOf(spectrumBehind(activeImage()));
        const char* name = full ? "full.fft" : "half.fft";
        answerFileDialog(scratch / name);
        EXPECT_EQ(record([&] { push(kSave); }), onFile("QvFftSave", name));
        EXPECT_EQ(rows.size(), 16 * row);
        EXPECT_EQ(scratch.read(name), dataFile(32, 16, 0) + std::string(rows.begin(), rows.end()));

        // Closes the display and its spectrum, so that what is compared below can only have come
        // from the file.
        run("QvDocClose()");
        answerFileDialog(scratch / name);
        EXPECT_THAT(record([&] { push(kLoad); }), EndsWith(onFile("QvFftLoad", name)));
        EXPECT_EQ(activeState(), picture);
        EXPECT_EQ(bytesOf(spectrumBehind(activeImage())), rows);
        EXPECT_TRUE(offers(kInverse));
    }

    answerFileDialog(scratch / "asked");
    EXPECT_EQ(playInteractively(onFile("QvFftSave", "written.fft")), "");
    // The name chosen in the dialog wins over the one in the statement and gains the extension.
    // The active spectrum is the full one loaded last, so the two files agree.
    EXPECT_EQ(scratch.read("asked.fft"), scratch.read("full.fft"));
    answerFileDialog("");
    EXPECT_EQ(playInteractively(onFile("QvFftLoad", "full.fft")), "");
    // These are the first image and the display loaded in each pass. The last statement added
    // none.
    EXPECT_EQ(imageCount(), 3);
}

TEST_F(Spectan, BadDataFilesAreRefusedWithAReason)
{
    // A half row for a width of 8 is 5 elements of 8 bytes, so 4 * 40 is a proper length and one
    // byte either way is damage. Elements of 4 bytes give 4 * 20, the length the other build
    // writes. A full 16384 by 16384 spectrum would take 2^31 bytes, one more than a signed 32-bit
    // number holds, and the 16384 by 2 file is refused although its length fits its sizes.
    const std::pair<std::string, const char*> files[] = {
        {"", "damaged"},
        {dataFile(8, 4, 4 * 40 - 1), "damaged"},
        {dataFile(8, 4, 4 * 40 + 1), "damaged"},
        {dataFile(8, 0, 0), "damaged"},
        {dataFile(-8, 4, 4 * 64), "damaged"},
        {dataFile(6, 4, 4 * 48), "damaged"},
        {dataFile(8, 3, 3 * 64), "damaged"},
        {dataFile(16384, 16384, 64), "damaged"},
        {dataFile(16384, 2, 2 * 8 * 16384), "damaged"},
        {dataFile(8, 4, 4 * 20), "other build"},
    };
    for (const auto& [contents, reason] : files) {
        const MessageLog messages;
        scratch.write("bad.fft", contents);
        // A load that fails is still recorded, and gives exactly one message.
        EXPECT_EQ(record([&] { run(onFile("QvFftLoad", "bad.fft")); }), onFile("QvFftLoad", "bad.fft"));
        EXPECT_THAT(messages.texts, ElementsAre(HasSubstr(reason))) << contents.size();
    }
    answerMessageBox(IDOK, "No such file");
    run(onFile("QvFftLoad", "missing.fft"));
    EXPECT_EQ(imageCount(), 0);
}

TEST_F(Spectan, AFullDiskIsReportedAndSparesTheOldFile)
{
    open(waves(20, 0, 4));
    run(kTransform);
    EXPECT_GT(failEach(Fault::Write,
                       [&](Failure& failure) {
                           const MessageLog messages;
                           // Written anew in each round, because a round in which the save
                           // succeeds replaces it.
                           scratch.write("old.fft", "old");
                           failure.during([&] { run(onFile("QvFftSave", "old.fft")); });
                           // One message if a write failed and none otherwise. The old contents
                           // may remain only in the first case.
                           EXPECT_EQ(messages.texts.size(), failure.happened() ? 1 : 0);
                           EXPECT_EQ(scratch.read("old.fft") == "old", failure.happened());
                       }),
              0);
}

/// The height of the example's stripes.
double stripesIn(ImageId image)
{
    std::complex<double> sum;
    const std::vector<uint8_t> pixels = bytesOf(image);
    // Sums the image against one wave with 24 turns across and 16 down, for an image 256 wide. The
    // even level cancels over whole turns, and a wave of height 28 adds up to 14 per pixel, which
    // the factor 2 below brings back to 28.
    for (size_t i = 0; i < pixels.size(); ++i)
        sum += std::polar<double>(pixels[i], 2 * std::numbers::pi * (24 * (i % 256) + 16 * (i / 256)) / 256);
    return 2 * std::abs(sum) / pixels.size();
}

TEST_F(Spectan, TheExampleLosesItsStripesWithEitherBuildOfTheLibrary)
{
    namespace fs = std::filesystem;
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    const std::string stripes = projectFile("examples/stripes.bmp");
    run("QvWsLoad(\"" + stripes + "\", \"\")");
    // Shows that the stripes are there to begin with, or their absence at the end would prove
    // nothing.
    EXPECT_NEAR(stripesIn(activeImage()), 28, 1);

    // After the example's own steps the script saves the spectrum, loads it again and inverts the
    // loaded copy, so the final image has also passed through a data file.
    const std::string script =
        scratch.write("both.scr", readWholeFile(projectFile("examples/remove_stripes.scr")).value() +
                                      "QvAppSelectDoc(1)\n" + onFile("QvFftSave", "kept.fft") +
                                      onFile("QvFftLoad", "kept.fft") + "QvFftInverse(FFT_NEWIMAGE, 1)\n");
    for (const auto& [library, elementSize] : {std::pair{"vexfftf.so", 8}, {"vexffti.so", 4}}) {
        SCOPED_TRACE(library);
        // Creating a link fails if the name exists, so the one from the pass before goes first.
        fs::remove(scratch / "vexfft.so");
        fs::create_symlink(build / "lib" / library, scratch / "vexfft.so");
        // A new process is needed because the library is bound when a program starts. The search
        // path leads it to the link in the scratch directory.
        ASSERT_EQ(runCommand(formatText("LD_LIBRARY_PATH='%s' '%s/bin/qvwin' --batch '%s' '%s' --output '%s'",
                                        scratch.path().c_str(), build.c_str(), script.c_str(),
                                        stripes.c_str(), (scratch / "clean.bmp").c_str()))
                      .exitCode,
                  0);
        // Four bytes of sizes, then 256 rows of 256 / 2 + 1 = 129 elements, whose size tells the
        // two builds apart.
        EXPECT_EQ(scratch.read("kept.fft").size(), 4 + 256 * 129 * elementSize);
        run("QvWsLoad(\"" + scratch / "clean.bmp" + "\", \"\")");
        EXPECT_LT(stripesIn(activeImage()), 0.5);
        // A black image would have no stripes either, so some bright pixels have to remain.
        EXPECT_GT(std::ranges::max(bytesOf(activeImage())), 120);
    }
}

} // namespace
} // namespace qv::test
