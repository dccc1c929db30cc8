/*
 * Loads and saves the text tool's font in the profile, and lists installed fonts through
 * EnumFonts. The two list functions pass the address of a local vector as callback data; the
 * exported callbacks at the end turn it back into a reference and append one entry per call.
 */
#include "extensions/colour/textorin/font_settings.h"

#include "extensions/kit/profile_section.h"

#include <cstring>

namespace qv::textorin {
namespace {

constexpr const char* kSection = "FONTLIB";

/// A context that measures fonts as the screen shows them.
class ScreenInformation {
public:
    // An empty handle asks for a memory context that matches the screen.
    ScreenInformation() : dc_(CreateCompatibleDC({})) {}
    operator HDC() const { return dc_.get(); }

private:
    OwnedContext dc_;
};

} // namespace

// A missing key yields the default given beside it. The quality is fixed and is not stored by
// writeFont.
LOGFONT readFont()
{
    const kit::ProfileSection profile(kSection);
    LOGFONT font;
    font.lfWidth = profile.number("lfWidth", 6);
    font.lfHeight = profile.number("lfHeight", 6);
    font.lfWeight = profile.number("lfWeight", FW_NORMAL);
    font.lfItalic = static_cast<uint8_t>(profile.number("lfItalic", 0));
    font.lfUnderline = static_cast<uint8_t>(profile.number("lfUnderline", 0));
    font.lfStrikeOut = static_cast<uint8_t>(profile.number("lfStrikeOut", 0));
    font.lfCharSet = static_cast<uint8_t>(profile.number("lfCharSet", 0));
    font.lfQuality = 1;
    setFaceName(font, profile.text("lfFaceName", "System"));
    return font;
}

// The keys must stay the same as in readFont, or a saved setting is not found again.
void writeFont(const LOGFONT& font)
{
    const kit::ProfileSection profile(kSection);
    profile.write("lfWidth", font.lfWidth);
    profile.write("lfHeight", font.lfHeight);
    profile.write("lfWeight", font.lfWeight);
    profile.write("lfItalic", font.lfItalic);
    profile.write("lfUnderline", font.lfUnderline);
    profile.write("lfStrikeOut", font.lfStrikeOut);
    profile.write("lfCharSet", font.lfCharSet);
    profile.write("lfFaceName", std::string_view(font.lfFaceName));
}

// The field is cleared first, so the byte after the copied name is zero. A name of 40 characters
// keeps 31, and the last byte stays zero.
void setFaceName(LOGFONT& font, std::string_view name)
{
    const size_t length = std::min(name.size(), LF_FACESIZE - 1);
    std::memset(font.lfFaceName, 0, LF_FACESIZE);
    std::memcpy(font.lfFaceName, name.data(), length);
}

std::vector<std::string> allFaces()
{
    std::vector<std::string> faces;
    // Without a face name EnumFonts reports one font for each face. The temporary context lives
    // until the call has returned.
    EnumFonts(ScreenInformation(), nullptr, ENUMALLFACES, toParam(&faces));
    return faces;
}

std::vector<FontRecord> fontsOf(const std::string& face)
{
    std::vector<FontRecord> fonts;
    EnumFonts(ScreenInformation(), face.c_str(), ENUMALLFONTS, toParam(&fonts));
    return fonts;
}

} // namespace qv::textorin

// The length is bounded by the field, so a name that fills it without a terminator is not read
// past its end. Returning 1 asks for the next font; 0 ends the enumeration.
int ENUMALLFACES(const LOGFONT* font, const TEXTMETRIC* /*metrics*/, int /*fontType*/, LPARAM data)
{
    auto& faces = *qv::pointerFrom<std::vector<std::string>>(data);
    return qv::guarded(0, [&] {
        faces.emplace_back(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
        return 1;
    });
}

// The font and metrics are copied into the record, since the pointers are good only during the
// call.
int ENUMALLFONTS(const LOGFONT* font, const TEXTMETRIC* metrics, int fontType, LPARAM data)
{
    auto& fonts = *qv::pointerFrom<std::vector<qv::textorin::FontRecord>>(data);
    return qv::guarded(0, [&] {
        fonts.push_back({fontType, *font, *metrics});
        return 1;
    });
}
