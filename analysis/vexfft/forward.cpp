// From an image to its centred spectrum. The pixels are real, so two rows share one transform and half
// of the columns follow from the others.
#include "analysis/vexfft/batch.h"

#include <bit>

namespace qv::fft {
namespace {

constexpr int kBatchRows = 2 * kLanes;

/// A batch's rows on their way into or out of its lanes. Turning them round here, a column at a time,
/// touches far fewer cache lines than a row at a time would.
template <class Cell>
class RowBlock {
public:
    explicit RowBlock(int width) : pitch_(width + kPadding), cells_(kBatchRows * pitch_) {}

    Cell* row(int y) { return cells_.data() + y % kBatchRows * pitch_; }

private:
    /// Keeps the rows from competing for one place in the cache.
    static constexpr int kPadding = 16;

    size_t pitch_;
    ImageVector<Cell> cells_;
};

class ForwardTransform {
public:
    ForwardTransform(const Instance& source, const Spectrum& spectrum)
        : source_(source),
          spectrum_(spectrum),
          width_(spectrum.geometry().width),
          height_(spectrum.geometry().height),
          line_(source.pitch()),
          pixels_(width_),
          elements_(width_ / 2 + 1),
          rows_(width_),
          columns_(height_)
    {
    }

    Status run(const ProgressBlock* block)
    {
        Progress progress(block, width_ / 2 + height_ - 1);
        const Status status = transformRows(progress);
        return status == IMG_OK ? transformColumns(progress) : status;
    }

private:
    /// Alternating the signs like a chessboard moves the mean to the centre.
    bool readRow(int y)
    {
        if (IMGETLINE(source_.id(), clampToShort(y), line_.data(), kFixedPoint ? IML_BYTES : IML_NATIVE) !=
            IMG_OK)
            return false;
        forEachValue(
            kFixedPoint ? IMT_GRAY : source_.type(), line_.data(), width_,
            [row = pixels_.row(y), y](int x, Value value) { row[x] = value * (1 - (x + y) % 2 * 2); });
        return true;
    }

    /// An even row becomes the real part of a lane, and the next one its imaginary part.
    void joinPairs()
    {
        for (int x = 0; x < width_; ++x) {
            Bundle<kLanes> pairs;
            for (int lane = 0; lane < kLanes; ++lane) {
                pairs.re[lane] = pixels_.row(2 * lane)[x];
                pairs.im[lane] = pixels_.row(2 * lane + 1)[x];
            }
            rows_.input(x) = pairs;
        }
    }

    /// The even row's spectrum is the symmetric part of the pair's, the odd row's the rest divided by i.
    void splitPairs()
    {
        const auto halved = [](Value re, Value im) {
            return Element{Arithmetic::store(re / 2), Arithmetic::store(im / 2)};
        };
        for (int k = 0; k <= width_ / 2; ++k) {
            const Bundle<kLanes>& z = rows_.output(k);
            const Bundle<kLanes>& mirror = rows_.output((width_ - k) % width_);
            std::array<Element, kBatchRows> column;
            for (int lane = 0; lane < kLanes; ++lane) {
                column[2 * lane] = halved(z.re[lane] + mirror.re[lane], z.im[lane] - mirror.im[lane]);
                column[2 * lane + 1] = halved(z.im[lane] + mirror.im[lane], mirror.re[lane] - z.re[lane]);
            }
            for (int y = 0; y < kBatchRows; ++y)
                elements_.row(y)[k] = column[y];
        }
    }

    bool writeRow(int y)
    {
        const std::span<Element> row = spectrum_.row(y);
        if (!row.empty())
            std::copy_n(elements_.row(y), width_ / 2 + 1, row.begin());
        return !row.empty();
    }

    Status transformRows(Progress& progress)
    {
        for (int first = 0; first < height_; first += kBatchRows) {
            const int end = std::min(first + kBatchRows, height_);
            for (int y = first; y < end; ++y) {
                if (!readRow(y))
                    return IMGERR_NOACCESS;
            }
            joinPairs();
            rows_.transform(Direction::Forward);
            splitPairs();
            for (int y = first; y < end; y += 2) {
                if (!writeRow(y) || !writeRow(y + 1))
                    return IMGERR_NOACCESS;
                if (progress.cancelledAt(y))
                    return IMGERR_CANCELLED;
            }
        }
        return IMG_OK;
    }

    /// Fills the right half of the full form from the columns that were transformed last.
    bool mirrorColumns(int first, int end)
    {
        for (int y = 0; y < height_; ++y) {
            const std::span<Element> row = spectrum_.row(y);
            if (row.empty())
                return false;
            const Bundle<kLanes>& mirror = columns_.output((height_ - y) % height_);
            for (int x = first; x < end; ++x)
                row[width_ - x] = {Arithmetic::store(mirror.re[x % kLanes]),
                                   Arithmetic::store(-mirror.im[x % kLanes])};
        }
        return true;
    }

    Status transformColumns(Progress& progress)
    {
        const int centre = width_ / 2;
        for (int first = 0; first <= centre; first += kLanes) {
            if (!columns_.transformColumns(spectrum_, first, std::min(kLanes, centre + 1 - first),
                                           Direction::Forward))
                return IMGERR_NOACCESS;

            // The outermost and the centre column are their own mirror images, and count as no step.
            const int firstInner = std::max(first, 1);
            const int endInner = std::min(first + kLanes, centre);
            if (!spectrum_.geometry().isHalf() && !mirrorColumns(firstInner, endInner))
                return IMGERR_NOACCESS;
            for (int x = firstInner; x < endInner; ++x) {
                if (progress.cancelledAt(height_ + x))
                    return IMGERR_CANCELLED;
            }
        }
        return IMG_OK;
    }

    const Instance& source_;
    const Spectrum& spectrum_;
    int width_;
    int height_;
    ImageVector<uint8_t> line_;
    RowBlock<Value> pixels_;
    RowBlock<Element> elements_;
    Batch rows_;
    Batch columns_;
};

} // namespace
} // namespace qv::fft

using namespace qv;
using namespace qv::fft;

ImageId FFT2DFORWARD(InstanceId source, int16_t half, const ProgressBlock* progress)
{
    const Instance pixels(source);
    if (pixels.type() == IMT_RGB || pixels.type() == IMT_BILEVEL)
        return {IMGERR_BADTYPE};
    if (pixels.width() < 2 || pixels.height() < 2)
        return {IMGERR_TOOSMALL};

    const unsigned width = std::bit_floor<unsigned>(pixels.width());
    const unsigned imageWidth = half ? width + 2 : 2 * width;
    if (imageWidth > kMaxImageSide)
        return {IMGERR_BADSIZE};
    OwnedImage image(IMCREATE(clampToShort(imageWidth),
                              clampToShort(std::bit_floor<unsigned>(pixels.height())),
                              Arithmetic::kSpectrumType, nullptr));
    if (!image)
        return image.get();

    const Status status = guarded([&] {
        const Spectrum spectrum(image.get(), IMA_READWRITE);
        return spectrum.status() == IMG_OK ? ForwardTransform(pixels, spectrum).run(progress)
                                           : spectrum.status();
    });
    return status == IMG_OK ? image.take() : ImageId{status};
}
