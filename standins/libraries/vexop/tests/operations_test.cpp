#include "analysis/vexarz/area.h"
#include "common/vexop.h"
#include "testing/images.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Bytes = std::vector<uint8_t>;

Status withNumber(const OwnedImage& image, ArithmeticOp operation, double value)
{
    const std::array values{value, value, value};
    return OPNUMBERARITH(AreaInstance(image.get(), IMA_READWRITE).id(), values.data(), operation, nullptr);
}

Status withImage(const OwnedImage& image, const OwnedImage& second, ArithmeticOp operation, double value)
{
    const std::array values{value, value, value};
    return OPIMAGEARITH(AreaInstance(image.get(), IMA_READWRITE).id(),
                        AreaInstance(second.get(), IMA_READ).id(), values.data(), operation, nullptr);
}

Status withImage(const OwnedImage& image, const OwnedImage& second, LogicOp operation)
{
    return OPIMAGELOGIC(AreaInstance(image.get(), IMA_READWRITE).id(),
                        AreaInstance(second.get(), IMA_READ).id(), operation, nullptr);
}

OwnedImage grayLine(const Bytes& pixels)
{
    return makeImage(IMT_GRAY, static_cast<int>(pixels.size()), pixels);
}

struct Case {
    ArithmeticOp operation;
    double value;
    Bytes expected;
};

TEST(Arithmetic, WithANumberRoundsAndSaturates)
{
    for (const auto& [operation, value, expected] : std::vector<Case>{{OPA_ADD, 100, {100, 105, 200, 255}},
                                                                      {OPA_ADD, -5.4, {0, 0, 95, 245}},
                                                                      {OPA_ADD, 1e9, {255, 255, 255, 255}},
                                                                      {OPA_SUB, 10, {0, 0, 90, 240}},
                                                                      {OPA_DIFF, 60, {60, 55, 40, 190}},
                                                                      {OPA_MULT, 1.5, {0, 8, 150, 255}},
                                                                      {OPA_DIV, 3, {0, 2, 33, 83}},
                                                                      {OPA_DIV, 0, {0, 0, 0, 0}},
                                                                      {OPA_AVG, 10, {5, 8, 55, 130}},
                                                                      {OPA_MAX, 50, {50, 50, 100, 250}},
                                                                      {OPA_MIN, 50, {0, 5, 50, 50}}}) {
        const OwnedImage image = grayLine({0, 5, 100, 250});
        ASSERT_EQ(withNumber(image, operation, value), IMG_OK);
        EXPECT_EQ(bytesOf(image.get()), expected) << operation << " " << value;
    }
}

TEST(Arithmetic, WithAnImageOffsetsSumsAndScalesProducts)
{
    const OwnedImage second = grayLine({7, 0, 30, 200});
    for (const auto& [operation, value, expected] : std::vector<Case>{{OPA_ADD, 1, {8, 6, 131, 255}},
                                                                      {OPA_SUB, 5, {0, 10, 75, 55}},
                                                                      {OPA_SUB, -6, {0, 0, 64, 44}},
                                                                      {OPA_ADD, -200, {0, 0, 0, 250}},
                                                                      {OPA_DIFF, 2, {9, 7, 72, 52}},
                                                                      {OPA_MULT, .01, {0, 0, 30, 255}},
                                                                      {OPA_DIV, 30, {0, 0, 100, 38}},
                                                                      {OPA_AVG, 0, {4, 3, 65, 225}},
                                                                      {OPA_MAX, 0, {7, 5, 100, 250}},
                                                                      {OPA_MIN, 0, {0, 0, 30, 200}}}) {
        const OwnedImage image = grayLine({0, 5, 100, 250});
        ASSERT_EQ(withImage(image, second, operation, value), IMG_OK);
        EXPECT_EQ(bytesOf(image.get()), expected) << operation;
    }
}

TEST(Arithmetic, EachTypeKeepsItsOwnRange)
{
    const OwnedImage words = makeImage<uint16_t>(IMT_GRAY12, 2, {300, 4000});
    withNumber(words, OPA_ADD, 200);
    EXPECT_EQ(pixelsOf<uint16_t>(words.get()), (std::vector<uint16_t>{500, 4095}));

    const OwnedImage floats = makeImage<float>(IMT_FLOAT, 2, {1.5F, 300});
    withNumber(floats, OPA_MULT, -2);
    EXPECT_EQ(pixelsOf<float>(floats.get()), (std::vector<float>{-3, -600}));

    const OwnedImage colours = makeImage<Rgb>(IMT_RGB, 2, {{1, 2, 3}, {250, 250, 250}});
    const std::array values{1.0, 10.0, -100.0};
    OPNUMBERARITH(OpenInstance(colours.get(), IMA_READWRITE).id(), values.data(), OPA_ADD, nullptr);
    EXPECT_EQ(bytesOf(colours.get()), (Bytes{2, 12, 0, 251, 255, 150}));
}

TEST(Pairing, OnlyWhatBothAreasCoverChanges)
{
    const OwnedImage image = makeImage<uint8_t>(IMT_GRAY, 5, 4, [](int, int) { return 10; });
    const OwnedImage second = makeImage<uint8_t>(IMT_GRAY, 3, {1, 2, 3, 4, 5, 6});
    const OwnedArea area = createArea(makeRect(1, 1, 4, 3));
    ARZSETHANDLE(image.get(), area.get());
    ASSERT_EQ(withImage(image, second, OPA_ADD, 0), IMG_OK);
    EXPECT_EQ(bytesOf(image.get()),
              (Bytes{10, 10, 10, 10, 10, 10, 11, 12, 13, 10, 10, 14, 15, 16, 10, 10, 10, 10, 10, 10}));
}

