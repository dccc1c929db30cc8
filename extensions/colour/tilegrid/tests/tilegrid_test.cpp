/*
 * Tests the test strip extension inside a running host, with small computed images as sources.
 * Strips are made by macro statements, by a direct call of the DLL's exported entry, or by menu
 * commands with scripted dialogs. The tests then read the active image and compare its pixels with
 * the source passed through a display table that tableFor has the image manager build, or check
 * recordings, image counts and profile entries. The fixture holds the DLL, while the source has to
 * be opened before a strip is asked for. Rejected input must leave the number of images unchanged.
 */
#include "common/command_table.h"
#include "common/display_table.h"
#include "common/extension.h"
#include "common/palettes.h"
#include "platform/controls/list_box.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "testing/application/running_app.h"
#include "testing/faults.h"
#include "testing/images.h"
#include "testing/progress_log.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

// Rows above the first line of tiles, in pixels. With the gap below, a single row of tiles 48 high
// gives a strip of 48 + 4 + 25 = 77 lines.
constexpr int kTitleBand = 25;
// White pixels before each column of tiles and after the last one, so n columns have n + 1 gaps:
// three tiles of 60 take (60 + 4) * 3 + 4 = 196 pixels.
constexpr int kGap = 4;

/// What the image manager's display table makes of a gray level under the given settings, read from an
/// image of its own.
DisplayLut tableFor(PixelType type, int16_t brightness, int16_t contrast, uint32_t gamma, int16_t channel)
{
    // One pixel is enough, because only the image's table is read back and not its pixels. The
    // type matters, since the table is built for an image of that type.
    const OwnedImage image = createImage(1, 1, type);
    const OpenInstance instance(image.get(), IMA_READWRITE);
    auto* params = instance.ask<LutParams*>(IMC_LUTPARAMS, channel);
    params->brightness = brightness;
    params->contrast = contrast;
    params->gammaCode = IMGAMMATOCODE(gamma);
    // The parameters written through the pointer have to be in place before the build, and the
    // table is fetched after it; asked for earlier, it would not reflect these settings.
    instance.send(IMC_LUTBUILD);
    return instance.ask<DisplayLut>(IMC_GETLUT);
}

uint8_t ramp(int x, int y)
{
    // Values wrap at 256: at x = 59, y = 23 the sum 259 is stored as 3. Source and expectation
    // both call this function, so the wrap does not disturb a comparison.
    return static_cast<uint8_t>(4 * x + y);
}

class Tilegrid : public ::testing::Test, protected RunningApp {
protected:
    // Calls the DLL's entry itself instead of playing a statement's text, so that a test can hand
    // in its own progress block and see the MacroResult.
    MacroResult execute(uint16_t code, std::initializer_list<intptr_t> values, MacroExecBlock* exec)
    {
        // Cells beyond the given values stay zero. The list must not be longer than the cell
        // array, as the copy does not check.
        MacroArgBlock cells{};
        std::ranges::copy(values, cells.cells.begin());
        const auto entry = findExport<decltype(MACROEXECFUNCTION)>(module_.get(), "MACROEXECFUNCTION");
        return entry(frame(), code, &cells, exec);
    }

    /// The pixels of the strip in the rectangle, line after line.
    template <class Pixel>
    std::vector<Pixel> tilePixels(const RECT& rect) const
    {
        // Right and bottom belong to the rectangle: from left to left + 59 are 60 columns. This is
        // why callers add the size less one.
        const OpenInstance tile(activeImage(), IMA_READ, rect);
        std::vector<Pixel> pixels;
        for (int y = 0; y < tile.height(); ++y) {
            const std::span<const Pixel> line = tile.line<const Pixel>(y);
            // Takes the tile's width from each line, so anything the span holds past that width
            // stays out and the result is exactly width * height pixels.
            pixels.insert(pixels.end(), line.begin(), line.begin() + tile.width());
        }
        return pixels;
    }

    // A member is constructed after the RunningApp base and destroyed before it, so the DLL is
    // held only while the application exists.
    Library module_{LoadLibrary("TILEGRID.DLL")};
};

