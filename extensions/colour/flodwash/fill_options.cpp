/*
 * Keeps the module's one set of fill options, limits it to what a pixel type can take, and carries
 * it to and from the profile. The offers functions are the single source of those limits:
 * allowedFor uses them to repair a set of options, and the dialog uses them to enable its buttons.
 * The numbers and the pattern path live in two different profile sections.
 */
#include "extensions/colour/flodwash/fill_options.h"

#include "extensions/kit/profile_section.h"
#include "platform/kernel/text.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace qv::flodwash {
namespace {

// In the order of FillType, because typeNamed returns the position as the type. The entries must
// be upper case, since only the other side of the comparison is converted.
constexpr std::array<std::string_view, kFillTypes> kKeywords{"COLOR", "HUE", "TINT", "PATTERN", "TEXTURE"};

kit::ProfileSection fillSection()
{
    return kit::ProfileSection("FILL");
}

kit::ProfileSection preferences()
{
    return kit::ProfileSection("PLUGPREFER");
}

} // namespace

FillOptions options;

bool offersType(PixelType type, int fillType)
{
    switch (type) {
    case IMT_RGB:
        return fillType >= kColour && fillType < kFillTypes;
    case IMT_GRAY:
    case IMT_GRAY12:
    case IMT_FLOAT:
        return fillType == kColour || fillType == kPattern;
    default:
        return fillType == kColour;
    }
}

bool offersSource(PixelType type, int source)
{
    if (type == IMT_BILEVEL)
        return source == kWhite || source == kBlack;
    if (type == IMT_PALETTE)
        return source == kForeground || source == kBackground;
    return source >= kForeground && source < kColourSources;
}

// For a palette image, a tint fill with white at 130 percent comes back as a colour fill with the
// foreground at 100. Options that already fit come back unchanged, which playFill uses as its
// test.
FillOptions allowedFor(FillOptions wanted, PixelType type)
{
    if (!offersType(type, wanted.type))
        wanted.type = kColour;
    if (!offersSource(type, wanted.source))
        wanted.source = type == IMT_BILEVEL ? kWhite : kForeground;
    wanted.transparency = clampedTransparency(wanted.transparency);
    return wanted;
}

int16_t clampedTransparency(int percent)
{
    return static_cast<int16_t>(std::clamp(percent, 0, 100));
}

void readAttributes()
{
    // After the first word that is not a number the stream stays failed, so all later values keep
    // theirs too. "2 9 150" sets source 2, leaves the type because 9 is out of range, and clamps
    // the transparency to 100.
    std::istringstream numbers(fillSection().text("ATTRIB", ""));
    // Read as int so that the range is tested before narrowing; 65536 cut to 16 bits would pass as
    // 0.
    int source = options.source;
    int type = options.type;
    int transparency = options.transparency;
    if (numbers >> source)
        options.source =
            source >= 0 && source < kColourSources ? static_cast<int16_t>(source) : options.source;
    if (numbers >> type)
        options.type = type >= 0 && type < kFillTypes ? static_cast<int16_t>(type) : options.type;
    if (numbers >> transparency)
        options.transparency = clampedTransparency(transparency);
}

void writeAttributes()
{
    fillSection().write("ATTRIB", formatText("%d %d %d", options.source, options.type, options.transparency));
}

std::string patternPath()
{
    return preferences().text("PAINTTEXTURE", "").substr(0, 150);
}

void setPatternPath(const std::string& path)
{
    preferences().write("PAINTTEXTURE", path);
}

std::optional<int16_t> typeNamed(std::string_view keyword)
{
    for (size_t i = 0; i < kKeywords.size(); ++i) {
        // The lengths must match as well, so "tint" gives 2 but "tin" gives nothing.
        if (std::ranges::equal(keyword, kKeywords[i], [](char a, char b) { return upperCase(a) == b; }))
            return static_cast<int16_t>(i);
    }
    return std::nullopt;
}

} // namespace qv::flodwash
