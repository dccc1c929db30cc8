// Thumbnails as bitmaps of the screen, drawn through the 3-3-2 palette.
#pragma once

#include "common/pixel.h"
#include "platform/gdi/objects.h"
#include "platform/user/messages.h"

#include <span>

namespace qv::gallery {

/// A bitmap for the window from rows of RGB pixels, from the top; none when it cannot be made.
OwnedBitmap thumbnailBitmap(HWND window, int width, int height, std::span<const Rgb> pixels);

} // namespace qv::gallery
