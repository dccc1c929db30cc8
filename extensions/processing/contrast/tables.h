// What the user chooses, and the lookup tables that come of it.
#pragma once

#include "common/pixel.h"

namespace qv::contrast {

inline constexpr int16_t kTopLevel = 255;

/// Both ends belong to it, and they may come in either order.
struct LevelRange {
    int16_t start = 0;
    int16_t end = kTopLevel;

    constexpr bool operator==(const LevelRange&) const = default;
    constexpr int16_t low() const { return std::min(start, end); }
    constexpr int16_t high() const { return std::max(start, end); }
    constexpr bool holds(int level) const { return level >= low() && level <= high(); }
    constexpr bool isValid() const { return low() >= 0 && high() <= kTopLevel; }
};

struct Threshold {
    LevelRange range;
    bool whiteOnBlack; ///< the range becomes white and the rest black, or the other way round
};

/// Which levels a stretch changes. Statements write it with 1 added for wrapping.
enum class Affected : int16_t { Input = 0, Output = 2, Whole = 4 };

/// Any number that means neither of the first two means the whole scale.
Affected affectedFrom(int number);

struct Stretch {
    LevelRange input;
    LevelRange output;
    bool wrap; ///< results beyond the scale start again at its other end instead of being clipped
    Affected affected;
};

/// The ranges must be valid.
GrayLut tableOf(const Threshold& threshold);
GrayLut tableOf(const Stretch& stretch);

} // namespace qv::contrast
