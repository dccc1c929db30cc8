// Points of a spectrum's picture as frequencies and in polar form.
#include "analysis/vexfft/vexfft.h"

#include <cmath>

using namespace qv;

namespace {

constexpr double kDegreesPerRadian = 57.29577;
constexpr double kRadiansPerDegree = 0.01745329541779437;
constexpr double kRight = 0;
constexpr double kUp = 90;
constexpr double kLeft = 180;
constexpr double kDown = 270;
constexpr double kFullTurn = 360;

double frequencyAt(int position, int size)
{
    // Position size / 2 is frequency 0. Of 256 positions, 0 gives -0.5, 128 gives 0 and 255 gives
    // about 0.496, so 0.5 itself is not reached.
    return static_cast<double>(std::clamp(position, 0, size - 1)) / size - 0.5;
}

int16_t positionOf(double frequency, int size)
{
    // A frequency of 0.5 would land one past the end, at 256 of 256, and is clamped to 255.
    return clampToShort(std::clamp(truncateToInt((frequency + 0.5) * size), 0, size - 1));
}

bool liesInside(int x, int y, int width, int height)
{
    return x >= 0 && x < width && y >= 0 && y < height;
}

// The constants are not exact, so both directions treat the axes apart.

double angleOf(double fx, double fy)
{
    if (fy == 0)
        return fx < 0 ? kLeft : kRight;
    if (fx == 0)
        return fy < 0 ? kUp : kDown;
    // With its arguments in this order, atan2 measures from straight down. Less a quarter turn,
    // the angle runs from the right through up, y growing downward: (0.1, -0.1) gives 135 - 90 =
    // 45.
    const double angle = std::atan2(fx, fy) * kDegreesPerRadian - kUp;
    return angle < 0 ? angle + kFullTurn : angle;
}

std::array<double, 2> directionOf(double angle)
{
    // Without this, the sine for 180 would fall just short of -1, and 64 columns to the left would
    // truncate to 63.
    if (angle == kRight || angle == kLeft)
        return {angle == kRight ? 1.0 : -1.0, 0};
    if (angle == kUp || angle == kDown)
        return {0, angle == kDown ? 1.0 : -1.0};
    const double fromBelow = (angle + kUp) * kRadiansPerDegree;
    return {std::sin(fromBelow), std::cos(fromBelow)};
}

} // namespace

Status FFTCOORDTOFREQ(int16_t width, int16_t height, int16_t x, int16_t y, double* fx, double* fy)
{
    *fx = *fy = 0;
    if (width <= 0 || height <= 0)
        return IMGERR_BADARG;
    *fx = frequencyAt(x, width);
    *fy = frequencyAt(y, height);
    return IMG_OK;
}

Status FFTFREQTOCOORD(int16_t width, int16_t height, double fx, double fy, int16_t* x, int16_t* y)
{
    if (width <= 0 || height <= 0)
        return IMGERR_BADARG;
    *x = positionOf(fx, width);
    *y = positionOf(fy, height);
    return IMG_OK;
}

Status FFTCOORDTOPOLAR(int16_t width, int16_t height, int16_t x, int16_t y, double* distance, double* angle)
{
    // This also turns away sizes of zero or less, so the divisions below have a positive divisor.
    if (!liesInside(x, y, width, height))
        return IMGERR_BADARG;
    const int dx = x - width / 2;
    const int dy = y - height / 2;
    const double fx = static_cast<double>(dx) / width;
    const double fy = static_cast<double>(dy) / height;
    *distance = std::sqrt(fx * fx + fy * fy);
    *angle = angleOf(fx, fy);
    return IMG_OK;
}

Status FFTPOLARTOCOORD(int16_t width, int16_t height, double distance, double angle, int16_t* x, int16_t* y)
{
    if (distance < 0)
        return IMGERR_BADARG;
    // The offsets are in pixels from the centre: distance 0.25 at angle 90 in a height of 256 is
    // 64 rows up, at row 64.
    const auto [across, down] = directionOf(angle);
    *x = clampToShort(int64_t{truncateToInt(distance * (width * across))} + width / 2);
    *y = clampToShort(int64_t{truncateToInt(distance * (height * down))} + height / 2);
    // A point outside is still written to x and y, so the status decides whether they may be used.
    return liesInside(*x, *y, width, height) ? IMG_OK : IMGERR_BADARG;
}
