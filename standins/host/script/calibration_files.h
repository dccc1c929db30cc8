// What calibrations are set to, as a person reads it and as a calibration file keeps it.
//
// A calibration file is text, one setting a line as `key=value`, CR LF between lines:
//
//     IntensityName=film
//     IntensityUnit=OD
//     IntensityMode=0            0 fitted to the points, 1 optical densities
//     IntensityOrder=2
//     IntensityPoints=0 10 100 50 255 40
//     IntensityBlack=0
//     IntensityWhite=255
//     IntensitySamples=256
//     SpatialName=stage
//     SpatialUnit=mm
//     SpatialScale=2 6           pixels per unit across and down
//     SpatialOrigin=5 -1.5
//     SpatialAngle=30
//
// Either kind may be missing; each that is there is whole.
#pragma once

#include "analysis/vexcal/vexcal.h"

#include <optional>
#include <string>
#include <vector>

namespace qv::host {

struct IntensitySettings {
    std::string name;
    std::string unit;
    int16_t mode = ICAL_FIT;
    int16_t order = 1;
    std::vector<CalPoint> points;
    double black = 0;
    double white = 255;
    int16_t samples = 256;
};

struct SpatialSettings {
    std::string name;
    std::string unit;
    double scale[2] = {1, 1};
    double origin[2] = {0, 0};
    double angle = 0;
};

IntensitySettings settingsOf(IntensityCal* cal);
SpatialSettings settingsOf(SpatialCal* cal);
/// Throws `UserError` for a setting that the calibration refuses.
void apply(IntensityCal* cal, const IntensitySettings& settings);
void apply(SpatialCal* cal, const SpatialSettings& settings);

struct CalibrationFile {
    std::optional<IntensitySettings> intensity;
    std::optional<SpatialSettings> spatial;
};

std::string calibrationText(const CalibrationFile& file);
/// Throws `UserError`, naming the line, for a file that is not whole.
CalibrationFile parseCalibrations(std::string_view text);

} // namespace qv::host
