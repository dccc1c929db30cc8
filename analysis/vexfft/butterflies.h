// The transform itself: radix 2, decimation in time, on any number of signals side by side.
#pragma once

#include "analysis/vexfft/arithmetic.h"
#include "analysis/vexfft/vexfft.h"
#include "common/vectorise.h"
#include "platform/kernel/scope.h"

namespace qv::fft {

enum class Direction { Forward, Inverse };

using Twiddle = Complex<Arithmetic::Factor>;

/// The same element of several signals. With one lane it is laid out as a plain complex value.
template <size_t lanes>
using Bundle = Complex<std::array<Value, lanes>>;

/// Takes the signals in bit-reversed order. Going forward, halving at every stage divides by the length.
template <Direction direction, size_t lanes>
QV_VECTORISED void runButterflies(Bundle<lanes>* data, const FftTables& tables)
{
    using A = Arithmetic;
    constexpr bool kForward = direction == Direction::Forward;
    const auto* twiddles = static_cast<const Twiddle*>(tables.twiddles);
    const size_t length = tables.length;

    for (size_t span = 1, stride = length / 2; span < length; span *= 2, stride /= 2) {
        for (size_t group = 0; group < length; group += 2 * span) {
            for (size_t j = 0; j < span; ++j) {
                const A::Factor cosine = twiddles[j * stride].re;
                const A::Factor sine = kForward ? twiddles[j * stride].im : -twiddles[j * stride].im;
                Bundle<lanes>& u = data[group + j];
                Bundle<lanes>& v = data[group + j + span];
                QV_INDEPENDENT_ITERATIONS
                for (size_t lane = 0; lane < lanes; ++lane) {
                    const A::Wide re = A::widen(u.re[lane]);
                    const A::Wide im = A::widen(u.im[lane]);
                    const A::Wide turnedRe = A::times(v.re[lane], cosine) - A::times(v.im[lane], sine);
                    const A::Wide turnedIm = A::times(v.im[lane], cosine) + A::times(v.re[lane], sine);
                    u.re[lane] = A::narrow(re + turnedRe, kForward);
                    u.im[lane] = A::narrow(im + turnedIm, kForward);
                    v.re[lane] = A::narrow(re - turnedRe, kForward);
                    v.im[lane] = A::narrow(im - turnedIm, kForward);
                }
            }
        }
    }
}

using OwnedTables = Owned<FftTables*, FFTDESTROYTABLES>;

/// For a length that is a power of two; throws when memory runs out.
OwnedTables makeTables(int length);

} // namespace qv::fft
