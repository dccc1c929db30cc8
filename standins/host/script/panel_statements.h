// The statements of the histogram and profile windows.
#pragma once

#include "standins/host/script/host_statements.h"

#include <span>

namespace qv::host {

std::span<const HostStatement> panelStatements();

} // namespace qv::host
