/*
 * Runs the object counting statements on small drawn images and compares the answers with values
 * that can be worked out by hand. Statements go in as script text, numbers come back through a
 * WM_HOSTCOMMAND message, and tables, settings and outlines come back through a file in the
 * scratch folder. Settings last from one run to the next within a test, so each step builds on
 * those before it, and a changed range or attribute shows in the answers after the next count.
 * Refused input is checked by the message that play returns.
 */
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

class ObjectCounting : public ::testing::Test, protected RunningApp {
protected:
    /// What `QvBlbGet` or `QvBlbData` answers, as an outside program asks for it.
    int32_t ask(MacroCode code, std::initializer_list<int16_t> arguments) const
    {
        // Starts at a value that no test expects, so an answer that was not written shows up as a
        // failure.
        int32_t answer = -99;
        // The count includes one cell more than the arguments, since the address for the answer
        // follows them as the last cell.
        MacroArgBlock block{static_cast<int16_t>(arguments.size() + 1), {}};
        std::ranges::copy(arguments, block.cells.begin());
        block.cells[arguments.size()] = toParam(&answer);
        // The block and the answer are locals passed by address. That works because SendMessage
        // does not return before the frame has handled the message.
        EXPECT_EQ(SendMessage(frame(), WM_HOSTCOMMAND, code, toParam(&block)), MACRO_OK);
        return answer;
    }

    // The statement is a format with one %s, which takes the path. Every call writes the same
    // file, so its contents are those of the latest call; a file that cannot be read gives an
    // empty text.
    std::string saved(const std::string& statement)
    {
        const std::string path = scratch / "saved.txt";
        run(formatText(statement.c_str(), path.c_str()));
        return readWholeFile(path).value_or("");
    }
};

/// A square of 4 pixels, a ring of 16 around a hole of 9, two pixels that touch at a corner, and a pixel
/// in the image's corner, all at 200 on black.
OwnedImage objectsImage()
{
    return makeImage<uint8_t>(IMT_GRAY, 12, 8, [](int x, int y) {
        const bool square = x >= 1 && x <= 2 && y >= 1 && y <= 2;
        const bool ring = x >= 5 && x <= 9 && y >= 1 && y <= 5 && !(x >= 6 && x <= 8 && y >= 2 && y <= 4);
        const bool diagonal = (x == 1 && y == 5) || (x == 2 && y == 6);
        return square || ring || diagonal || (x == 11 && y == 7) ? 200 : 0;
    });
}

