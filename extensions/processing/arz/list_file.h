// The text of a list file. An area begins a line, and its points go on over as many lines as they need:
//
//     Box 0 2 Box1 10 20 110 80
#pragma once

#include "extensions/processing/arz/named_area.h"

namespace qv::arz {

std::string formatList(std::span<const NamedArea> areas);

/// Skips whatever is not a whole, sound area.
std::vector<NamedArea> parseList(std::string_view text);

} // namespace qv::arz
