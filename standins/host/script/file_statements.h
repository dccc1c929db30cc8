// Statements about images' files: their descriptions and resolution, saving with a compression, and
// loading a part of a file.
#pragma once

#include "standins/host/script/host_statements.h"

#include <span>

namespace qv::host {

std::span<const HostStatement> fileStatements();

/// Gives a newly loaded image the resolution that `QvWsLoadSetRes` chose in place of its file's.
void applyLoadResolution(const Image& image);

} // namespace qv::host