TEST_F(ObjectCounting, ObjectsAreTheConnectedPixelsInTheRangeAsTheAttributesSay)
{
    open(objectsImage());
    const auto number = [&] { return ask(MC_BLB_GET, {0, 0}); };
    const auto area = [&](int16_t object) { return ask(MC_BLB_DATA, {object, 0, 0}); };
    run("QvBlbSetRange(128, 255)\nQvBlbCount()");
    EXPECT_EQ(number(), 4);
    // The total is 4 + 16 + 2 + 1 = 23 pixels, and 16 is the area of the ring.
    EXPECT_EQ(ask(MC_BLB_GET, {1, 0}), 23);
    EXPECT_EQ(ask(MC_BLB_GET, {5, 0}), 16);
    // Objects are numbered in the order in which a scan by rows meets them: square, ring, diagonal
    // pair, corner pixel.
    EXPECT_EQ(std::vector({area(0), area(1), area(2), area(3)}), std::vector({4, 16, 2, 1}));
    EXPECT_EQ(ask(MC_BLB_DATA, {0, 1, 0}), 8);
    // The last argument is the number of decimals, and the answer is a whole number scaled to
    // match: the pair's centre lies at x = 1.5, which one decimal turns into 15.
    EXPECT_EQ(ask(MC_BLB_DATA, {2, 5, 1}), 15);

    // The steps add up. Without corner contact the pair becomes two objects, making 5; dropping
    // edge objects removes the corner pixel, 4; a smallest size of 3 removes both single pixels,
    // 2; and the dark range leaves just the hole of the ring, 1.
    const std::vector<std::pair<const char*, int32_t>> steps{{"QvBlbSetAttr(0, 0)", 5},
                                                             {"QvBlbSetAttr(1, 1)", 4},
                                                             {"QvBlbSetAttr(2, 3)", 2},
                                                             {"QvBlbSetRange(0, 100)", 1}};
    for (const auto& [step, expected] : steps) {
        run(std::string(step) + "\nQvBlbCount()");
        EXPECT_EQ(number(), expected) << step;
    }
    // The background, which touches the edge, is dropped only while edge objects are.
    run("QvBlbSetAttr(1, 0)\nQvBlbCount()");
    // With edge objects kept, the background is object 0, as it holds the first pixel: 96 - 23 - 9
    // = 64. The hole is not part of it.
    EXPECT_EQ(area(0), 12 * 8 - 23 - 9);

    run("QvBlbSetRange(128, 255)\nQvBlbSetAttr(3, 1)\nQvBlbCount()");
    EXPECT_EQ(area(1), 25);
    // Measure 0 is the area, so the square of 4 falls below the low end of 5. The ring is left
    // alone and takes number 0.
    run("QvBlbSetFilterRange(0, 5, 100)\nQvBlbFilter()");
    const std::string header =
        "Object\tArea\tPerimeter\tMean\tLowest\tHighest\tCentre X\tCentre Y\tWidth\tHeight\r\n";
    // The ring with its hole: 16 pixels of 200 and 9 of 0.
    EXPECT_EQ(saved(R"(QvBlbSaveData("%s", 0))"), header + "0\t25\t20\t128\t0\t200\t7\t3\t5\t5\r\n");
    // At 5 pixels to the unit the area is 25 / 25 = 1, the perimeter 20 / 5 = 4 and each side 1,
    // while the centre stays in pixels. The two measures switched off lose their columns.
    run("QvScalCreate()\nQvScalSetUnit(5, 5)\nQvBlbMeasure()\nQvBlbEnableMeas(2, 0)\nQvBlbEnableMeas(3, 0)");
    EXPECT_EQ(saved(R"(QvBlbSaveData("%s", 0))"), "Object\tArea\tPerimeter\tHighest\tCentre X\tCentre "
                                                  "Y\tWidth\tHeight\r\n0\t1\t4\t200\t7\t3\t1\t1\r\n");

    // The message about 1 object relies on the filter above having left just the ring.
    const std::vector<std::pair<const char*, const char*>> refused{
        {"QvBlbSetRange(10, 5)", "0 to 255, the first no higher"},
        {"QvBlbSetAttr(4, 0)", "no attribute 4"},
        {"QvBlbSetAttr(2, 0)", "at least 1 pixel"},
        {"QvBlbSetFilterRange(9, 0, 1)", "measures are 0 to 8"},
        {"QvBlbSetFilterRange(0, 2, 1)", "low end lies no higher"},
        {"QvBlbData(1, 0, 0, 0)", "There is 1 object, number 0."},
        {"QvBlbData(0, 0, 7, 0)", "0 to 6 decimals"},
        {"QvBlbGet(6, 0, 0)", "What is asked for"},
    };
    for (const auto& [line, reason] : refused)
        EXPECT_THAT(play(line), HasSubstr(reason)) << line;

    // An RGB pixel's level is the mean of its three.
    open(makeImage<Rgb>(IMT_RGB, 3, {Rgb{200, 100, 0}, Rgb{90, 90, 80}, Rgb{250, 250, 250}}));
    // The means are 100, about 86.7 and 250, so only the first pixel is in range, though the
    // second has two channels of 90. The smallest size goes back to 1, or this single pixel would
    // be dropped, and the mean is switched on again to be read.
    run("QvBlbSetRange(90, 200)\nQvBlbSetAttr(2, 1)\nQvBlbEnableMeas(2, 1)\nQvBlbCount()");
    EXPECT_EQ(number(), 1);
    EXPECT_EQ(ask(MC_BLB_DATA, {0, 2, 0}), 100);

    run("QvBlbDelete()");
    EXPECT_EQ(number(), 0);
    EXPECT_EQ(play("QvBlbMeasure()"), "script:1: No objects have been counted.");
}

