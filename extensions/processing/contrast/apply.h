// Writes tables into the active image, inside its area, as one undoable change. Pixels of every type go
// through their 256 levels. After a cancel the lines done so far stay changed.
#pragma once

#include "common/progress.h"
#include "extensions/processing/contrast/tables.h"

namespace qv::contrast {

/// How an application reports its progress.
enum class Pace {
    SkipTenths, ///< every line but each tenth; the answer 1 cancels
    IfLarge,    ///< every line, but only of a large area; any answer but 0 cancels
};

inline constexpr const char* kThresholdTitle = "Threshold";
inline constexpr const char* kStretchTitle = "Stretch";

void apply(const Threshold& threshold, const ProgressBlock* progress);

/// Also resets the image's display table. A palette image has its palette changed instead of its pixels.
void apply(const Stretch& stretch, const ProgressBlock* progress, Pace pace);

} // namespace qv::contrast
