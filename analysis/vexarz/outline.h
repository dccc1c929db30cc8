// From shapes to outlines, from outlines to pixels, and back.
#pragma once

#include "analysis/vexarz/region.h"

namespace qv::arz {

using Outline = ImageVector<ArzPoint>;

/// At most 256 vertices, clockwise on the screen; none when the shape is too small or too large.
Outline outlineOf(const ArzCircleParams& circle);
Outline outlineOf(const ArzEllipseParams& ellipse);

/// The pixels inside by the even-odd rule, without those left of or above the image. Nothing for fewer
/// than two vertices, or when a line would have more than `kMaxLineRuns` runs.
std::optional<Region> fillPolygon(std::span<const ArzPoint> vertices);

/// Appends the corners of the topmost object, clockwise, up to `kMaxAreaVertices`. `IMGERR_BADARG` for a
/// region without pixels, `IMGERR_CLIPPED` for a lone pixel.
Status traceOutline(const Region& region, Outline& corners);

} // namespace qv::arz
