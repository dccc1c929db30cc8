// Capability containers as the program reads and sets them: in one global block of 256 bytes.
#pragma once

#include "common/twain.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv::pellway {

/// What the source answered for a capability.
struct Answer {
    TW_UINT16 container = 0;
    TW_UINT16 type = 0;
    std::vector<uint32_t> items; ///< a one-value's item, an enumeration's or array's items
    uint32_t current = 0;        ///< an enumeration's current index; a range's current value
};

/// None when the source gives no container.
std::optional<Answer> getCapability(TW_UINT16 capability, TW_UINT16 message = MSG_GET);
/// Sets a container; false when the source refuses, after asking its status, or memory runs out.
bool setCapability(TW_UINT16 capability, const Answer& value);
/// False also when there is no memory for the container, which `lastSetHadNoMemory` then tells.
bool lastSetHadNoMemory();

} // namespace qv::pellway
