/*
 * Builds the table of image formats from the host's profile and answers lookups in it.
 * FormatRegistry::load first collects the key names, then reads one entry per key, parsing its
 * options text into compression masks, and last settles the plug-in directory. Lookups scan the
 * entries in profile order, so the first of several formats with the same extension wins. Their
 * result is an index into entries().
 */
#include "extensions/kit/format_registry.h"

#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"

#include <cctype>

namespace qv::kit {
namespace {

constexpr size_t kPlugInChars = 12;
constexpr size_t kNameChars = 31;
constexpr size_t kPatternChars = 5;
constexpr size_t kKeyBytes = 2048; ///< all key names of "FORMATS" together, each with its terminator

/// The directory that "LibDir" of the desktop's profile names, else the host profile's own.
std::string plugInDirectory(const std::string& profilePath)
{
    // A LibDir value gets its backslash here because plugInPath puts none between directory and
    // file name.
    const std::string libDir = GetProfileString("Brenn IFF", "LibDir", "");
    if (!libDir.empty())
        return libDir + "\\";
    return lowerCase(directoryOf(profilePath));
}

std::vector<std::string> formatNames(const std::string& profilePath)
{
    std::vector<std::string> names;
    size_t bytes = 0;
    for (std::string& name : profileKeys("FORMATS", profilePath)) {
        bytes += name.size() + 1;
        // Terminators count too, and the first name to pass the limit ends the list, even if a
        // later, shorter one would still fit.
        if (bytes > kKeyBytes)
            break;
        names.push_back(std::move(name));
    }
    return names;
}

FormatEntry readEntry(const std::string& name, const std::string& profilePath)
{
    FormatEntry entry;
    // Only the stored name is cut. The lookups below use the whole key, or a long name would miss
    // its own section.
    entry.name = name.substr(0, kNameChars);
    entry.plugIn = GetPrivateProfileString("FORMATS", name, "", profilePath).substr(0, kPlugInChars);
    // Five characters hold "*." and three more, so "*.tiff" is kept as "*.tif".
    entry.pattern = lowerCase(GetPrivateProfileString(name, "Ext", "", profilePath).substr(0, kPatternChars));
    entry.options = parseOptions(GetPrivateProfileString(name, "Options", "", profilePath));
    return entry;
}

} // namespace

int16_t FormatEntry::compressionMask(ColorClass colorClass) const
{
    // The range check keeps the index inside options; a class outside it gets an empty mask.
    return colorClass >= IFFCL_BILEVEL && colorClass <= IFFCL_RGB ? options[colorClass] : int16_t{0};
}

std::string FormatEntry::extensionName() const
{
    const std::string_view extension = extensionOf(pattern);
    return upperCase(extension.empty() ? extension : extension.substr(1));
}

std::vector<CompressionBit> compressionsOf(int16_t mask)
{
    std::vector<CompressionBit> bits;
    for (const CompressionBit& bit : kCompressionBits) {
        if (mask & bit.bit)
            bits.push_back(bit);
    }
    return bits;
}

const char* compressionConstant(int16_t code)
{
    for (const CompressionBit& bit : kCompressionBits) {
        if (bit.code == code)
            return bit.constant;
    }
    return "IFFCOMP_DEFAULT";
}

// Fills the eight numbers from left to right. "1,,-2" gives 1, 0, -2 and then zeros, since each
// comma ends one number.
std::array<int16_t, 8> parseOptions(std::string_view text)
{
    std::array<int16_t, 8> options{};
    size_t at = 0;
    for (int16_t& option : options) {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
            ++at;
        if (at == text.size())
            break;
        const bool negative = text[at] == '-';
        if (text[at] == '-' || text[at] == '+')
            ++at;
        int32_t value = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            // The cap stops a long run of digits from overflowing the 32-bit value, yet lies above
            // what a short can hold.
            value = std::min<int32_t>(value * 10 + (text[at] - '0'), 1 << 20);
            ++at;
        }
        option = clampToShort(negative ? -value : value);
        if (at < text.size() && text[at] != ' ' && text[at] != '\t' && text[at] != '\r' && text[at] != '\n')
            ++at; // a character that ends a number starts no other
    }
    return options;
}

FormatRegistry FormatRegistry::load(const std::string& profilePath)
{
    std::vector<FormatEntry> entries;
    for (const std::string& name : formatNames(profilePath))
        entries.push_back(readEntry(name, profilePath));
    return {std::move(entries), plugInDirectory(profilePath)};
}

FormatRegistry::FormatRegistry(std::vector<FormatEntry> entries, std::string plugInDirectory)
    : entries_(std::move(entries)), plugInDirectory_(std::move(plugInDirectory))
{
}

std::string FormatRegistry::plugInPath(const FormatEntry& entry) const
{
    return upperCase(plugInDirectory_ + entry.plugIn);
}

std::optional<size_t> FormatRegistry::findByExtension(std::string_view extension) const
{
    for (size_t i = 0; i < entries_.size(); ++i) {
        // The pattern's point is dropped because the extension asked for comes without one.
        const std::string_view own = extensionOf(entries_[i].pattern);
        if (!own.empty() && equalsIgnoringCase(own.substr(1), extension))
            return i;
    }
    return std::nullopt;
}

std::optional<size_t> FormatRegistry::findByFileName(std::string_view fileName) const
{
    const std::string_view extension = extensionOf(fileName);
    if (extension.empty())
        return std::nullopt;
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Here the point stays on both sides: "*.tif" less its star is ".tif", which matches
        // "SCAN.TIF".
        if (entries_[i].pattern.size() > 1 && equalsIgnoringCase(entries_[i].pattern.substr(1), extension))
            return i;
    }
    return std::nullopt;
}

} // namespace qv::kit
