#include "acquisition/scanners/framework/engine.h"

#include <utility>

namespace qv::scanners {

bool oneBitOf(int value, int mask)
{
    return value > 0 && (value & (value - 1)) == 0 && (value & mask) == value;
}

void fillUnsetWindow(Engine& engine)
{
    const Extent& bed = engine.extent();
    Attributes& a = engine.attributes();
    for (const auto& [id, fallback] : {std::pair{SCANATTR_TOP, 0}, std::pair{SCANATTR_BOTTOM, bed.height - 1},
                                       std::pair{SCANATTR_LEFT, 0}, std::pair{SCANATTR_RIGHT, bed.width - 1}})
        if (a[static_cast<size_t>(id)] == SCAN_UNSET)
            a[static_cast<size_t>(id)] = static_cast<int16_t>(fallback);
}

void requireOrderedWindow(const Engine& engine)
{
    const Attributes& a = engine.attributes();
    const Extent& bed = engine.extent();
    const int top = a[SCANATTR_TOP], bottom = a[SCANATTR_BOTTOM];
    const int left = a[SCANATTR_LEFT], right = a[SCANATTR_RIGHT];
    require(top >= 0 && top < bottom && bottom < bed.height, SCANERR_VERTICAL);
    require(left >= 0 && left < right && right < bed.width, SCANERR_HORIZONTAL);
}

} // namespace qv::scanners
