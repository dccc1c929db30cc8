// The small dialog that takes the palette's place while the user puts a shape on the image.
#pragma once

#include "extensions/kit/modeless_dialog.h"
#include "extensions/processing/qvdraw/line_editor.h"

#include <optional>

namespace qv::qvdraw {

enum class Tool { Line, Box, Ellipse, Polygon };

extern kit::ModelessDialog prompt;
/// There is one while the line's prompt is open.
extern std::optional<LineEditor> lineEditor;

void openPrompt(Tool chosen);

/// Draws the shape into the image and closes the prompt, if one is open.
void confirmPrompt();

} // namespace qv::qvdraw
