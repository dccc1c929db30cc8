// Straight strokes, in image coordinates.
#pragma once

#include "platform/kernel/types.h"

#include <span>
#include <vector>

namespace qv::qvdraw {

struct Segment {
    POINT start;
    POINT end;
};

/// The line itself and, with an arrow, the two strokes of a head at its start.
std::vector<Segment> strokesOfLine(const Segment& line, bool arrow);

/// From each point to the next, and if closed from the last to the first.
std::vector<Segment> strokesThrough(std::span<const POINT> points, bool closed);

/// The inclusive bounds of one or more strokes.
RECT boundsOf(std::span<const Segment> strokes);

/// Its pixels in order, without the one at the start.
std::vector<POINT> pixelsAlong(const Segment& stroke);

enum class LinePart { None, Start, End, Whole };

/// What a press at that point would take hold of.
LinePart partAt(const Segment& line, POINT point);

} // namespace qv::qvdraw
