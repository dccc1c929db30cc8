/*
 * Exercises the panel windows for histograms, profiles, calibrations, display tables and
 * measurements through script statements. A typical test opens an image with known pixels, runs
 * statements, and then reads numbers through WM_HOSTCOMMAND, text through a saved file, or the
 * state of the window itself. Files that the save statements write are also fed back to the load
 * statements, and broken versions of them must be refused without changing what the image or panel
 * held. The order of statements matters throughout, since most act on the active image or the
 * selected window.
 */
#include "analysis/vexcal/vexcal.h"
#include "common/command_table.h"
#include "common/host.h"
#include "platform/kernel/file.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "testing/application/running_app.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::HasSubstr;

class Panels : public ::testing::Test, protected RunningApp {
protected:
    /// What a `Get` statement answers, as an outside program asks for it.
    int32_t get(MacroCode code, int16_t what, int16_t index) const
    {
        int32_t answer = -99;
        // Three cells: what is asked for, an index, and the address that the answer is written to.
        // The local stays valid for the whole call, because SendMessage waits for the frame to
        // handle it.
        const MacroArgBlock arguments{3, {what, index, toParam(&answer)}};
        EXPECT_EQ(SendMessage(frame(), WM_HOSTCOMMAND, code, toParam(&arguments)), MACRO_OK);
        return answer;
    }

    // Finds a panel by its exact title, and gives a null handle when no such window exists.
    static HWND panel(const std::string& title) { return FindWindow("QvPanel", title.c_str()); }

    std::string saved(const std::string& statement)
    {
        // Tests load from this path again later, so it matters which save ran last.
        const std::string path = scratch / "saved.txt";
        run(formatText(statement.c_str(), path.c_str()));
        return readWholeFile(path).value_or("");
    }
};

TEST_F(Panels, AHistogramCountsTheAreaAsItWasUntilItIsUpdated)
{
    const ImageId image = open(makeImage<uint8_t>(IMT_GRAY, 4, {10, 10, 20, 30, 10, 200, 200, 250}), "grays");
    // The box takes in both its edges, columns 1 to 2 and rows 0 to 1, so it holds 10, 20, 200 and
    // 200. It is made before the histogram, which then counts these four pixels and not the 30
    // beside them.
    run("r.left=1\nr.top=0\nr.right=2\nr.bottom=1\nQvArzCreateBox(r)\nQvHstCreate()");
    EXPECT_EQ(get(MC_HST_GET, 0, 200), 2);
    EXPECT_EQ(get(MC_HST_GET, 0, 30), 0);
    // Four pixels with a mean of 430 / 4 = 107.5, answered as 108, a lowest level of 10 and a
    // highest of 200.
    const std::vector<std::pair<int16_t, int32_t>> statistics{{1, 4}, {2, 108}, {4, 10}, {5, 200}};
    for (const auto& [what, expected] : statistics)
        EXPECT_EQ(get(MC_HST_GET, what, 0), expected) << what;

    std::string expected = "Level\tValue\r\n";
    for (int level = 0; level < 256; ++level)
        expected += formatText("%d\t%d\r\n", level, level == 200 ? 2 : level == 10 || level == 20 ? 1 : 0);
    EXPECT_EQ(saved(R"(QvHstSave("%s", 0))"), expected);
    // A last argument of 1 appends to the file, header included, so the table written just before
    // appears twice.
    EXPECT_EQ(saved(R"(QvHstSave("%s", 1))"), expected + expected);

    // Changes a 10 inside the box to 200 behind the histogram's back. The count stays at 2 until
    // QvHstUpdate reads the pixels again.
    OpenInstance(image, IMA_READWRITE).line<uint8_t>(0)[1] = 200;
    EXPECT_EQ(get(MC_HST_GET, 0, 200), 2);
    run("QvHstUpdate()");
    EXPECT_EQ(get(MC_HST_GET, 0, 200), 3);

    const std::vector<std::pair<const char*, const char*>> refused{
        {"QvHstSetAttr(0, 1)", "measures colours as 0 RGB, 2 HSI, 3 HSV or 4 YIQ"},
        {"QvHstSetAttr(1, 1)", "2 to 4096 bins"},
        {"QvHstSetAttr(9, 0)", "no attribute 9"},
        {"QvHstScale(2, 1, 0, 0)", "0 for the levels or 1 for the counts"},
        {"QvHstScale(0, 0, 5, 5)", "low end lies below its high end"},
        {"QvHstGet(0, 256, 0)", "There are 256 bins"},
        {"QvHstGet(2, 1, 0)", "There is 1 channel"},
        {"QvHstGet(6, 0, 0)", "What is asked for"},
        {"QvHstSelect(1)", "There is no histogram window number 1."},
    };
    for (const auto& [line, reason] : refused)
        EXPECT_THAT(play(line), HasSubstr(reason)) << line;

    // With two bins, 20 falls in the lower half and the three pixels of 200 in the upper. The new
    // division shows without a QvHstUpdate.
    run("QvHstSetAttr(1, 2)\nQvHstScale(1, 0, 0, 10)");
    EXPECT_EQ(get(MC_HST_GET, 0, 1), 3);
    // The window outlives its image: updating it is refused by the image's number, and only
    // QvHstDestroy takes the window away.
    run("QvDocClose()");
    EXPECT_EQ(play("QvHstUpdate()"), "script:1: The histogram's image 0 is closed.");
    run("QvHstDestroy()");
    EXPECT_EQ(play("QvHstGet(0, 0, 0)"), "script:1: There is no histogram window.");
    EXPECT_EQ(panel("Histogram of grays"), HWND{});
}

