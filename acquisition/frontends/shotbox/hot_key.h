#pragma once

#include <cstdint>

namespace qv::shotbox {

inline constexpr int kHotKeyText = 110;

/// What the hot key does with the current settings: a capture at once, or the start of a selection.
void captureByHotKey();

} // namespace qv::shotbox
