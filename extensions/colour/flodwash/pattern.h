// The pattern image of pattern and texture fills, read from its file for one fill.
#pragma once

#include "common/image.h"

#include <memory>

namespace qv::flodwash {

class Pattern {
public:
    /// The pattern of the profile, or null when none is chosen, it cannot be read, or its pixels are not
    /// gray, palette or RGB.
    static std::unique_ptr<Pattern> load();

    explicit Pattern(OwnedImage image);

    /// The pixel that repeats at an image point: the pattern's period is one pixel shorter than its
    /// sides, but at least one.
    Rgb colourAt(int x, int y) const;
    int levelAt(int x, int y) const;

    bool usable() const { return static_cast<bool>(lines_); }

private:
    OwnedImage image_;
    OpenInstance lines_;
    Palette768 palette_{};
    int periodX_;
    int periodY_;
};

} // namespace qv::flodwash
