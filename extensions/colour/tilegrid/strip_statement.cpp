/*
 * Translates strips to macro statements and back. Recording formats a StripParams as a statement
 * call, which for halftones is preceded by assignments that fill the arrays it refers to. Playback
 * reads the argument cells into a fresh StripParams, derives the kind from the LUT numbers or the
 * statement code, and returns nothing when a value is outside the limits. The cell positions read
 * in playback must match the argument order of the recorded text, so change both together.
 */
#include "extensions/colour/tilegrid/strip_statement.h"

#include "common/command_table.h"
#include "common/host.h"
#include "common/tovimmgr.h"
#include "extensions/colour/tilegrid/halftone_labels.h"
#include "extensions/kit/statements.h"
#include "platform/user/queue.h"

#include <algorithm>
#include <array>

namespace qv::tilegrid {
namespace {

enum LutKind : int16_t { LUT_BRIGHTNESS = 0, LUT_CONTRAST = 1, LUT_GAMMA = 2 };

constexpr int kMaxTiles = 9;
// Statements carry gamma in hundredths and the block in ten-thousandths: a cell of 220 becomes
// 22000.
constexpr uint32_t kCellToGamma = 100;

/// The gamma of a code as statements write it, times 100.
std::string gammaCell(int16_t code)
{
    // The two-digit padding keeps the places right: 220 gives 220 and 45 gives 045.
    const int hundredths = gammaHundredths(code);
    return formatText("%d%02d", hundredths / 100, hundredths % 100);
}

int bit(const StripParams& p, int16_t channel)
{
    return (p.channels & channel) != 0 ? 1 : 0;
}

std::string rangeStatement(const StripParams& p, GammaCodes codes)
{
    // The gammas come from the codes argument, not from the block's own gamma fields, so the
    // caller has to pass codes that belong to the same range.
    const std::string from = gammaCell(codes.from), to = gammaCell(codes.to);
    const int r = bit(p, kRed), g = bit(p, kGreen), b = bit(p, kBlue);
    switch (p.kind) {
    case StripKind::Gamma:
        return formatText("QvWsTestStrips(%d, %d, LUT_GAMMA, %s, %s, %d, %d, %d, %d)", p.columns, p.rows,
                          from.c_str(), to.c_str(), p.resize, r, g, b);
    case StripKind::Brightness:
        return formatText("QvWsTestStrips(%d, %d, LUT_BRIGHTNESS, %d, %d, %d, %d, %d, %d)", p.columns, p.rows,
                          p.brightFrom, p.brightTo, p.resize, r, g, b);
    case StripKind::Contrast:
        return formatText("QvWsTestStrips(%d, %d, LUT_CONTRAST, %d, %d, %d, %d, %d, %d)", p.columns, p.rows,
                          p.contrastFrom, p.contrastTo, p.resize, r, g, b);
    case StripKind::GammaBrightness:
        return formatText(
            "QvWsTestStrips2(%d, %d, LUT_GAMMA, %s, %s,  LUT_BRIGHTNESS, %d, %d, %d, %d, %d, %d)", p.columns,
            p.rows, from.c_str(), to.c_str(), p.brightFrom, p.brightTo, p.resize, r, g, b);
    case StripKind::GammaContrast:
        return formatText("QvWsTestStrips2(%d, %d, LUT_GAMMA, %s, %s, LUT_CONTRAST, %d, %d, %d, %d, %d, %d)",
                          p.columns, p.rows, from.c_str(), to.c_str(), p.contrastFrom, p.contrastTo, p.resize,
                          r, g, b);
    case StripKind::BrightnessContrast:
    case StripKind::Halftone:
        break;
    }
    // This is the statement for BrightnessContrast. Halftone shares its case above only to
    // complete the switch, as recordStatement sends that kind to recordHalftone.
    return formatText("QvWsTestStrips2(%d, %d, LUT_BRIGHTNESS, %d, %d, LUT_CONTRAST, %d, %d, %d, %d, %d, %d)",
                      p.columns, p.rows, p.brightFrom, p.brightTo, p.contrastFrom, p.contrastTo, p.resize, r,
                      g, b);
}

void setRange(StripParams& p, LutKind kind, int16_t from, int16_t to)
{
    switch (kind) {
    case LUT_BRIGHTNESS:
        p.brightFrom = from;
        p.brightTo = to;
        break;
    case LUT_CONTRAST:
        p.contrastFrom = from;
        p.contrastTo = to;
        break;
    case LUT_GAMMA:
        // Negative cells are raised to 0 before the cast; otherwise -1 would turn into a huge
        // unsigned gamma.
        p.gammaFrom = static_cast<uint32_t>(std::max<int16_t>(from, 0)) * kCellToGamma;
        p.gammaTo = static_cast<uint32_t>(std::max<int16_t>(to, 0)) * kCellToGamma;
        break;
    }
}

std::optional<StripKind> singleKind(int16_t lut)
{
    // Indexed by the LUT number, so the order must follow LutKind and not StripKind.
    constexpr std::array kinds{StripKind::Brightness, StripKind::Contrast, StripKind::Gamma};
    return lut >= 0 && lut < 3 ? std::optional(kinds[static_cast<size_t>(lut)]) : std::nullopt;
}

/// The kind of a pair of LUT kinds, and which kind the second range belongs to.
std::optional<std::pair<StripKind, LutKind>> pairedKind(int16_t first, int16_t second)
{
    // A statement may name its two quantities in either order, while StripKind has one value for
    // each pair. Contrast followed by gamma gives GammaContrast, with LUT_GAMMA as the owner of
    // the second range.
    switch (first) {
    case LUT_BRIGHTNESS:
        return second == LUT_CONTRAST ? std::pair{StripKind::BrightnessContrast, LUT_CONTRAST}
                                      : std::pair{StripKind::GammaBrightness, LUT_GAMMA};
    case LUT_CONTRAST:
        return second == LUT_GAMMA ? std::pair{StripKind::GammaContrast, LUT_GAMMA}
                                   : std::pair{StripKind::BrightnessContrast, LUT_BRIGHTNESS};
    case LUT_GAMMA:
        return second == LUT_BRIGHTNESS ? std::pair{StripKind::GammaBrightness, LUT_BRIGHTNESS}
                                        : std::pair{StripKind::GammaContrast, LUT_CONTRAST};
    default:
        return std::nullopt;
    }
}

int16_t channelsOf(const MacroArgBlock& cells, size_t first)
{
    int16_t channels = 0;
    // The cells stand in the order red, green, blue, matching bits 1, 2 and 4: cells 1, 0, 1 give
    // 5.
    for (size_t i = 0; i < 3; ++i) {
        if (cells.integer(first + i) != 0)
            channels = static_cast<int16_t>(channels | (1 << i));
    }
    return channels;
}

bool percent(int value)
{
    return value >= 0 && value <= 100;
}

bool gamma(uint32_t value)
{
    return value >= IMCODETOGAMMA(0) && value <= IMCODETOGAMMA(static_cast<int16_t>(IMGAMMACOUNT() - 1));
}

/// The dialogs' limits.
bool withinLimits(const StripParams& p, PixelType type)
{
    const bool paired = p.kind >= StripKind::GammaBrightness;
    const int fewest = paired ? 2 : 1;
    // In the order brightness, contrast, gamma. Ranges that the kind doesn't vary keep their
    // defaults and are not checked.
    const bool varies[3] = {p.kind == StripKind::Brightness || p.kind == StripKind::GammaBrightness ||
                                p.kind == StripKind::BrightnessContrast,
                            p.kind == StripKind::Contrast || p.kind == StripKind::GammaContrast ||
                                p.kind == StripKind::BrightnessContrast,
                            p.kind == StripKind::Gamma || p.kind == StripKind::GammaBrightness ||
                                p.kind == StripKind::GammaContrast};
    return (type == IMT_GRAY || p.channels != 0) && p.columns >= fewest && p.columns <= kMaxTiles &&
           p.rows >= fewest && p.rows <= kMaxTiles && p.resize >= 5 && p.resize <= 100 &&
           (!varies[0] || (percent(p.brightFrom) && percent(p.brightTo))) &&
           (!varies[1] || (percent(p.contrastFrom) && percent(p.contrastTo))) &&
           (!varies[2] || (gamma(p.gammaFrom) && gamma(p.gammaTo)));
}

/// An assignment line that the recorder puts before the next statement.
void recordAssignment(const std::string& line)
{
    // SendMessage returns after the receiver has handled the message, so the pointer to the line
    // needs to be valid only during this call.
    SendMessage(kit::mainWindow(), WM_HOSTRECORDMACRO, 1, toParam(line.c_str()));
}

void recordHalftone(const StripParams& p)
{
    const bool oneType = p.varyMode == kOneTypeAllScreens;
    const int tiles = tileCount(p);
    // With one type, the tile's index is its screen; otherwise it is its type, and screens must
    // hold at least columns times rows entries, six for a 2 by 3 grid. The assignments go out
    // before the statement, whose array arguments refer to them.
    for (int i = 0; i < tiles; ++i) {
        const int screen = oneType ? i : p.screens[static_cast<size_t>(i)];
        recordAssignment(formatText("qvHalfScreens(%d) = %d", i, screen));
    }
    if (oneType) {
        recordAssignment(formatText("qvHalfTypes(0) = %d", p.halftoneType));
    } else {
        for (int i = 0; i < tiles; ++i)
            recordAssignment(formatText("qvHalfTypes(%d) = %d", i, i));
    }
    kit::record(formatText("QvWsTestStripsHalftone(%d, %d, qvHalfTypes(0), qvHalfScreens(0), %d, %d)",
                           oneType ? 0 : 1, p.channels == kColourHalftone ? 1 : 0, p.outputDpi, p.resize));
}

/// Playback labels every tile from the module's own names and screen table.
void labelHalftones(StripParams& p)
{
    p.typeNames = halftoneTypeNames();
    p.screenLabels.clear();
    // One label is made for each type in both modes. A single type has four screens, so
    // screenLabel returns empty text for the last two.
    for (int i = 0; i < kHalftoneTypes; ++i) {
        const bool oneType = p.varyMode == kOneTypeAllScreens;
        p.screenLabels.push_back(oneType ? screenLabel(p.halftoneType, i, p.outputDpi)
                                         : screenLabel(i, p.screens[static_cast<size_t>(i)], p.outputDpi));
    }
}

bool validScreen(int16_t screen)
{
    return screen >= 0 && screen < kScreensPerType;
}

std::optional<StripParams> playedHalftone(const MacroArgBlock& cells, PixelType sourceType)
{
    StripParams p;
    p.kind = StripKind::Halftone;
    p.varyMode = cells.integer(0) == 0 ? kOneTypeAllScreens : kAllTypesOneScreen;
    // Colour output needs an RGB source; a statement that asks for it on another source gets
    // bilevel output instead of being refused.
    p.channels = cells.integer(1) != 0 && sourceType == IMT_RGB ? kColourHalftone : kBilevelHalftone;
    const std::span<const int16_t> types = cells.array(2, 1);
    if (types.empty())
        return std::nullopt;
    p.halftoneType = types[0];
    // With one type the screens stay 0 and the statement's screen array isn't read, because the
    // tile's index serves as the screen.
    p.screens.assign(kHalftoneTypes, 0);
    if (p.varyMode == kAllTypesOneScreen) {
        const std::span<const int16_t> screens = cells.array(3, kHalftoneTypes);
        if (screens.empty() || !std::ranges::all_of(screens, validScreen))
            return std::nullopt;
        std::ranges::copy(screens, p.screens.begin());
    }
    p.outputDpi = cells.integer(4);
    p.resize = cells.integer(5);
    p.columns = 2;
    // The grid follows from the mode: 2 by 2 for the four screens of a type, 2 by 3 for the six
    // types.
    p.rows = p.varyMode == kOneTypeAllScreens ? 2 : 3;
    const bool valid = p.halftoneType >= 0 && p.halftoneType < kHalftoneTypes && p.outputDpi >= 25 &&
                       p.outputDpi <= 5000 && p.resize >= 5 && p.resize <= 100;
    if (!valid)
        return std::nullopt;
    labelHalftones(p);
    p.title = titleOf(p.kind);
    return p;
}

} // namespace

void recordStatement(const StripParams& params, GammaCodes codes)
{
    if (params.kind == StripKind::Halftone)
        recordHalftone(params);
    else
        kit::record(rangeStatement(params, codes));
}

std::optional<StripParams> playedStrip(uint16_t code, const MacroArgBlock& cells, PixelType sourceType)
{
    StripParams p;
    // For a halftone statement these two cells mean something else; that does no harm, since
    // playedHalftone fills a block of its own.
    p.columns = cells.integer(0);
    p.rows = cells.integer(1);
    if (code == MC_WS_TESTSTRIPS) {
        // The cast may precede the check because LutKind has a fixed underlying type that can hold
        // any cell value; singleKind then refuses unknown numbers before setRange sees them.
        const auto lut = static_cast<LutKind>(cells.integer(2));
        const std::optional<StripKind> kind = singleKind(lut);
        if (!kind)
            return std::nullopt;
        p.kind = *kind;
        setRange(p, lut, cells.integer(3), cells.integer(4));
        p.resize = cells.integer(5);
        p.channels = channelsOf(cells, 6);
    } else if (code == MC_WS_TESTSTRIPS2) {
        const auto first = static_cast<LutKind>(cells.integer(2));
        const auto paired = pairedKind(first, cells.integer(5));
        if (!paired)
            return std::nullopt;
        p.kind = paired->first;
        setRange(p, first, cells.integer(3), cells.integer(4));
        // The second kind from pairedKind always differs from the first, so this call can't
        // overwrite the range set just before.
        setRange(p, paired->second, cells.integer(6), cells.integer(7));
        p.resize = cells.integer(8);
        p.channels = channelsOf(cells, 9);
    } else if (code == MC_WS_TESTSTRIPSHALFTONE) {
        return playedHalftone(cells, sourceType);
    } else {
        return std::nullopt;
    }
    p.title = titleOf(p.kind);
    // The source's type is passed because a gray source may have no channels selected, while other
    // sources need at least one.
    return withinLimits(p, sourceType) ? std::optional(p) : std::nullopt;
}

} // namespace qv::tilegrid
