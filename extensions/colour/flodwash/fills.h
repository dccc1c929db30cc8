// The fill of an area: one routine for the dialog, the command text and the statement.
#pragma once

#include "common/host.h"
#include "common/image.h"
#include "common/progress.h"
#include "extensions/colour/flodwash/fill_options.h"

namespace qv::flodwash {

class Pattern;

/// The colour that a source stands for: the host's drawing colours, or white or black.
ColorBlock colourOf(int16_t source);

/// Fills the area of an instance that is open on a whole image, line by line from its top, and mixes each
/// new pixel with the old one by the transparency. Pixel types and fills that do not go together change
/// nothing, nor do pattern and texture fills without a pattern. A cancel keeps the lines already filled.
void fillArea(const Instance& target, const FillOptions& fill, const ColorBlock& colour,
              const Pattern* pattern, const ProgressBlock* progress);

} // namespace qv::flodwash
