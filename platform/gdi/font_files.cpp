#include "platform/gdi/internal/face.h"
#include "platform/kernel/text.h"

#include <cstring>
#include <fontconfig/fontconfig.h>
#include <map>

namespace qv::gdi {
namespace {

using Pattern = Owned<FcPattern*, FcPatternDestroy>;
using Configuration = Owned<FcConfig*, FcConfigDestroy>;

/// The system's set-up may reject bitmap fonts, which are the raster faces; an accepted font stays in
/// whatever else rejects it.
constexpr const char* kAcceptBitmaps = R"(<?xml version="1.0"?>
<fontconfig><selectfont><acceptfont><pattern>
  <patelt name="scalable"><bool>false</bool></patelt>
</pattern></acceptfont></selectfont></fontconfig>)";

/// The system's set-up, with bitmap fonts accepted.
FcConfig* configuration()
{
    static const Configuration configuration = [] {
        Configuration made(FcConfigCreate());
        const auto* accept = reinterpret_cast<const FcChar8*>(kAcceptBitmaps);
        if (made && !(FcConfigParseAndLoadFromMemory(made.get(), accept, FcTrue) &&
                      FcConfigParseAndLoad(made.get(), nullptr, FcTrue) && FcConfigBuildFonts(made.get())))
            made.reset();
        return made;
    }();
    return configuration.get();
}

std::string stringOf(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    return FcPatternGetString(pattern, object, 0, &value) == FcResultMatch
               ? reinterpret_cast<const char*>(value)
               : "";
}

int integerOf(FcPattern* pattern, const char* object, int otherwise)
{
    int value = otherwise;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

double sizeOf(FcPattern* pattern)
{
    double value = 0;
    FcPatternGetDouble(pattern, FC_PIXEL_SIZE, 0, &value);
    return value;
}

bool isTrue(FcPattern* pattern, const char* object)
{
    FcBool value = FcFalse;
    return FcPatternGetBool(pattern, object, 0, &value) == FcResultMatch && value;
}

InstalledFace faceOf(FcPattern* pattern)
{
    constexpr int kBoldest = FC_WEIGHT_DEMIBOLD;
    return {stringOf(pattern, FC_FAMILY),
            stringOf(pattern, FC_FILE),
            isTrue(pattern, FC_SCALABLE) || isTrue(pattern, FC_OUTLINE),
            integerOf(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR) >= kBoldest,
            integerOf(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN,
            integerOf(pattern, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO,
            sizeOf(pattern)};
}

/// The raster faces of the old desktop by the raster faces that stand in for them, so that they keep to
/// their strikes as they did there instead of shrinking a scalable face to a few unreadable pixels.
std::string withRasterAlias(std::string name)
{
    constexpr std::pair<std::string_view, const char*> kAliases[] = {{"helv", "helvetica"},
                                                                     {"tms rmn", "times"}};
    for (const auto& [old, standIn] : kAliases) {
        if (name == old)
            return standIn;
    }
    return name;
}

const char* standInFamily(const std::string& name, uint8_t pitchAndFamily)
{
    const int family = pitchAndFamily & kFamilyBits;
    if ((pitchAndFamily & FIXED_PITCH) || family == FF_MODERN || name.starts_with("courier"))
        return "Liberation Mono";
    return family == FF_ROMAN || name.starts_with("times") ? "Liberation Serif" : "Liberation Sans";
}

/// The installed face that fits best, with the family's name first and the stand-in second.
std::optional<InstalledFace> match(const std::string& name, const char* standIn, bool bold, bool italic)
{
    const Pattern wanted(FcPatternCreate());
    if (!configuration() || !wanted)
        return {};
    for (const char* family : {name.empty() ? standIn : name.c_str(), standIn})
        FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The desktop's substitutions are left out, so that a dialog measures the same everywhere.
    FcDefaultSubstitute(wanted.get());

    FcResult result = FcResultNoMatch;
    const Pattern found(FcFontMatch(configuration(), wanted.get(), &result));
    if (!found)
        return {};
    return faceOf(found.get());
}

/// The strike of a raster face whose height is nearest: of the line when positive, of the em when negative.
std::string nearestStrike(const InstalledFace& matched, int height)
{
    std::string file = matched.file;
    int distance = INT32_MAX;
    for (const InstalledFace& face : installedFaces(matched.family)) {
        if (face.scalable || face.bold != matched.bold || face.italic != matched.italic)
            continue;
        const TEXTMETRIC metrics = Face(face.file, 0).metrics();
        const int size = height > 0 ? metrics.tmHeight : metrics.tmHeight - metrics.tmInternalLeading;
        if (std::abs(size - std::abs(height)) < distance) {
            distance = std::abs(size - std::abs(height));
            file = face.file;
        }
    }
    return file;
}

/// A font without a name of its own, which Fontconfig names after its file ("cursor.pcf"): the X cursor and
/// session fonts, sets of symbols that no one picks to write with.
bool isNamedAfterItsFile(const InstalledFace& face)
{
    const std::string_view file = face.file;
    const std::string_view base = file.substr(file.find_last_of('/') + 1);
    return face.family.find('.') != std::string::npos && base.starts_with(face.family);
}

} // namespace

std::vector<InstalledFace> installedFaces(std::string_view family)
{
    const Pattern wanted(FcPatternCreate());
    const Owned<FcObjectSet*, FcObjectSetDestroy> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_SCALABLE, FC_OUTLINE, FC_WEIGHT, FC_SLANT, FC_SPACING,
                         FC_PIXEL_SIZE, nullptr));
    if (!configuration() || !wanted || !objects)
        return {};
    if (!family.empty())
        FcPatternAddString(wanted.get(), FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    const Owned<FcFontSet*, FcFontSetDestroy> found(FcFontList(configuration(), wanted.get(), objects.get()));
    std::vector<InstalledFace> faces;
    for (FcPattern* pattern :
         std::span(found ? found.get()->fonts : nullptr, found ? found.get()->nfont : 0)) {
        InstalledFace face = faceOf(pattern);
        if (!face.family.empty() && !face.file.empty() && !isNamedAfterItsFile(face))
            faces.push_back(std::move(face));
    }
    std::ranges::sort(faces, {}, &InstalledFace::file);
    return faces;
}

std::string fontFile(const LOGFONT& description, int height)
{
    constexpr int kHeaviestRegular = 550;
    static std::map<std::tuple<std::string, const char*, bool, bool>, std::optional<InstalledFace>> known;

    const std::string name =
        withRasterAlias(lowerCase({description.lfFaceName, strnlen(description.lfFaceName, LF_FACESIZE)}));
    const std::tuple key{name, standInFamily(name, description.lfPitchAndFamily),
                         description.lfWeight > kHeaviestRegular, description.lfItalic != 0};
    auto found = known.find(key);
    if (found == known.end())
        found = known.emplace(key, std::apply(match, key)).first;
    const std::optional<InstalledFace>& face = found->second;
    if (!face)
        return {};
    if (face->scalable)
        return face->file;
    static std::map<std::pair<std::string, int>, std::string> strikes;
    std::string& strike = strikes[{face->file, height}];
    if (strike.empty())
        strike = nearestStrike(*face, height);
    return strike;
}

} // namespace qv::gdi
