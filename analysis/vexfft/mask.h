// The multipliers of a filter's shape, one row at a time.
#pragma once

#include "common/image_memory.h"

#include <span>

namespace qv::fft {

/// What becomes of the inside of the shape.
enum class Effect { Keep, Remove, Boost };

class Mask {
public:
    /// The flags are the filter's.
    Mask(int width, int height, uint16_t flags, Effect effect);

    /// The row that lies `depth` rows inside the top or the bottom; valid until the next call.
    std::span<const float> row(int depth);

private:
    void setBothSides(int column, double value);
    void drawRectangle(int depth);
    void drawEllipse(int depth);
    double fadeIn(int depth) const;

    int width_;
    int height_;
    int edge_; ///< the width of the soft edge, 0 for a hard one
    bool ellipse_;
    Effect effect_;
    ImageVector<float> row_;
};

} // namespace qv::fft
