#pragma once

#include "platform/gdi/internal/context_state.h"

#include <unordered_map>

struct FT_FaceRec_;

namespace qv::gdi {

struct Glyph {
    int advance = 0;
    /// From the pen's position on the baseline.
    Box box;
    std::vector<uint8_t> coverage;
};

/// A font file at one size. Without the file it has plausible measures and draws nothing.
class Face {
public:
    /// The height is in pixels, with the sign of `lfHeight`.
    Face(const std::string& file, int height);

    const TEXTMETRIC& metrics() const { return metrics_; }
    const Glyph& glyph(char32_t character);
    int width(std::string_view text);

private:
    Glyph render(char32_t character) const;

    std::shared_ptr<FT_FaceRec_> face_;
    TEXTMETRIC metrics_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

/// These stay valid until the font is next used.
Face& faceOf(const State& state);
Face& faceOf(HFONT font);

/// The file of the installed font that fits best; empty when there is none.
std::string fontFile(const LOGFONT& description);

} // namespace qv::gdi
