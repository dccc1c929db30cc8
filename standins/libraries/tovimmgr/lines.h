#pragma once

#include "standins/libraries/tovimmgr/store.h"

namespace qv::immgr {

/// Copies a line of the view out as `IML_BYTES` describes.
void readAsBytes(const View& view, int y, uint8_t* bytes);

} // namespace qv::immgr