TEST_F(Panels, AHistogramDrawsBarsOnlyForTheLevelsThatItCounted)
{
    open(makeImage<uint8_t>(IMT_GRAY, 4, 4, [](int x, int) { return x < 2 ? 0 : 255; }), "two");
    run("QvHstCreate()");
    settle();
    const HWND window = panel("Histogram of two");
    const RECT client = clientRect(window);
    // The bottom row of the plot, inside its margins of 8 pixels.
    std::vector<int> dark;
    for (int x = 0; x < client.right; ++x) {
        // The last row of the client area is bottom - 1, and 8 more for the margin gives bottom -
        // 9. The point is converted because pixels are read from the screen.
        POINT at = makePoint(x, client.bottom - 9);
        ClientToScreen(window, &at);
        if (pixel(at) == RGB(0, 0, 0))
            dark.push_back(x);
    }
    // Levels 0 and 255 stand in the first and last columns of the plot, at 8 and right - 9. Every
    // column between them has to stay free of black, as its level has no pixels.
    EXPECT_EQ(dark, (std::vector<int>{8, client.right - 9}));
}

TEST_F(Panels, StatementsMoveSizeAndShowTheSelectedWindowAndReplay)
{
    // Kept as a function, so the same two images can be opened again for the replay.
    const auto open2 = [&] {
        open(makeImage<uint8_t>(IMT_GRAY, 2, {1, 2, 3, 4}), "first");
        open(makeImage<uint8_t>(IMT_GRAY, 2, {5, 5, 5, 5}), "second");
    };
    expectReplay(open2, [&] {
        // The windows are numbered 0 and 1 as they are created. QvHstSelect(0) goes back to the
        // first, and the move and size after it apply to that one.
        run("QvAppSelectDoc(0)\nQvHstCreate()\nQvAppSelectDoc(1)\nQvHstCreate()\nQvHstSelect(0)\n"
            "QvHstMove(30, 40)\nQvHstSize(200, 150)");
    });
    const HWND first = panel("Histogram of first");
    ASSERT_NE(first, HWND{});
    // From (30, 40) with a size of 200 by 150, the right edge is at 230 and the bottom at 190.
    EXPECT_EQ(windowRect(first), makeRect(30, 40, 230, 190));
    // Level 4 occurs only in the first image, so the answer shows that its window is still the
    // selected one.
    EXPECT_EQ(get(MC_HST_GET, 0, 4), 1);

    run("QvHstMinimize()");
    EXPECT_TRUE(IsIconic(first));
    run("QvHstMaximize()");
    EXPECT_TRUE(IsZoomed(first));
    run("QvHstRestore()");
    EXPECT_FALSE(IsIconic(first) || IsZoomed(first));
    EXPECT_EQ(windowRect(first), makeRect(30, 40, 230, 190));
    EXPECT_THAT(play("QvHstSize(0, 10)"), HasSubstr("at least 1"));

    // The remaining window keeps number 1 after window 0 is destroyed. Its four pixels of level 5
    // show that it is the second image's.
    run("QvHstDestroy()\nQvHstSelect(1)");
    EXPECT_EQ(get(MC_HST_GET, 0, 5), 4);
    EXPECT_FALSE(IsWindow(first));
    // Its close box closes it as the statement does.
    SendMessage(panel("Histogram of second"), WM_CLOSE, 0, 0);
    EXPECT_EQ(play("QvHstUpdate()"), "script:1: There is no histogram window.");
}

