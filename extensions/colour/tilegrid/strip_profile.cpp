/*
 * Reads and writes the strip settings in one profile section, with tables that tie keys to members
 * of StripParams. The range strips and the halftone strip share the tile size but otherwise keep
 * separate keys.
 */
#include "extensions/colour/tilegrid/strip_profile.h"

#include "common/tovimmgr.h"
#include "extensions/kit/profile_section.h"

namespace qv::tilegrid {
namespace {

constexpr const char* kSection = "TESTRIPSLIB";
constexpr uint32_t kUnitGamma = 10000;

const kit::Option<StripParams> kCounts[] = {{"NumHorz", &StripParams::columns, 2},
                                            {"NumVert", &StripParams::rows, 2}};
const kit::Option<StripParams> kPercentages[] = {{"BrightFrom", &StripParams::brightFrom, 50},
                                                 {"BrightTo", &StripParams::brightTo, 75},
                                                 {"ContrastFrom", &StripParams::contrastFrom, 50},
                                                 {"ContrastTo", &StripParams::contrastTo, 75}};

} // namespace

void readProfile(StripParams& p)
{
    const kit::ProfileSection section(kSection);
    section.read(p, kCounts);
    section.read(p, kPercentages);
    p.resize = section.number("Resize", 50);
    // The profile keeps gammas as the image manager's codes.
    p.gammaFrom = IMCODETOGAMMA(section.number("GammaFrom", IMGAMMATOCODE(kUnitGamma)));
    p.gammaTo = IMCODETOGAMMA(section.number("GammaTo", IMGAMMATOCODE(2 * kUnitGamma)));
}

void writeProfile(const StripParams& p)
{
    const kit::ProfileSection section(kSection);
    section.write("Resize", p.resize);
    // A halftone strip leaves here before the grid and ranges are written, so it can't replace
    // those kept for the other kinds. Its channels member holds the output choice, 115 or 116,
    // rather than channel bits.
    if (p.kind == StripKind::Halftone) {
        section.write("HalftoneOption", p.channels);
        return;
    }
    section.write(p, kCounts);
    section.write(p, kPercentages);
    // Gammas are kept as codes, so a value between two table entries comes back as a table value.
    section.write("GammaFrom", IMGAMMATOCODE(p.gammaFrom));
    section.write("GammaTo", IMGAMMATOCODE(p.gammaTo));
}

} // namespace qv::tilegrid
