// The font of the text tool: its profile section and the lists of faces and sizes.
#pragma once

#include "platform/gdi/gdi.h"

#include <string>
#include <vector>

QV_EXPORT int ENUMALLFACES(const LOGFONT* font, const TEXTMETRIC* metrics, int fontType, LPARAM data);
QV_EXPORT int ENUMALLFONTS(const LOGFONT* font, const TEXTMETRIC* metrics, int fontType, LPARAM data);

namespace qv::textorin {

/// Section "FONTLIB" of the host's profile.
LOGFONT readFont();
void writeFont(const LOGFONT& font);

/// Keeps at most 31 characters, so that the name ends within its field.
void setFaceName(LOGFONT& font, std::string_view name);

/// The names of the installed faces.
std::vector<std::string> allFaces();

struct FontRecord {
    int fontType;
    LOGFONT font;
    TEXTMETRIC metrics;
};

/// Every size and style of a face, smallest first.
std::vector<FontRecord> fontsOf(const std::string& face);

} // namespace qv::textorin