TEST_F(Tilegrid, BrightnessTilesShowTheSourceThroughEachStepOfTheRange)
{
    const ImageId source = open(makeImage<uint8_t>(IMT_GRAY, 60, 48, ramp));
    // Three columns, one row, brightness from 0 to 100, pictures at 100 percent, then the three
    // channel flags. The recording has to repeat this text exactly.
    const std::string statement = "QvWsTestStrips(3, 1, LUT_BRIGHTNESS, 0, 100, 100, 1, 1, 1)";
    EXPECT_EQ(record([&] { run(statement); }), statement + "\n");
    ASSERT_NE(activeImage(), source);
    const Image strip(activeImage());
    EXPECT_EQ(strip.type(), IMT_GRAY);
    EXPECT_EQ(strip.width(), (60 + kGap) * 3 + kGap);
    EXPECT_EQ(strip.height(), 48 + kGap + kTitleBand);

    for (const int tile : {0, 1, 2}) {
        // Three tiles over 0 to 100 stand at 0, 50 and 100. Contrast 45 and gamma 10000 in the
        // next line are the neutral settings, so brightness alone differs.
        const auto brightness = static_cast<int16_t>(50 * tile);
        const DisplayLut table = tableFor(IMT_GRAY, brightness, 45, 10000, 0);
        // Gives 4, 68 and 132: the leading gap, then steps of a 60 pixel picture and its gap.
        const auto left = static_cast<int16_t>(kGap + (60 + kGap) * tile);
        // The label lies over the bottom of the tile; the top half is the picture alone.
        const std::vector<uint8_t> shown = tilePixels<uint8_t>({left, kTitleBand, int16_t(left + 59), 48});
        std::vector<uint8_t> expected;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 60; ++x)
                expected.push_back(table.red[ramp(x, y)]);
        }
        EXPECT_EQ(shown, expected) << "tile " << tile;
    }
    // The gaps stay white, and the source shows itself as it did.
    EXPECT_THAT(tilePixels<uint8_t>({0, kTitleBand, 3, 40}), ::testing::Each(255));
    EXPECT_EQ(Image(source).displayLut(), displayLutOf(kIdentityLut));
}

TEST_F(Tilegrid, AResizedStripShrinksTheSourceOnceAndCountsThatInItsProgress)
{
    // Blocks of 2 x 2 equal pixels, so that every way of halving the source keeps the same values.
    const auto level = [](int x, int y) { return static_cast<uint8_t>(x / 2 + 4 * (y / 2)); };
    // The highest level is 99 + 4 * 23 = 191, so nothing wraps and the value is the same
    // throughout a 2 x 2 block.
    open(makeImage<uint8_t>(IMT_GRAY, 200, 48, level));
    ProgressLog progress;
    // The third cell, 0, selects brightness and the sixth, 50, halves the source to 100 x 24. The
    // call goes through execute because a played statement offers no place for the progress log.
    ASSERT_EQ(execute(MC_WS_TESTSTRIPS, {2, 1, 0, 0, 100, 50, 1, 1, 1}, progress.block()), MACRO_OK);
    const Image strip(activeImage());
    savePicture("pictures/tilegrid_resized.png", activeWindow());
    ASSERT_EQ(strip.width(), (100 + kGap) * 2 + kGap);
    for (const int tile : {0, 1}) {
        const DisplayLut table = tableFor(IMT_GRAY, static_cast<int16_t>(100 * tile), 45, 10000, 0);
        const auto left = static_cast<int16_t>(kGap + (100 + kGap) * tile);
        const std::vector<uint8_t> shown =
            tilePixels<uint8_t>({left, kTitleBand, int16_t(left + 99), kTitleBand + 23});
        std::vector<uint8_t> expected;
        for (int y = 0; y < 24; ++y) {
            // A shrunk pixel stands for the source block that starts at twice its coordinates:
            // (10, 3) comes from (20, 6), whose level is 10 + 4 * 3 = 22.
            for (int x = 0; x < 100; ++x)
                expected.push_back(table.red[level(2 * x, 2 * y)]);
        }
        EXPECT_EQ(shown, expected) << "tile " << tile;
    }
    // The clearing steps through the strip's lines, the shrinking through the source's, and each tile
    // through the lines of the shrunk copy after a source's worth of steps.
    const int height = strip.height();
    // The range counts the strip's own lines once and the source's 48 lines three times: once for
    // the shrinking and once for each of the two tiles.
    std::string expected = formatText("start 0..%d", 48 * 3 + height);
    for (int step = 0; step < height + 48; ++step)
        expected += formatText(" %d", step);
    // A tile reports only its 24 lines but is allotted 48 steps. The first runs from height + 48
    // to height + 71, then the count jumps to height + 96 for the second, and ends at height +
    // 119.
    for (const int tile : {0, 1}) {
        for (int line = 0; line < 24; ++line)
            expected += formatText(" %d", height + 48 * (tile + 1) + line);
    }
    EXPECT_EQ(progress.text(), expected + " end");
}

