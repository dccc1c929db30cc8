// The 3 x 3 kernels, a line at a time.
#pragma once

#include "imaging/tovenh/tovenh.h"

#include <span>

namespace qv::enh {

struct Filter {
    FilterType type;
    int strength = 0; ///< for sharpening and blurring

    /// Whether an RGB pixel is filtered by its intensity alone, rather than channel by channel.
    bool keepsHue() const { return type == ENHF_SHARPEN || type == ENHF_BLUR; }
};

/// Divides by multiplying, which can be done to many numbers at once. Exact for the numbers 0 to 2^20.
class Divider {
public:
    explicit Divider(int divisor) : reciprocal_(1.0F / static_cast<float>(divisor)) {}

    int operator()(int number) const
    {
        return static_cast<int>((static_cast<float>(number) + 0.5F) * reciprocal_);
    }

private:
    float reciprocal_;
};

/// Three lines of samples from the top down, in which a sample's neighbours lie `step` before and behind.
template <class Sample>
struct Rows {
    const Sample* above;
    const Sample* own;
    const Sample* below;
    size_t step = 1;
};

/// `dst[x]` becomes the result for sample `x + rows.step`. For bytes, 12-bit words and floats; `dst` may not
/// overlap the rows.
template <class Sample>
void filterLine(const Filter& filter, std::span<Sample> dst, const Rows<Sample>& rows);

} // namespace qv::enh
