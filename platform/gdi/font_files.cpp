#include "platform/gdi/internal/face.h"
#include "platform/kernel/text.h"

#include <cstring>
#include <fontconfig/fontconfig.h>
#include <map>

namespace qv::gdi {
namespace {

using Pattern = Owned<FcPattern*, FcPatternDestroy>;

const char* standInFamily(const std::string& name, uint8_t pitchAndFamily)
{
    constexpr uint8_t kFamilyBits = 0xF0;
    const int family = pitchAndFamily & kFamilyBits;
    if ((pitchAndFamily & FIXED_PITCH) || family == FF_MODERN || name.starts_with("courier"))
        return "Liberation Mono";
    return family == FF_ROMAN || name.starts_with("times") ? "Liberation Serif" : "Liberation Sans";
}

std::string match(const std::string& name, const char* standIn, bool bold, bool italic)
{
    static const Owned<FcConfig*, FcConfigDestroy> configuration(FcInitLoadConfigAndFonts());
    const Pattern wanted(FcPatternCreate());
    if (!configuration || !wanted)
        return {};
    for (const char* family : {name.empty() ? standIn : name.c_str(), standIn})
        FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
    // The desktop's substitutions are left out, so that a dialog measures the same everywhere.
    FcDefaultSubstitute(wanted.get());

    FcResult result = FcResultNoMatch;
    const Pattern found(FcFontMatch(configuration.get(), wanted.get(), &result));
    FcChar8* file = nullptr;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch)
        return {};
    return reinterpret_cast<const char*>(file);
}

} // namespace

std::string fontFile(const LOGFONT& description)
{
    constexpr int kHeaviestRegular = 550;
    static std::map<std::tuple<std::string, const char*, bool, bool>, std::string> known;

    const std::string name =
        lowerCase({description.lfFaceName, strnlen(description.lfFaceName, LF_FACESIZE)});
    const std::tuple key{name, standInFamily(name, description.lfPitchAndFamily),
                         description.lfWeight > kHeaviestRegular, description.lfItalic != 0};
    auto found = known.find(key);
    if (found == known.end())
        found = known.emplace(key, std::apply(match, key)).first;
    return found->second;
}

} // namespace qv::gdi
