/*
 * Follows edges by reading the gray levels near a pixel into a patch and measuring how they change
 * across it. The search grows paths from one pixel a step at a time, going where a strong enough
 * gradient keeps the bright side on the wanted hand, and returns the first steps of the path with
 * the greatest summed strength. Which hand is the bright one can be found beforehand from the
 * levels across the direction of travel.
 */
#include "extensions/processing/arz/edges.h"

#include "platform/gdi/rect.h"

#include <numeric>

namespace qv::arz {
namespace {

/// The gray levels of the image around a pixel.
class GrayPatch {
public:
    // If the square misses the image or the image cannot be opened, the patch stays empty: rect_
    // keeps its -1 corner, and at gives 0 everywhere.
    GrayPatch(const Image& image, POINT centre, int reach)
    {
        const std::optional<RECT> inside =
            inclusiveOverlap(inflated({centre.x, centre.y, centre.x, centre.y}, reach, reach), image.rect());
        if (!inside)
            return;
        const OpenInstance source(image.id(), IMA_READ, *inside);
        if (!source)
            return;
        rect_ = *inside;
        channels_ = source.type() == IMT_RGB ? 3 : 1;
        const int pitch = source.width() * channels_;
        samples_.resize(static_cast<size_t>(pitch) * source.height());
        for (int y = 0; y < source.height(); ++y)
            IMGETLINE(source.id(), clampToShort(y), &samples_[static_cast<size_t>(y) * pitch], IML_BYTES);
    }

    /// 0 outside the image.
    int at(int x, int y) const
    {
        if (!holds(x, y))
            return 0;
        // In an RGB patch 5 pixels wide, the pixel one row down and two to the right starts at (1
        // * 5 + 2) * 3 = 21, and bytes 21 to 23 are averaged.
        const int first = ((y - rect_.top) * inclusiveWidth(rect_) + x - rect_.left) * channels_;
        return std::accumulate(samples_.begin() + first, samples_.begin() + first + channels_, 0) / channels_;
    }

    /// A pixel between its two neighbours; zeros unless all three are in the image.
    std::array<int, 3> rowAround(int x, int y) const
    {
        if (!holds(x - 1, y) || !holds(x + 1, y))
            return {};
        return {at(x - 1, y), at(x, y), at(x + 1, y)};
    }

private:
    bool holds(int x, int y) const
    {
        return x >= rect_.left && x <= rect_.right && y >= rect_.top && y <= rect_.bottom;
    }

