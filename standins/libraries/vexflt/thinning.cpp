/*
 * Thins the objects of an image to lines and overwrites the image with them, white on black. The
 * image is first thresholded into a padded map, and a list of outline pixels is then worked off
 * round by round, each round in two halves that take opposite sides. Pixel states live in the map
 * itself while the list names the pixels marked as outline, so the two must change together.
 */
#include "analysis/vexarz/area.h"
#include "common/vexflt.h"
#include "standins/libraries/vexflt/objects.h"

#include <opencv2/imgproc.hpp>

namespace qv::flt {
namespace {

/// Peels objects by Guo and Hall's rule, which keeps their connections and the ends of their lines.
/// Only the pixels along the shrinking outlines are looked at.
class Peeler {
public:
    Peeler(ObjectMap& map, const Instance& instance) : pixels_(map.pixels.data), steps_(map.neighbourSteps())
    {
        LineRuns runs(instance);
        for (int y = 0; y < instance.height(); ++y) {
            for (const ArzRun run : runs.of(y)) {
                for (int x = run.first; x <= run.last; ++x)
                    release((map.inner.y + y) * map.pixels.cols + map.inner.x + x);
            }
        }
    }

    /// Peels one layer, half from either side; false when nothing came off.
    bool peel()
    {
        // The result is stored so that the second half runs whatever the first one did.
        const bool first = peelSide(0);
        return peelSide(4) || first;
    }

private:
    /// Object pixels outside the area keep the map's 255 and are never peeled.
    enum State : uint8_t { Empty = 0, Inside = 1, OnOutline = 2 };

    void release(int pixel)
    {
        if (pixels_[pixel] == Empty)
            return;
        // Neighbours not yet visited still hold 255, which counts as object, so the order of the
        // visits does not matter.
        pixels_[pixel] = Inside;
        if (std::ranges::any_of(steps_, [&](int step) { return pixels_[pixel + step] == Empty; }))
            expose(pixel);
    }

    void expose(int pixel)
    {
        // The state check keeps a pixel from entering the list twice and leaves the 255s outside
        // the area alone.
        if (pixels_[pixel] == Inside) {
            pixels_[pixel] = OnOutline;
            outline_.push_back(pixel);
        }
    }

    bool isSpare(int pixel, int turn) const
    {
        const auto set = [&](int direction) {
            return pixels_[pixel + steps_[(direction + turn) % 8]] != Empty;
        };
        // A pixel may go if its set neighbours form one group. In the middle of a line, with 0 and
        // 4 set, `crossings` is 2 and it stays; at an end, with just 0 set, `neighbours` is 1 and
        // it stays too.
        int crossings = 0, pairs = 0, otherPairs = 0;
        for (int direction = 0; direction < 8; direction += 2) {
            crossings += !set(direction) && (set(direction + 1) || set(direction + 2));
            pairs += set(direction + 7) || set(direction);
            otherPairs += set(direction) || set(direction + 1);
        }
        const int neighbours = std::min(pairs, otherPairs);
        const bool facesAway = (set(4) || set(5) || !set(7)) && set(6);
        return crossings == 1 && neighbours >= 2 && neighbours <= 3 && !facesAway;
    }

    bool peelSide(int turn)
    {
        // The whole outline is judged before any pixel is emptied; removing pixels while testing
        // would let one removal sway the next.
        const auto kept = std::partition(outline_.begin(), outline_.end(),
                                         [&](int pixel) { return !isSpare(pixel, turn); });
        const std::vector<int> spare(kept, outline_.end());
        outline_.erase(kept, outline_.end());
        for (const int pixel : spare) {
            pixels_[pixel] = Empty;
            for (const int step : steps_)
                expose(pixel + step);
        }
        return !spare.empty();
    }

    uint8_t* pixels_;
    std::array<int, 8> steps_;
    std::vector<int> outline_;
};

void writeWhiteOnBlack(const Instance& target, const cv::Mat& objects)
{
    const FloatRange levels = levelsOf(target);
    cv::Mat rows;
    // States 1, 2 and 255 all become 1, which then maps to the highest level, and 0 to the lowest.
    cv::Mat(cv::min(objects, 1)).convertTo(rows, CV_32F, levels.maximum - levels.minimum, levels.minimum);
    if (target.type() == IMT_RGB)
        cv::cvtColor(rows, rows, cv::COLOR_GRAY2RGB);
    writeRows(target, 0, rows);
}

Status thin(const Instance& target, double threshold, bool dark, int rounds, const ProgressBlock* block)
{
    if (const Status status = checkObjectSource(target, threshold))
        return status;

    ObjectMap map(target, 1, threshold, dark);
    Peeler peeler(map, target);
    const int likelyRounds = std::min(target.width(), target.height()) / 2;
    Progress progress(block, likelyRounds);
    // A negative count such as -1 is never reached, so peeling goes on until a round removes
    // nothing; 0 peels nothing.
    for (int round = 0; round != rounds && peeler.peel(); ++round) {
        if (progress.cancelledAt(std::min(round, likelyRounds)))
            return IMGERR_CANCELLED;
    }
    writeWhiteOnBlack(target, map.pixels(map.inner));
    return IMG_OK;
}

} // namespace
} // namespace qv::flt

Status FLTTHIN(InstanceId instance, double threshold, int16_t darkObjects, int16_t rounds,
               const ProgressBlock* progress)
{
    return qv::flt::runFilter(
        [&] { return qv::flt::thin(qv::Instance(instance), threshold, darkObjects != 0, rounds, progress); });
}
