/*
 * Transforms up to 32 columns of a spectrum side by side, one column to a lane. Elements go in
 * through `input`, which puts row y at its bit-reversed place, and the butterflies leave them in
 * natural order for `output`. Loading must therefore be complete before `transform` runs, and
 * scaling and storing must follow it.
 */
#include "analysis/vexfft/batch.h"

namespace qv::fft {
namespace {

QV_VECTORISED void loadLanes(Bundle<kLanes>& bundle, std::span<const Element> elements)
{
    // Lanes past the end of the elements keep older values and are transformed too, but storing
    // skips them. At a width of 64, the forward transform's second call brings one column and
    // leaves 31 lanes idle.
    QV_INDEPENDENT_ITERATIONS
    for (size_t lane = 0; lane < elements.size(); ++lane) {
        bundle.re[lane] = Arithmetic::load(elements[lane].re);
        bundle.im[lane] = Arithmetic::load(elements[lane].im);
    }
}

QV_VECTORISED void storeLanes(std::span<Element> elements, const Bundle<kLanes>& bundle)
{
    QV_INDEPENDENT_ITERATIONS
    for (size_t lane = 0; lane < elements.size(); ++lane)
        elements[lane] = {Arithmetic::store(bundle.re[lane]), Arithmetic::store(bundle.im[lane])};
}

QV_VECTORISED void scaleLanes(std::span<Bundle<kLanes>> bundles, Value scale)
{
    for (Bundle<kLanes>& bundle : bundles) {
        for (size_t lane = 0; lane < kLanes; ++lane) {
            bundle.re[lane] *= scale;
            bundle.im[lane] *= scale;
        }
    }
}

} // namespace

void Batch::transform(Direction direction)
{
    if (direction == Direction::Forward)
        runButterflies<Direction::Forward>(data_.data(), *tables_.get());
    else if (direction == Direction::ForwardUnscaled)
        runButterflies<Direction::ForwardUnscaled>(data_.data(), *tables_.get());
    else
        runButterflies<Direction::Inverse>(data_.data(), *tables_.get());
}

bool Batch::transformColumns(const Spectrum& spectrum, int first, int count, Direction direction, Value scale)
{
    const auto forEachRow = [&](auto visit) {
        for (int y = 0; y < spectrum.geometry().height; ++y) {
            const std::span<Element> row = spectrum.row(y);
            if (row.empty())
                return false;
            visit(y, row.subspan(first, count));
        }
        return true;
    };
    // A row missing here ends the call with the spectrum unchanged; one missing while storing
    // leaves the rows before it already written.
    if (!forEachRow([&](int y, std::span<Element> elements) { loadLanes(input(y), elements); }))
        return false;
    transform(direction);
    if (scale != 1)
        scaleLanes(data_, scale);
    return forEachRow([&](int y, std::span<Element> elements) { storeLanes(elements, output(y)); });
}

} // namespace qv::fft
