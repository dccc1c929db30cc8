// From an image to its centred spectrum. The pixels are real, so two rows share one transform and half
// of the columns follow from the others.
#include "analysis/vexfft/batch.h"

#include <bit>

namespace qv::fft {
namespace {

class ForwardTransform {
public:
    ForwardTransform(const Instance& source, const Spectrum& spectrum)
        : source_(source),
          spectrum_(spectrum),
          width_(spectrum.geometry().width),
          height_(spectrum.geometry().height),
          line_(source.pitch()),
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
    static int laneOf(int y) { return y / 2 % kLanes; }

    /// An even row becomes the real part and an odd one the imaginary part. Alternating the signs like a
    /// chessboard moves the mean to the centre.
    bool loadRow(int y)
    {
        if (IMGETLINE(source_.id(), clampToShort(y), line_.data(), kFixedPoint ? IML_BYTES : IML_NATIVE) !=
            IMG_OK)
            return false;
        const auto part = y % 2 == 0 ? &Bundle<kLanes>::re : &Bundle<kLanes>::im;
        forEachValue(kFixedPoint ? IMT_GRAY : source_.type(), line_.data(), width_,
                     [this, part, y](int x, Value value) {
                         (rows_.input(x).*part)[laneOf(y)] = (x + y) & 1 ? -value : value;
                     });
        return true;
    }

    /// The even row's spectrum is the symmetric part of the pair's, the odd row's the rest divided by i.
    bool storeRow(int y)
    {
        const std::span<Element> row = spectrum_.row(y);
        if (row.empty())
            return false;
        const int lane = laneOf(y);
        const auto halved = [](Value re, Value im) {
            return Element{Arithmetic::store(re / 2), Arithmetic::store(im / 2)};
        };
        for (int k = 0; k <= width_ / 2; ++k) {
            const Bundle<kLanes>& z = rows_.output(k);
            const Bundle<kLanes>& mirror = rows_.output(k == 0 ? 0 : width_ - k);
            row[k] = y % 2 == 0 ? halved(z.re[lane] + mirror.re[lane], z.im[lane] - mirror.im[lane])
                                : halved(z.im[lane] + mirror.im[lane], mirror.re[lane] - z.re[lane]);
        }
        return true;
    }

    Status transformRows(Progress& progress)
    {
        for (int first = 0; first < height_; first += 2 * kLanes) {
            const int end = std::min(first + 2 * kLanes, height_);
            for (int y = first; y < end; ++y) {
                if (!loadRow(y))
                    return IMGERR_NOACCESS;
            }
            rows_.transform(Direction::Forward);
            for (int y = first; y < end; y += 2) {
                if (!storeRow(y) || !storeRow(y + 1))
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
