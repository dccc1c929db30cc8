#pragma once

#include "common/host.h"

namespace qv::host {

/// Answers `WM_HOSTSERVICE` and then tells the clients. An unknown service answers 0.
LRESULT serve(HostService service, LPARAM argument);

} // namespace qv::host
