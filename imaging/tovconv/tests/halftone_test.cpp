/*
 * Checks halftoning by its output alone. `thresholdsOf` recovers a screen's matrix from flat gray
 * lines, and the screen tests compare it with known or computed values. `halftoned` runs a whole
 * picture through one context, while `naivelyDiffused` computes the result from a full table of
 * errors. The test of added styles changes state that outlives it, so it removes what it adds.
 */
#include "imaging/tovconv/tovconv.h"
#include "testing/images.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Bytes = std::vector<uint8_t>;
using Numbers = std::vector<int>;

Bytes halftoned(int style, int screen, const Bytes& bytes, int width, PixelType type = IMT_GRAY)
{
    const OwnedHalftone context(TOVDTROPEN(style, screen, type, width));
    // Filled with 1, which is no valid result, so that a byte left unwritten shows up.
    Bytes result(bytes.size(), 1);
    for (size_t start = 0; start < bytes.size(); start += lineBytes(type, width))
        TOVDTRLINE(context.get(), &result[start], &bytes[start], width);
    return result;
}

/// Finds a screen's thresholds by counting the grays at which each cell is black.
Numbers thresholdsOf(int style, int screen, int side)
{
    // A cell is black while the gray is below its threshold: with 128 it is black for 0 to 127,
    // which counts to 128.
    Numbers thresholds(side * side);
    // One context serves all the grays, so `side` must be a multiple of the screen's own side.
    // Otherwise the next gray would not start on the matrix's first row.
    const OwnedHalftone context(TOVDTROPEN(style, screen, IMT_GRAY, side));
    for (int gray = 0; gray < 256; ++gray) {
        for (int y = 0; y < side; ++y) {
            Bytes line(side, gray);
            TOVDTRLINE(context.get(), line.data(), line.data(), side);
            for (int x = 0; x < side; ++x)
                thresholds[y * side + x] += line[x] == 0 ? 1 : 0;
        }
    }
    return thresholds;
}

TEST(Screens, TheSmallestHaveTheirKnownThresholds)
{
    EXPECT_EQ(thresholdsOf(HTS_FLATDOT, 0, 4),
              (Numbers{239, 127, 175, 255, 95, 79, 111, 159, 63, 15, 31, 143, 223, 47, 191, 207}));
    EXPECT_EQ(thresholdsOf(HTS_HORZLINE, 0, 4),
              (Numbers{255, 223, 207, 239, 127, 95, 79, 111, 63, 31, 15, 47, 191, 159, 143, 175}));
    EXPECT_EQ(thresholdsOf(HTS_VERTLINE, 0, 4),
              (Numbers{255, 127, 63, 191, 223, 95, 31, 159, 207, 79, 15, 143, 239, 111, 47, 175}));
    // All cells are alike here, so the side of 2 is arbitrary.
    EXPECT_EQ(thresholdsOf(HTS_THRESHOLD, 3, 2), Numbers(4, 128));

    const auto firstRow = [](int style, int screen) {
        const Numbers all = thresholdsOf(style, screen, 6);
        return Numbers(all.begin(), all.begin() + 6);
    };
    EXPECT_EQ(firstRow(HTS_ANGLEDOT, 0), (Numbers{120, 93, 107, 134, 161, 147}));
    EXPECT_EQ(firstRow(HTS_FLATDOT, 1), (Numbers{247, 212, 127, 155, 219, 255}));
    EXPECT_EQ(firstRow(HTS_ANGLELINE, 0), (Numbers{13, 93, 174, 214, 161, 67}));
}

TEST(Screens, EachSpreadsItsLevelsEvenlyAndKeepsBlackAndWhite)
{
    for (int style = HTS_ANGLEDOT; style <= HTS_VERTLINE; ++style) {
        for (int screen = 0; screen < 4; ++screen) {
            const bool angled = style == HTS_ANGLEDOT || style == HTS_ANGLELINE;
            const int n = (angled ? Numbers{6, 8, 12, 16} : Numbers{4, 6, 8, 11})[screen];
            Numbers found = thresholdsOf(style, screen, n);
            Numbers expected;
            for (int k = 0; k < n * n; ++k) {
                // Angled screens hold each level twice and stop short of 255: a side of 6 runs
                // from 13 to 241. The others reach 255, and a side of 8 counts in fours with 256
                // cut to 255.
                expected.push_back(angled   ? 255 * (k / 2 + 1) / (n * n / 2 + 1)
                                   : n == 8 ? std::min(255, 4 * (k + 1))
                                            : 255 * (k + 1) / (n * n));
                // An angled matrix repeats half a side right and down, so with a side of 6 cell 0
                // equals cell 21. This needs the cells in place and must come before the sort.
                EXPECT_TRUE(!angled || found[k] == found[(k / n + n / 2) % n * n + (k + n / 2) % n]);
            }
            std::ranges::sort(found);
            EXPECT_EQ(found, expected) << "style " << style << ", screen " << screen;
        }
    }
}

