// From a spectrum back to pixels.
#include "analysis/vexarz/area.h"
#include "analysis/vexfft/batch.h"

namespace qv::fft {
namespace {

// Two passes over one spectrum: the columns first, then the rows, whose real parts become pixels.
// The row pass completes the half form from within each row, which holds only once the columns are
// done, so the order of the passes matters. Target and spectrum are kept by reference and must
// outlive the object.
class InverseTransform {
public:
    InverseTransform(const Instance& target, const Spectrum& spectrum)
        : target_(target),
          spectrum_(spectrum),
          size_(spectrum.geometry()),
          runs_(target),
          rows_(size_.width),
          columns_(size_.height)
    {
    }

    Status run(const ProgressBlock* block)
    {
        // The second argument is the last step: columns take steps 0 to stored - 1 and rows
        // follow. A half spectrum of 8 x 4 stores 5 columns, so its steps run from 0 to 5 + 4 - 1
        // = 8.
        Progress progress(block, size_.stored + size_.height - 1);
        if (const Status status = transformColumns(progress))
            return status;
        return withScalarType(target_.type(), [&]<class Pixel> { return transformRows<Pixel>(progress); });
    }

private:
    Status transformColumns(Progress& progress)
    {
        for (int x = 0; x < size_.stored; ++x) {
            const int count = std::min(kLanes, size_.stored - x);
            // The first column of a batch does the work for all its lanes, but progress still
            // counts single columns.
            if (x % kLanes == 0 && !columns_.transformColumns(spectrum_, x, count, Direction::Inverse))
                return IMGERR_NOACCESS;
            if (progress.cancelledAt(x))
                return IMGERR_CANCELLED;
        }
        return IMG_OK;
    }

    /// Loads a batch of rows, completing those of the half form by symmetry, and transforms it.
    bool transformRowsFrom(int first)
    {
        for (int lane = 0; lane < std::min(kLanes, size_.height - first); ++lane) {
            const std::span<Element> row = spectrum_.row(first + lane);
            if (row.empty())
                return false;
            for (int x = 0; x < size_.width; ++x) {
                const bool stored = x < size_.stored;
                // With the columns already transformed, the mirror of an element lies in its own
                // row. At width 8 with 5 stored, x = 5 takes the conjugate of element 3 and x = 7
                // that of element 1.
                const Element element = row[stored ? x : size_.width - x];
                rows_.input(x).re[lane] = Arithmetic::load(element.re);
                rows_.input(x).im[lane] =
                    stored ? Arithmetic::load(element.im) : -Arithmetic::load(element.im);
            }
        }
        rows_.transform(Direction::Inverse);
        return true;
    }

    /// The absolute value undoes the chessboard of signs that centred the spectrum.
    template <class Pixel>
    void writeRow(int y)
    {
        const std::span<Pixel> line = target_.line<Pixel>(y);
        if (line.empty())
            return;
        const PixelType type = target_.type();
        // Pixels of type float are held to 255 as well.
        const float highest = type == IMT_GRAY12 ? kMaxGray12 : UINT8_MAX;
        for (const ArzRun run : runs_.of(y)) {
            for (int x = run.first; x <= run.last && x < size_.width; ++x)
                line[x] = saturated<Pixel>(
                    std::min(Arithmetic::toPixel(rows_.output(x).re[y % kLanes], type), highest));
        }
    }

    template <class Pixel>
    Status transformRows(Progress& progress)
    {
        for (int y = 0; y < size_.height; ++y) {
            if (y % kLanes == 0 && !transformRowsFrom(y))
                return IMGERR_NOACCESS;
            writeRow<Pixel>(y);
            if (progress.cancelledAt(size_.stored + y))
                return IMGERR_CANCELLED;
        }
        return IMG_OK;
    }

    const Instance& target_;
    const Spectrum& spectrum_;
    Geometry size_;
    LineRuns runs_;
    Batch rows_;
    Batch columns_;
};

} // namespace
} // namespace qv::fft

using namespace qv;
using namespace qv::fft;

Status FFT2DINVERSE(InstanceId target, ImageId spectrum, const ProgressBlock* progress)
{
    const Instance pixels(target);
    // Tested here because `withScalarType` has its say only after the column pass has run.
    if (pixels.type() == IMT_RGB || pixels.type() == IMT_BILEVEL)
        return IMGERR_BADTYPE;
    const Spectrum source(spectrum, IMA_READWRITE);
    if (source.status() != IMG_OK)
        return source.status();
    return guarded([&] { return InverseTransform(pixels, source).run(progress); });
}
