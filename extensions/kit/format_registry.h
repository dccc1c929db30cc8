// The image file formats that the host's profile lists, each with the plug-in that reads and writes it
// and the compressions that it can write for each colour class.
#pragma once

#include "formats/plugin_interface.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::kit {

/// One format as the profile gives it. The texts keep the lengths that the profile's readers allow.
struct FormatEntry {
    std::string plugIn;  ///< the module's file name, at most 12 characters
    std::string name;    ///< the key in "FORMATS", at most 31 characters
    std::string pattern; ///< such as "*.tif", at most 5 characters, in lower case
    /// Options 1 to 4 are the compression masks for writing bilevel, gray, palette and RGB; 0 where the
    /// format cannot write the class. The others are kept but mean nothing here.
    std::array<int16_t, 8> options{};

    int16_t compressionMask(ColorClass colorClass) const;
    /// The pattern's extension in upper case without its point, as statements name a format.
    std::string extensionName() const;
};

/// One bit of a compression mask, with the code that the format library takes and the name users see.
struct CompressionBit {
    int16_t bit;
    Compression code;
    const char* label;
    const char* constant; ///< as statements write it
};

inline constexpr std::array<CompressionBit, 7> kCompressionBits{{
    {0x01, IFFCOMP_NONE, "None", "IFFCOMP_NONE"},
    {0x02, IFFCOMP_RLE, "RLE", "IFFCOMP_RLE"},
    {0x04, IFFCOMP_CCITT1D, "CCITT Group 3", "IFFCOMP_CCITT1D"},
    {0x08, IFFCOMP_CCITTG4, "CCITT_Group 4", "IFFCOMP_CCITTG4"},
    {0x10, IFFCOMP_LZW, "LZW", "IFFCOMP_LZW"},
    {0x20, IFFCOMP_LZWHPRED, "LZW & Predictor", "IFFCOMP_LZWHPRED"},
    {0x40, IFFCOMP_JPEG, "JPEG", "IFFCOMP_JPEG"},
}};

/// The compressions of a mask in bit order.
std::vector<CompressionBit> compressionsOf(int16_t mask);
/// "IFFCOMP_DEFAULT" for a code that no bit has.
const char* compressionConstant(int16_t code);

class FormatRegistry {
public:
    /// Reads the formats of the profile in the order of its keys.
    static FormatRegistry load(const std::string& profilePath);
    FormatRegistry(std::vector<FormatEntry> entries, std::string plugInDirectory);

    const std::vector<FormatEntry>& entries() const { return entries_; }
    /// The path that the format library is given: the plug-in directory and the file name, in upper case.
    std::string plugInPath(const FormatEntry& entry) const;

    /// The first format whose pattern ends in a point and this extension, ignoring case: "TIF" finds *.tif.
    std::optional<size_t> findByExtension(std::string_view extension) const;
    /// The first format whose pattern, less its first character, is the file name's extension.
    std::optional<size_t> findByFileName(std::string_view fileName) const;

private:
    std::vector<FormatEntry> entries_;
    std::string plugInDirectory_;
};

/// The numbers of an options text: up to `count`, each with an optional sign after blanks, tabs or
/// line ends; the ones missing are 0.
std::array<int16_t, 8> parseOptions(std::string_view text);

} // namespace qv::kit