/// Diffusion with the errors of the whole picture kept in one table.
Bytes naivelyDiffused(int screen, const Bytes& bytes, int width, int channels)
{
    // The seed and the single draw per byte have to match the converter's sequence; an RGB pixel
    // therefore takes three draws.
    uint32_t random = 10;
    Numbers errors(bytes.size());
    Bytes result(bytes.size());
    for (int i = 0; i < std::ssize(bytes); ++i) {
        // Offsets count pixels, so errors stay within their channel. Outside the picture they are
        // 0, and except on screen 1 the last pixel of a line hands nothing down.
        const auto at = [&](int dx, int dy) {
            const int x = i / channels % width + dx;
            const int index = i + (dy * width + dx) * channels;
            return x < 0 || x >= (screen == 1 ? width : width - 1) || index < 0 ? 0 : errors[index];
        };
        // The weights add up to 16. The shift rounds down while the division by 42 rounds towards
        // zero, so a total of -1 gives -1 here and 0 there.
        const int four = (at(-1, -1) + 5 * at(0, -1) + 3 * at(1, -1) + 7 * at(-1, 0)) >> 4;
        const int twelve =
            (8 * (at(-1, 0) + at(0, -1)) + 4 * (at(-2, 0) + at(-1, -1) + at(1, -1) + at(0, -2)) +
             2 * (at(-2, -1) + at(2, -1) + at(-1, -2) + at(1, -2)) + at(-2, -2) + at(2, -2)) /
            42;
        random = random * 214013 + 2531011;
        const int noise = random >> 16 & 255;
        const int sum = bytes[i] + Numbers{four, twelve, four, 0}[screen];
        // Screen 2 moves the threshold between 51 and 127. Screen 3 adds no error and compares the
        // plain byte with noise from 0 to 255.
        result[i] = sum >= Numbers{128, 128, (noise * 3 + 512) / 10, noise}[screen] ? 255 : 0;
        errors[i] = sum - result[i];
    }
    return result;
}

TEST(Diffusion, MatchesTheNaiveWayForGrayAndColour)
{
    for (const PixelType type : {IMT_GRAY, IMT_RGB}) {
        const Bytes bytes = bytesOf(randomImage(type, 23, 9).get());
        for (int screen = 0; screen < 4; ++screen)
            EXPECT_EQ(halftoned(HTS_DIFFUSION, screen, bytes, 23, type),
                      naivelyDiffused(screen, bytes, 23, lineBytes(type, 1)))
                << "type " << type << ", screen " << screen;
    }
}

TEST(Screens, TileLongColourLinesPixelByPixel)
{
    constexpr int kWidth = 1000;
    const Bytes bytes = bytesOf(randomImage(IMT_RGB, kWidth, 7).get());
    // 1000 is no multiple of 6, so each line must restart the matrix at column 0. The three bytes
    // of a pixel share a threshold: byte 3010 lies in pixel 1003, at row 1 and column 3, and uses
    // entry 9.
    const Numbers thresholds = thresholdsOf(HTS_ANGLEDOT, 0, 6);
    Bytes expected(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        expected[i] = bytes[i] < thresholds[i / 3 / kWidth % 6 * 6 + i / 3 % kWidth % 6] ? 0 : 255;
    EXPECT_EQ(halftoned(HTS_ANGLEDOT, 0, bytes, kWidth, IMT_RGB), expected);
}

TEST(UserStyles, FillFourSlotsAndFreeThemAgain)
{
    const Bytes matrix{10, 20, 30, 40};
    const std::array<const uint8_t*, 4> matrices{matrix.data(), matrix.data(), matrix.data(), matrix.data()};
    const auto add = [&](std::array<int16_t, 4> sizes) {
        return TOVDTRADDHALFTONE(sizes.data(), matrices.data());
    };

    // With no added styles the answer is 1 even for a built-in number.
    EXPECT_EQ(TOVDTRREMOVEHALFTONE(3), 1);
    EXPECT_EQ(add({1, 1, 1, 17}), -1);
    EXPECT_EQ(add({1, 0, 1, 1}), -1);
    for (const int style : {7, 8, 9, 10, -1})
        EXPECT_EQ(add({1, 2, 1, 1}), style);
    EXPECT_EQ(TOVDTRGETSTYLES(), 11);
    EXPECT_EQ(thresholdsOf(9, 1, 2), (Numbers{10, 20, 30, 40}));

    EXPECT_EQ(TOVDTRREMOVEHALFTONE(8), 1);
    EXPECT_EQ(TOVDTRREMOVEHALFTONE(8), 0);
    EXPECT_FALSE(TOVDTROPEN(8, 0, IMT_GRAY, 4));
    // The first free slot is used again, so number 8 comes back.
    EXPECT_EQ(add({1, 1, 1, 1}), 8);
    for (const int style : {7, 8, 9, 10})
        TOVDTRREMOVEHALFTONE(style);
    EXPECT_EQ(TOVDTRGETSTYLES(), 7);
}

} // namespace
} // namespace qv::test
