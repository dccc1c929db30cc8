// The record behind an `ArzHandle`.
#pragma once

#include "analysis/vexarz/outline.h"

struct ArzArea {
    ArzType type;
    qv::arz::Region region;
    qv::arz::Outline vertices; ///< empty for rectangles and copied regions
    ArzEllipseParams round;    ///< for a circle both axes are its radius
};

namespace qv::arz {

bool isAlive(ArzHandle area);

/// These take what `ARZCONTROL` takes, and throw when memory runs out.
Status setRoundShape(ArzArea& area, const void* params);
Status setVertices(ArzArea& area, std::span<const ArzPoint> vertices);

} // namespace qv::arz
