// The statements that count objects and measure them.
#pragma once

#include "standins/host/script/host_statements.h"

#include <span>

namespace qv::host {

std::span<const HostStatement> objectStatements();

} // namespace qv::host