TEST(Pairing, AnImageMeetsItselfAsItWas)
{
    const OwnedImage image = makeImage<uint8_t>(IMT_GRAY, 1, {1, 2, 4, 8});
    const std::array noOffset{0.0, 0.0, 0.0};
    OPIMAGEARITH(OpenInstance(image.get(), IMA_READWRITE, makeRect(0, 1, 0, 3)).id(),
                 OpenInstance(image.get(), IMA_READ).id(), noOffset.data(), OPA_ADD, nullptr);
    EXPECT_EQ(bytesOf(image.get()), (Bytes{1, 3, 6, 12}));
}

TEST(Pairing, PalettePixelsStandForTheirColours)
{
    const OwnedImage indexed = makeImage<uint8_t>(IMT_PALETTE, 2, {0, 1});
    Image(indexed.get()).setPalette({rgbOf(200), rgbOf(50), rgbOf(101)});
    const OwnedImage gray = grayLine({10, 50});
    withImage(gray, indexed, OPA_ADD, 0);
    EXPECT_EQ(bytesOf(gray.get()), (Bytes{210, 100}));
    withImage(indexed, gray, OPA_MAX, 0);
    EXPECT_EQ(bytesOf(indexed.get()), (Bytes{0, 2}));
}

TEST(Logic, FollowsItsTruthTablesWithinTheTypesBits)
{
    const OwnedImage second = makeImage<uint16_t>(IMT_GRAY12, 1, {0xA});
    const std::array<uint16_t, 6> expected{0x8, 0xE, 0x6, 0xFF7, 0xFF1, 0xFF3};
    for (int16_t operation = OPL_AND; operation <= OPL_NOT; ++operation) {
        const OwnedImage image = makeImage<uint16_t>(IMT_GRAY12, 2, {0xC, 0xC});
        withImage(image, second, static_cast<LogicOp>(operation));
        const std::array<int16_t, 3> number{0xA};
        OPNUMBERLOGIC(OpenInstance(image.get(), IMA_READWRITE, makeRect(1, 0, 1, 0)).id(), number.data(),
                      operation, nullptr);
        EXPECT_EQ(pixelsOf<uint16_t>(image.get()), std::vector(2, expected[operation])) << operation;
    }
}

TEST(Logic, BilevelImagesAreMasksAndTargets)
{
    const OwnedImage mask = makeImage<uint8_t>(IMT_BILEVEL, 3, {1, 0, 1});
    const OwnedImage floats = makeImage<float>(IMT_FLOAT, 3, {1.5F, 2.5F, 300});
    withImage(floats, mask, OPL_AND);
    EXPECT_EQ(pixelsOf<float>(floats.get()), (std::vector<float>{1.5F, 0, 300}));

    const std::array<int16_t, 3> one{1};
    OPNUMBERLOGIC(OpenInstance(mask.get(), IMA_READWRITE, makeRect(1, 0, 2, 0)).id(), one.data(), OPL_XOR,
                  nullptr);
    EXPECT_EQ(pixelsOf<uint8_t>(mask.get()), (Bytes{255, 255, 0}));
}

TEST(Background, IsEvenedOutAroundItsMean)
{
    const OwnedImage background = grayLine({60, 210, 10, 120});
    const OpenInstance behind(background.get(), IMA_READ);
    const OwnedImage image = grayLine({35, 110, 50, 255});
    OPBKGNDSUBTRACT(OpenInstance(image.get(), IMA_READWRITE).id(), behind.id(), nullptr);
    EXPECT_EQ(bytesOf(image.get()), (Bytes{75, 0, 140, 235}));

    const OwnedImage other = grayLine({35, 110, 50, 255});
    const std::array black{10.0, 10.0, 10.0};
    OPBKGNDCORRECT(OpenInstance(other.get(), IMA_READWRITE).id(), behind.id(), black.data(), nullptr);
    EXPECT_EQ(bytesOf(other.get()), (Bytes{55, 55, 10, 210}));
}

TEST(Failures, AreAnsweredAndNotedOnce)
{
    const OwnedImage gray = grayLine({1});
    const OwnedImage floats = randomImage(IMT_FLOAT, 1, 1);
    EXPECT_EQ(withImage(gray, floats, OPA_ADD, 0), IMGERR_BADTYPE);
    EXPECT_EQ(withImage(floats, floats, OPL_OR), IMGERR_BADTYPE);
    EXPECT_EQ(withImage(gray, OwnedImage(), OPA_ADD, 0), IMGERR_BADIMAGE);
    EXPECT_EQ(withNumber(gray, static_cast<ArithmeticOp>(8), 0), IMGERR_BADARG);
    EXPECT_EQ(withNumber(gray, OPA_ADD, 1), IMG_OK);
    EXPECT_EQ(OPTAKEFAILURE(), IMGERR_BADARG);
    EXPECT_EQ(OPTAKEFAILURE(), IMG_OK);
}

} // namespace
} // namespace qv::test
