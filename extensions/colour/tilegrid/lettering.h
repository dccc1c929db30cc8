// The strip's title and the tiles' labels: measured in the label font and drawn into image pixels.
#pragma once

#include "common/image.h"
#include "platform/gdi/types.h"

#include <string>

namespace qv::tilegrid {

/// The label font lives while the module is loaded.
void makeLabelFont();
void deleteLabelFont();

/// The width and height of one line of the text in the label font.
SIZE measureLabel(const std::string& text);

enum class Alignment { Top, Bottom };

/// Draws black text on the instance's pixels, centred across it, from its top line down or its bottom
/// line up. A text with a comma that is too wide goes on two lines when the instance is tall enough.
/// Instances of 1,024 pixels and wider get the system font. What does not fit is clipped.
void drawText(const Instance& target, const std::string& text, Alignment alignment);

} // namespace qv::tilegrid
