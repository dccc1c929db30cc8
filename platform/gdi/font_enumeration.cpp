/*
 * Lists the installed fonts to a caller's procedure, either one per face name or all styles and
 * sizes of one face. Both ways pick from the installed files, load each picked file briefly to
 * measure it, and build a record in the context's logical units. The list is complete before the
 * first call, so nothing the procedure does to the context alters the fonts still to come.
 */
#include "platform/gdi/font.h"

#include "platform/gdi/internal/face.h"
#include "platform/kernel/arithmetic.h"
#include "platform/kernel/text.h"

#include <cstring>
#include <map>

using namespace qv;
using namespace qv::gdi;

namespace {

/// The em of the font that stands for a scalable face, in the context's pixels at 96 to the inch.
constexpr int kNominalEm = 16;

struct FontRecord {
    LOGFONT font;
    TEXTMETRIC metrics;
    int type;
};

/// The font of one installed file, in the context's logical units.
FontRecord recordOf(const InstalledFace& installed, const State& state)
{
    const int em = MulDiv(kNominalEm, state.pixelsPerInch, kScreenPixelsPerInch);
    // This face is temporary and bypasses the shared ones, so a long listing does not push out
    // faces in use. A raster face has its own size, hence the 0.
    TEXTMETRIC metrics = Face(installed.file, installed.scalable ? -em : 0).metrics();
    for (int16_t* length : {&metrics.tmHeight, &metrics.tmAscent, &metrics.tmDescent,
                            &metrics.tmInternalLeading, &metrics.tmAveCharWidth, &metrics.tmMaxCharWidth})
        *length = state.logicalLength(*length);
    metrics.tmWeight = installed.bold ? FW_BOLD : FW_NORMAL;
    metrics.tmItalic = installed.italic;

    LOGFONT font{.lfHeight = metrics.tmHeight,
                 .lfWidth = metrics.tmAveCharWidth,
                 .lfWeight = metrics.tmWeight,
                 .lfItalic = metrics.tmItalic,
                 .lfPitchAndFamily = installed.fixedPitch ? FIXED_PITCH : VARIABLE_PITCH};
    // Names are cut to 31 characters; the last byte stays zero and ends the string.
    installed.family.copy(font.lfFaceName, LF_FACESIZE - 1);
    return {font, metrics, installed.scalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE};
}

/// Regular before bold and upright before italic, smallest first.
auto orderOf(const FontRecord& record)
{
    return std::tuple{record.font.lfWeight, record.font.lfItalic, record.metrics.tmHeight};
}

/// Every style and size of a face, each once.
std::vector<FontRecord> fontsOf(std::string_view family, const State& state)
{
    std::vector<FontRecord> records;
    for (const InstalledFace& installed : installedFaces(family)) {
        // Fontconfig can list a face under any of its family names, while the record carries only
        // the first. Those whose first name differs are skipped.
        if (!equalsIgnoringCase(installed.family, family))
            continue;
        const FontRecord record = recordOf(installed, state);
        // The sort key also decides what counts as the same font. Of two files with equal weight,
        // slant and line height, the first by file name stays.
        if (std::ranges::none_of(records,
                                 [&](const FontRecord& known) { return orderOf(known) == orderOf(record); }))
            records.push_back(record);
    }
    std::ranges::sort(records, {}, orderOf);
    return records;
}

/// The first font of each face, by the faces' names.
std::vector<FontRecord> faces(const State& state)
{
    std::map<std::string, const InstalledFace*> first;
    // The map points into this vector, so it must stay alive and unchanged until the records are
    // made.
    const std::vector<InstalledFace> installed = installedFaces();
    for (const InstalledFace& face : installed) {
        const InstalledFace*& chosen = first[lowerCase(face.family)];
        // False sorts before true, so a regular italic beats an upright bold, and size decides
        // only between equal styles.
        if (!chosen || std::tuple{face.bold, face.italic, face.pixelSize} <
                           std::tuple{chosen->bold, chosen->italic, chosen->pixelSize})
            chosen = &face;
    }
    std::vector<FontRecord> records;
    records.reserve(first.size());
    for (const auto& [name, face] : first)
        records.push_back(recordOf(*face, state));
    return records;
}

} // namespace

int EnumFonts(HDC dc, const char* face, FONTENUMPROC procedure, LPARAM data)
{
    return withContext(dc, [&](Context& context) {
        if (!procedure)
            return 0;
        const std::vector<FontRecord> records =
            face && *face ? fontsOf(face, context.state) : faces(context.state);
        int answer = 0;
        for (const FontRecord& record : records) {
            // The pointers lead into `records` and are good only until `EnumFonts` returns, so the
            // procedure must copy what it wants to keep.
            if ((answer = procedure(&record.font, &record.metrics, record.type, data)) == 0)
                break;
        }
        return answer;
    });
}
