/*
 * Replaces in place the samples that stand too far from the median of the square around them.
 * TOVDESPECKLE checks the type and the side, then despeckle loads the stored lines one after
 * another into a window of copies and cleans the line in the window's middle once the window is
 * full. As the medians come from the copies, lines already cleaned do not influence those that
 * follow. Samples less than half a side from the edge keep their values.
 */
#include "common/median.h"
#include "common/vectorise.h"
#include "imaging/tovconv/tovconv.h"
#include "imaging/tovenh/line_window.h"
#include "imaging/tovenh/samples.h"
#include "imaging/tovenh/tovenh.h"

namespace qv::enh {
namespace {

// cleanPlane has room for this many row pointers, so no larger side may be let in.
constexpr size_t kLargestWindow = 7;

/// Gives each sample its median where that lies `leastDifference` or more from the sample's byte.
template <class Sample>
QV_VECTORISED void replaceSpecks(Sample* samples, const uint8_t* medians, size_t count,
                                 uint8_t leastDifference)
{
    for (size_t x = 0; x < count; ++x) {
        const Sample sample = samples[x];
        const uint8_t byte = byteOf(sample);
        const uint8_t median = medians[x];
        const uint8_t difference = byte > median ? byte - median : median - byte;
        // Only the comparison is made in bytes: a wider sample that is kept retains its full
        // precision, and one that is replaced gets its median's byte widened.
        samples[x] = difference >= leastDifference ? sampleOf<Sample>(median) : sample;
    }
}

/// Keeps the window as a plane of bytes for each channel.
template <class Pixel>
class Despeckler {
public:
    Despeckler(size_t width, size_t side, int threshold)
        : width_(width),
          side_(side),
          threshold_(threshold),
          window_(side, kPlanes * width),
          medians_(width),
          planes_(kPlanes * width)
    {
    }

    // Fills the window's bottom line. RGB is split into planes so that neighbours of one channel
    // lie side by side, and wider samples are reduced to bytes, because the medians are taken of
    // bytes alone.
    void load(std::span<const Pixel> line)
    {
        if constexpr (kPlanes > 1)
            TOVCHUNKSTOPLANES(window_.advance(), line.data(), width_);
        else if constexpr (std::is_same_v<Pixel, uint8_t>)
            std::copy_n(line.data(), width_, window_.advance());
        else
            std::ranges::transform(line, window_.advance(), [](Pixel pixel) { return byteOf(pixel); });
    }

    /// `line` is the stored line in the window's middle.
    void clean(std::span<Pixel> line)
    {
        // A line narrower than the window holds no full square, and `count` in cleanPlane would
        // wrap around. Bytes differ by 255 at most, so a threshold of 255 leaves nothing to
        // replace; let through, it would make a least difference of 256, which is 0 as a byte and
        // replaces everything.
        if (width_ < side_ || threshold_ >= UINT8_MAX)
            return;
        if constexpr (kPlanes > 1) {
            // The whole line is rebuilt from the planes, so they start as a copy of it; the
            // samples near both ends, which cleanPlane passes over, then return unchanged.
            std::copy_n(window_.rows()[side_ / 2], planes_.size(), planes_.begin());
            for (size_t plane = 0; plane < kPlanes; ++plane)
                cleanPlane(&planes_[plane * width_], plane);
            TOVPLANESTOCHUNKS(line.data(), planes_.data(), width_);
        } else {
            cleanPlane(line.data(), 0);
        }
    }

private:
    static constexpr size_t kPlanes = std::is_same_v<Pixel, Rgb> ? 3 : 1;

    void cleanPlane(SampleType<Pixel>* samples, size_t plane)
    {
        std::array<const uint8_t*, kLargestWindow> rows{};
        for (size_t row = 0; row < side_; ++row)
            rows[row] = window_.rows()[row] + plane * width_;

        const std::span<const uint8_t* const> window{rows.data(), side_};
        // A width of 10 and a side of 5 give 6 medians, for samples 2 to 7.
        const size_t count = width_ - side_ + 1;
        // A sample must differ by more than the threshold: 10 gives a least difference of 11, and
        // a negative threshold gives 0, which replaces every sample that has a median.
        const auto leastDifference = static_cast<uint8_t>(std::max(0, threshold_ + 1));
        if constexpr (std::is_same_v<SampleType<Pixel>, uint8_t>) {
            // A byte that is not replaced under such a threshold is its median already.
            if (threshold_ <= 0)
                medianLine(samples + side_ / 2, window, count);
            else
                medianLineWhereApart(samples + side_ / 2, window, count, leastDifference);
        } else {
            medianLine(medians_.data(), window, count);
            replaceSpecks(samples + side_ / 2, medians_.data(), count, leastDifference);
        }
    }

    size_t width_;
    size_t side_;
    int threshold_;
    LineWindow<uint8_t> window_;
    std::vector<uint8_t> medians_;
    std::vector<uint8_t> planes_;
};

template <class Pixel>
Status despeckle(const Instance& target, int side, int threshold, const ProgressBlock* block)
{
    Despeckler<Pixel> despeckler(target.width(), side, threshold);
    Progress progress(block, target.height() - side);
    for (int y = 0; y < target.height(); ++y) {
        const int step = y + 1 - side;
        if (step >= 0 && progress.cancelledAt(step))
            return IMGERR_CANCELLED;

        const std::span entering = target.line<Pixel>(y);
        if (entering.empty())
            return IMGERR_NOACCESS;
        despeckler.load(entering);
        if (step < 0)
            continue;

        const std::span middle = target.line<Pixel>(y - side / 2);
        if (middle.empty())
            return IMGERR_NOACCESS;
        despeckler.clean(middle);
    }
    return IMG_OK;
}

} // namespace
} // namespace qv::enh

using namespace qv;
using namespace qv::enh;

Status TOVDESPECKLE(InstanceId instance, int16_t size, int16_t threshold, const ProgressBlock* progress)
{
    const Instance target(instance);
    if (const Status status = checkContinuousTone(target))
        return status;
    // The side must be odd for the window to have a middle line, and within kLargestWindow.
    if (size != 3 && size != 5 && size != 7)
        return IMGERR_BADARG;
    return guarded([&] {
        return withPixelType(
            target.type(), [&]<class Pixel> { return despeckle<Pixel>(target, size, threshold, progress); });
    });
}