TEST_F(Panels, AProfileSamplesItsLineInEveryChannelOfItsModel)
{
    open(makeImage<Rgb>(IMT_RGB, 5, 3,
                        [](int x, int y) {
                            return Rgb{uint8_t(x * 10), uint8_t(y * 20), 100};
                        }),
         "colours");
    run("QvProfCreate()");
    // The line starts out along the middle row with 5 samples. Indexes run through one channel
    // after the other: 0 to 4 are red, 5 to 9 green and 10 to 14 blue. Green is 1 x 20 all along
    // and blue is 100.
    const std::vector<std::pair<int16_t, int32_t>> alongTheMiddle{{5, 20}, {8, 20}, {10, 100}, {14, 100}};
    EXPECT_EQ(get(MC_PROF_GET, 1, 0), 5);
    EXPECT_EQ(get(MC_PROF_GET, 0, 2), 20);
    for (const auto& [index, expected] : alongTheMiddle)
        EXPECT_EQ(get(MC_PROF_GET, 0, index), expected) << index;
    // 40 is the highest red sample, at x = 4.
    EXPECT_EQ(get(MC_PROF_GET, 5, 0), 40);
    EXPECT_EQ(get(MC_PROF_GET, 2, 1), 20);

    // The line now runs down column 1 through rows 0 to 2, giving 3 samples a channel, and the
    // model changes to HSI.
    run("QvProfLineMove(1, 0, 1, 2)\nQvProfSetAttr(0, 2)");
    EXPECT_EQ(get(MC_PROF_GET, 1, 2), 3);

    // The intensity of (10, 40, 100) at the bottom is their mean.
    EXPECT_EQ(get(MC_PROF_GET, 0, 6 + 2), 50);
    EXPECT_THAT(saved(R"(QvProfSave("%s", 0))"),
                ::testing::StartsWith("Position\tHue\tSaturation\tIntensity\r\n0\t"));

    // The line to x = 5 ends just outside a width of 5, and 3 samples in 3 channels make 8 the
    // last valid index.
    const std::vector<std::pair<const char*, const char*>> refused{
        {"QvProfLineMove(0, 0, 5, 0)", "lies inside its image"},
        {"QvProfSetAttr(0, 1)", "0 RGB, 2 HSI"},
        {"QvProfSetAttr(1, 0)", "no attribute 1"},
        {"QvProfGet(0, 9, 0)", "There are 9 samples"},
        {"QvProfDestroy(1)", "There is no profile window number 1."},
    };
    for (const auto& [line, reason] : refused)
        EXPECT_THAT(play(line), HasSubstr(reason)) << line;
    // The refused move left the line as it was, still 3 samples long.
    EXPECT_EQ(get(MC_PROF_GET, 1, 0), 3);

    run("QvProfDestroy(0)");
    EXPECT_EQ(play("QvProfUpdate()"), "script:1: There is no profile window.");
}

// The array l holds pairs of a level and its value: 0 gives 10, 100 gives 50 and 255 gives 40.
// QvIcalSetPoints takes its first element, the number of pairs and the order of the fit. The
// spatial scale differs across and down, so a mix-up of the two would show.
constexpr const char* kCalibrate =
    "QvIcalCreate()\nl(0)=0\nl(1)=10\nl(2)=100\nl(3)=50\nl(4)=255\nl(5)=40\nQvIcalSetPoints(l(0), 3, 2)\n"
    "QvIcalSetName(\"film\")\nQvIcalSetUnitName(\"OD\")\nQvScalCreate()\nQvScalSetUnit(2, 4)\n"
    "QvScalSetAngle(30)\nQvScalSetUnitName(\"mm\")";

