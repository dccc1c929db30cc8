/*
 * Carries out the script statements on display tables. The handlers read their cells and add their
 * own text to the recorder last, so a statement that throws is not recorded. Those that change an
 * image put its present table into the undo store before touching it. `displayTableText` and
 * `parseDisplayTable` are the two directions of the file form.
 */
#include "standins/host/script/display_table_statements.h"

#include "common/host.h"
#include "platform/kernel/arithmetic.h"
#include "platform/kernel/file.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"

#include <charconv>
#include <cmath>

namespace qv::host {
namespace {

using Cells = const MacroArgBlock&;

/// The four levels of a line, or none if it holds anything else.
std::optional<std::array<int, 4>> levelsIn(std::string_view line)
{
    std::array<int, 4> levels{};
    std::string_view rest = trimmed(line);
    for (int& level : levels) {
        // `from_chars` skips no leading blanks, so the rest is trimmed before each number. It
        // takes a minus sign, which the range test then refuses.
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), level);
        if (error != std::errc{} || level < 0 || level > 255)
            return std::nullopt;
        rest = trimmed(rest.substr(static_cast<size_t>(end - rest.data())));
    }
    // A fifth number or other text after the levels, as in `0 1 2 3 4`, makes the whole line
    // unusable.
    return rest.empty() ? std::optional(levels) : std::nullopt;
}

void loadTable(Document* document, Cells cells)
{
    const Image image = document->image();
    if (image.type() == IMT_BILEVEL)
        check(IMGERR_BADTYPE);
    const std::optional<std::string> text = readWholeFile(cells.text(0));
    if (!text)
        throw UserError(formatText("Cannot open %s: %s", cells.text(0), lastFileError().c_str()));
    // The text is parsed before the undo step is made, so a malformed file leaves the image and
    // its history as they were.
    const DisplayLut loaded = explaining(cells.text(0), [&] { return parseDisplayTable(*text); });
    DisplayLut table = image.displayLut();
    // `table` is a copy of the table in use until now. It is remembered with `kNoPixels` because
    // loading a table alters no pixel.
    document->undo.remember(image, kNoPixels, "Load Display Table", &table);
    image.setDisplayLut(loaded);
    document->changed();
    app().recorder.add(formatText(R"(QvLutLoad("%s"))", cells.text(0)));
}

void saveTable(Document* document, Cells cells)
{
    saveText(cells.text(0), displayTableText(document->image().displayLut(), cells.text(1)), false);
    app().recorder.add(formatText(R"(QvLutSave("%s", "%s"))", cells.text(0), cells.text(1)));
}

void showTable(Document*, Cells cells)
{
    app().panels.displayTable.show(cells.integer(0) != 0);
    app().recorder.add(formatText("QvLutShow(%d)", cells.integer(0)));
}

constexpr int kLargestLevel = 100;
constexpr double kLowestGamma = 0.1;
constexpr double kHighestGamma = 9.7;

/// The setting of a display channel that `value` gives for a control of `QvLutSetControl`.
void setControl(LutParams& channel, int16_t control, double value)
{
    const auto percent = [&](const char* name) {
        if (value < 0 || value > kLargestLevel)
            throw UserError(formatText("A %s is 0 to 100.", name));
        // The range was tested before rounding, so 99.6 gives 100 and nothing rounds out of 0 to
        // 100.
        return static_cast<int>(std::lround(value));
    };
    switch (control) {
    case 0: // LUT_BRIGHTNESS, 50 leaving the levels as they are
        channel.brightness = static_cast<int16_t>(percent("brightness"));
        return;
    case 1: // LUT_CONTRAST: a percentage of the steepest slope, 50 leaving the levels as they are
        // `MulDiv` rounds to the nearest whole number, so 50 is stored as 45 and 100 as 90.
        channel.contrast = static_cast<int16_t>(MulDiv(percent("contrast"), 1000, 1111));
        return;
    case 2: // LUT_GAMMA
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
        if (!(value >= kLowestGamma && value <= kHighestGamma))
            throw UserError("A gamma is 0.1 to 9.7.");
        channel.gammaCode = IMGAMMATOCODE(static_cast<uint32_t>(std::lround(value * 10000)));
        return;
    default:
        throw UserError("A control is LUT_BRIGHTNESS, LUT_CONTRAST or LUT_GAMMA.");
    }
}

