// The transform itself: radix 2, decimation in time, on any number of signals side by side.
#pragma once

#include "analysis/vexfft/arithmetic.h"
#include "analysis/vexfft/vexfft.h"
#include "common/vectorise.h"
#include "platform/kernel/scope.h"

namespace qv::fft {

/// A forward transform halves at every stage, which divides by the length; `ForwardUnscaled` leaves that to
/// its caller.
enum class Direction { Forward, ForwardUnscaled, Inverse };

using Twiddle = Complex<Arithmetic::Factor>;

/// The same element of several signals. With one lane it is laid out as a plain complex value.
template <size_t lanes>
using Bundle = Complex<std::array<Value, lanes>>;

/// One element of one signal of a bundle, held apart from it so that the compiler keeps it in registers: it
/// cannot tell that the bundles a butterfly takes never overlap.
template <size_t lanes>
Complex<Value> elementOf(const Bundle<lanes>& bundle, size_t lane)
{
    return {bundle.re[lane], bundle.im[lane]};
}

template <size_t lanes>
void put(Bundle<lanes>& bundle, size_t lane, Complex<Value> element)
{
    bundle.re[lane] = element.re;
    bundle.im[lane] = element.im;
}

/// Turns v by a twiddle and leaves u + v in u and u - v in v, halved going forward unless unscaled.
template <Direction direction>
class Butterfly {
public:
    explicit Butterfly(const Twiddle& twiddle)
        : cosine_(twiddle.re), sine_(direction == Direction::Inverse ? -twiddle.im : twiddle.im)
    {
    }

    void operator()(Complex<Value>& u, Complex<Value>& v) const
    {
        using A = Arithmetic;
        constexpr bool kHalved = direction == Direction::Forward;
        const A::Wide re = A::widen(u.re);
        const A::Wide im = A::widen(u.im);
        const A::Wide turnedRe = A::times(v.re, cosine_) - A::times(v.im, sine_);
        const A::Wide turnedIm = A::times(v.im, cosine_) + A::times(v.re, sine_);
        u = {A::narrow(re + turnedRe, kHalved), A::narrow(im + turnedIm, kHalved)};
        v = {A::narrow(re - turnedRe, kHalved), A::narrow(im - turnedIm, kHalved)};
    }

private:
    Arithmetic::Factor cosine_;
    Arithmetic::Factor sine_;
};

/// The stage of butterflies one apart, which an odd power of two takes before the pairs of stages. All of
/// them turn by the first twiddle; the stage has no loop over twiddles, which the vectoriser would otherwise
/// widen into loads past the end of the table.
template <Direction direction, size_t lanes>
QV_VECTORISED void runFirstStage(Bundle<lanes>* data, const FftTables& tables)
{
    const Butterfly<direction> turn(static_cast<const Twiddle*>(tables.twiddles)[0]);
    for (size_t group = 0; group < tables.length; group += 2) {
        Bundle<lanes>& u = data[group];
        Bundle<lanes>& v = data[group + 1];
        QV_INDEPENDENT_ITERATIONS
        for (size_t lane = 0; lane < lanes; ++lane) {
            Complex<Value> first = elementOf(u, lane);
            Complex<Value> second = elementOf(v, lane);
            turn(first, second);
            put(u, lane, first);
            put(v, lane, second);
        }
    }
}

/// The stages `span` and twice `span` apart in one pass over the signals. Each element goes through the
/// same butterflies as in two passes, so the results are the same to the bit, at half the memory traffic.
template <Direction direction, size_t lanes>
QV_VECTORISED void runStagePair(Bundle<lanes>* data, const FftTables& tables, size_t span)
{
    const auto* twiddles = static_cast<const Twiddle*>(tables.twiddles);
    const size_t stride = tables.length / (2 * span);
    for (size_t group = 0; group < tables.length; group += 4 * span) {
        for (size_t j = 0; j < span; ++j) {
            const Butterfly<direction> inner(twiddles[j * stride]);
            const Butterfly<direction> outerNear(twiddles[j * stride / 2]);
            const Butterfly<direction> outerFar(twiddles[(j + span) * stride / 2]);
            std::array<Bundle<lanes>*, 4> bundles{};
            for (size_t quarter = 0; quarter < bundles.size(); ++quarter)
                bundles[quarter] = &data[group + j + quarter * span];
            QV_INDEPENDENT_ITERATIONS
            for (size_t lane = 0; lane < lanes; ++lane) {
                std::array<Complex<Value>, 4> e{};
                for (size_t quarter = 0; quarter < e.size(); ++quarter)
                    e[quarter] = elementOf(*bundles[quarter], lane);
                inner(e[0], e[1]);
                inner(e[2], e[3]);
                outerNear(e[0], e[2]);
                outerFar(e[1], e[3]);
                for (size_t quarter = 0; quarter < e.size(); ++quarter)
                    put(*bundles[quarter], lane, e[quarter]);
            }
        }
    }
}

/// Takes the signals in bit-reversed order.
template <Direction direction, size_t lanes>
void runButterflies(Bundle<lanes>* data, const FftTables& tables)
{
    size_t span = 1;
    if (tables.log2Length % 2 != 0) {
        runFirstStage<direction>(data, tables);
        span = 2;
    }
    for (; span < tables.length; span *= 4)
        runStagePair<direction>(data, tables, span);
}

using OwnedTables = Owned<FftTables*, FFTDESTROYTABLES>;

/// For a length that is a power of two; throws when memory runs out.
OwnedTables makeTables(int length);

} // namespace qv::fft