TEST_F(Panels, ACalibrationFileGivesAnotherImageTheSameCalibrations)
{
    open(randomImage(IMT_GRAY, 4, 4));
    EXPECT_THAT(play(R"(QvCalSave("none.cal"))"), HasSubstr("The image has no calibration."));
    run(kCalibrate);
    const std::string text = saved(R"(QvCalSave("%s"))");
    for (const char* line : {"IntensityName=film\r\n", "IntensityUnit=OD\r\n", "IntensityOrder=2\r\n",
                             "IntensityPoints=0 10 100 50 255 40\r\n", "SpatialUnit=mm\r\n",
                             "SpatialScale=2 4\r\n", "SpatialOrigin=0 0\r\n", "SpatialAngle=30\r\n"})
        EXPECT_THAT(text, HasSubstr(line));

    const ImageId first = activeImage();
    const ImageId second = open(randomImage(IMT_GRAY, 4, 4));
    const std::string path = scratch / "saved.txt";
    run(formatText(R"(QvCalLoad("%s"))", path.c_str()));
    IntensityCal* loaded = ICALGETHANDLE(second);
    ASSERT_NE(loaded, nullptr);
    // Loading gives the second image a calibration object of its own, not a share in the first
    // one's.
    EXPECT_NE(loaded, ICALGETHANDLE(first));
    int16_t count = 0;
    ICALCONTROL(loaded, ICALC_GETPOINTCOUNT, 0, 0, &count);
    std::array<CalPoint, 3> points{};
    ICALCONTROL(loaded, ICALC_GETPOINTS, 0, 0, points.data());
    EXPECT_EQ(count, 3);
    EXPECT_EQ(points, (std::array<CalPoint, 3>{{{0, 10}, {100, 50}, {255, 40}}}));
    double down = 0;
    // The argument 1 asks for the scale down, which is 4; across it is 2.
    SCALCONTROL(SCALGETHANDLE(second), SCALC_GETSCALE, 1, 0, &down);
    EXPECT_EQ(down, 4);

    const ImageId third = open(randomImage(IMT_GRAY, 4, 4));
    // Cut off in the spatial part, behind an intensity part that is complete.
    const std::string broken = text.substr(0, text.find("SpatialUnit"));
    // The cases cover a line without a setting, a name given twice, a missing name, one number
    // where two are needed, an unknown name and a file with nothing in it.
    const std::vector<std::pair<std::string, const char*>> refused{
        {"IntensityName=x\r\nnothing\r\n", "Line 2 of the calibration file is no setting of its own."},
        {"IntensityName=x\r\nIntensityName=y\r\n", "Line 2 of the calibration file"},
        {broken, "The calibration file has no SpatialUnit."},
        {"SpatialName=a\nSpatialUnit=b\nSpatialScale=1\nSpatialOrigin=0 0\nSpatialAngle=0",
         "SpatialScale holds"},
        {"Width=3", "a setting Width that it cannot hold"},
        {"\r\n", "holds no calibration"},
    };
    for (const auto& [contents, reason] : refused) {
        writeWholeFile(path, contents);
        EXPECT_THAT(play(formatText(R"(QvCalLoad("%s"))", path.c_str())), HasSubstr(reason)) << contents;
        // Neither calibration may be set, even where the intensity part of the file was complete
        // and only the spatial part failed.
        EXPECT_EQ(ICALGETHANDLE(third), nullptr);
        EXPECT_EQ(SCALGETHANDLE(third), nullptr);
    }
    EXPECT_THAT(play(R"(QvCalLoad("missing.cal"))"), HasSubstr("Cannot open missing.cal"));
}

