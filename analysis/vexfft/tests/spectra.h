// Lets one set of tests speak to either build, in gray levels.
#pragma once

#include "analysis/vexfft/vexfft.h"
#include "testing/images.h"

#include <complex>

namespace qv::test {

using Number = std::complex<double>;
using Numbers = std::vector<Number>;

inline bool isFixedPoint()
{
    // With a count of 0 the null pointers are of no account; only the answer to the pixel type
    // matters, since fixed point refuses floats.
    return FFT1DPIXELTOCOMPLEX(nullptr, nullptr, 0, IMT_FLOAT) == IMGERR_BADTYPE;
}

// Fixed-point spectra hold this many words to a gray level, so 255 levels are 32640 and fit
// `int16_t`.
inline constexpr double kWordsPerLevel = 128;

/// A spectrum with `stored` elements in a row, of which (x, y) is `elementAt(x, y)`.
template <class ElementAt>
OwnedImage makeSpectrum(int stored, int height, ElementAt elementAt)
{
    const auto partAt = [&](int x, int y) {
        // Real and imaginary parts take turns along the row, so `elementAt` is called twice for an
        // element and has to answer the same both times.
        const Number element = elementAt(x / 2, y);
        return x % 2 == 0 ? element.real() : element.imag();
    };
    if (!isFixedPoint())
        return makeImage<float>(IMT_FLOAT, 2 * stored, height, partAt);
    return makeImage<int16_t>(IMT_GRAY12, 2 * stored, height,
                              [&](int x, int y) { return partAt(x, y) * kWordsPerLevel; });
}

inline Numbers elementsOf(const OwnedImage& spectrum)
{
    std::vector<double> parts;
    if (isFixedPoint()) {
        for (const int16_t word : pixelsOf<int16_t>(spectrum.get()))
            parts.push_back(word / kWordsPerLevel);
    } else {
        std::ranges::copy(pixelsOf<float>(spectrum.get()), std::back_inserter(parts));
    }
    Numbers elements;
    for (size_t i = 0; i < parts.size(); i += 2)
        elements.emplace_back(parts[i], parts[i + 1]);
    return elements;
}

inline OwnedImage spectrumOf(const OwnedImage& image, bool half, const ProgressBlock* progress = nullptr)
{
    // The temporary instance stays open until the end of the full expression, and so throughout
    // the transform.
    return OwnedImage(FFT2DFORWARD(OpenInstance(image.get(), IMA_READ).id(), half, progress));
}

} // namespace qv::test
