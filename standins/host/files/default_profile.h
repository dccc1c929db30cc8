// What a new profile holds for the extensions: the formats that they may write, and the scanners.
#pragma once

#include <string>

namespace qv::host {

/// Lists the formats whose plug-ins are built when the profile lists none, and adds every scanner driver
/// that is built and not listed yet. Nothing that is there is changed.
void fillDefaultProfile(const std::string& profile);

} // namespace qv::host