TEST_F(Panels, CalibrationWindowsDescribeTheActiveImagesCalibration)
{
    const auto lines = [](bool intensity) {
        return (intensity ? host::app().panels.intensity : host::app().panels.spatial).shown().lines();
    };
    open(randomImage(IMT_GRAY, 4, 4));
    run(kCalibrate);
    open(randomImage(IMT_GRAY, 4, 4));
    // Both windows open while the second image, which has no calibration, is active.
    run("QvIcalShow(1)\nQvScalShow(1)\nQvIcalMove(10, 20)\nQvIcalShowFormat(1)");
    const HWND window = FindWindow("QvPanel", "Intensity Calibration");
    ASSERT_NE(window, HWND{});
    EXPECT_EQ(windowRect(window).left, 10);
    EXPECT_EQ(windowRect(window).top, 20);
    EXPECT_THAT(lines(true), ::testing::ElementsAre("The image has no intensity calibration."));

    // The windows follow the active image. The intensity values now show one decimal, as
    // QvIcalShowFormat(1) asked, while the spatial window keeps its two.
    run("QvAppSelectDoc(0)");
    EXPECT_THAT(lines(true), ::testing::Contains("Fitted to the order 2 through 0.0 = 10.0, 100.0 = 50.0, "
                                                 "255.0 = 40.0"));
    EXPECT_THAT(lines(false), ::testing::Contains("Pixels per unit: 2.00 across, 4.00 down"));
    EXPECT_THAT(play("QvIcalShowFormat(7)"), HasSubstr("0 to 6 decimals"));

    run("QvIcalShow(0)");
    // The window is destroyed, not merely hidden, so a later move is refused.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(play("QvIcalMove(0, 0)"), "script:1: The intensity calibration window is not shown.");
    SendMessage(FindWindow("QvPanel", "Spatial Calibration"), WM_CLOSE, 0, 0);
    EXPECT_EQ(play("QvScalMove(0, 0)"), "script:1: The spatial calibration window is not shown.");
}

TEST_F(Panels, DisplayTablesTravelThroughFilesAndCanBeUndone)
{
    const ImageId first = open(randomImage(IMT_GRAY, 4, 4));
    DisplayLut inverted{};
    for (int level = 0; level < 256; ++level)
        inverted.red[level] = inverted.green[level] = inverted.blue[level] = uint8_t(255 - level);
    // One blue entry breaks the symmetry, so channels written in the wrong order would show at
    // level 3.
    inverted.blue[3] = 9;
    Image(first).setDisplayLut(inverted);
    const std::string text = saved(R"(QvLutSave("%s", "inverted"))");
    EXPECT_THAT(text,
                ::testing::StartsWith("# inverted\r\n0 255 255 255\r\n1 254 254 254\r\n2 253 253 253\r\n"
                                      "3 252 252 9\r\n"));
    EXPECT_THAT(text, ::testing::EndsWith("\r\n255 0 0 0\r\n"));

    const ImageId second = open(randomImage(IMT_GRAY, 4, 4));
    const DisplayLut before = Image(second).displayLut();
    const std::string path = scratch / "saved.txt";
    run(formatText("QvLutShow(1)\nQvLutLoad(\"%s\")", path.c_str()));
    EXPECT_EQ(Image(second).displayLut(), inverted);
    EXPECT_NE(panel("Display Table"), HWND{});
    // Loading a table is a step that can be undone, which brings back the one copied above.
    run("QvWsUndo(0)");
    EXPECT_EQ(Image(second).displayLut(), before);

    // Drops the title line, so the line for level n is line n + 1 in the cases below.
    const std::string lines = text.substr(text.find("0 255"));
    // In turn: the last level is missing, level 1 is skipped, a value is above 255, a level has
    // two values instead of three, and there is one level too many.
    const std::vector<std::pair<std::string, const char*>> refused{
        {lines.substr(0, lines.rfind("255 0 0 0")), "gives 255 of the 256 levels"},
        {"0 1 1 1\n2 2 2 2\n", "Line 2 should be level 1"},
        {"0 256 0 0\n", "Line 1 should be level 0"},
        {"0 1 1\n", "Line 1 should be level 0"},
        {lines + "256 0 0 0\r\n", "Line 257 should be level 256"},
    };
    for (const auto& [contents, reason] : refused) {
        writeWholeFile(path, contents);
        EXPECT_THAT(play(formatText(R"(QvLutLoad("%s"))", path.c_str())), HasSubstr(reason));
        EXPECT_EQ(Image(second).displayLut(), before);
    }
    open(randomImage(IMT_BILEVEL, 4, 4));
    // The file still holds the last broken table, yet the message is about the image, so the type
    // is checked before the contents.
    EXPECT_THAT(play(formatText(R"(QvLutLoad("%s"))", path.c_str())),
                HasSubstr("does not support this type of image"));
    run("QvLutShow(0)");
    EXPECT_EQ(panel("Display Table"), HWND{});
}

