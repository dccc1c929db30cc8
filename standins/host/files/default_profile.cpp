/*
 * Fills a profile with the formats and scanner drivers whose modules are built. The formats are
 * written all together or not at all, while the scanners are looked at one by one.
 */
#include "standins/host/files/default_profile.h"

#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "standins/host/protocol/extensions.h"

namespace qv::host {
namespace {

/// Compression masks for writing, by the formats table's bits: 0x01 none, 0x02 run length, 0x04 and
/// 0x08 CCITT groups 3 and 4, 0x10 LZW, 0x20 LZW with predictor, 0x40 JPEG.
struct FormatRow {
    const char* name;
    const char* plugIn;
    const char* pattern;      ///< at most 5 characters
    std::array<int, 4> masks; ///< bilevel, gray, palette, RGB; 0 where it cannot write
};

// The masks add up the bits explained above: 0x33 is 0x01 + 0x02 + 0x10 + 0x20, so no compression,
// run length, and LZW without and with predictor. A row of zeros is still listed, as a format that
// cannot be written.
constexpr FormatRow kFormats[] = {
    {"TIFF", "fmttiff.dll", "*.tif", {0x1F, 0x33, 0x33, 0x33}},
    {"BMP", "fmtbmp.dll", "*.bmp", {0x01, 0x03, 0x03, 0x01}},
    {"JPEG", "fmtjpeg.dll", "*.jpg", {0, 0x40, 0, 0x40}},
    {"GIF", "fmtgif.dll", "*.gif", {0x10, 0x10, 0x10, 0}},
    {"PCX", "fmtpcx.dll", "*.pcx", {0x03, 0x03, 0x03, 0x03}},
    {"Targa", "fmttga.dll", "*.tga", {0, 0x03, 0x03, 0x03}},
    {"PICT", "fmtpict.dll", "*.pct", {0x03, 0x03, 0x03, 0x03}},
    {"Sun Raster", "fmtras.dll", "*.ras", {0x03, 0x03, 0x03, 0x03}},
    {"CUT", "fmtcut.dll", "*.cut", {0, 0x02, 0x02, 0}},
    {"EPS", "fmteps.dll", "*.eps", {0x01, 0x01, 0x01, 0x01}},
    {"Photo CD", "fmtpcd.dll", "*.pcd", {0, 0, 0, 0}},
};

struct ScannerRow {
    const char* name;
    const char* driver;
};

constexpr ScannerRow kScanners[] = {
    {"Mitsubishi SC-7500", "tarvel.dll"},
    {"Sharp JX-300 and JX-450", "dalmet.dll"},
    {"Microtek 600Z and MSF-300G", "brisol.dll"},
    {"Epson ES-300C", "harrowe.dll"},
    {"HP ScanJet IIc", "lintrow.dll"},
    {"Howtek Personal Color Scanner", "mossik.dll"},
    {"HP ScanJet Plus", "vantry.dll"},
    {"HP ScanJet", "quorle.dll"},
    {"Datacopy 730GS", "sennop.dll"},
};

void writeFormats(const std::string& profile)
{
    for (const FormatRow& format : kFormats) {
        if (!Extensions::isBuilt(format.plugIn))
            continue;
        // The name serves twice: as a key under FORMATS that gives the plug-in, and as the section
        // that holds the pattern and options.
        WritePrivateProfileString("FORMATS", format.name, format.plugIn, profile);
        WritePrivateProfileString(format.name, "Ext", format.pattern, profile);
        // The masks are written in decimal, followed by four fixed zeros: TIFF gets "31 51 51 51 0
        // 0 0 0".
        const auto& [bilevel, gray, palette, rgb] = format.masks;
        WritePrivateProfileString(format.name, "Options",
                                  formatText("%d %d %d %d 0 0 0 0", bilevel, gray, palette, rgb), profile);
    }
}

} // namespace

void fillDefaultProfile(const std::string& profile)
{
    // A single key is enough to leave the formats alone, so one that the user removed from the
    // list does not come back.
    if (profileKeys("FORMATS", profile).empty())
        writeFormats(profile);
    for (const ScannerRow& scanner : kScanners) {
        // An entry with an empty value counts as not listed and is filled in. A scanner that was
        // removed is added again at the next call.
        if (Extensions::isBuilt(scanner.driver) &&
            GetPrivateProfileString("SCANNERS", scanner.name, "", profile).empty())
            WritePrivateProfileString("SCANNERS", scanner.name, scanner.driver, profile);
    }
}

} // namespace qv::host
