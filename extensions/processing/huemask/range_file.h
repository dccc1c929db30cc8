// Range files: a header of lines that start with '#', then the colour of one selected cell a line.
#pragma once

#include "extensions/processing/huemask/colour_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv::huemask {

/// The model is `CM_RGB` or `CM_HSI`.
std::string formatRanges(const ColourTable& table, ColorModel model);

/// Nothing unless the header names one of `kDivisions`. Lines that hold no colour are passed over.
std::optional<ColourTable> parseRanges(std::string_view text);

} // namespace qv::huemask
