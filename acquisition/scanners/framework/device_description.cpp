#include "acquisition/scanners/framework/device_layer.h"

#include <algorithm>

namespace qv::scanners {

DeviceDescription describeDevice(std::string_view name, int16_t deviceCode, int16_t defaultEntry,
                                 std::span<const ScanCapsEntry> entries,
                                 std::span<const std::pair<int, int16_t>> maxima)
{
    DeviceDescription device;
    device.name = name;
    device.deviceCode = deviceCode;
    device.caps = {deviceCode, 0, defaultEntry, static_cast<int16_t>(entries.size())};
    device.entries = entries;
    // The fixed size of a full copy, grown where the table is larger, so that the copy holds every entry.
    constexpr int kEntryWords = sizeof(ScanCapsEntry) / sizeof(int16_t);
    device.fullCopyWords = std::max(74, static_cast<int>(entries.size()) * kEntryWords);
    for (const auto& [id, maximum] : maxima)
        device.maxima[static_cast<size_t>(id)] = maximum;
    return device;
}

} // namespace qv::scanners
