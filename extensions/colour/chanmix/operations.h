// The steps that the dialogs and the statements share.
#pragma once

#include "extensions/colour/chanmix/channels.h"
#include "extensions/kit/services.h"

namespace qv::chanmix {

/// Converts an RGB instance in place, through RGB when neither model is RGB.
void transform(const Instance& instance, int from, int to, const ProgressBlock* progress);

/// Has the host show a new image, and names its window "<name><rest of its own title>-<active title>".
/// Nothing for a negative id.
HWND showNamed(ImageId image, const char* name);

} // namespace qv::chanmix
