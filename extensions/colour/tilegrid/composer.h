// Composes a test strip: a new image that shows the source in a grid of tiles, each through other display
// settings, with a title on top and a label on every tile.
#pragma once

#include "common/image.h"
#include "extensions/colour/tilegrid/strip_params.h"

namespace qv::tilegrid {

/// Records the strip's statement, then composes it from the instance's pixels. The instance's display
/// settings are put back before it returns. Empty on failure or cancel, after the message that says why
/// (none for a cancel).
OwnedImage composeTestStrips(const Instance& source, const StripParams& params,
                             const ProgressBlock* progress);

} // namespace qv::tilegrid
