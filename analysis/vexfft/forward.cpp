// From an image to its centred spectrum. The pixels are real, so two rows share one transform and half
// of the columns follow from the others.
#include "analysis/vexfft/batch.h"

#include <bit>

namespace qv::fft {
namespace {

constexpr int kBatchRows = 2 * kLanes;

/// A batch's rows on their way into its lanes. Turning them round there, a column at a time, touches far
/// fewer cache lines than a row at a time would.
class RowBlock {
public:
    explicit RowBlock(int width) : pitch_(width + kPadding), cells_(kBatchRows * pitch_) {}

    Value* row(int y) { return cells_.data() + y % kBatchRows * pitch_; }
    const Value* row(int y) const { return cells_.data() + y % kBatchRows * pitch_; }

private:
    /// Keeps the rows from competing for one place in the cache.
    static constexpr int kPadding = 16;

    size_t pitch_;
    ImageVector<Value> cells_;
};

/// Alternating the signs like a chessboard moves the mean to the centre; `odd` tells the sign of the first.
template <class Pixel>
QV_VECTORISED void signedValues(const Pixel* pixels, int count, int odd, Value* values)
{
    for (int x = 0; x < count; ++x)
        values[x] = Arithmetic::fromPixel(pixels[x]) * (1 - (x + odd) % 2 * 2);
}

/// An even row becomes the real part of a lane, and the next one its imaginary part. A few columns at a time,
/// each row's start is looked up once for all of them; a width is a power of two, at least 2.
QV_VECTORISED void joinPairs(const RowBlock& pixels, int width, Batch& rows)
{
    constexpr int kMostColumns = 4;
    std::array<const Value*, kBatchRows> lines{};
    for (int y = 0; y < kBatchRows; ++y)
        lines[y] = pixels.row(y);
    const int columns = std::min(kMostColumns, width);
    for (int first = 0; first < width; first += columns) {
        std::array<Bundle<kLanes>*, kMostColumns> pairs{};
        for (int i = 0; i < columns; ++i)
            pairs[i] = &rows.input(first + i);
        for (int lane = 0; lane < kLanes; ++lane) {
            for (int i = 0; i < columns; ++i) {
                pairs[i]->re[lane] = lines[2 * lane][first + i];
                pairs[i]->im[lane] = lines[2 * lane + 1][first + i];
            }
        }
    }
}

/// The elements of a column of a batch's spectrum, the even rows' apart from the odd ones'.
struct SplitColumn {
    Complex<std::array<Arithmetic::Word, kLanes>> even;
    Complex<std::array<Arithmetic::Word, kLanes>> odd;
};

constexpr int kSplitColumns = 4;

/// The columns that are split together, held in memory: as locals, the compiler would fold them into the
/// stores to the rows and could no longer compute a column with the processor's vectors.
using SplitColumns = std::array<SplitColumn, kSplitColumns>;

/// The even row's spectrum is the symmetric part of the pair's, the odd row's the rest divided by i. A few
/// columns at a time, each row's start is looked up once for all of them.
QV_VECTORISED void splitPairs(const Batch& rows, int width, std::span<Element* const, kBatchRows> lines,
                              SplitColumns& columns)
{
    const int end = width / 2 + 1;
    for (int first = 0; first < end; first += kSplitColumns) {
        const int count = std::min(kSplitColumns, end - first);
        for (int i = 0; i < count; ++i) {
            const int k = first + i;
            const Bundle<kLanes>& z = rows.output(k);
            const Bundle<kLanes>& mirror = rows.output((width - k) % width);
            SplitColumn& column = columns[i];
            for (int lane = 0; lane < kLanes; ++lane) {
                column.even.re[lane] = Arithmetic::store((z.re[lane] + mirror.re[lane]) / 2);
                column.even.im[lane] = Arithmetic::store((z.im[lane] - mirror.im[lane]) / 2);
                column.odd.re[lane] = Arithmetic::store((z.im[lane] + mirror.im[lane]) / 2);
                column.odd.im[lane] = Arithmetic::store((mirror.re[lane] - z.re[lane]) / 2);
            }
        }
        for (int lane = 0; lane < kLanes; ++lane) {
            for (int i = 0; i < count; ++i) {
                lines[2 * lane][first + i] = {columns[i].even.re[lane], columns[i].even.im[lane]};
                lines[2 * lane + 1][first + i] = {columns[i].odd.re[lane], columns[i].odd.im[lane]};
            }
        }
    }
}

class ForwardTransform {
public:
    ForwardTransform(const Instance& source, const Spectrum& spectrum)
        : source_(source),
          spectrum_(spectrum),
          width_(spectrum.geometry().width),
          height_(spectrum.geometry().height),
          line_(kFixedPoint ? source.pitch() : 0),
          pixels_(width_),
          spare_(width_ / 2 + 1),
          rows_(width_),
          columns_(height_),
          direction_(kFixedPoint || source.type() == IMT_FLOAT ? Direction::Forward
                                                               : Direction::ForwardUnscaled)
    {
    }

