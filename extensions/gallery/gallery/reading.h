// Reading a gallery file into a gallery.
#pragma once

#include "extensions/gallery/gallery/shelf.h"

namespace qv::gallery {

/// Nothing when the file cannot be read, which the user is told, or the user cancels.
std::optional<Gallery> readGallery(const std::string& path);

} // namespace qv::gallery
