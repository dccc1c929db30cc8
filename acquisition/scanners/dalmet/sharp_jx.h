// Dalmet's device layer, for the Sharp JX-300 and the JX-450: one layer over GPIB whose builds differ in
// the model that they pass it.
#pragma once

#include "acquisition/scanners/framework/device_layer.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace qv::scanners {

struct SharpModel {
    std::string_view name;
    int16_t deviceCode;
    std::span<const ScanCapsEntry> entries;
    std::span<const std::pair<int, int16_t>> maxima;
    /// Only the JX-300 has halftones, a mono light and a brightness; its thresholds go as they are, the
    /// JX-450's as 255 minus them.
    bool jx300;
    int16_t gammaDefault, gammaMaximum;
    /// The scanner's area ends, in 1/25 inch: x + w and y + h stay at or below them.
    int areaRight, areaBottom;
    size_t lineBuffer;
    int pieces;
};

/// The layer for the model, made once.
DeviceLayer& sharpLayer(const SharpModel& model);

} // namespace qv::scanners
