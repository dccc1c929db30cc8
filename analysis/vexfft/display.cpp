// Pictures of a spectrum's magnitude or phase.
#include "analysis/vexfft/spectrum.h"
#include "common/image_memory.h"

#include <numbers>

namespace qv::fft {
namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr double kPhaseRange = 6.2831852;

/// How many levels of an integer pixel make a full turn, and how many a radian.
template <class Pixel>
constexpr int kTurnLevels = sizeof(Pixel) == 1 ? 256 : 4096;
// Both figures lie a shade under 256 and 4096 divided by 2 pi. Half a turn in bytes is thus just
// under 128, and truncates to 127.
template <class Pixel>
constexpr double kRadianLevels = sizeof(Pixel) == 1 ? 40.74366482962607 : 651.8986372740171;

class FloatMagnitude {
public:
    /// The logarithm is taken of the power, and halving it gives that of the magnitude.
    FloatMagnitude(uint16_t flags, double scale)
        : logarithmic_(flags & FFTS_LOG), scale_(flags == FFTS_LOG ? scale / 2 : scale)
    {
    }

    double operator()(double re, double im) const
    {
        const double power = static_cast<float>(re * re + im * im);
        // The added 1 keeps the logarithm of an empty element at 0 instead of minus infinity. For
        // re 3 and im 4 the power is 25: the root gives 5, the logarithm ln 26, about 3.26.
        return scale_ * (logarithmic_ ? std::log(power + 1) : std::sqrt(power));
    }

private:
    bool logarithmic_;
    double scale_;
};

/// The sum of both parts stands for the magnitude, and small ones come from a table of bytes.
class FixedMagnitude {
public:
    FixedMagnitude(uint16_t flags, double scale) : logarithmic_(flags & FFTS_LOG), scale_(scale)
    {
        // Sums below 4096 take their level from here, which spares the render loop a logarithm for
        // each such element.
        for (size_t sum = 0; sum < table_.size(); ++sum)
            table_[sum] = saturated<uint8_t>(levelOf(static_cast<int>(sum)));
    }

    double operator()(int re, int im) const
    {
        const int sum = std::abs(re) + std::abs(im);
        return sum < std::ssize(table_) ? table_[sum] : levelOf(sum);
    }

private:
    static constexpr double kLogUnit = 16;
    static constexpr double kLinearUnit = 128;
    static constexpr size_t kTableSize = 4096;

    int levelOf(int sum) const
    {
        // With a scale of 10, a sum of 240 gives 10 * ln 16 = 27 on the logarithmic path and 10 *
        // 240 / 128 = 18 on the linear one.
        return truncateToInt(logarithmic_ ? scale_ * std::log(1 + sum / kLogUnit)
                                          : scale_ * sum / kLinearUnit);
    }

