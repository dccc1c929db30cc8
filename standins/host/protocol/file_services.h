// The services that read, write and hand over whole images for extensions.
#pragma once

#include "common/host.h"

#include <string>

namespace qv::host {

/// An image that the caller owns, or a `LoadFailure`. Why it failed is shown unless the caller has set
/// QVSTDFIL's quiet option.
LRESULT loadForCaller(const std::string& path);
/// Lets the user choose a file and loads it for the caller.
LRESULT chooseAndLoadForCaller();
/// A global block holding the directory and the chosen names, separated by blanks; none when cancelled.
LRESULT selectFiles();

/// Writes the image to the file of its path, in the format of its extension. Throws `UserError`.
void saveToItsFile(ImageId image);
/// Throws `UserError` when the clipboard cannot take it.
void copyToClipboard(ImageId image);

/// Plays each text of the block that is not null, as a file's path or else as statements.
LRESULT runMacros(const RunMacroBlock& block);

} // namespace qv::host
