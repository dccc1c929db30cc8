// The statements of the histogram, profile and measurement windows.
#pragma once

#include "standins/host/script/host_statements.h"

#include <span>

namespace qv::host {

std::span<const HostStatement> panelStatements();

} // namespace qv::host
