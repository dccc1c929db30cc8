#pragma once

#include "formats/plugins/flat/description.h"
#include "formats/plugins/skeleton/samples.h"

namespace qv::formats::flat {

/// Equally spaced pieces of a file that make up a row, or one colour of it.
struct Cells {
    int64_t position;
    int64_t step;
    size_t count;
    size_t size;

    int64_t positionOf(size_t index) const { return position + static_cast<int64_t>(index) * step; }
};

/// Where a described file keeps the samples of a line, and how they become the caller's.
///
/// A *row* is the contents of a line's cells, one after the other. That of a colour line is three planes.
class RowForm {
public:
    /// Fails with `unusable` for bits that the class cannot have.
    RowForm(const Description& description, size_t width, IffError unusable);

    size_t channels() const { return description_.colorClass == IFFCL_RGB ? 3 : 1; }
    size_t rowBytes() const;
    Cells cellsOf(int line, size_t channel) const;

    /// Whether the three colours of each pixel are neighbours, and so are the pixels.
    bool isInterleaved() const;

    void toLine(ByteView row, ByteSpan line, SampleLayout layout);
    void toRow(ByteView line, ByteSpan row, SampleLayout layout);

private:
    /// A word of 12 bits counts as 16.
    int storedBits() const;
    bool isSpaced() const { return description_.nextSample != 1; }
    /// From one sample of a row to the next.
    size_t pitchInBits() const;
    /// Whether samples are taken one by one, rather than copied.
    bool needsConversion() const;
    /// What a stored sample is combined with, by exclusive or, to give the caller's.
    unsigned inversion(SampleLayout layout) const;
    unsigned fromStored(unsigned stored) const;
    unsigned toStored(unsigned sample) const;

    Description description_;
    size_t width_;
    std::vector<uint8_t> samples_;
};

} // namespace qv::formats::flat
