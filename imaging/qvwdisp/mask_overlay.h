#pragma once

#include "common/image.h"
#include "imaging/qvwdisp/line_fitter.h"

namespace qv::disp {

/// The mask that an RGB image carries, on the rectangle of one of its instances.
class MaskOverlay {
public:
    /// For zoomed lines of `width` pixels that start at the instance's pixel `first`.
    MaskOverlay(const Instance& source, int first, int factor, int width);

    /// The zoomed pixels of line `y` under the mask, or as they are when there is none. Null when the mask
    /// has no such line.
    const uint8_t* over(const uint8_t* pixels, int y);

private:
    OpenInstance mask_;
    int first_;
    int factor_;
    LineFitter fitter_;
    std::vector<Rgb> tinted_;
};

} // namespace qv::disp
