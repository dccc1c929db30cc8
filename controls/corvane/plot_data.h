#pragma once

#include "controls/corvane/corvane.h"

namespace qv::corvane {

/// Reads or computes one of the values described; 0 for an unknown type or missing data.
double valueAt(const PlotDataDesc& values, int index);

} // namespace qv::corvane