TEST_F(Tilegrid, OnlyTheChosenChannelsOfAColourImageVary)
{
    // Wide enough for the title, which would otherwise widen the strip.
    open(makeImage<Rgb>(IMT_RGB, 200, 40, [](int x, int y) {
        // The three channels follow different patterns, so a table applied to the wrong channel
        // shows up in the comparison. Green stays between 1 and 200 and blue reaches 117, so
        // neither wraps.
        return Rgb{ramp(x, y), uint8_t(200 - x), uint8_t(3 * y)};
    }));
    // Both ends of the range are 200, so the single tile has gamma 2.00, which is 20000 in the
    // units that tableFor takes. Of the channel flags only the first, red, is set.
    run("QvWsTestStrips(1, 1, LUT_GAMMA, 200, 200, 100, 1, 0, 0)");
    const DisplayLut table = tableFor(IMT_RGB, 50, 45, 20000, 1);
    const std::vector<Rgb> shown = tilePixels<Rgb>({kGap, kTitleBand, kGap + 199, kTitleBand + 9});
    // Recovers the place from the running index, with 200 pixels to a line: index 205 is x = 5, y
    // = 1.
    for (size_t i = 0; i < shown.size(); ++i) {
        const int x = static_cast<int>(i % 200), y = static_cast<int>(i / 200);
        // Red goes through the table; green and blue must equal the source, as their flags are
        // zero.
        ASSERT_EQ(shown[i], (Rgb{table.red[ramp(x, y)], uint8_t(200 - x), uint8_t(3 * y)})) << x << "," << y;
    }
}

TEST_F(Tilegrid, StatementsReplayToTheSamePixels)
{
    // Covers gamma and contrast alone and the three combinations, some with a channel left out.
    // The leading zero in 050 and the double space before LUT_BRIGHTNESS belong to the recorded
    // text, which is compared character by character below.
    for (const char* statement :
         {"QvWsTestStrips(2, 2, LUT_GAMMA, 050, 250, 50, 1, 1, 1)",
          "QvWsTestStrips(2, 1, LUT_CONTRAST, 20, 90, 75, 0, 1, 1)",
          "QvWsTestStrips2(3, 2, LUT_GAMMA, 100, 300,  LUT_BRIGHTNESS, 30, 70, 40, 1, 1, 1)",
          "QvWsTestStrips2(2, 3, LUT_GAMMA, 100, 200, LUT_CONTRAST, 30, 70, 40, 1, 1, 0)",
          "QvWsTestStrips2(2, 2, LUT_BRIGHTNESS, 10, 90, LUT_CONTRAST, 30, 70, 60, 1, 1, 1)"}) {
        const std::string recording = expectReplay(
            [&] {
                open(makeImage<Rgb>(IMT_RGB, 50, 30, [](int x, int y) { return Rgb{ramp(x, y), 90, 10}; }));
            },
            [&] { run(statement); });
        EXPECT_EQ(recording, std::string(statement) + "\n");
    }
}

