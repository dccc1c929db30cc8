/*
 * Checks scan attributes against the bed extent held by the engine. A device layer passes an id to
 * checkBedAttribute; resolution and window ids reload the extent and fill unset edges, and window
 * ids then go through the order test.
 */
#include "acquisition/scanners/framework/engine.h"

#include <utility>

namespace qv::scanners {

// With the mask 0xA9, the value 8 passes, while 9 (two bits), 2 (outside the mask) and 0 are
// refused.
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

void checkResolution(Engine& engine, bool valid)
{
    // The resolution must pass before the extent is loaded, and the extent must be loaded before
    // the edges are filled, because the default bottom and right come from it.
    require(valid, SCANERR_RESOLUTION);
    engine.loadExtent();
    fillUnsetWindow(engine);
}

bool checkBedAttribute(Engine& engine, int id, bool validResolution)
{
    const int16_t value = engine.attribute(id);
    switch (id) {
    case SCANATTR_TOP:
    case SCANATTR_BOTTOM:
    case SCANATTR_LEFT:
    case SCANATTR_RIGHT:
        checkResolution(engine, validResolution);
        requireOrderedWindow(engine);
        return true;
    case SCANATTR_DPIENTRY:
    case SCANATTR_VARDPI:
        checkResolution(engine, validResolution);
        return true;
    case SCANATTR_UNITS:
        require(value >= 0, SCANERR_RANGE);
        engine.scaleUnits();
        return true;
    case SCANATTR_NEGATIVE:
        require(value == 0 || value == 1, SCANERR_RANGE);
        return true;
    default:
        // False tells the caller that the id is its own to check.
        return false;
    }
}

void requireOrderedWindow(const Engine& engine)
{
    const Attributes& a = engine.attributes();
    const Extent& bed = engine.extent();
    const int top = a[SCANATTR_TOP], bottom = a[SCANATTR_BOTTOM];
    const int left = a[SCANATTR_LEFT], right = a[SCANATTR_RIGHT];
    // The order is strict, so equal edges fail and a window spans at least two lines and two
    // pixels.
    require(top >= 0 && top < bottom && bottom < bed.height, SCANERR_VERTICAL);
    require(left >= 0 && left < right && right < bed.width, SCANERR_HORIZONTAL);
}

} // namespace qv::scanners
