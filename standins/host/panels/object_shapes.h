// Objects as runs of pixels, line by line from the top, and how they are reshaped.
#pragma once

#include "standins/host/panels/region_measures.h"

#include <vector>

namespace qv::host {

/// The runs grouped into the objects that they make up, from the top left.
std::vector<std::vector<RowRun>> connected(const std::vector<RowRun>& runs, bool eightConnected);

/// The object with the pixels that it encloses, which cannot be reached from outside it.
std::vector<RowRun> withHoles(const std::vector<RowRun>& runs);

/// Each pass keeps a pixel where most of the nine of its neighbourhood are the object's.
std::vector<RowRun> smoothed(const std::vector<RowRun>& runs, int passes);

/// The parts of the object that are left after `passes` peelings of its edges, each grown back over the
/// pixels that are nearest to it; the object itself when fewer than two are left.
std::vector<std::vector<RowRun>> splitAtNecks(const std::vector<RowRun>& runs, int passes);

} // namespace qv::host