TEST_F(Tilegrid, StatementsOutsideTheDialogsLimitsFailAndMakeNothing)
{
    open(makeImage<uint8_t>(IMT_GRAY, 20, 20, ramp));
    // Each statement breaks one rule: 0 or 10 columns, an unknown kind, a brightness below 0, a
    // contrast above 100, a gamma of 0.05, a size of 4 percent, a combination with one column, and
    // an unknown first kind in a combination.
    for (const char* statement :
         {"QvWsTestStrips(0, 1, LUT_GAMMA, 100, 200, 50, 1, 1, 1)",
          "QvWsTestStrips(10, 1, LUT_GAMMA, 100, 200, 50, 1, 1, 1)",
          "QvWsTestStrips(2, 2, 7, 100, 200, 50, 1, 1, 1)",
          "QvWsTestStrips(2, 2, LUT_BRIGHTNESS, -5, 20, 50, 1, 1, 1)",
          "QvWsTestStrips(2, 2, LUT_CONTRAST, 5, 120, 50, 1, 1, 1)",
          "QvWsTestStrips(2, 2, LUT_GAMMA, 5, 200, 50, 1, 1, 1)",
          "QvWsTestStrips(2, 2, LUT_GAMMA, 100, 200, 4, 1, 1, 1)",
          "QvWsTestStrips2(1, 3, LUT_GAMMA, 100, 200, LUT_CONTRAST, 30, 70, 40, 1, 1, 1)",
          "QvWsTestStrips2(3, 2, 5, 100, 200, LUT_CONTRAST, 30, 70, 40, 1, 1, 1)"}) {
        // play returns a text that is empty on success, so a refusal must give some text. The
        // recording has to stay empty too, or a macro would replay a statement that failed.
        const std::string recording = record([&] { EXPECT_NE(play(statement), "") << statement; });
        EXPECT_EQ(recording, "") << statement;
        EXPECT_EQ(imageCount(), 1U) << statement;
    }
    // With no channel chosen, a colour strip would have nothing to vary and is refused. A gray
    // image takes the same three zeros, as the brightness dialog's recording below shows. The
    // count of 2 is the two sources.
    open(makeImage<Rgb>(IMT_RGB, 20, 20, [](int, int) { return Rgb{}; }));
    EXPECT_NE(play("QvWsTestStrips(2, 2, LUT_GAMMA, 100, 200, 50, 0, 0, 0)"), "");
    EXPECT_EQ(imageCount(), 2U);
}

TEST_F(Tilegrid, AGridWiderThanTheLimitKeepsEveryTileInsideTheImage)
{
    open(makeImage<uint8_t>(IMT_GRAY, 2000, 60, [](int x, int) { return x < 1000 ? 0 : 200; }));
    // At full size nine pictures would need 9 * 2004 + 4 = 18040 pixels, far above the limit of
    // 8192, so the pictures have to be narrowed. Both ends of the range are 50, which keeps the
    // levels 0 and 200 as they are.
    run("QvWsTestStrips(9, 1, LUT_BRIGHTNESS, 50, 50, 100, 1, 1, 1)");
    const Image strip(activeImage());
    ASSERT_EQ(strip.width(), 8192);
    // Only the width gives way: the pictures keep their 60 lines.
    EXPECT_EQ(strip.height(), 60 + kGap + kTitleBand);
    // Each of the nine narrowed pictures holds the source's dark left and light right half, and a white
    // gap follows.
    const int picture = (8192 - kGap * 10) / 9;
    for (int tile = 0; tile < 9; ++tile) {
        const auto left = static_cast<int16_t>(kGap + (picture + kGap) * tile);
        // The right edge, left + picture, lies one pixel past the picture. The line therefore has
        // 906 values: index 904 is the picture's last pixel and index 905 the first of the gap.
        const std::vector<uint8_t> line =
            tilePixels<uint8_t>({left, kTitleBand, int16_t(left + picture), kTitleBand});
        EXPECT_EQ(line.front(), 0) << tile;
        EXPECT_EQ(line[picture - 1], 200) << tile;
        EXPECT_EQ(line.back(), 255) << tile;
    }
}

