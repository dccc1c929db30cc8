// The calibration table of a scan, from the response library and a ".scf" file.
#pragma once

#include "acquisition/frontends/scan/line_conversion.h"

#include <optional>
#include <string>

namespace qv::scan {

/// The table with `planes` planes filled from the file; none when the library, its entry or the file does
/// not give exactly that many, and the scan goes on uncalibrated.
std::optional<CalibrationTable> loadCalibration(const std::string& directory, const std::string& file,
                                                int planes);

} // namespace qv::scan
