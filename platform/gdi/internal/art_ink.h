#pragma once

#include "platform/gdi/art.h"

#include <span>

namespace qv::gdi {

/// The colour of a character of art: one of `inks`, else a standard one, else the face colour.
COLORREF artColour(std::span<const BitmapArt::Ink> inks, char symbol);

} // namespace qv::gdi