    Status run(const ProgressBlock* block)
    {
        Progress progress(block, width_ / 2 + height_ - 1);
        const Status status = transformRows(progress);
        return status == IMG_OK ? transformColumns(progress) : status;
    }

private:
    /// Floating point takes the pixels as they are stored, fixed point their gray levels.
    bool readRow(int y)
    {
        if constexpr (kFixedPoint) {
            if (IMGETLINE(source_.id(), clampToShort(y), line_.data(), IML_BYTES) != IMG_OK)
                return false;
            signedValues(line_.data(), width_, y % 2, pixels_.row(y));
            return true;
        } else {
            return withPixelType(source_.type(), [&]<class Pixel> {
                       if constexpr (std::is_arithmetic_v<Pixel>) {
                           const std::span line = source_.line<const Pixel>(y);
                           if (line.empty())
                               return IMGERR_NOACCESS;
                           signedValues(line.data(), width_, y % 2, pixels_.row(y));
                           return IMG_OK;
                       } else {
                           return IMGERR_BADTYPE;
                       }
                   }) == IMG_OK;
        }
    }

    /// Where the rows of a batch go. Those that the spectrum does not have, when it is lower than a batch,
    /// all go to one spare row, which nothing reads.
    bool findRows(int first, std::array<Element*, kBatchRows>& lines)
    {
        for (int y = 0; y < kBatchRows; ++y) {
            const std::span<Element> row = first + y < height_ ? spectrum_.row(first + y) : spare_;
            if (row.empty())
                return false;
            lines[y] = row.data();
        }
        return true;
    }

    Status transformRows(Progress& progress)
    {
        std::array<Element*, kBatchRows> lines{};
        for (int first = 0; first < height_; first += kBatchRows) {
            const int end = std::min(first + kBatchRows, height_);
            for (int y = first; y < end; ++y) {
                if (!readRow(y))
                    return IMGERR_NOACCESS;
            }
            if (!findRows(first, lines))
                return IMGERR_NOACCESS;
            joinPairs(pixels_, width_, rows_);
            rows_.transform(direction_);
            splitPairs(rows_, width_, lines, split_);
            for (int y = first; y < end; y += 2) {
                if (progress.cancelledAt(y))
                    return IMGERR_CANCELLED;
            }
        }
        return IMG_OK;
    }

    /// What an unscaled transform's columns are multiplied by: a forward transform divides by both lengths.
    Value lengthsScale() const
    {
        return direction_ == Direction::ForwardUnscaled ? Value{1} / (Value(width_) * Value(height_)) : 1;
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
            if (!columns_.transformColumns(spectrum_, first, std::min(kLanes, centre + 1 - first), direction_,
                                           lengthsScale()))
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
    RowBlock pixels_;
    ImageVector<Element> spare_;
    SplitColumns split_;
    Batch rows_;
    Batch columns_;
    /// Whole numbers stay far from both ends of the floating-point range however often they are halved or
    /// doubled, and there scaling by a power of two rounds the same whether it comes at every stage or once
    /// at the end: so their halvings wait for the end, which saves a multiplication in every butterfly.
    /// Floats may lie near either end, and fixed point rounds at every halving.
    Direction direction_;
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
