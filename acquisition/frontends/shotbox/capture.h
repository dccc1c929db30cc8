#pragma once

#include "acquisition/frontends/shotbox/settings.h"
#include "acquisition/frontends/shotbox/shotbox.h"

namespace qv::shotbox {

/// A capture of the area with the current settings, telling the user what failed.
CaptureResult capture(Area area, const RECT* rect);

/// The box of a capture: no owner, its caption and the error icon.
void complain(const std::string& message);

} // namespace qv::shotbox
