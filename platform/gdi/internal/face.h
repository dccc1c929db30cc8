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
    /// The height is in pixels, with the sign of `lfHeight`. A raster face has a height of its own.
    Face(const std::string& file, int height);

    const TEXTMETRIC& metrics() const { return metrics_; }
    bool scalable() const { return scalable_; }
    const Glyph& glyph(char32_t character);
    /// The same glyph hinted and drawn for black and white, where smoothed edges would be cut at half
    /// their coverage and thin strokes lost. Its advance is that of `glyph`, so text measures the same.
    const Glyph& crispGlyph(char32_t character);
    int width(std::string_view text);

private:
    Glyph render(char32_t character, bool crisp) const;

    std::shared_ptr<FT_FaceRec_> face_;
    bool scalable_ = true;
    TEXTMETRIC metrics_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<char32_t, Glyph> crispGlyphs_;
};

/// These stay valid until the font is next used.
Face& faceOf(const State& state);
Face& faceOf(HFONT font);

inline constexpr uint8_t kFamilyBits = 0xF0;

/// A face's metrics with what the font draws over it.
TEXTMETRIC withStyle(TEXTMETRIC metrics, const LOGFONT& description);

/// A face with the context's extra space after each character.
struct Letters {
    explicit Letters(const State& state)
        : face(faceOf(state)), extra(state.lengthInPixels(state.characterExtra))
    {
    }
    Letters(Face& face, int extra) : face(face), extra(extra) {}

    int advance(const Glyph& glyph) const { return glyph.advance + extra; }
    int width(std::string_view text) const;

    Face& face;
    int extra;
};

/// The file of the installed font that fits best at that height in pixels, which has the sign of
/// `lfHeight`; empty when there is none.
std::string fontFile(const LOGFONT& description, int height);

/// A font file that Fontconfig knows.
struct InstalledFace {
    std::string family;
    std::string file;
    /// A raster face has a file for each size.
    bool scalable;
    bool bold;
    bool italic;
    bool fixedPitch;
    /// Of a raster face's em; 0 for a scalable one.
    double pixelSize;
};

/// Those of one family, or all; ordered by file.
std::vector<InstalledFace> installedFaces(std::string_view family = {});

} // namespace qv::gdi
