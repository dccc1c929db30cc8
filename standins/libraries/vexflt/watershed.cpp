#include "common/vexflt.h"
#include "standins/libraries/vexflt/objects.h"

#include <opencv2/imgproc.hpp>

namespace qv::flt {
namespace {

/// How much of an object beyond the instance's edge is taken into account.
constexpr int kMargin = 64;
/// A lobe must be this much thicker, in pixels of radius, than its neck; less is the raggedness of an
/// outline.
constexpr float kLeastProminence = 1.5F;
constexpr int kProgressSteps = 100;

/// Floods the objects from their thickest places outward. Where two prominent lobes meet lies a cut.
class Flood {
public:
    Flood(const ObjectMap& map, bool diagonal)
        : steps_(map.neighbourSteps()), stride_(diagonal ? 1 : 2), parents_(map.pixels.total(), kDry)
    {
        cv::distanceTransform(map.pixels, depths_, cv::DIST_L2, cv::DIST_MASK_PRECISE);
    }

    std::vector<int> pixelsFromTheDeepest() const
    {
        std::vector<int> order;
        for (int pixel = 0; pixel < static_cast<int>(depths_.total()); ++pixel) {
            if (depth(pixel) > 0)
                order.push_back(pixel);
        }
        std::ranges::stable_sort(order, std::greater(), [this](int pixel) { return depth(pixel); });
        return order;
    }

    /// Joins the pixel to the deepest lobe beside it, unless it lies on a cut; answers which.
    bool joins(int pixel)
    {
        int deepest = pixel;
        forEachLobeBeside(pixel, [&](int lobe) { deepest = depth(lobe) >= depth(deepest) ? lobe : deepest; });

        bool onCut = false;
        forEachLobeBeside(pixel, [&](int lobe) {
            if (depth(lobe) - depth(pixel) < kLeastProminence)
                parents_[lobe] = deepest;
            else
                onCut = onCut || lobe != deepest;
        });
        if (!onCut)
            parents_[pixel] = deepest;
        return !onCut;
    }

private:
    static constexpr int kDry = -1;

    float depth(int pixel) const { return depths_.ptr<float>()[pixel]; }

    /// A lobe is named by its deepest pixel.
    int lobeOf(int pixel)
    {
        while (parents_[pixel] != pixel)
            pixel = parents_[pixel] = parents_[parents_[pixel]];
        return pixel;
    }

    template <class Visit>
    void forEachLobeBeside(int pixel, Visit visit)
    {
        for (size_t i = 0; i < steps_.size(); i += stride_) {
            if (parents_[pixel + steps_[i]] != kDry)
                visit(lobeOf(pixel + steps_[i]));
        }
    }

    std::array<int, 8> steps_;
    size_t stride_;
    std::vector<int> parents_;
    cv::Mat depths_;
};

Status drawCuts(const ObjectMap& map, bool diagonal, cv::Mat& lines, const ProgressBlock* block)
{
    Flood flood(map, diagonal);
    const std::vector<int> order = flood.pixelsFromTheDeepest();
    Progress progress(block, kProgressSteps - 1);
    for (size_t step = 0, done = 0; step < kProgressSteps; ++step) {
        if (progress.cancelledAt(static_cast<int>(step)))
            return IMGERR_CANCELLED;
        for (; done < order.size() * (step + 1) / kProgressSteps; ++done)
            lines.data[order[done]] = flood.joins(order[done]) ? 255 : 0;
    }
    return IMG_OK;
}

ImageId findCuts(const Instance& source, double threshold, int connectivity, const ProgressBlock* block)
{
    if (connectivity != 1 && connectivity != 2)
        return {IMGERR_BADARG};
    if (const Status status = checkObjectSource(source, threshold))
        return {status};

    OwnedImage result = createImage(source.width(), source.height(), IMT_BILEVEL);
    const OpenInstance target(result.get(), IMA_READWRITE);
    if (!target)
        return {IMGERR_NOMEMORY};

    const ObjectMap map(source, kMargin, threshold, false);
    cv::Mat lines(map.pixels.size(), CV_8U, cv::Scalar(255));
    if (const Status status = drawCuts(map, connectivity == 2, lines, block))
        return {status};
    writeRows(target, 0, lines(map.inner));
    return result.take();
}

} // namespace
} // namespace qv::flt

ImageId FLTWATERSHED(InstanceId instance, double threshold, int16_t connectivity,
                     const ProgressBlock* progress)
{
    return qv::flt::runFilter(
        [&] { return qv::flt::findCuts(qv::Instance(instance), threshold, connectivity, progress); });
}
