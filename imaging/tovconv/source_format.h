#pragma once

#include "common/image.h"

#include <vector>

namespace qv::conv {

/// Reads the stored lines of an instance as pixels of any other type.
class SourceFormat {
public:
    explicit SourceFormat(const Instance& source);

    void toGray(uint8_t* dst, const uint8_t* src) const;
    void toRgb(Rgb* dst, const uint8_t* src) const;
    /// Not for a source that is of this type already.
    void toGray12(uint16_t* dst, const uint8_t* src) const;
    /// Not for a source that is of this type already. Gray and bilevel pixels ignore the range.
    void toFloat(float* dst, const uint8_t* src, const FloatRange& range) const;

    /// The line as RGB: itself if it is, else a copy that holds until the next call.
    std::span<const Rgb> asRgb(const uint8_t* src);

private:
    PixelType type_;
    uint16_t width_;
    uint16_t firstBit_;
    FloatRange range_;
    Palette768 palette_{};
    GrayLut paletteGrays_{};
    std::vector<Rgb> colours_;
};

} // namespace qv::conv