TEST_F(ObjectCounting, SettingsTravelThroughAFileAndACountReplaysFromItsRecording)
{
    open(objectsImage());
    const std::string recording = record([&] {
        run("QvBlbSetRange(100, 250)\nQvBlbSetAttr(0, 0)\nQvBlbSetAttr(2, 2)\nQvBlbSetFilterRange(0, 1, 10)\n"
            "QvBlbEnableMeas(1, 0)\nQvBlbShow(1)\nQvBlbShowData(1)\nQvBlbShowStatistics(1)\nQvBlbUpdate(1)");
    });
    const std::string data = saved(R"(QvBlbSaveData("%s", 0))");
    // A header and one object: the square's 4 pixels pass the filter of 1 to 10 and the ring's 16
    // do not, while the single pixels are below the smallest size of 2.
    EXPECT_EQ(splitLines(data).size(), 1U + 1U);
    const std::string settings = saved(R"(QvBlbSaveSetting("%s"))");
    EXPECT_EQ(settings, "Range=100 250\r\nEightConnected=0\r\nDropEdgeObjects=0\r\nSmallestObject=2\r\n"
                        "FillHoles=0\r\nMeasures=0 2 3 4 5 6 7 8\r\nFilter0=1 10\r\n");
    for (const char* title : {"Object Counting", "Object Data", "Object Statistics"})
        EXPECT_NE(FindWindow("QvPanel", title), HWND{}) << title;

    // The image is opened again by hand, because the recording holds only the counting statements.
    restart();
    open(objectsImage());
    run(recording);
    EXPECT_EQ(saved(R"(QvBlbSaveData("%s", 0))"), data);

    restart();
    const std::string path = scratch / "saved.txt";
    // The data table saved above went into this same file, so the settings have to be written back
    // before they are loaded.
    writeWholeFile(path, settings);
    run(formatText("QvBlbLoadSetting(\"%s\")", path.c_str()));
    EXPECT_EQ(saved(R"(QvBlbSaveSetting("%s"))"), settings);
    // One number where a range needs two, a range whose low end is above its high end, and an
    // unknown name. None of them may change the settings, as the last check shows.
    for (const char* broken :
         {"Range=1\r\n",
          "Range=9 3\r\nEightConnected=0\r\nDropEdgeObjects=0\r\nSmallestObject=2\r\nFillHoles=0\r\n",
          "Colour=1\r\n"}) {
        writeWholeFile(path, broken);
        EXPECT_THAT(play(formatText("QvBlbLoadSetting(\"%s\")", path.c_str())), HasSubstr("saved.txt: "))
            << broken;
    }
    EXPECT_EQ(saved(R"(QvBlbSaveSetting("%s"))"), settings);
}

