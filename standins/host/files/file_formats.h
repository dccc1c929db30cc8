#pragma once

#include "common/pixel.h"
#include "formats/plugin_interface.h"

#include <span>
#include <string_view>

namespace qv::host {

struct FileFormat {
    const char* name; ///< as statements give it
    const char* plugIn;
    const char* description;
    const char* patterns;   ///< the first has the usual extension
    unsigned writableTypes; ///< a bit for each `PixelType`
    Compression compression = IFFCOMP_NONE;
    bool readable = true;
    /// The extension of a second file that the plug-in writes beside the image.
    const char* companion = nullptr;

    bool holds(PixelType type) const { return writableTypes >> type & 1; }
    std::string_view extension() const;
};

/// The first can hold every pixel type.
std::span<const FileFormat> fileFormats();

/// These answer null when there is none. A format's name is its own or any of its extensions, in any case.
const FileFormat* formatNamed(std::string_view name);
const FileFormat* formatOfPath(std::string_view path);
const FileFormat* formatOfPlugIn(std::string_view plugIn);

const char* pixelTypeName(PixelType type);

} // namespace qv::host
