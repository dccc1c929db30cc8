/*
 * Holds the table of file formats and the searches in it by name, path and plug-in. The searches
 * answer with pointers into the constant table, which stay valid for the whole run.
 */
#include "standins/host/files/file_formats.h"

#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

namespace qv::host {
namespace {

// Each mask has its bit at the position of the `PixelType` value, which is where
// `FileFormat::holds` looks for it.
constexpr unsigned kBilevel = 1 << IMT_BILEVEL;
constexpr unsigned kGray = 1 << IMT_GRAY;
constexpr unsigned kPalette = 1 << IMT_PALETTE;
constexpr unsigned kRgb = 1 << IMT_RGB;
constexpr unsigned kDeep = 1 << IMT_GRAY12 | 1 << IMT_FLOAT;
constexpr unsigned kUsual = kBilevel | kGray | kPalette | kRgb;

// Searches take the first row that matches, so the order counts. Fields left out mean no
// compression, readable, and no companion file. EPS can only be written, and PCD, with no writable
// types, only read.
constexpr FileFormat kFormats[] = {
    {"TIF", "FMTTIFF.DLL", "TIFF", "*.tif;*.tiff", kUsual | kDeep},
    {"BMP", "FMTBMP.DLL", "BMP", "*.bmp;*.dib", kUsual},
    {"JPG", "FMTJPEG.DLL", "JPEG", "*.jpg;*.jpeg", kGray | kRgb, IFFCOMP_JPEG},
    {"GIF", "FMTGIF.DLL", "GIF", "*.gif", kBilevel | kGray | kPalette, IFFCOMP_LZW},
    {"PCX", "FMTPCX.DLL", "PCX", "*.pcx;*.dcx", kUsual, IFFCOMP_RLE},
    {"TGA", "FMTTGA.DLL", "TGA", "*.tga", kGray | kPalette | kRgb},
    {"PCT", "FMTPICT.DLL", "PICT", "*.pct;*.pict;*.pic", kUsual, IFFCOMP_DEFAULT},
    {"RAS", "FMTRAS.DLL", "Sun raster", "*.ras;*.sun", kUsual},
    {"CUT", "FMTCUT.DLL", "CUT", "*.cut", kGray | kPalette, IFFCOMP_RLE, true, ".pal"},
    {"EPS", "FMTEPS.DLL", "Encapsulated PostScript", "*.eps", kUsual, IFFCOMP_NONE, false},
    {"PCD", "FMTPCD.DLL", "Photo CD", "*.pcd", 0},
    {"RAW", "FMTFLAT.DLL", "Raw data", "*.raw;*.flat", kUsual},
};

template <class Predicate>
const FileFormat* findFormat(Predicate matches)
{
    const FileFormat* found = std::ranges::find_if(kFormats, matches);
    return found == std::end(kFormats) ? nullptr : found;
}

} // namespace

std::string_view FileFormat::extension() const
{
    // "*.tif;*.tiff" is cut to "*.tif" and gives ".tif". Without a semicolon `find` answers npos,
    // and the whole string is taken.
    const std::string_view all = patterns;
    return extensionOf(all.substr(0, all.find(';')));
}

std::span<const FileFormat> fileFormats()
{
    return kFormats;
}

const FileFormat* formatNamed(std::string_view name)
{
    // The semicolon on both sides makes whole patterns match: "JPEG" becomes "*.jpeg;" and is
    // found in "*.jpg;*.jpeg;", but "jp" is not. The `name` field is not compared, so a new row
    // needs its name among its patterns.
    const std::string pattern = "*." + lowerCase(name) + ";";
    return findFormat([&](const FileFormat& format) {
        return (std::string(format.patterns) + ";").find(pattern) != std::string::npos;
    });
}

const FileFormat* formatOfPath(std::string_view path)
{
    const std::string_view extension = extensionOf(path);
    // The extension comes with its dot, which `formatNamed` does not expect.
    return extension.empty() ? nullptr : formatNamed(extension.substr(1));
}

const FileFormat* formatOfPlugIn(std::string_view plugIn)
{
    return findFormat(
        [plugIn](const FileFormat& format) { return equalsIgnoringCase(format.plugIn, plugIn); });
}

const char* pixelTypeName(PixelType type)
{
    // The names stand in the order of the `PixelType` values. A value past the end makes `at`
    // throw.
    constexpr std::array kNames{"bilevel", "gray", "palette", "RGB", "12-bit gray", "float"};
    return kNames.at(type);
}

} // namespace qv::host
