/*
 * Turns a tile's place in the grid into the display settings it is shown with and the text of its
 * label. The gamma range is first converted to codes by gammaCodesOf, and these go into both
 * tileLut and tileLabel. Outside halftone strips both rely on variedAt, so a label names the same
 * values that its tile's table is built from. Nothing is kept between calls.
 */
#include "extensions/colour/tilegrid/tile_values.h"

#include "common/tovimmgr.h"
#include "platform/kernel/arithmetic.h"
#include "platform/kernel/text.h"

namespace qv::tilegrid {
namespace {

constexpr uint32_t kUnitGamma = 10000;
constexpr int16_t kNeutralBrightness = 50;
constexpr int16_t kNeutralContrast = 45;

/// The step `at` of `steps` from `from` to `to`; the first value when there is a single step.
int stepped(int from, int to, int at, int steps)
{
    // The last step lands exactly on `to`, and MulDiv rounds to the nearest: 50 to 75 in four
    // steps gives 50, 58, 67 and 75. The test for a single step also keeps the divisor from being
    // zero.
    return steps <= 1 ? from : from + MulDiv(to - from, at, steps - 1);
}

/// Contrast percentages map to the image manager's angle so that 50 % is its neutral 45.
int16_t contrastAngle(int percent)
{
    // 50 * 1000 / 1111 rounds to 45, and 100 percent becomes 90.
    return static_cast<int16_t>(MulDiv(percent, 1000, 1111));
}

struct Varied {
    int gammaCode;
    int brightness;
    int contrast; ///< a percentage
};

/// The user's values of a tile.
Varied variedAt(const StripParams& p, GammaCodes codes, TilePlace place)
{
    // A strip of one varied value runs through the whole grid by index, row after row. The
    // combinations instead step the first value by column and the second by row.
    const int tiles = p.columns * p.rows;
    const int unit = IMGAMMATOCODE(kUnitGamma);
    switch (p.kind) {
    case StripKind::Gamma:
        // Steps the codes and not the gamma values, so the tiles are evenly spaced in codes.
        return {stepped(codes.from, codes.to, place.index, tiles), kNeutralBrightness, 50};
    case StripKind::Brightness:
        return {unit, stepped(p.brightFrom, p.brightTo, place.index, tiles), 50};
    case StripKind::Contrast:
        return {unit, kNeutralBrightness, stepped(p.contrastFrom, p.contrastTo, place.index, tiles)};
    case StripKind::GammaBrightness:
        return {stepped(codes.from, codes.to, place.column, p.columns),
                stepped(p.brightFrom, p.brightTo, place.row, p.rows), 50};
    case StripKind::GammaContrast:
        return {stepped(codes.from, codes.to, place.column, p.columns), kNeutralBrightness,
                stepped(p.contrastFrom, p.contrastTo, place.row, p.rows)};
    case StripKind::BrightnessContrast:
    case StripKind::Halftone:
        break;
    }
    // Reached by brightness with contrast; tileLabel answers halftone strips before it comes here.
    return {unit, stepped(p.brightFrom, p.brightTo, place.column, p.columns),
            stepped(p.contrastFrom, p.contrastTo, place.row, p.rows)};
}

bool variesContrast(StripKind kind)
{
    return kind == StripKind::Contrast || kind == StripKind::GammaContrast ||
           kind == StripKind::BrightnessContrast;
}

std::string entry(const std::vector<std::string>& texts, int index)
{
    // An index outside the list gives an empty text, so a label can be made even when a name is
    // absent.
    return index >= 0 && static_cast<size_t>(index) < texts.size() ? texts[static_cast<size_t>(index)] : "";
}

std::string halftoneLabel(const StripParams& p, int tile)
{
    // With one type, the tile's index picks only the screen; otherwise it picks both the type and
    // the screen.
    const int type = p.varyMode == kOneTypeAllScreens ? p.halftoneType : tile;
    return formatText(" %s,%s ", entry(p.typeNames, type).c_str(), entry(p.screenLabels, tile).c_str());
}

} // namespace

GammaCodes gammaCodesOf(const StripParams& params)
{
    return {IMGAMMATOCODE(params.gammaFrom), IMGAMMATOCODE(params.gammaTo)};
}

TileLut tileLut(const StripParams& params, GammaCodes codes, TilePlace place)
{
    const Varied varied = variedAt(params, codes, place);
    // Contrast leaves here as an angle, while the label keeps the percentage.
    return {static_cast<int16_t>(varied.brightness),
            variesContrast(params.kind) ? contrastAngle(varied.contrast) : kNeutralContrast,
            static_cast<int16_t>(varied.gammaCode)};
}

std::string gammaText(int16_t code)
{
    const int hundredths = gammaHundredths(code);
    return formatText(" %d.%02d ", hundredths / 100, hundredths % 100);
}

std::string tileLabel(const StripParams& params, GammaCodes codes, TilePlace place)
{
    if (params.kind == StripKind::Halftone)
        return halftoneLabel(params, place.index);
    const Varied v = variedAt(params, codes, place);
    const auto code = static_cast<int16_t>(v.gammaCode);
    switch (params.kind) {
    case StripKind::Gamma:
        return gammaText(code);
    case StripKind::Brightness:
        return formatText(" %d%% ", v.brightness);
    case StripKind::Contrast:
        return formatText(" %d%% ", v.contrast);
    case StripKind::GammaBrightness:
        // gammaText brings its own blanks, so a gamma of 1.50 with 40 percent reads " G= 1.50
        // ,B=40% ".
        return formatText(" G=%s,B=%d%% ", gammaText(code).c_str(), v.brightness);
    case StripKind::GammaContrast:
        return formatText(" G=%s,C=%d%% ", gammaText(code).c_str(), v.contrast);
    case StripKind::BrightnessContrast:
    case StripKind::Halftone:
        break;
    }
    return formatText("B=%d%%,C=%d%%", v.brightness, v.contrast);
}

int gammaHundredths(int16_t code)
{
    // Adding 50 rounds to the nearest hundredth: 10049 gives 100 and 10050 gives 101.
    return static_cast<int>((IMCODETOGAMMA(code) + 50) / 100);
}

std::string widestLabel(StripKind kind)
{
    std::string unit = gammaText(IMGAMMATOCODE(kUnitGamma));
    switch (kind) {
    case StripKind::Gamma:
        return unit;
    case StripKind::Brightness:
    case StripKind::Contrast:
        // 100 has the most digits a percentage within the limits can have.
        return formatText(" %d%% ", 100);
    case StripKind::GammaBrightness:
        return formatText(" G=%s,B=%d%% ", unit.c_str(), 100);
    case StripKind::GammaContrast:
        return formatText(" G=%s,C=%d%% ", unit.c_str(), 100);
    case StripKind::BrightnessContrast:
    case StripKind::Halftone:
        break;
    }
    return formatText(" B=%d%%,C=%d%% ", 100, 100);
}

} // namespace qv::tilegrid