TEST_F(ObjectCounting, ObjectsAreSmoothedSplitAtNecksAndKeptAsTheirRuns)
{
    // Two squares of 5 joined by a bridge of 2 pixels, and a single pixel.
    open(makeImage<uint8_t>(IMT_GRAY, 16, 8, [](int x, int y) {
        const bool squares = y <= 4 && (x <= 4 || (x >= 7 && x <= 11));
        return squares || (y == 2 && x >= 5 && x <= 6) || (x == 15 && y == 7) ? 255 : 0;
    }));
    const auto areas = [&] {
        std::vector<int32_t> found;
        for (int16_t object = 0; object < ask(MC_BLB_GET, {0, 0}); ++object)
            found.push_back(ask(MC_BLB_DATA, {object, 0, 0}));
        return found;
    };
    run("QvBlbCount()");
    // The bridge joins the squares into one object of 25 + 25 + 2 pixels.
    EXPECT_EQ(areas(), (std::vector<int32_t>{52, 1}));
    // Each square keeps the half of the bridge that is nearer to it.
    run("QvBlbSplitObjects(1)");
    EXPECT_EQ(areas(), (std::vector<int32_t>{26, 26, 1}));

    // A square loses its corners, where fewer than five of nine are its own; a single pixel goes.
    run("QvBlbSmoothObjects(2)");
    // Each object of 26 loses four corners, which have 4 of nine, and its bridge pixel, which also
    // has 4, leaving 21. The second pass finds at least 5 around every pixel left and removes
    // nothing.
    EXPECT_EQ(areas(), (std::vector<int32_t>{21, 21}));
    const std::string outlines = saved(R"(QvBlbSaveOutline("%s"))");
    // After the object's number come runs of row, first column and last column. Object 0 has 3
    // pixels in row 0, 5 in each of rows 1 to 3 and 3 in row 4, 21 in all.
    EXPECT_THAT(outlines, ::testing::StartsWith("0 0 1 3 1 0 4 2 0 4 3 0 4 4 1 3\r\n1 0 8 10 1 7 11"));

    const std::string path = scratch / "saved.txt";
    // The pixels are now random, so the areas can come only from the runs in the file.
    open(randomImage(IMT_GRAY, 16, 8));
    run(formatText("QvBlbLoadOutline(\"%s\")", path.c_str()));
    EXPECT_EQ(areas(), (std::vector<int32_t>{21, 21}));
    // A run without its end, a run past the last column 15, rows out of order, and a letter for a
    // number. The objects already there stay after each.
    for (const char* broken : {"0 1 1\r\n", "0 1 1 20\r\n", "0 2 1 2 1 1 2\r\n", "0 1 x 2\r\n"}) {
        writeWholeFile(path, broken);
        EXPECT_THAT(play(formatText("QvBlbLoadOutline(\"%s\")", path.c_str())),
                    HasSubstr("Line 1 is no object's number and its runs"))
            << broken;
        EXPECT_EQ(areas().size(), 2U);
    }
    for (const char* passes : {"0", "101", "32767"}) {
        EXPECT_THAT(play(formatText("QvBlbSmoothObjects(%s)", passes)), HasSubstr("1 to 100 passes"));
        EXPECT_THAT(play(formatText("QvBlbSplitObjects(%s)", passes)), HasSubstr("1 to 100 peelings"));
    }
}

TEST_F(ObjectCounting, WindowsShowTheObjectsTheirHistogramAndTheirScattergram)
{
    open(objectsImage());
    run("QvBlbSetAttr(0, 1)\nQvBlbCount()\nQvBlbShowHistogram(0, 3, 1)\nQvBlbShowScattergram(0, 1, 1)\n"
        "QvBlbShowObjectWindow(1)");
    // The colours are read from the screen, so the windows must have been painted first.
    settle();
    const HWND map = FindWindow("QvPanel", "Objects");
    ASSERT_NE(map, HWND{});
    // The first object in the first colour, the fourth in the fourth.
    EXPECT_GT(countPixels(windowRect(map), RGB(200, 0, 0)), 0);
    EXPECT_GT(countPixels(windowRect(map), RGB(200, 140, 0)), 0);
    EXPECT_NE(FindWindow("QvPanel", "Scattergram"), HWND{});
    // Areas of 1, 2, 4 and 16 pixels in three bins from 1 to 16.
    EXPECT_EQ(host::app().panels.objects.histogramText(0, 3),
              "From\tTo\tObjects\r\n1\t6\t3\r\n6\t11\t0\r\n11\t16\t1\r\n");
    EXPECT_NE(FindWindow("QvPanel", "Object Histogram"), HWND{});

    EXPECT_THAT(play("QvBlbShowHistogram(0, 0, 1)"), HasSubstr("1 to 256 bins"));
    EXPECT_THAT(play("QvBlbShowScattergram(0, 9, 1)"), HasSubstr("measures are 0 to 8"));
    run("QvBlbShowObjectWindow(0)\nQvBlbShowScattergram(0, 1, 0)");
    EXPECT_EQ(FindWindow("QvPanel", "Objects"), HWND{});
    EXPECT_EQ(FindWindow("QvPanel", "Scattergram"), HWND{});
}

} // namespace
} // namespace qv::test
