// The statements that replay a test strip.
#pragma once

#include "common/macro.h"
#include "extensions/colour/tilegrid/strip_params.h"
#include "extensions/colour/tilegrid/tile_values.h"

#include <optional>

namespace qv::tilegrid {

/// Sends the strip's statement to the host's recorder.
void recordStatement(const StripParams& params, GammaCodes codes);

/// The strip that a statement asks for, within the limits that the dialogs keep; none for a code that is
/// not a test strip's or for values outside those limits.
std::optional<StripParams> playedStrip(uint16_t code, const MacroArgBlock& cells, PixelType sourceType);

} // namespace qv::tilegrid
