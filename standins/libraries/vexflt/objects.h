#pragma once

#include "standins/libraries/vexflt/patch.h"

namespace qv::flt {

/// Which pixels of an instance and of a margin around it belong to objects: 255 for those, else 0.
/// An empty frame surrounds them, so that every object pixel has eight neighbours.
struct ObjectMap {
    /// Objects reach `threshold` percent of white or, when they are dark, stay below it.
    ObjectMap(const Instance& instance, int margin, double threshold, bool dark);

    /// The distances in memory from a pixel to its neighbours, clockwise from the one above.
    std::array<int, 8> neighbourSteps() const;

    cv::Mat pixels;
    cv::Rect inner; ///< where the instance lies in `pixels`
};

/// `IMG_OK` when a map can be made.
Status checkObjectSource(const Instance& instance, double threshold);

} // namespace qv::flt