    bool logarithmic_;
    double scale_;
    std::array<uint8_t, kTableSize> table_;
};

using Magnitude = std::conditional_t<kFixedPoint, FixedMagnitude, FloatMagnitude>;

template <class Pixel>
Pixel phaseOf(Element element)
{
    // Adding zero drops the sign of a negative zero, which would turn the angle by a half or a whole turn.
    const double angle = std::atan2(element.im + 0.0, element.re + 0.0);
    if constexpr (std::is_floating_point_v<Pixel>) {
        // atan2 gives -pi to pi, and the negative half moves up by a turn so that phases start at
        // 0.
        return static_cast<Pixel>(angle < 0 ? angle + kFullTurn : angle);
    } else {
        const double level =
            kFixedPoint ? std::trunc(angle * kRadianLevels<Pixel>) : angle * kRadianLevels<Pixel>;
        // A quarter turn backward is about -64 in bytes and becomes 192.
        return saturated<Pixel>(level < 0 ? level + kTurnLevels<Pixel> : level);
    }
}

template <class Pixel>
Pixel oppositePhase(Pixel phase)
{
    // Mirrored elements are complex conjugates, so the angle changes its sign, modulo a turn. In
    // bytes 64 becomes 192, and the mask keeps 0 at 0; the floating-point branch needs its own
    // test for that, or 0 would become a full turn.
    if constexpr (std::is_floating_point_v<Pixel>)
        return phase == 0 ? 0 : static_cast<Pixel>(kFullTurn) - phase;
    else
        return static_cast<Pixel>(-phase & (kTurnLevels<Pixel> - 1));
}

/// Fills the right half of the picture from the left, through the centre.
template <class Pixel>
void mirrorLeftHalf(const Instance& target, const Geometry& size, bool phase, std::span<Pixel> left)
{
    for (int y = 0; y < size.height; ++y) {
        // Point (x, y) has its mirror image at (width - x, height - y), and row 0 is its own
        // partner through the remainder. In an 8 by 8 picture, column 5 of row 3 comes from column
        // 3 of row 5.
        const std::span<Pixel> source = target.line<Pixel>((size.height - y) % size.height);
        if (source.empty())
            continue;
        // `left` needs room for `size.stored` pixels; `render` allocates it with that length for a
        // half spectrum.
        std::copy_n(source.begin(), size.stored, left.begin());
        const std::span<Pixel> line = target.line<Pixel>(y);
        // Column 0 has no partner, as k = 0 would write one past the line. In the other rows the
        // centre column was already painted from its own element, so the copying stops short of
        // it.
        const int last = y == 0 ? size.width / 2 : size.width / 2 - 1;
        for (int k = 1; k <= last && !line.empty(); ++k)
            line[size.width - k] = phase ? oppositePhase(left[k]) : left[k];
    }
}

template <class Pixel>
Status render(const Spectrum& spectrum, const Instance& target, uint16_t flags, double scale,
              const ProgressBlock* block)
{
    const Geometry& size = spectrum.geometry();
    const bool phase = flags & FFTS_PHASE;
    const Magnitude magnitudeOf(flags, scale);
    ImageVector<Pixel> leftHalf(size.isHalf() ? size.stored : 0);
    Pixel largest = 0;
    bool cancelled = false;

    Progress progress(block, size.height);
    for (int y = 0; y < size.height && !cancelled; ++y) {
        const std::span<Element> row = spectrum.row(y);
        const std::span<Pixel> line = target.line<Pixel>(y);
        // A row or line that cannot be had is empty, which makes the loop run zero times and
        // leaves that line as it was. A half spectrum ends at its stored columns.
        for (size_t x = 0; x < std::min(row.size(), line.size()); ++x) {
            line[x] = phase ? phaseOf<Pixel>(row[x]) : saturated<Pixel>(magnitudeOf(row[x].re, row[x].im));
            // The left half is enough to find the largest magnitude, since the right half is
            // copied from it.
            largest = std::max(largest, line[x]);
        }
        cancelled = progress.cancelledAt(y);
    }
    // This has to wait until the loop is over: row 1 takes its right half from the last row.
    if (size.isHalf())
        mirrorLeftHalf<Pixel>(target, size, phase, leftHalf);
    if (target.type() == IMT_FLOAT)
        target.image().setRange({0, phase ? kPhaseRange : largest});
    return cancelled ? IMGERR_CANCELLED : IMG_OK;
}

bool showsSpectra(int16_t type)
{
    return type == IMT_GRAY || type == IMT_GRAY12 || type == IMT_FLOAT;
}

} // namespace
} // namespace qv::fft

using namespace qv;
using namespace qv::fft;

ImageId FFT2DSPECTRUM(ImageId spectrum, int16_t type, uint16_t flags, double scale,
                      const ProgressBlock* progress)
{
    if (!showsSpectra(type))
        return {IMGERR_BADTYPE};
    Geometry size;
    if (FFTGETSIZE(spectrum, &size.width, &size.height, &size.stored) != IMG_OK)
        return {IMGERR_BADIMAGE};

    OwnedImage picture = createImage(size.width, size.height, static_cast<PixelType>(type));
    if (!picture)
        return {IMGERR_NOMEMORY};
    const OpenInstance target(picture.get(), IMA_READWRITE);
    const Status status =
        target ? FFT2DSPECTRUMINST(spectrum, target.id(), flags, scale, progress) : IMGERR_NOACCESS;
    // The caller gets the picture only on success; otherwise `picture` keeps it and the status
    // travels in place of the id.
    return status == IMG_OK ? picture.take() : ImageId{status};
}

Status FFT2DSPECTRUMINST(ImageId spectrum, InstanceId target, uint16_t flags, double scale,
                         const ProgressBlock* progress)
{
    const Instance picture(target);
    if (!showsSpectra(picture.type()))
        return IMGERR_BADTYPE;
    const Spectrum source(spectrum, IMA_READ);
    // Lack of access and lack of memory are passed on as they are; other failures to open the
    // spectrum count as a bad argument.
    if (source.status() != IMG_OK)
        return source.status() == IMGERR_NOACCESS || source.status() == IMGERR_NOMEMORY ? source.status()
                                                                                        : IMGERR_BADARG;
    // A larger target is accepted, and what lies beyond the spectrum's width and height is not
    // painted.
    if (picture.width() < source.geometry().width || picture.height() < source.geometry().height)
        return IMGERR_TOOSMALL;

    return guarded([&] {
        return withScalarType(picture.type(), [&]<class Pixel> {
            return render<Pixel>(source, picture, flags, scale, progress);
        });
    });
}
