/*
 * Builds the multipliers for one row of a rectangle or an ellipse, with a hard or a soft edge. A
 * row is asked for by its distance from the top or bottom, and since the shape is symmetric, half
 * of the columns are computed and mirrored. The drawing functions think only in terms of how much
 * lies inside the shape, from 0 to 1; the effect is applied at the last moment, when a value is
 * stored. The one row buffer is reused by the next call.
 */
#include "analysis/vexfft/mask.h"

#include "analysis/vexfft/vexfft.h"

#include <cmath>
#include <numbers>

namespace qv::fft {
namespace {

constexpr uint16_t kEdgeShapeBits = 0x3000;
constexpr int kMaxEdgePercent = 50;

int softEdgeOf(uint16_t flags, int smallerSide)
{
    // At most half of the smaller side, so opposite edges meet in the middle at the latest. With a
    // side of 7, 80 percent counts as 50 and gives 3.
    const int percent = std::min(flags & FFTF_EDGEMASK, kMaxEdgePercent);
    return (flags & kEdgeShapeBits) == FFTF_HANNING ? percent * smallerSide / 100 : 0;
}

/// Rises from 0 at the first step to 1 at the last.
double raisedCosine(int step, int steps)
{
    // `steps` must not be 0. With 4 steps the values are 0, 0.15, 0.5, 0.85 and 1.
    return 0.5 * (1 + std::cos(std::numbers::pi * (static_cast<double>(step) / steps - 1)));
}

/// How many entries on each side of a row lie outside the ellipse.
int marginOfEllipse(int width, int height, int depth)
{
    const double across = width * 0.5;
    const double down = height * 0.5;
    // Also catches a height of 0, which the inner ellipse of a soft edge can have and which must
    // not reach the division.
    if (std::abs(down - depth) >= down)
        return truncateToInt(across);
    const double sine = (down - depth) / down;
    return truncateToInt(across - across * std::sqrt(1 - sine * sine));
}

} // namespace

Mask::Mask(int width, int height, uint16_t flags, Effect effect)
    : width_(width),
      height_(height),
      edge_(softEdgeOf(flags, std::min(width, height))),
      ellipse_(flags & FFTF_ELLIPSE),
      effect_(effect),
      row_(width)
{
}

std::span<const float> Mask::row(int depth)
{
    if (ellipse_)
        drawEllipse(depth);
    else
        drawRectangle(depth);
    return row_;
}

void Mask::setBothSides(int column, double value)
{
    const auto kept = static_cast<float>(value);
    // A value of 0.25 is stored as 0.25 to keep, 0.75 to remove and 1.25 to boost.
    const float removed = 1 - kept;
    row_[column] = row_[width_ - 1 - column] = effect_ == Effect::Keep     ? kept
                                               : effect_ == Effect::Remove ? removed
                                                                           : 2 - removed;
}

double Mask::fadeIn(int depth) const
{
    return depth < edge_ ? raisedCosine(depth, edge_) : 1;
}

void Mask::drawRectangle(int depth)
{
    const double rowFactor = fadeIn(depth);
    for (int column = 0; column < (width_ + 1) / 2; ++column)
        setBothSides(column, fadeIn(column) * rowFactor);
}

/// The soft edge runs from the ellipse to a smaller one inside it, or to the middle of rows above that one.
void Mask::drawEllipse(int depth)
{
    const int margin = marginOfEllipse(width_, height_, depth);
    int solidFrom = margin;
    // Beyond the last column computed, so no entry of this row reaches the plain 1 below, which
    // leaves out `rowFactor`. In deeper rows that factor is 1 anyway.
    if (edge_ > 0 && depth <= edge_)
        solidFrom = width_ / 2 + 1;
    else if (edge_ > 0)
        solidFrom = edge_ + marginOfEllipse(width_ - 2 * edge_, height_ - 2 * edge_, depth - edge_) + 1;

    const double rowFactor = fadeIn(depth);
    for (int column = 0; column <= width_ / 2; ++column) {
        if (column < margin)
            setBothSides(column, 0);
        else
            setBothSides(column, column < solidFrom
                                     ? raisedCosine(column - margin, solidFrom - margin) * rowFactor
                                     : 1);
    }
}

} // namespace qv::fft
