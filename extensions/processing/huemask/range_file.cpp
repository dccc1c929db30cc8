/*
 * Turns a colour table into the text of a range file and back. Writing lists the centres of the
 * selected cells; reading takes the header for the number of divisions and the model, then adds
 * the cell nearest to each colour. The header must be right, while a damaged colour line costs
 * just that line.
 */
#include "extensions/processing/huemask/range_file.h"

#include "common/vexop.h"
#include "platform/kernel/text.h"

#include <charconv>

namespace qv::huemask {
namespace {

constexpr size_t kLongestLine = 127;

struct Header {
    int divisions = 0;
    ColorModel model = CM_RGB;
};

// When nothing else follows, the search gives `npos`, and the minimum turns that into the whole
// length, as `remove_prefix` must not go beyond the end.
void skip(std::string_view& text, std::string_view characters)
{
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

/// Takes a line and all the line ends behind it. What is beyond the longest line is dropped.
std::string_view takeLine(std::string_view& text)
{
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    text.remove_prefix(line.size());
    skip(text, "\r\n");
    return line.substr(0, kLongestLine);
}

Header takeHeader(std::string_view& text)
{
    Header header;
    skip(text, "\r\n");
    // The header ends at the first line without '#'. A later '#' line goes to `tripleIn`, which
    // finds no number in it.
    while (text.starts_with('#')) {
        const std::string_view line = takeLine(text);
        const auto has = [line](const char* word) { return line.find(word) != std::string_view::npos; };
        // The number is read behind the last colon, so "# Divisions: now: 8" gives 8. Without a
        // number it is 0, which `parseRanges` refuses.
        if (has("Divisions:"))
            header.divisions = leadingInteger(line.substr(line.rfind(':') + 1)).value_or(0);
        else if (has("Color Model:") && has("HSI"))
            header.model = CM_HSI;
    }
    return header;
}

std::optional<Rgb> tripleIn(std::string_view line)
{
    Rgb triple{};
    for (uint8_t* value : {&triple.red, &triple.green, &triple.blue}) {
        skip(line, " \t");
        // Reading into a byte without sign refuses 511 as well as -0. Text behind the third number
        // is ignored.
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), *value);
        if (error != std::errc())
            return std::nullopt;
        line.remove_prefix(end - line.data());
    }
    return triple;
}

Rgb converted(Rgb triple, ColorModel from, ColorModel to)
{
    if (from != to)
        OPCONVERTPIXELS(&triple, to, &triple, from, 1);
    return triple;
}

} // namespace

std::string formatRanges(const ColourTable& table, ColorModel model)
{
    std::string text = formatText("# QvWindows Color Segmentation ranges\r\n"
                                  "# V.1\r\n"
                                  "# Divisions: %d\r\n"
                                  "# Color Model: %s\r\n",
                                  table.divisions(), model == CM_HSI ? "HSI" : "RGB");
    for (const Rgb colour : table.colours()) {
        const auto [first, second, third] = converted(colour, CM_RGB, model);
        text += formatText("%4d %4d %4d\r\n", first, second, third);
    }
    return text;
}

std::optional<ColourTable> parseRanges(std::string_view text)
{
    const Header header = takeHeader(text);
    const auto* found = std::ranges::find(kDivisions, header.divisions);
    if (found == kDivisions.end())
        return std::nullopt;

    // Sensitivities count from 1: 16 divisions are at index 2 and give sensitivity 3.
    ColourTable table(static_cast<int>(found - kDivisions.begin()) + 1);
    // Ends for any text, as `takeLine` removes at least a character or a line end.
    while (!text.empty()) {
        if (const std::optional<Rgb> triple = tripleIn(takeLine(text)))
            table.add(converted(*triple, header.model, CM_RGB));
    }
    return table;
}

} // namespace qv::huemask
