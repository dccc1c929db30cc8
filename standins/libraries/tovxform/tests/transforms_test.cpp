/*
 * Checks resampling and zooming of pixel lines, using source lines whose values equal their
 * positions, so that each result shows directly which source pixel was taken.
 */
#include "common/tovxform.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

using Words = std::vector<uint16_t>;

Words countingUp(size_t count)
{
    Words words(count);
    std::iota(words.begin(), words.end(), 0);
    return words;
}

TEST(Resampling, TakesThePixelUnderEachCentreEvenInPlace)
{
    for (const auto& [to, from] :
         {std::pair<size_t, size_t>{7, 3}, {3, 7}, {2, 4}, {5, 5}, {1, 9}, {65535, 65534}, {32767, 65535}}) {
        Words expected(to);
        for (size_t x = 0; x < to; ++x)
            expected[x] = (2 * x + 1) * from / (2 * to);

        // Source and destination are the same memory, so the line must hold the longer of the two.
        Words line = countingUp(std::max(to, from));
        XFRESAMPLE16(line.data(), line.data(), to, from);
        line.resize(to);
        EXPECT_TRUE(line == expected) << from << " to " << to;
    }
}

TEST(Zooming, RepeatsOrSkipsPixels)
{
    const auto zoomed = [](int16_t factor) {
        // The 99s show which pixels were written; factor 0 must leave them all.
        Words line(7, 99);
        // Factor -3 reads up to position 6 * 3 = 18, hence 19 source pixels.
        XFZOOM16(line.data(), countingUp(19).data(), 7, factor);
        return line;
    };
    EXPECT_EQ(zoomed(3), (Words{0, 0, 0, 1, 1, 1, 2}));
    EXPECT_EQ(zoomed(-3), (Words{0, 3, 6, 9, 12, 15, 18}));
    EXPECT_EQ(zoomed(-1), countingUp(7));
    EXPECT_EQ(zoomed(0), Words(7, 99));
}

TEST(BilevelLines, KeepTheBitsBehindTheLastPixel)
{
    const uint8_t source = 0b1011'0000;
    std::array<uint8_t, 2> line{0, 0b0000'0101};
    XFZOOM1(line.data(), &source, 12, 3);
    // Each source bit appears three times, filling 12 bits. The low four bits of the second byte,
    // 0101, stay as they were.
    EXPECT_EQ(line, (std::array<uint8_t, 2>{0b1110'0011, 0b1111'0101}));
    XFRESAMPLE1(line.data(), &source, 2, 4);
    // The centres of two pixels over four fall on bits 1 and 3, which are 0 and 1. The other six
    // bits remain from the zoom.
    EXPECT_EQ(line[0], 0b0110'0011);
}

} // namespace
