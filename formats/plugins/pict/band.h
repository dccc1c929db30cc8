#pragma once

#include "formats/plugins/pict/pict.h"

namespace qv::formats::pict {

struct Extent {
    int width = 0;
    int height = 0;
};

Extent readRectangle(Input& in);

/// The pixels of one opcode: a whole image, or some of its rows.
class Band {
public:
    /// Reads from behind the opcode up to the first row.
    Band(Input& in, Opcode opcode);

    Extent extent() const { return extent_; }
    DotsPerInch resolution() const { return resolution_; }
    const std::optional<ColorTable>& colors() const { return colors_; }
    ColorClass colorClass() const;
    int componentBits() const;

    /// Whether the rows of both can be lines of one image.
    bool continues(const Band& other) const;

    void readRow(Input& in, ByteSpan line, SampleLayout layout);
    void skipRow(Input& in) const { takeRow(in); }

private:
    void readPixelMap(Input& in);
    void readColors(Input& in);
    bool isPacked() const;
    /// Of a stored pixel of 24 or 32 bits, which may lack its first, unused byte.
    size_t pixelBytes() const;
    /// What an unpacked row holds at least.
    size_t usedRowBytes() const;
    ByteView takeRow(Input& in) const;
    ByteView unpack(ByteView packed);
    void convertColors(ByteView row, ByteSpan line) const;

    size_t rowBytes_ = 0;
    Extent extent_;
    int packType_ = kPackedBytes;
    DotsPerInch resolution_{kPointsPerInch, kPointsPerInch};
    int pixelBits_ = 1;
    int components_ = 1;
    std::optional<ColorTable> colors_;
    std::vector<uint8_t> unpacked_;
};

} // namespace qv::formats::pict
