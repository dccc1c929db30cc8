#pragma once

#include "analysis/vexarz/area.h"
#include "common/host.h"

#include <vector>

namespace qv::host {

/// The shape that the user has marked on an image, in the image's coordinates.
struct Selection {
    AreaShape shape = ARZSHAPE_NONE;
    RECT bounds;
    std::vector<POINT> vertices; ///< of a polygon

    /// A box or an ellipse between two corners in any order.
    static Selection within(AreaShape shape, const RECT& corners);
    /// Nothing is selected by fewer than three vertices.
    static Selection polygon(std::span<const POINT> vertices);

    /// Empty when the shape is too intricate, or has no pixel inside the image.
    OwnedArea buildArea(const RECT& image) const;

    /// The lines of a script that mark this shape.
    std::vector<std::string> statements() const;

    bool operator==(const Selection&) const = default;
};

} // namespace qv::host
