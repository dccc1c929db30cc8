/*
 * Checks the line converters with small samples whose results can be worked out by hand.
 * `expectConverts` repeats a sample into a long line and converts it into a separate buffer, then
 * over its own source. `over` and `through` bind a range or table, so that converters with
 * different parameters fit the one call it makes. Bit lines, planes and the line reader are called
 * directly.
 */
#include "imaging/tovconv/tovconv.h"
#include "testing/faults.h"
#include "testing/images.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Bytes = std::vector<uint8_t>;
using Words = std::vector<uint16_t>;
using Floats = std::vector<float>;
using Colours = std::vector<Rgb>;

/// Converts a line long enough for the vector loops, both into another buffer and in place.
template <class To, class From, class Convert>
void expectConverts(const std::vector<From>& sample, const std::vector<To>& expected, Convert convert)
{
    // An odd count leaves a remainder for loops that take 2, 4, 8 or 16 elements at a time.
    constexpr uint16_t kCount = 203;
    std::vector<From> source;
    std::vector<To> wanted;
    for (size_t i = 0; i < kCount; ++i) {
        source.push_back(sample[i % sample.size()]);
        // Indexed by the sample's size, so `expected` needs a value for each sample.
        wanted.push_back(expected[i % sample.size()]);
    }

    std::vector<To> apart(kCount);
    convert(apart.data(), source.data(), kCount);
    EXPECT_EQ(apart, wanted);

    // Floats are the widest elements used, so the buffer holds the line before and after. In
    // place, a widening converter could overwrite unread source: the first RGB pixel covers grays
    // 1 and 2.
    Floats shared(kCount);
    std::memcpy(shared.data(), source.data(), kCount * sizeof(From));
    auto* inPlace = reinterpret_cast<To*>(shared.data());
    convert(inPlace, reinterpret_cast<const From*>(shared.data()), kCount);
    EXPECT_EQ(std::vector(inPlace, inPlace + kCount), wanted) << "in place";
}

// The lambda holds its own copy of the range, so the pointer it passes on is valid after `over`
// has returned.
auto over(FloatRange range, auto* convert)
{
    return [=](auto* dst, const auto* src, uint16_t count) { convert(dst, src, count, &range); };
}

// Only the table's pointer is copied, so the table must outlive the lambda. With an empty pack no
// range is passed.
auto through(const auto* table, auto* convert, auto... range)
{
    return [=](auto* dst, const auto* src, uint16_t count) { convert(dst, src, table, count, &range...); };
}

TEST(LineConverters, FromGrayAndGray12)
{
    const Bytes gray{0, 51, 255};
    expectConverts(gray, Colours{{0, 0, 0}, {51, 51, 51}, {255, 255, 255}}, TOVGRAYTOCHUNKS);
    expectConverts(gray, Words{0, 816, 4080}, TOVGRAYTOGRAY12);
    // 51 is a fifth of 255, and a fifth of the span of 20 lies at -6.
    expectConverts(gray, Floats{-10, -6, 10}, over({-10, 10}, TOVGRAYTOFLOAT));

    // 5000 is beyond 12 bits: shifted by 4 it would be 312, so it has to be clamped to 255.
    const Words words{15, 819, 4095, 5000};
    expectConverts(words, Bytes{0, 51, 255, 255}, TOVGRAY12TOGRAY);
    expectConverts(words, Colours{rgbOf(0), rgbOf(51), rgbOf(255), rgbOf(255)}, TOVGRAY12TOCHUNKS);
    expectConverts(Words{0, 819, 4095}, Floats{1, 2, 6}, over({1, 6}, TOVGRAY12TOFLOAT));
}

