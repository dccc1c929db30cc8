#pragma once

#include "common/tovimmgr.h"

namespace qv::grabdesk {

/// Copies what the active instance holds, inside its area if it has one, into the current frame buffer at
/// the same places, clipped to the frame; tells the user how it went.
void copyToFrameBuffer(InstanceId active);

} // namespace qv::grabdesk