TEST_F(Tilegrid, AFailedOrCancelledStripLeavesNothingBehindAndTheSourceAsItWas)
{
    const ImageId source = open(makeImage<Rgb>(IMT_RGB, 30, 20, [](int x, int y) {
        return Rgb{ramp(x, y), 7, 9};
    }));
    // Taken before the first attempt and compared after each one, so a change that an aborted
    // strip leaves in the source is noticed.
    const ImageState before(source);
    // The halftone cells carry the addresses of these two arrays, so both have to outlive the
    // calls below.
    const std::array<int16_t, 1> types{2};
    const std::array<int16_t, 6> screens{};
    struct Case {
        uint16_t code;
        std::initializer_list<intptr_t> cells;
    };
    // A gamma strip of a shrunk copy, and a colour halftone strip.
    for (const auto& [code, cells] :
         {Case{MC_WS_TESTSTRIPS, {3, 2, 2, 50, 300, 50, 1, 0, 1}},
          Case{MC_WS_TESTSTRIPSHALFTONE, {0, 1, toParam(types.data()), toParam(screens.data()), 150, 50}}}) {
        for (const Fault fault : {Fault::Allocation, Fault::ProgressStep}) {
            // A fresh log for each fault keeps the memory message of the allocation runs out of
            // the check that a cancel says nothing.
            const MessageLog messages;
            EXPECT_GT(failEach(fault,
                               [&](Failure& failure) {
                                   ProgressLog progress;
                                   // Only the call itself runs under the fault. The progress log
                                   // is built before it and the checks come after it, so neither
                                   // can be what fails.
                                   const MacroResult result =
                                       failure.during([&] { return execute(code, cells, progress.block()); });
                                   // An attempt that met no fault has to succeed. One that met a
                                   // fault may still end in MACRO_OK, so the next check admits
                                   // both results.
                                   EXPECT_TRUE(failure.happened() || result == MACRO_OK);
                                   EXPECT_THAT(result, ::testing::AnyOf(MACRO_OK, MACRO_FAILED));
                                   // The host may still refuse a strip that was made.
                                   EXPECT_EQ(imageCount(), result == MACRO_OK && imageCount() == 2 ? 2U : 1U);
                                   EXPECT_EQ(ImageState(source), before);
                                   // Closes the finished strip, so that the next attempt starts
                                   // with the source alone; otherwise the image count would keep
                                   // growing.
                                   if (imageCount() == 2)
                                       run("QvDocClose()");
                               }),
                      0)
                << code << " " << static_cast<int>(fault);
            if (fault == Fault::ProgressStep) {
                EXPECT_THAT(messages.texts, ::testing::IsEmpty()) << "A cancel says nothing.";
            } else {
                EXPECT_THAT(messages.texts, ::testing::Contains("Insufficient memory to complete operation."))
                    << code;
            }
        }
    }
}

/// The four tiles of a 2 x 2 halftone strip of a 40 x 40 source at 1:1, each as its stored bytes.
std::vector<std::vector<uint8_t>> halftoneTiles(ImageId strip, int rows)
{
    std::vector<std::vector<uint8_t>> tiles;
    // The height that a row takes beyond its 40 picture lines. It is worked out from the strip's
    // real height, so it needs no fixed figure for the label's space.
    const int band = (Image(strip).height() - kTitleBand) / rows - 40;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 2; ++column) {
            const Image image(strip);
            const int cell = (image.width() - kGap) / 2;
            // The title can make the strip wider than its tiles, and each picture then sits in the
            // middle of its cell. With a cell of 44 the shift is 0 and the lefts are 4 and 48;
            // with a cell of 100 it is 28, giving 32 and 132.
            const auto left = static_cast<int16_t>(kGap + cell * column + (cell - kGap - 40) / 2);
            const auto top = static_cast<int16_t>(kTitleBand + (40 + band) * row);
            const OpenInstance tile(strip, IMA_READ, {left, top, int16_t(left + 39), int16_t(top + 39)});
            std::vector<uint8_t> bytes;
            // A bilevel tile need not begin on a byte boundary, hence the added firstBit. Each bit
            // becomes a value of its own, so both image types yield 1600 values per tile.
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 40; ++x)
                    bytes.push_back(tile.type() == IMT_BILEVEL
                                        ? bitAt(tile.line<uint8_t>(y).data(), x + tile.firstBit())
                                        : tile.line<uint8_t>(y)[x]);
            }
            tiles.push_back(bytes);
        }
    }
    return tiles;
}

