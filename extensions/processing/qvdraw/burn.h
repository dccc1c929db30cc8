// Writes shapes into the active image in the host's foreground colour, so that they can be undone.
#pragma once

#include "extensions/processing/qvdraw/segment.h"

namespace qv::qvdraw {

struct DrawOptions {
    bool thick;
    bool fill;  ///< for all but a line
    bool arrow; ///< for a line
};

void burnLine(const Segment& line, const DrawOptions& options);

/// These two take their shape from the image, and drop its area afterwards. The outline of the polygon
/// stays open between its last point and its first.
void burnArea(const DrawOptions& options);
void burnPolygon(const DrawOptions& options);

} // namespace qv::qvdraw
