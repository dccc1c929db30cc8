#pragma once

#include "extensions/processing/arz/outline.h"
#include "platform/user/messages.h"

namespace qv::arz {

struct TraceOptions {
    int threshold = 3; ///< the least strength of an edge, in twenties
    int depth = 3;     ///< the steps that a search looks ahead
    int step = 2;      ///< the steps taken after each search
    int speed = 5;     ///< 1 to 5, each ten times the one before
};

/// Extends the outline straight to a pixel and from there along the strongest edge, in view of the user,
/// until the edge ends, leaves the window or meets the outline, the list is full, or the space bar or the
/// right button is pressed. False, changing nothing, without an earlier point or an edge at the pixel.
bool traceEdge(HWND window, Outline& outline, POINT clicked, const TraceOptions& options);

} // namespace qv::arz