TEST_F(Tilegrid, HalftoneStripsShowEachScreenOrTypeInItsOwnTile)
{
    // The first cell, 0, keeps one type, here 1, and gives each of the four tiles another screen.
    // The array assignments are part of the recording, because the statement refers to the arrays.
    const std::string oneType = "qvHalfScreens(0) = 0\nqvHalfScreens(1) = 1\nqvHalfScreens(2) = 2\n"
                                "qvHalfScreens(3) = 3\nqvHalfTypes(0) = 1\n"
                                "QvWsTestStripsHalftone(0, 0, qvHalfTypes(0), qvHalfScreens(0), 300, 100)\n";
    open(makeImage<uint8_t>(IMT_GRAY, 40, 40, [](int x, int y) { return 3 * x + 2 * y; }));
    EXPECT_EQ(record([&] { run(oneType); }), oneType);
    const Image bilevel(activeImage());
    EXPECT_EQ(bilevel.type(), IMT_BILEVEL);
    // The resolution is held in dots per metre: 300 dots per inch times 39.37 is 11811.
    EXPECT_EQ(bilevel.resolution().x, 300 * 3937 / 100);
    const auto screens = halftoneTiles(bilevel.id(), 2);
    // Only neighbours are compared, which is enough to notice a screen that is not passed on from
    // one tile to the next.
    for (size_t i = 1; i < screens.size(); ++i)
        EXPECT_NE(screens[i], screens[i - 1]) << "tile " << i;

    // With a first cell of 1 each tile has its own type and the screen listed at the same index,
    // so six entries of both arrays are needed and the strip has three rows of two. The second
    // cell asks for colour.
    const std::string allTypes = "qvHalfScreens(0) = 1\nqvHalfScreens(1) = 0\nqvHalfScreens(2) = 2\n"
                                 "qvHalfScreens(3) = 3\nqvHalfScreens(4) = 1\nqvHalfScreens(5) = 0\n"
                                 "qvHalfTypes(0) = 0\nqvHalfTypes(1) = 1\nqvHalfTypes(2) = 2\n"
                                 "qvHalfTypes(3) = 3\nqvHalfTypes(4) = 4\nqvHalfTypes(5) = 5\n"
                                 "QvWsTestStripsHalftone(1, 1, qvHalfTypes(0), qvHalfScreens(0), 300, 100)\n";
    open(makeImage<Rgb>(IMT_RGB, 40, 40, [](int x, int y) {
        return Rgb{uint8_t(6 * x), uint8_t(5 * y), 99};
    }));
    EXPECT_EQ(record([&] { run(allTypes); }), allTypes);
    const Image colour(activeImage());
    EXPECT_EQ(colour.type(), IMT_PALETTE);
    EXPECT_EQ(colour.palette(), kPalette332);
    const auto types = halftoneTiles(colour.id(), 3);
    for (size_t i = 0; i < types.size(); ++i) {
        if (i > 0) {
            EXPECT_NE(types[i], types[i - 1]) << "tile " << i;
        }
        // An index has three bits of red, three of green and two of blue. A halftone dot is fully
        // on or off in each, so only the eight combinations of 0xE0, 0x1C and 0x03 can occur.
        EXPECT_THAT(types[i],
                    ::testing::Each(::testing::AnyOf(0x00, 0x03, 0x1C, 0x1F, 0xE0, 0xE3, 0xFC, 0xFF)));
    }
}

TEST_F(Tilegrid, HalftoneStatementsOutsideTheirTablesFail)
{
    open(makeImage<uint8_t>(IMT_GRAY, 20, 20, ramp));
    // Five valid screens; each ending below supplies the sixth and then one wrong value: screen 4,
    // type 6, 24 dots per inch or 101 percent. The first ending varies the types, the mode in
    // which the sixth screen is used.
    const std::string screens = "qvHalfScreens(0) = 0\nqvHalfScreens(1) = 1\nqvHalfScreens(2) = 2\n"
                                "qvHalfScreens(3) = 3\nqvHalfScreens(4) = 1\n";
    for (const std::string ending :
         {"qvHalfScreens(5) = 4\nqvHalfTypes(0) = 0\n"
          "QvWsTestStripsHalftone(1, 0, qvHalfTypes(0), qvHalfScreens(0), 300, 50)",
          "qvHalfScreens(5) = 0\nqvHalfTypes(0) = 6\n"
          "QvWsTestStripsHalftone(0, 0, qvHalfTypes(0), qvHalfScreens(0), 300, 50)",
          "qvHalfScreens(5) = 0\nqvHalfTypes(0) = 0\n"
          "QvWsTestStripsHalftone(0, 0, qvHalfTypes(0), qvHalfScreens(0), 24, 50)",
          "qvHalfScreens(5) = 0\nqvHalfTypes(0) = 0\n"
          "QvWsTestStripsHalftone(0, 0, qvHalfTypes(0), qvHalfScreens(0), 300, 101)"}) {
        EXPECT_NE(play(screens + ending), "") << ending;
        EXPECT_EQ(imageCount(), 1U) << ending;
    }
}

