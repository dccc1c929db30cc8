/*
 * Paints the pen's lines as runs on a canvas. The constructor settles width, dashes and inks from
 * the state, so a `Stroke` has to be made after the pen is chosen. `path` steps pixel by pixel for
 * a width of 1, and for wider pens works out what each row of the canvas covers. `run` serves
 * shapes that have found their outline themselves, row by row.
 */
#include "platform/gdi/internal/canvas.h"

#include <cmath>

namespace qv::gdi {
namespace {

// One character for each pixel along the line, repeated without end; `#` is the pen and a blank
// the gap.
std::string_view dashesOf(int style)
{
    switch (style) {
    case PS_DASH:
        return "##################      ";
    case PS_DOT:
        return "###   ";
    case PS_DASHDOT:
        return "#########      ###      ";
    case PS_DASHDOTDOT:
        return "#########   ###   ###   ";
    default:
        return {};
    }
}

// Starts with its ends crossed, which means empty, until a first `include`.
struct Interval {
    double left = HUGE_VAL;
    double right = -HUGE_VAL;

    void include(double x)
    {
        left = std::min(left, x);
        right = std::max(right, x);
    }
};

/// The part of a row that lies within `radius` of a line. Its ends are on the line's round ends or sides.
Interval coveredBy(Spot from, Spot to, double radius, double y)
{
    // The outermost points are enough, as a line with round ends has no gaps in a row. They lie on
    // the two end circles or the two sides.
    Interval covered;
    for (const Spot end : {from, to}) {
        if (const double squared = radius * radius - (y - end.y) * (y - end.y); squared >= 0) {
            covered.include(end.x - std::sqrt(squared));
            covered.include(end.x + std::sqrt(squared));
        }
    }
    // The end circles already give the full extent of a level line, and the sides would be divided
    // by 0.
    if (from.y == to.y)
        return covered;
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double scale = radius / std::hypot(dx, dy);
    for (const double side : {-scale, scale}) {
        // Where the row meets a side, as a fraction of its length; beyond 0 and 1 the round ends
        // decide. For (0, 0) to (0, 10) with radius 2, row 5 is at 0.5 and the sides at -2 and 2.
        if (const double along = (y - from.y - side * dx) / dy; along >= 0 && along <= 1)
            covered.include(from.x - side * dy + along * dx);
    }
    return covered;
}

} // namespace

Stroke::Stroke(Canvas& canvas) : canvas_(canvas)
{
    const State& state = canvas.state();
    // At least 1 however small the pen is after scaling, so that 0 stands for `PS_NULL` alone.
    width_ =
        state.pen->style == PS_NULL ? 0 : std::clamp(state.lengthInPixels(state.pen->width), 1, INT16_MAX);
    // Dashes are for lines of one pixel; wider ones are solid.
    dashes_ = width_ == 1 ? dashesOf(state.pen->style) : "";
    ink_ = canvas.ink(state.pen->colour, canvas.drawingMode());
    if (state.backgroundMode == OPAQUE)
        gapInk_ = canvas.ink(state.backgroundColour, canvas.drawingMode());
}

void Stroke::path(std::span<const Spot> points)
{
    if (width_ > 1)
        widePath(points);
    // Carried from one part to the next, so that the dashes do not start afresh at a corner.
    int step = 0;
    for (size_t index = 1; width_ == 1 && index < points.size(); ++index)
        thinLine(points[index - 1], points[index], step);
}

// Does not look at the width: without a pen, the caller has to pass empty runs.
void Stroke::run(int left, int right, int y)
{
    if (dashes_.empty()) {
        canvas_.fillRun(left, right, y, ink_);
        return;
    }
    // A run of one pixel is taken for part of an upright side, where the dashes have to follow the
    // row. They are counted from the coordinate itself, so clipping does not shift them.
    const bool steep = right - left == 1;
    for (int x = std::max(left, canvas_.bounds().left); x < std::min(right, canvas_.bounds().right); ++x)
        plot(x, y, std::abs(steep ? y : x));
}

void Stroke::plot(int x, int y, int step)
{
    const Box& bounds = canvas_.bounds();
    if (x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom)
        canvas_.fillRun(x, x + 1, y,
                        dashes_.empty() || dashes_[step % dashes_.size()] == '#' ? ink_ : gapInk_);
}

// The longer direction moves at each step, the other whenever its sum reaches the length. From (0,
// 0) to (5, 2) the pixels are (0, 0), (1, 0), (2, 1), (3, 1) and (4, 2); the last point is left to
// the next part.
void Stroke::thinLine(Spot from, Spot to, int& step)
{
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int length = std::max(dx, dy);
    Spot error{length / 2, length / 2};
    const auto advance = [&](int& position, int& sum, int distance, int goal) {
        if ((sum += distance) >= length) {
            sum -= length;
            position += position < goal ? 1 : -1;
        }
    };
    for (int done = 0; done < length; ++done) {
        plot(from.x, from.y, step + done);
        advance(from.x, error.x, dx, to.x);
        advance(from.y, error.y, dy, to.y);
    }
    // After 5 pixels of `PS_DOT`, whose pattern has 6, the next part begins at 5.
    step = dashes_.empty() ? 0 : static_cast<int>((step + length) % dashes_.size());
}

void Stroke::widePath(std::span<const Spot> points)
{
    // An even width lies half a pixel up and to the left, so that it covers just that many pixels.
    const double shift = width_ % 2 == 0 ? 0.5 : 0;
    std::vector<std::pair<int, int>> runs;
    for (int y = canvas_.bounds().top; y < canvas_.bounds().bottom; ++y) {
        runs.clear();
        for (size_t index = 1; index < points.size(); ++index) {
            const Interval covered = coveredBy(points[index - 1], points[index], width_ / 2.0, y + shift);
            // Takes the pixels whose centres are covered. An upright line at 10 with width 4
            // covers 8 to 12, shifted 7.5 to 11.5, and so paints 8, 9, 10 and 11.
            if (covered.left <= covered.right)
                runs.emplace_back(std::ceil(covered.left - shift), std::floor(covered.right - shift) + 1);
        }
        std::ranges::sort(runs);
        int painted = INT32_MIN;
        for (const auto& [left, right] : runs) {
            // Parts overlap at their joints, and each pixel may be painted just once or an
            // inverting mode would undo it. Runs of 2 to 8 and 5 to 12 are painted as 2 to 8 and 8
            // to 12.
            canvas_.fillRun(std::max(left, painted), right, y, ink_);
            painted = std::max(painted, right);
        }
    }
}

} // namespace qv::gdi
