#pragma once

#include "common/macro.h"
#include "platform/gdi/types.h"

namespace qv::chanmix {

/// Plays `QvCmChannelExtract`, `QvCmChannelMerge` and `QvCmTransform`. Arguments that name no model,
/// channel or image of the right type fail the statement and touch nothing.
MacroResult play(uint16_t code, const MacroArgBlock& cells, MacroExecBlock* exec);

} // namespace qv::chanmix
