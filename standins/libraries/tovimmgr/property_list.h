#pragma once

#include "common/status.h"

#include <map>
#include <vector>

namespace qv::immgr {

/// The tagged values of one image or instance.
class PropertyList {
public:
    Status set(int16_t tag, const void* data, size_t size);
    Status get(int16_t tag, void* data) const;
    Status remove(int16_t tag);

private:
    std::map<int16_t, std::vector<uint8_t>> values_;
};

} // namespace qv::immgr
