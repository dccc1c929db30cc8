/*
 * Checks the thinning, watershed and background filters on small drawn images whose right answer
 * follows from the geometry. Each image comes from a function of x and y, goes through one filter
 * and is read back as a matrix or a vector. The first two tests mainly count connected pieces,
 * while the third compares levels with the shading formula.
 */
#include "common/vexflt.h"
#include "testing/images.h"

#include <cmath>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace qv::test {
namespace {

constexpr int kWidth = 90, kHeight = 50;

cv::Mat matrixOf(ImageId image)
{
    // Copies the pixels, since the list they come from is gone when the function returns.
    return cv::Mat(pixelsOf<uint8_t>(image), true).reshape(1, Image(image).height());
}

int piecesOf(const cv::Mat& pixels, int connectivity = 8)
{
    cv::Mat labels;
    // OpenCV counts the background as a component too, hence the minus one.
    return cv::connectedComponents(pixels, labels, connectivity) - 1;
}

TEST(Thinning, LeavesThinLinesWithTheSamePiecesAndHoles)
{
    const OwnedImage image = makeImage<uint8_t>(IMT_GRAY, kWidth, kHeight, [](int x, int y) {
        const double radius = std::hypot(x - 24, y - 24);
        const bool bar = x >= 55 && x < 85 && y >= 10 && y <= 18;
        const bool speck = x / 2 == 30 && y / 2 == 20;
        return (radius > 9 && radius < 20) || bar || speck ? 140 : 120;
    });
    ASSERT_EQ(FLTTHIN(OpenInstance(image.get(), IMA_READWRITE).id(), 50, 0, -1, nullptr), IMG_OK);

    const cv::Mat lines = matrixOf(image.get());
    EXPECT_EQ(piecesOf(lines), 3);
    // The background is joined by sides alone, or it would leak through diagonal lines. The
    // outside and the ring's hole make 2.
    EXPECT_EQ(piecesOf(~lines, 4), 2);
    EXPECT_EQ(cv::countNonZero(lines.col(70)), 1);
    EXPECT_EQ(lines.at<uint8_t>(14, 70), 255);
    cv::Mat blocks;
    cv::erode(lines, blocks, cv::Mat::ones(2, 2, CV_8U));
    EXPECT_EQ(cv::countNonZero(blocks), 0);
}

TEST(Watershed, CutsTouchingDiscsApartAndLeavesAnEllipseWhole)
{
    const OwnedImage image = makeImage<uint8_t>(IMT_BILEVEL, kWidth, kHeight, [](int x, int y) {
        return std::hypot(x - 15, y - 20) < 13 || std::hypot(x - 35, y - 26) < 12 ||
               std::hypot((x - 70) / 9.0, (y - 25) / 22.0) < 1;
    });
    const OwnedImage lines(FLTWATERSHED(OpenInstance(image.get(), IMA_READ).id(), 50, 2, nullptr));
    ASSERT_TRUE(lines);
    // The disc centres lie about 20.9 apart, less than 13 + 12, so the discs merge and the ellipse
    // is the second piece.
    EXPECT_EQ(piecesOf(matrixOf(image.get())), 2);
    EXPECT_EQ(piecesOf(matrixOf(image.get()) & matrixOf(lines.get())), 3);
    EXPECT_LT(cv::countNonZero(~matrixOf(lines.get())), 30);
}

TEST(Background, FollowsTheShadingAndLosesTheFeatures)
{
    for (const int dark : {1, 0}) {
        const OwnedImage image = makeImage<uint16_t>(IMT_GRAY12, kWidth, kHeight, [&](int x, int y) {
            return 2000 + 10 * x + (std::hypot(x - 45, y - 25) < 4 ? (dark ? 900 : -900) : 0);
        });
        const OpenInstance source(image.get(), IMA_READ, {30, 10, 59, 39});
        const OwnedImage background(FLTEXTRACTBKGND(source.id(), static_cast<int16_t>(dark), 9, nullptr));
        const std::vector<uint16_t> pixels = pixelsOf<uint16_t>(background.get());
        ASSERT_EQ(pixels.size(), 900);
        // The area starts at x = 30, so its first column expects 2000 + 10 * 30 = 2300.
        for (int i = 0; i < 900; ++i)
            ASSERT_NEAR(pixels[i], 2300 + 10 * (i % 30), 20) << i;
    }
}

} // namespace
} // namespace qv::test
