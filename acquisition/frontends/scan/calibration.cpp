/*
 * Fills a scan's calibration table through LUTGETRESPONSE, looked up in LUT.DLL at run time;
 * anything but the requested number of planes gives no table.
 */
#include "acquisition/frontends/scan/calibration.h"
#include "common/qvlut.h"
#include "platform/kernel/module.h"

namespace qv::scan {

std::optional<CalibrationTable> loadCalibration(const std::string& directory, const std::string& file,
                                                int planes)
{
    // Kept until the return, since response points into it.
    const Library library(LoadLibrary(directory + "LUT.DLL"));
    auto* response = findExport<decltype(LUTGETRESPONSE)>(library.get(), "LUTGETRESPONSE");
    if (!response)
        return std::nullopt;
    CalibrationTable table{};
    if (response(file.c_str(), table.data(), static_cast<int16_t>(planes)) != planes)
        return std::nullopt;
    return table;
}

} // namespace qv::scan
