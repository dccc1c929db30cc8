#pragma once

#include "common/pixel.h"
#include "formats/access/channel.h"

#include <string>

namespace qv::formats::cut {

/// The ".pal" file beside an image file. Where there can be none, as beside a memory file, reading and
/// writing fail with `IFFERR_UNSUPPORTED`.
class PaletteFile {
public:
    explicit PaletteFile(const Location& image);

    bool isPossible() const { return !path_.empty(); }

    /// At most 256; 0 when the file is missing or no palette.
    size_t entryCount() const;

    // Colours are R, G, B bytes.
    void read(ByteSpan colors) const;
    void write(ByteView colors) const;

private:
    Location location() const;

    std::string path_;
};

} // namespace qv::formats::cut
