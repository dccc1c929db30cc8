// Finds the way along an edge of an image's gray levels.
#pragma once

#include "common/image.h"

#include <vector>

namespace qv::arz {

/// Of one who travels along the edge, as seen on the screen.
enum class BrightSide { Left = 1, Right = -1 };

struct EdgeSearch {
    BrightSide side;
    int threshold; ///< a gradient must be greater to count
    int depth;     ///< the steps to look ahead
    int step;      ///< the steps to take
};

struct EdgeMove {
    POINT target;
    bool isLast; ///< the edge ends within a step
};

/// The signs of the differences.
POINT directionBetween(POINT from, POINT to);
/// The pixels of a straight line, with both ends.
std::vector<POINT> pixelsBetween(POINT from, POINT to);

/// Looks across the direction of travel; nothing when there is too little contrast.
std::optional<BrightSide> brightSideAt(const Image& image, POINT pixel, POINT direction);

/// The first steps of the strongest among the longest paths that lead on from a pixel.
EdgeMove searchFrom(const Image& image, POINT pixel, const EdgeSearch& search);

} // namespace qv::arz
