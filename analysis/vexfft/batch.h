// Rows or columns are transformed several at a time, one in each lane of the processor's vectors.
#pragma once

#include "analysis/vexfft/butterflies.h"
#include "analysis/vexfft/spectrum.h"
#include "common/image_memory.h"

namespace qv::fft {

inline constexpr int kLanes = 32;

/// Room for `kLanes` signals of one length.
class Batch {
public:
    explicit Batch(int length) : tables_(makeTables(length)), data_(length) {}

    /// Where that element of the signals goes before a transform.
    Bundle<kLanes>& input(int index) { return data_[tables_.get()->bitReversal[index]]; }
    const Bundle<kLanes>& output(int index) const { return data_[index]; }

    void transform(Direction direction);

    /// Transforms `count` columns of the spectrum in place, and multiplies them by `scale` unless that is 1.
    /// False when its rows cannot be had.
    bool transformColumns(const Spectrum& spectrum, int first, int count, Direction direction,
                          Value scale = 1);

private:
    OwnedTables tables_;
    ImageVector<Bundle<kLanes>> data_;
};

} // namespace qv::fft
