// Spectra as images of the image manager.
#pragma once

#include "analysis/vexfft/arithmetic.h"
#include "analysis/vexfft/vexfft.h"
#include "common/image.h"

#include <vector>

namespace qv::fft {

using Element = Complex<Arithmetic::Word>;

/// In elements.
struct Geometry {
    int16_t width = 0;
    int16_t height = 0;
    int16_t stored = 0;

    bool isHalf() const { return stored < width; }
};

/// A spectrum that is open until the end of the scope. Nothing but `status` is of use unless that is 0.
class Spectrum {
public:
    Spectrum(ImageId image, AccessMode mode);

    Status status() const { return status_; }
    const Geometry& geometry() const { return geometry_; }

    /// Empty when it cannot be had. The lines of an open instance stay where they are, so each is asked for
    /// once: the transforms visit every row once for each block of columns.
    std::span<Element> row(int y) const
    {
        if (y < 0 || y >= std::ssize(rows_))
            return {};
        if (rows_[y].empty())
            rows_[y] = instance_.line<Element>(y);
        return rows_[y];
    }

private:
    OpenInstance instance_;
    mutable std::vector<std::span<Element>> rows_;
    Geometry geometry_;
    Status status_;
};

/// The nearest value that a pixel can hold, toward zero.
template <class Pixel>
Pixel saturated(double value)
{
    if constexpr (std::is_floating_point_v<Pixel>)
        return static_cast<Pixel>(value);
    else
        return static_cast<Pixel>(
            std::clamp(truncateToInt(value), 0, sizeof(Pixel) == 1 ? UINT8_MAX : kMaxGray12));
}

/// As `withPixelType`, for the types that have one number to a pixel.
template <class Operation>
Status withScalarType(PixelType type, Operation operation)
{
    return withPixelType(type, [&]<class Pixel>() -> Status {
        if constexpr (std::is_arithmetic_v<Pixel>)
            return operation.template operator()<Pixel>();
        else
            return IMGERR_BADTYPE;
    });
}

} // namespace qv::fft