/// `QvLutSetControl(control, value, channel)`: channel 0 is gray, or all three of colour; 1 to 3 red, green
/// and blue.
void controlTable(Document* document, Cells cells)
{
    const Image image = document->image();
    if (image.type() == IMT_BILEVEL)
        check(IMGERR_BADTYPE);
    const int16_t channels = image.ask<int16_t>(IMC_LUTCOUNT);
    const int16_t channel = cells.integer(2);
    if (channel < 0 || channel >= channels)
        throw UserError(channels == 1 ? std::string("The image's display table has channel 0 only.")
                                      : formatText("The channels are 0 to %d.", channels - 1));
    LutParams* params = image.ask<LutParams*>(IMC_LUTPARAMS, channel);
    // `setControl` works on a copy because it can throw; the image's own parameters are
    // overwritten only once the value is accepted and the old table is remembered.
    LutParams changed = *params;
    setControl(changed, cells.integer(0), cells.real(1));
    DisplayLut table = image.displayLut();
    document->undo.remember(image, kNoPixels, "Display Table", &table);
    *params = changed;
    IMCONTROL(image.id(), IMC_LUTBUILD, 0, 0, nullptr);
    SendMessage(document->window, WM_COMMAND, HOSTCMD_REPAINT, 0);
    app().recorder.add(formatText("QvLutSetControl(%s, %g, %d)",
                                  constantName(ConstantGroup::LutKind, cells.integer(0)), cells.real(1),
                                  channel));
}

// The second column says whether the statement needs an open image. `showTable` has false there
// and gets a null document, which is why it leaves that parameter unnamed.
constexpr HostStatement kStatements[] = {
    {MC_LUT_SETCONTROL, true, controlTable},
    {MC_LUT_LOAD, true, loadTable},
    {MC_LUT_SAVE, true, saveTable},
    {MC_LUT_SHOW, false, showTable},
};

} // namespace

std::span<const HostStatement> displayTableStatements()
{
    return kStatements;
}

std::string displayTableText(const DisplayLut& table, std::string_view description)
{
    std::string text = "# " + std::string(description) + "\r\n";
    for (size_t level = 0; level < table.red.size(); ++level)
        text +=
            formatText("%zu %d %d %d\r\n", level, table.red[level], table.green[level], table.blue[level]);
    return text;
}

DisplayLut parseDisplayTable(std::string_view text)
{
    DisplayLut table{};
    size_t level = 0;
    int number = 0;
    for (const std::string_view line : splitLines(text)) {
        ++number;
        if (trimmed(line).empty() || trimmed(line).starts_with('#'))
            continue;
        const auto levels = levelsIn(line);
        // Comparing the first number with `level` refuses gaps, repeats and rows out of order
        // alike.
        if (!levels || level >= table.red.size() || (*levels)[0] != static_cast<int>(level))
            throw UserError(formatText(
                "Line %d should be level %zu and the three levels it is shown as, 0 to 255.", number, level));
        table.red[level] = static_cast<uint8_t>((*levels)[1]);
        table.green[level] = static_cast<uint8_t>((*levels)[2]);
        table.blue[level] = static_cast<uint8_t>((*levels)[3]);
        ++level;
    }
    // A file that stops after level 99 arrives here with `level` at 100.
    if (level != table.red.size())
        throw UserError(formatText("The display table gives %zu of the 256 levels.", level));
    return table;
}

} // namespace qv::host
