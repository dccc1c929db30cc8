#pragma once

#include "platform/kernel/types.h"

#include <span>
#include <vector>

namespace qv {

/// Any set of pixels, as a value. A rectangle converts to one.
class QV_PLATFORM Region {
public:
    Region() = default;
    Region(const RECT& rect);

    bool empty() const { return rects_.empty(); }
    /// Disjoint and not empty, in bands from the top and within a band from the left.
    std::span<const RECT> rects() const { return rects_; }
    /// All zero for an empty region.
    RECT bounds() const;
    bool contains(POINT point) const;
    bool intersects(const RECT& rect) const;
    Region translated(int dx, int dy) const;

    Region operator|(const Region& other) const;
    Region operator&(const Region& other) const;
    Region operator-(const Region& other) const;
    Region& operator|=(const Region& other) { return *this = *this | other; }
    Region& operator&=(const Region& other) { return *this = *this & other; }
    Region& operator-=(const Region& other) { return *this = *this - other; }
    bool operator==(const Region&) const = default;

private:
    Region combined(const Region& other, bool (*keeps)(bool inThis, bool inOther)) const;

    std::vector<RECT> rects_;
};

} // namespace qv
