#pragma once

#include "standins/libraries/tovimmgr/store.h"

namespace qv::immgr {

/// Counts the view's pixels by gray level, colours by their weighted gray. Nothing is kept between calls.
Histogram256 histogramOf(const View& view);

} // namespace qv::immgr