// Columns 2 to 5 and rows 3 to 4, both ends included, make 4 x 2 = 8 pixels.
constexpr const char* kMarkBox = "r.left=2\nr.top=3\nr.right=5\nr.bottom=4\nQvArzCreateBox(r)";

TEST_F(Panels, EachAreaMarkedWithTheMeasuringToolIsMeasuredInTheImagesCalibrations)
{
    // Each pixel's level is its column, so the mean of a box equals the x of its centre.
    const auto ramp = [] { return makeImage<uint8_t>(IMT_GRAY, 10, 10, [](int x, int) { return x; }); };
    open(ramp());
    // The scale is set between the two boxes, so only the second is measured in units. The last
    // box is marked after QvMeasTool(0) and adds no measurement.
    const std::string recording = record([&] {
        run(std::string("QvMeasShow(1)\nQvMeasTool(1)\n") + kMarkBox +
            "\nQvScalCreate()\nQvScalSetUnit(2, "
            "2)\nr.left=0\nQvArzCreateBox(r)\nQvMeasTool(0)\nQvArzShow(0)\n" +
            kMarkBox);
    });
    const std::string header =
        "Number\tImage\tArea\tPerimeter\tMean\tLowest\tHighest\tCentre X\tCentre Y\tWidth\tHeight\r\n";
    // Eight pixels of the levels 2 to 5, in two rows of four; then twelve at one unit to two pixels.
    const std::string data =
        header + "0\t0\t8\t12\t3.5\t2\t5\t3.5\t3.5\t4\t2\r\n" + "1\t0\t3\t8\t2.5\t0\t5\t2.5\t3.5\t3\t1\r\n";
    EXPECT_EQ(saved(R"(QvMeasSaveData("%s", 0))"), data);

    restart();
    open(ramp());
    run(recording);
    EXPECT_EQ(saved(R"(QvMeasSaveData("%s", 0))"), data);
    ASSERT_NE(panel("Measurements"), HWND{});

    // Switches off the perimeter and the height, then deletes the first measurement, so the second
    // one moves up to number 0. The save below appends to the earlier table.
    run("QvMeasAttr(1, 0)\nQvMeasAttr(8, 0)\nQvMeasDelete(0)");
    EXPECT_EQ(saved(R"(QvMeasSaveData("%s", 1))"),
              data + "Number\tImage\tArea\tMean\tLowest\tHighest\tCentre X\tCentre Y\tWidth\r\n"
                     "0\t0\t3\t2.5\t0\t5\t2.5\t3.5\t3\r\n");

    const std::string outlines = "box 1 1 3 3\r\nellipse 0 0 9 5\r\noutline 0 0 9 0 0 9\r\n";
    const std::string path = scratch / "shapes.txt";
    writeWholeFile(path, outlines);
    // The three shapes join the measurement that is left, so the box is number 1 when it is
    // tagged. Deleting number 0 moves it down to 0, and the tag goes with it.
    run(formatText("QvMeasLoadOutline(\"%s\")\nQvMeasTag(1, 1)\nQvMeasDelete(0)", path.c_str()));

    EXPECT_EQ(host::app().panels.measurements.all().size(), 3U);
    EXPECT_TRUE(host::app().panels.measurements.all()[0].tagged);
    EXPECT_EQ(saved(R"(QvMeasSaveOutline("%s"))"), outlines);

    // The second case begins with a valid box, and the count of 3 afterwards shows that nothing of
    // a broken file is kept. Blank lines count in the line numbers.
    const std::vector<std::pair<std::string, const char*>> refused{
        {"box 1 1 3\r\n", "Line 1 is no box, ellipse or outline."},
        {"box 0 0 1 1\r\n\r\noutline 0 0 1 1\r\n", "Line 3 is no box"},
        {"ellipse 20 20 30 30\r\n", "Line 1: The shape has no pixel inside the image."},
    };
    for (const auto& [contents, reason] : refused) {
        writeWholeFile(path, contents);
        EXPECT_THAT(play(formatText("QvMeasLoadOutline(\"%s\")", path.c_str())), HasSubstr(reason))
            << contents;
        EXPECT_EQ(host::app().panels.measurements.all().size(), 3U);
    }
    // Valid numbers are 0 to 2. The negative case is -2 because QvMeasDelete takes -1, used below,
    // to mean all of them.
    for (const char* line : {"QvMeasDelete(3)", "QvMeasTag(-2, 1)"})
        EXPECT_THAT(play(line), HasSubstr("There are 3 measurements")) << line;
    EXPECT_THAT(play("QvMeasAttr(9, 1)"), HasSubstr("measures are 0 to 8"));
    EXPECT_THAT(play("QvMeasTool(4)"), HasSubstr("0 none, 1 the box"));

    run("QvMeasMove(40, 50)\nQvMeasDelete(-1)");
    EXPECT_EQ(windowRect(panel("Measurements")).left, 40);
    EXPECT_TRUE(host::app().panels.measurements.all().empty());
    run("QvMeasShow(0)");
    EXPECT_EQ(play("QvMeasRestore()"), "script:1: The measurement window is not shown.");
}

