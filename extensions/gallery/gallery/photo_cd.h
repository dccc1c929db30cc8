// A Photo CD's overview as a gallery.
#pragma once

#include "extensions/gallery/gallery/shelf.h"

namespace qv::gallery {

/// The disc in that drive with thumbnails of 96 x 64 (resolution 0) or 192 x 128 pixels; nothing when its
/// overview cannot be read, which the user is told, or the user cancels.
std::optional<Gallery> readPhotoCd(char drive, int resolution);

} // namespace qv::gallery
