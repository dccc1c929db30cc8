// How the gallery talks to the user and to the host while a command runs.
#pragma once

#include "common/image.h"
#include "extensions/gallery/gallery/shelf.h"

#include <string>
#include <string_view>

namespace qv::gallery {

/// A message box of the gallery window, with the host's window disabled while it shows.
int ask(std::string_view text, const char* caption, uint16_t style);
void tell(std::string_view text, const char* caption = "Gallery");
void showStatus(const std::string& text);
/// Records a statement, unless one is playing.
void recordStatement(const std::string& statement);

/// Loads an image file through the host, asking nothing; the answer is the image or a `LoadFailure`.
struct Loaded {
    OwnedImage image;
    int16_t failure = 0;
};
Loaded loadQuietly(const std::string& path, bool read = false);

/// An entry for the image, with its thumbnail; none when the thumbnail cannot be made.
std::optional<Entry> entryOf(ImageId image, const std::string& path, int side);

} // namespace qv::gallery
