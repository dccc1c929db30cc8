// Low pass, high pass and spike cut: a mask laid over a rectangle of the spectrum.
#include "analysis/vexfft/mask.h"
#include "analysis/vexfft/spectrum.h"

namespace qv::fft {
namespace {

struct Frequency {
    double x;
    double y;
};

POINT pointOf(const Geometry& size, Frequency frequency)
{
    POINT point;
    FFTFREQTOCOORD(size.width, size.height, frequency.x, frequency.y, &point.x, &point.y);
    return point;
}

/// Row and column 0 have no mirror image, so a centred shape stays clear of them.
RECT centredShape(const Geometry& size, Frequency halfAxes)
{
    // The signs of the half axes do not matter, since the corner is taken up and to the left of
    // the centre. At a width of 256, an fx of 0.25 gives corner 64 and a shape from 64 to 192,
    // both included. An fx of 0.5 gives corner 0, which moves to 1, and the shape ends at 255.
    const POINT corner = pointOf(size, {-std::abs(halfAxes.x), -std::abs(halfAxes.y)});
    const POINT centre = makePoint(size.width / 2, size.height / 2);
    const int left = std::min<int>(std::max<int>(corner.x, 1), centre.x);
    const int top = std::max<int>(corner.y, 1);
    return makeRect(left, top, 2 * centre.x - left, 2 * centre.y - top);
}

/// Whatever of the mask lies beyond the stored elements is left out.
void applyRow(std::span<Element> row, size_t left, std::span<const float> mask)
{
    // An empty row makes the bound 0, so nothing is touched.
    for (size_t x = left; x < std::min(row.size(), left + mask.size()); ++x)
        row[x] = {Arithmetic::masked(row[x].re, mask[x - left]),
                  Arithmetic::masked(row[x].im, mask[x - left])};
}

/// Calls `apply(y, maskRow)` for the shape's rows, in pairs from its top and bottom inward.
template <class Apply>
Status forEachMaskRow(const RECT& shape, Mask& mask, const ProgressBlock* block, Apply apply)
{
    // Rows equally far from the top and the bottom share one mask row, so the mask is asked for
    // just its upper half and the middle. A height of 5 makes two pairs, from mask rows 0 and 1,
    // and leaves mask row 2 for the middle.
    const int pairs = inclusiveHeight(shape) / 2;
    Progress progress(block, pairs, CancelOn::NonZero);
    bool cancelled = false;
    for (int depth = 0; depth < pairs && !cancelled; ++depth) {
        const std::span<const float> row = mask.row(depth);
        apply(shape.top + depth, row);
        apply(shape.bottom - depth, row);
        cancelled = progress.cancelledAt(depth);
    }
    if (inclusiveHeight(shape) % 2 == 1)
        apply(shape.top + pairs, mask.row(pairs));
    // The filters work in place, so a cancelled one leaves the spectrum partly filtered.
    return cancelled ? IMGERR_CANCELLED : IMG_OK;
}

Status lowPass(const Spectrum& spectrum, const RECT& shape, uint16_t flags, const ProgressBlock* block)
{
    Mask mask(inclusiveWidth(shape), inclusiveHeight(shape), flags, Effect::Keep);
    // Rows above and below the shape are not visited by `forEachMaskRow`, so they are cleared
    // here.
    for (int y = 0; y < spectrum.geometry().height; ++y) {
        if (y < shape.top || y > shape.bottom)
            std::ranges::fill(spectrum.row(y), Element{});
    }
    return forEachMaskRow(shape, mask, block, [&](int y, std::span<const float> maskRow) {
        const std::span<Element> row = spectrum.row(y);
        std::ranges::fill(row.first(std::min<size_t>(shape.left, row.size())), Element{});
        // The shape is laid out for the full width and may reach past a half spectrum's row. With
        // 129 stored elements and a shape from 64 to 192, the start is held at 129, nothing is
        // cleared here, and the mask ends at element 128.
        std::ranges::fill(row.subspan(std::min<size_t>(shape.right + 1, row.size())), Element{});
        applyRow(row, shape.left, maskRow);
    });
}

Status highPass(const Spectrum& spectrum, const RECT& shape, uint16_t flags, const ProgressBlock* block)
{
    const Geometry& size = spectrum.geometry();
    Mask mask(inclusiveWidth(shape), inclusiveHeight(shape), flags, Effect::Remove);
    return forEachMaskRow(shape, mask, block, [&](int y, std::span<const float> maskRow) {
        const std::span<Element> row = spectrum.row(y);
        if (row.empty())
            return;
        // The centre element carries the image's mean. It is saved before the mask changes it, so
        // that FFTF_KEEPDC can put back the exact value.
        const Element centre = row[size.width / 2];
        applyRow(row, shape.left, maskRow);
        if (y == size.height / 2 && (flags & FFTF_KEEPDC))
            row[size.width / 2] = centre;
    });
}

Status cutSpike(const Spectrum& spectrum, const RECT& shape, uint16_t flags, const ProgressBlock* block)
{
    const Geometry& size = spectrum.geometry();
    Mask mask(inclusiveWidth(shape), inclusiveHeight(shape), flags,
              flags & FFTF_BOOST ? Effect::Boost : Effect::Remove);
    const auto cut = [&](const RECT& rect) {
        // The rectangle starts to the right of the stored columns, so there is nothing here to
        // cut.
        if (rect.left >= size.stored)
            return IMGERR_BADSIZE;
        return forEachMaskRow(rect, mask, block, [&](int y, std::span<const float> maskRow) {
            applyRow(spectrum.row(y), rect.left, maskRow);
        });
    };

    const Status first = cut(shape);
    // A first rectangle outside a half spectrum is no reason to stop, because its mirror image may
    // be stored.
    if (first == IMGERR_CANCELLED || !(size.isHalf() || (flags & FFTF_SYMMETRIC)))
        return first;
    // This is the shape turned half a turn about the centre. It has the same size, so the same
    // mask serves both. In a half spectrum 256 wide, columns 160 to 170 are not stored, but their
    // mirror image, 86 to 96, is.
    const Status second = cut(makeRect(size.width - shape.right, size.height - shape.bottom,
                                       size.width - shape.left, size.height - shape.top));
    // A half spectrum often holds only one of the two.
    return size.isHalf() && second == IMGERR_BADSIZE ? first : second;
}

/// Runs a filter over the rectangle that `shapeIn` picks from the spectrum's geometry.
template <class ShapeIn>
Status runFilter(decltype(&lowPass) filter, ImageId image, uint16_t flags, const ProgressBlock* block,
                 ShapeIn shapeIn)
{
    Geometry size;
    if (const Status status = FFTGETSIZE(image, &size.width, &size.height, &size.stored))
        return status;
    const RECT shape = shapeIn(size);
    // Edges are inclusive, so equal ones still make a shape one element wide or high.
    if (shape.right < shape.left || shape.bottom < shape.top)
        return IMGERR_BADARG;
    // The spectrum is opened for writing only once the shape has proved valid.
    const Spectrum spectrum(image, IMA_READWRITE);
    if (spectrum.status() != IMG_OK)
        return spectrum.status();
    return guarded([&] { return filter(spectrum, shape, flags, block); });
}

} // namespace
} // namespace qv::fft

using namespace qv::fft;

Status FFT2DLOPASS(ImageId spectrum, uint16_t flags, double fx, double fy, const ProgressBlock* progress)
{
    return runFilter(lowPass, spectrum, flags, progress, [&](const Geometry& size) {
        return centredShape(size, {fx, fy});
    });
}

Status FFT2DHIPASS(ImageId spectrum, uint16_t flags, double fx, double fy, const ProgressBlock* progress)
{
    return runFilter(highPass, spectrum, flags, progress, [&](const Geometry& size) {
        return centredShape(size, {fx, fy});
    });
}

Status FFT2DSPIKECUT(ImageId spectrum, uint16_t flags, double fx1, double fy1, double fx2, double fy2,
                     const ProgressBlock* progress)
{
    return runFilter(cutSpike, spectrum, flags, progress, [&](const Geometry& size) {
        const POINT from = pointOf(size, {fx1, fy1});
        const POINT to = pointOf(size, {fx2, fy2});
        // The first corner must not lie right of or below the second: the corners are not swapped,
        // and `runFilter` answers such a pair with IMGERR_BADARG. Frequencies beyond the spectrum
        // are clamped to its edge by the conversion.
        return RECT{from.x, from.y, to.x, to.y};
    });
}
