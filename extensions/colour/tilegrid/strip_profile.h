// The strips' settings in the host's profile, which the dialogs start from and keep.
#pragma once

#include "extensions/colour/tilegrid/strip_params.h"

namespace qv::tilegrid {

void readProfile(StripParams& params);
/// Keeps what the dialog of the kind sets.
void writeProfile(const StripParams& params);

} // namespace qv::tilegrid
