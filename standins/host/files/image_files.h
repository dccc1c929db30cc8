// Whole images to and from files. A format is named as in `formatNamed`; failures are thrown as `UserError`.
#pragma once

#include "common/image.h"
#include "formats/plugin_interface.h"

#include <optional>

namespace qv::host {

struct LoadedImage {
    OwnedImage image;
    std::string format;
};

/// Without a format the contents decide, or the extension where they cannot.
LoadedImage readImageFile(const std::string& path, const std::string& format, const ProgressBlock* progress);

/// Without a format the extension decides, and without a compression the format's own; answers the
/// format's name. A file that is there already is replaced only by a complete one.
std::string writeImageFile(const Image& image, const std::string& path, const std::string& format,
                           const ProgressBlock* progress, std::optional<Compression> compression = {});

} // namespace qv::host