TEST(LineConverters, FromColour)
{
    const Colours colours{{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    expectConverts(colours, Bytes{255, 0, 77, 150, 28}, TOVCHUNKSTOGRAY);
    // Red sums to 77 * 255 + 128 = 19763, which is 77 in 8 bits and 1235 in 12. The rounding term
    // alone puts black at 8.
    expectConverts(colours, Words{4088, 8, 1235, 2414, 454}, TOVCHUNKSTOGRAY12);
    expectConverts(colours, Floats{510, 0, 154, 300, 56}, over({0, 510}, TOVCHUNKSTOFLOAT));

    const Palette768 palette{{{1, 2, 3}, {4, 5, 6}}};
    expectConverts(Bytes{1, 0, 9}, Colours{{4, 5, 6}, {1, 2, 3}, {0, 0, 0}},
                   through(&palette, TOVPALETTETOCHUNKS));

    Bytes planes(6);
    TOVCHUNKSTOPLANES(planes.data(), palette.data(), 2);
    EXPECT_EQ(planes, (Bytes{1, 4, 2, 5, 3, 6}));
    Colours chunks(2);
    TOVPLANESTOCHUNKS(chunks.data(), planes.data(), 2);
    EXPECT_EQ(chunks, (Colours{{1, 2, 3}, {4, 5, 6}}));
}

TEST(LineConverters, FloatsAreClampedWhateverTheyHold)
{
    const Floats values{-0.5F, 0.5F, 2, NAN, 1e30F, -INFINITY};
    expectConverts(values, Bytes{0, 127, 255, 0, 255, 0}, over({0, 1}, TOVFLOATTOGRAY));
    expectConverts(values, Words{0, 2047, 4095, 0, 4095, 0}, over({0, 1}, TOVFLOATTOGRAY12));
    expectConverts(Floats{0.5F, 2}, Colours{rgbOf(127), rgbOf(255)}, over({0, 1}, TOVFLOATTOCHUNKS));
    expectConverts(values, Bytes(6), over({2, 2}, TOVFLOATTOGRAY));
}

TEST(LineConverters, TheMaximumOfAnyRangeIsWhite)
{
    for (int tenths = 1; tenths < 2000; ++tenths) {
        const FloatRange range{-3, tenths / 10.0};
        // As a float the maximum can fall just below its double: 0.7 becomes about 0.69999999, and
        // plain truncation would then give 254.
        const auto maximum = static_cast<float>(range.maximum);
        uint8_t gray = 0;
        uint16_t word = 0;
        TOVFLOATTOGRAY(&gray, &maximum, 1, &range);
        TOVFLOATTOGRAY12(&word, &maximum, 1, &range);
        ASSERT_EQ(gray, 255) << range.maximum;
        ASSERT_EQ(word, 4095) << range.maximum;
    }
}

TEST(LineConverters, Tables)
{
    GrayLut negative = kIdentityLut;
    std::ranges::reverse(negative);
    const uint8_t* table = negative.data();
    expectConverts(Bytes{0, 200}, Bytes{255, 55}, through(table, TOVAPPLYLUTGRAY));
    // 31 >> 4 is 1, whose entry 254 is stored as 254 << 4 = 4064.
    expectConverts(Words{31, 65535}, Words{4064, 0}, through(table, TOVAPPLYLUTGRAY12));
    // 0.35 is level 127, whose entry is 128. NaN counts as level 0 and so gives 255.
    expectConverts(Floats{0, 0.35F, 0.7F, NAN, 1e30F, -1e30F}, Floats{255, 128, 0, 255, 0, 255},
                   through(table, TOVAPPLYLUTFLOAT, FloatRange{0, 0.7}));
    expectConverts(Floats{1, 9}, Floats{255, 255}, through(table, TOVAPPLYLUTFLOAT, FloatRange{1, 1}));

    const DisplayLut lut{negative, kIdentityLut, GrayLut{}};
    expectConverts(Colours{{1, 2, 3}}, Colours{{254, 2, 0}}, through(&lut, TOVAPPLYLUTCHUNKS));
}

TEST(BitLines, PackingKeepsTheBitsAroundTheRun)
{
    Bytes bits{0xFF, 0xFF};
    // The threshold counts as 127, which 127 itself reaches. Offset 14 means bit 6 of the first
    // byte, so the bits 0, 1, 1 fill its last two places and the first of the next byte.
    TOVPACKBITS(bits.data(), Bytes{0, 200, 127}.data(), 3, 0x100 + 127, 8 + 6);
    EXPECT_EQ(bits, (Bytes{0xFD, 0xFF}));

    const Bytes pattern{255, 0, 0, 255, 255, 0, 255, 0, 0, 0, 255, 255, 255, 0, 255, 255, 0, 255};
    // At offset 7 the 18 bits take one bit of the first byte, two whole bytes and one bit of the
    // last. 0x40 and 0x55 each gain one bit and keep the others.
    bits = {0x40, 0x00, 0x00, 0x55};
    TOVPACKBITS(bits.data(), pattern.data(), 18, 128, 7);
    EXPECT_EQ(bits, (Bytes{0x41, 0x34, 0x76, 0xD5}));

    Bytes unpacked(18);
    TOVUNPACKBITS(unpacked.data(), bits.data(), 18, 7);
    EXPECT_EQ(unpacked, pattern);
}

TEST(BitLines, ShiftingFillsTheLastByteWithZeros)
{
    Bytes shifted(3, 0xEE);
    // (9 + 4 + 7) / 8 is 2, so the third byte must stay 0xEE.
    TOVSHIFTBITS(shifted.data(), Bytes{0x12, 0x3F}.data(), 9, 4);
    EXPECT_EQ(shifted, (Bytes{0x23, 0xF0, 0xEE}));
    // An empty line needs no source and leaves the destination alone.
    TOVSHIFTBITS(shifted.data(), nullptr, 0, 4);
    EXPECT_EQ(shifted[0], 0x23);
}

TEST(LineReader, ReadsLinesAsWideAsTheImage)
{
    const OwnedImage image = createImage(2, 1, IMT_RGB);
    // The instance covers one pixel of the two, yet both must be read.
    const OpenInstance narrow(image.get(), IMA_READ, {0, 0, 0, 0});
    for (const int16_t redOnly : {0, 1}) {
        failEach(Fault::Allocation, [&](Failure& failure) {
            const HGLOBAL reader = failure.during([&] { return TOVRCOLOROPEN(narrow.id(), redOnly, 0, 0); });
            Bytes line(3);
            // After a failed open there is no handle, and this call must then leave the line at
            // zero.
            TOVRCOLORLINE(reader, line.data(), Bytes{1, 2, 3, 4, 5, 6}.data());
            TOVRCOLORCLOSE(reader);
            EXPECT_EQ(line, (failure.happened() ? Bytes(3) : redOnly ? Bytes{1, 4, 0} : Bytes{1, 2, 0}));
        });
    }
}

} // namespace
} // namespace qv::test
