#include "common/vexop.h"
#include "testing/images.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

Rgb converted(Rgb pixel, ColorModel from, ColorModel to)
{
    EXPECT_EQ(OPCONVERTPIXELS(&pixel, to, &pixel, from, 1), IMG_OK);
    return pixel;
}

TEST(ColourModels, WorkedColours)
{
    const std::vector<std::array<Rgb, 4>> inEachModel{
        {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 128, 128}}},
        {{{90, 90, 90}, {0, 0, 90}, {0, 0, 90}, {90, 128, 128}}},
        {{{255, 0, 0}, {0, 255, 85}, {0, 255, 255}, {76, 255, 179}}},
        {{{0, 255, 0}, {85, 255, 85}, {85, 255, 255}, {150, 69, 1}}},
        {{{50, 100, 200}, {157, 146, 117}, {156, 191, 200}, {96, 76, 148}}},
    };
    for (const auto& colour : inEachModel) {
        for (const ColorModel model : {CM_RGB, CM_HSI, CM_HSV, CM_YIQ})
            EXPECT_EQ(converted(colour[CM_RGB], CM_RGB, model), colour[model]) << model;
    }
    Rgb pixel{};
    EXPECT_EQ(OPCONVERTPIXELS(&pixel, 4, &pixel, CM_RGB, 1), IMGERR_BADARG);
}

TEST(ColourModels, ColoursComeBackToWithinTheStepsOfTheirBytes)
{
    const std::vector<uint8_t> colours = bytesOf(randomImage(IMT_RGB, 20000, 1).get());
    for (const auto& [model, tolerance] : {std::pair{CM_HSI, 5}, {CM_HSV, 3}, {CM_YIQ, 2}}) {
        std::vector<uint8_t> back(colours.size());
        OPCONVERTPIXELS(back.data(), model, colours.data(), CM_RGB, 20000);
        OPCONVERTPIXELS(back.data(), CM_RGB, back.data(), model, 20000);
        for (size_t i = 0; i < colours.size(); ++i)
            ASSERT_NEAR(back[i], colours[i], tolerance) << model;
    }
}

} // namespace
} // namespace qv::test