TEST_F(Tilegrid, TheRangeDialogsStartFromTheProfileCheckTheirLimitsAndRecordWhatTheyCompose)
{
    constexpr int kColumns = 100, kRows = 101, kFrom = 111, kTo = 112, kRed = 132, kGreen = 133;
    open(makeImage<uint8_t>(IMT_GRAY, 60, 48, ramp));
    // The dialog finds its block through a word of the main window that is free again afterwards.
    constexpr int kParkingWord = 2;
    EXPECT_EQ(GetWindowWord(frame(), kParkingWord), 0);
    // The script has to be set before the menu pick, because the dialog opens and is answered
    // while pick is running.
    whenDialog([&](HWND dialog) {
        EXPECT_NE(GetWindowWord(frame(), kParkingWord), 0);
        EXPECT_EQ(GetWindowText(dialog), "Brightness Test Strips");
        EXPECT_EQ(GetDlgItemText(dialog, 110), "Brightness Range");
        EXPECT_EQ(GetDlgItemText(dialog, kFrom), "50");
        EXPECT_EQ(GetDlgItemText(dialog, kTo), "75");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kRed)));
        fillIn(dialog, kColumns, "3");
        fillIn(dialog, kRows, "1");
        fillIn(dialog, kFrom, "0");
        fillIn(dialog, kTo, "120");
        // The answer is prepared before the click, as the message box appears during it. The
        // dialog stays open after the refusal, so the corrected value and a second OK go to the
        // same window.
        answerMessageBox(IDOK, "Brightness Value Out of Range.");
        clickControl(dialog, IDOK);
        fillIn(dialog, kTo, "100");
        clickControl(dialog, IDOK);
    });
    // The script sets neither the size nor the channels: the 50 percent and the three zeros are
    // what the dialog holds by itself for a gray image.
    EXPECT_EQ(record([&] {
                  EXPECT_TRUE(pick({"Image", "Test Strips", "Brightness..."}));
              }),
              "QvWsTestStrips(3, 1, LUT_BRIGHTNESS, 0, 100, 50, 0, 0, 0)\n");
    EXPECT_EQ(imageCount(), 2U);
    EXPECT_EQ(GetWindowWord(frame(), kParkingWord), 0);
    // A missing entry would read as the default 0, so 3 shows that OK stored the number of
    // columns.
    EXPECT_EQ(GetPrivateProfileInt("TESTRIPSLIB", "NumHorz", 0, scratch / "qvwin.ini"), 3);

    // A colour image offers its channels; the combo dialog wants two tiles each way, and Cancel keeps
    // the profile as it was.
    open(makeImage<Rgb>(IMT_RGB, 20, 20, [](int, int) { return Rgb{}; }));
    whenDialog([&](HWND dialog) {
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kRed)));
        EXPECT_TRUE(IsDlgButtonChecked(dialog, kGreen));
        EXPECT_EQ(GetDlgItemText(dialog, 110), "Gamma Range");
        EXPECT_EQ(GetDlgItemText(dialog, kFrom), "1.0000");
        EXPECT_EQ(GetDlgItemText(dialog, 120), "Contrast Range");
        savePicture("pictures/tilegrid_combo.png", dialog);
        fillIn(dialog, kColumns, "1");
        answerMessageBox(IDOK, "Number of Images Out of Range.");
        clickControl(dialog, IDOK);
        // 5 would be accepted, so an entry that still reads 3 afterwards shows that Cancel stored
        // nothing, and not that the value was invalid.
        fillIn(dialog, kColumns, "5");
        clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(record([&] { EXPECT_TRUE(pick({"Image", "Test Strips", "Gamma and Contrast..."})); }), "");
    // The gray source, its brightness strip and the colour source; the cancelled dialog added
    // none.
    EXPECT_EQ(imageCount(), 3U);
    EXPECT_EQ(GetPrivateProfileInt("TESTRIPSLIB", "NumHorz", 0, scratch / "qvwin.ini"), 3);
}