TEST_F(Panels, ControlsSetTheDisplayTableOfAChannel)
{
    open(randomImage(IMT_GRAY, 4, 4));
    const auto shown = [&](int level) { return Image(activeImage()).displayLut().red[level]; };
    // Worked out from the line through the middle at the contrast's angle, shifted by the brightness.
    run("QvLutSetControl(LUT_GAMMA, 2, 0)");
    // 255 x (64 / 255) ^ (1 / 2) is about 127.7, rounded to 128.
    EXPECT_EQ(shown(64), 128);
    run("QvLutSetControl(LUT_GAMMA, 1, 0)\nQvLutSetControl(LUT_BRIGHTNESS, 60, 0)");
    EXPECT_EQ(shown(100), 136);
    // Kept to compare with after the undo: this is the level under the brightness alone.
    const int brightened = shown(153);
    run("QvLutSetControl(LUT_CONTRAST, 100, 0)");
    // At full contrast the line stands upright, so the table is a step, with 153 giving 0 and the
    // next level 255.
    EXPECT_EQ(shown(153), 0);
    EXPECT_EQ(shown(154), 255);
    run("QvWsUndo(0)");
    EXPECT_EQ(shown(100), 136);
    // The undone contrast is gone from the channel's settings too, so a table built anew has it not.
    run("QvLutSetControl(LUT_GAMMA, 1, 0)");
    EXPECT_EQ(shown(100), 136);
    EXPECT_EQ(shown(153), brightened);

    // The last case is a matter of the image: a gray one has no channel 1.
    const std::vector<std::pair<const char*, const char*>> refused{
        {"QvLutSetControl(LUT_GAMMA, 10, 0)", "0.1 to 9.7"},
        {"QvLutSetControl(LUT_BRIGHTNESS, -1, 0)", "brightness is 0 to 100"},
        {"QvLutSetControl(3, 1, 0)", "LUT_BRIGHTNESS, LUT_CONTRAST or LUT_GAMMA"},
        {"QvLutSetControl(LUT_GAMMA, 1, 1)", "channel 0 only"},
    };
    for (const auto& [line, reason] : refused)
        EXPECT_THAT(play(line), HasSubstr(reason)) << line;

    open(randomImage(IMT_RGB, 4, 4));
    // Channel 3 is blue. The red table still gives 64 for 64, so the control touched one channel
    // alone.
    run("QvLutSetControl(LUT_GAMMA, 2, 3)");
    EXPECT_EQ(Image(activeImage()).displayLut().blue[64], 128);
    EXPECT_EQ(Image(activeImage()).displayLut().red[64], 64);
    EXPECT_THAT(play("QvLutSetControl(LUT_GAMMA, 1, 4)"), HasSubstr("channels are 0 to 3"));
}

} // namespace
} // namespace qv::test