    RECT rect_{0, 0, -1, -1};
    int channels_ = 1;
    std::vector<uint8_t> samples_;
};

struct Gradient {
    int dx, dy;
    int strength; ///< positive when the left of one who goes that way is brighter
};

// Sobel sums for four directions; the opposite four differ only in sign. With 200 in the row above
// and 100 in the row below, direction 1, 0 gets 2 * 100 + 400 - 200 = 400, so strength is four
// times the difference in levels.
std::array<Gradient, 4> gradientsAt(const GrayPatch& gray, POINT pixel)
{
    const auto [topLeft, top, topRight] = gray.rowAround(pixel.x, pixel.y - 1);
    const auto [left, middle, right] = gray.rowAround(pixel.x, pixel.y);
    const auto [bottomLeft, bottom, bottomRight] = gray.rowAround(pixel.x, pixel.y + 1);
    return {{{1, 0, 2 * (top - bottom) + topLeft + topRight - bottomLeft - bottomRight},
             {1, 1, 2 * (topRight - bottomLeft) + top + right - left - bottom},
             {0, 1, 2 * (right - left) + topRight + bottomRight - topLeft - bottomLeft},
             {1, -1, 2 * (topLeft - bottomRight) + top + left - bottom - right}}};
}

struct Path {
    POINT end;
    POINT target; ///< where it is after the steps that will be taken
    int strength;
};

/// Every way to make the paths a step longer, but no more than `room`.
std::vector<Path> extended(const std::vector<Path>& paths, const GrayPatch& gray, const EdgeSearch& search,
                           size_t room)
{
    std::vector<Path> longer;
    for (const Path& path : paths) {
        for (const auto [dx, dy, strength] : gradientsAt(gray, path.end)) {
            if (std::abs(strength) <= search.threshold)
                continue;
            // Turning round swaps left and right. Where the top is brighter, strength is positive
            // for 1, 0: a search for Left goes right, and one for Right, whose value is -1, goes
            // left.
            const int way = (strength > 0 ? 1 : -1) * static_cast<int>(search.side);
            // Once the list is full, each further path replaces the last one. room must be at
            // least 1, or there would be nothing to pop.
            if (longer.size() == room)
                longer.pop_back();
            longer.push_back({makePoint(path.end.x + way * dx, path.end.y + way * dy), path.target,
                              path.strength + std::abs(strength)});
        }
    }
    return longer;
}

POINT nearestInside(const Image& image, int x, int y)
{
    return makePoint(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
}

/// The gray levels across the direction of travel, from left to right.
std::vector<int> crossSection(const Image& image, POINT pixel, POINT direction)
{
    constexpr int kReach = 6;
    // The traveller's left comes first: for direction 1, 0 the section runs from 6 pixels above to
    // 6 below, 13 in all.
    const POINT from = nearestInside(image, pixel.x + kReach * direction.y, pixel.y - kReach * direction.x);
    const POINT to = nearestInside(image, pixel.x - kReach * direction.y, pixel.y + kReach * direction.x);
    const GrayPatch gray(image, from, 2 * kReach);
    std::vector<int> levels;
    for (const POINT each : pixelsBetween(from, to))
        levels.push_back(gray.at(each.x, each.y));
    // A section that the image's border cuts short goes on level.
    levels.resize(2 * kReach + 1, gray.at(to.x, to.y));
    return levels;
}

} // namespace

POINT directionBetween(POINT from, POINT to)
{
    return makePoint(std::clamp(to.x - from.x, -1, 1), std::clamp(to.y - from.y, -1, 1));
}

std::vector<POINT> pixelsBetween(POINT from, POINT to)
{
    const int64_t width = std::abs(to.x - from.x);
    const int64_t height = std::abs(to.y - from.y);
    const int64_t steps = std::max(width, height);
    const POINT way = directionBetween(from, to);
    std::vector<POINT> pixels{from};
    // Rounds the shorter axis to the nearest pixel: from 0, 0 to 4, 1 the y offsets are 0, 1, 1,
    // 1. Equal ends give no steps, so the division by steps is not reached.
    for (int64_t i = 1; i <= steps; ++i) {
        pixels.push_back(makePoint(from.x + way.x * ((i * width + steps / 2) / steps),
                                   from.y + way.y * ((i * height + steps / 2) / steps)));
    }
    return pixels;
}

std::optional<BrightSide> brightSideAt(const Image& image, POINT pixel, POINT direction)
{
    constexpr int kNoise = 20;
    constexpr size_t kLastCentre = 9;
    const std::vector<int> levels = crossSection(image, pixel, direction);
    int steepest = 0;
    for (size_t i = 2; i <= kLastCentre; ++i) {
        // Two levels after i less the two before it. As the levels run from left to right, a
        // positive rise means brighter on the right.
        const int rise = levels[i + 1] + levels[i + 2] - levels[i - 1] - levels[i - 2];
        if (std::abs(rise) > std::abs(steepest))
            steepest = rise;
    }
    if (std::abs(steepest) <= kNoise)
        return std::nullopt;
    return steepest > 0 ? BrightSide::Right : BrightSide::Left;
}

EdgeMove searchFrom(const Image& image, POINT pixel, const EdgeSearch& search)
{
    constexpr size_t kMostPaths = 4000;
    // An end is at most depth - 1 steps away when its gradient is taken, so its neighbours lie
    // within this reach.
    const GrayPatch gray(image, pixel, search.depth);
    std::vector<Path> paths{{pixel, pixel, 0}};
    int length = 0;
    // room is what is left of 4000 paths over all lengths together. If every pixel led on four
    // ways, five steps would use 1364 and leave 2635 for the sixth, which would be the last.
    // extended returns no more than room, so the subtraction cannot wrap.
    for (size_t room = kMostPaths - 1; length < search.depth && room > 0; room -= paths.size()) {
        std::vector<Path> longer = extended(paths, gray, search, room);
        if (longer.empty())
            break;
        paths = std::move(longer);
        // After search.step steps the target stands still, while later steps still add to the
        // strength that decides.
        if (++length <= search.step) {
            for (Path& path : paths)
                path.target = path.end;
        }
    }
    return {std::ranges::max_element(paths, {}, &Path::strength)->target, length < 2};
}

} // namespace qv::arz