TEST_F(Tilegrid, TheHalftoneDialogVariesTheScreensOfOneTypeOrTheTypesInOneScreenEach)
{
    constexpr int kAllTypes = 101, kDpi = 112, kTypes = 113, kScreens = 114, kColour = 115, kBilevel = 116;
    open(makeImage<uint8_t>(IMT_GRAY, 30, 30, ramp));
    whenDialog([&](HWND dialog) {
        EXPECT_TRUE(IsDlgButtonChecked(dialog, kBilevel));
        // A gray source can only become a bilevel strip, so the colour choice is disabled.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kColour)));
        EXPECT_EQ(SendDlgItemMessage(dialog, kTypes, LB_GETCOUNT), 6);
        EXPECT_EQ(SendDlgItemMessage(dialog, kScreens, LB_GETSELCOUNT), 4);
        // 10 lies below the lower limit of 25, so OK brings up the message and leaves the dialog
        // open for the value 300.
        fillIn(dialog, kDpi, "10");
        answerMessageBox(IDOK, "Halftone DPI must be\nbetween 25 and 5000.");
        clickControl(dialog, IDOK);
        fillIn(dialog, kDpi, "300");
        savePicture("pictures/tilegrid_halftone.png", dialog);
        clickControl(dialog, IDOK);
    });
    EXPECT_EQ(record([&] {
                  EXPECT_TRUE(pick({"Image", "Test Strips", "Halftone..."}));
              }),
              "qvHalfScreens(0) = 0\nqvHalfScreens(1) = 1\nqvHalfScreens(2) = 2\nqvHalfScreens(3) = 3\n"
              "qvHalfTypes(0) = 0\n"
              "QvWsTestStripsHalftone(0, 0, qvHalfTypes(0), qvHalfScreens(0), 300, 50)\n");
    EXPECT_EQ(Image(activeImage()).type(), IMT_BILEVEL);

    open(makeImage<Rgb>(IMT_RGB, 30, 30, [](int x, int y) {
        return Rgb{uint8_t(8 * x), uint8_t(8 * y), 40};
    }));
    whenDialog([&](HWND dialog) {
        clickControl(dialog, kAllTypes);
        clickControl(dialog, kColour);
        // Choosing all types selects the six entries of the type list without further clicks.
        EXPECT_EQ(SendDlgItemMessage(dialog, kTypes, LB_GETSELCOUNT), 6);
        fillIn(dialog, kDpi, "300");
        clickControl(dialog, IDOK);
    });
    EXPECT_THAT(
        record([&] {
            EXPECT_TRUE(pick({"Image", "Test Strips", "Halftone..."}));
        }),
        ::testing::EndsWith("QvWsTestStripsHalftone(1, 1, qvHalfTypes(0), qvHalfScreens(0), 300, 50)\n"));
    EXPECT_EQ(Image(activeImage()).type(), IMT_PALETTE);
    // The mode is stored as the statement's first cell has it: 1 when the types vary. The default
    // of 0 would mean that nothing was stored.
    EXPECT_EQ(GetPrivateProfileInt("TESTRIPSLIB", "VaryTypeOrScreen", 0, scratch / "qvwin.ini"), 1);
}

TEST_F(Tilegrid, TwelveBitAndFloatImagesAreRefused)
{
    for (const PixelType type : {IMT_GRAY12, IMT_FLOAT}) {
        // Starts each type with a fresh application, so that a count of 1 means the refused source
        // alone.
        restart();
        open(randomImage(type, 10, 10));
        EXPECT_NE(play("QvWsTestStrips(2, 2, LUT_GAMMA, 100, 200, 50, 1, 1, 1)"), "");
        EXPECT_EQ(imageCount(), 1U);
    }
}

} // namespace
} // namespace qv::test
