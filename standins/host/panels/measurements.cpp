/*
 * Measures areas of images and keeps the results in a list that can be written as a data table or
 * an outline file. Marked areas, direct additions and the lines of an outline file all pass
 * through `measured`, which finds the shape's pixels in the image and gives them to
 * `measureRegion`. Entries have no number of their own: their position in `taken_` is what the
 * methods take and the table prints. The helpers at the top turn a `Selection` into its line of
 * text and back, with `kShapeWords` serving both directions.
 */
#include "standins/host/panels/measurements.h"

#include "platform/kernel/text.h"
#include "standins/host/user_error.h"

#include <charconv>

namespace qv::host {
namespace {

constexpr std::pair<AreaShape, const char*> kShapeWords[] = {
    {ARZSHAPE_BOX, "box"}, {ARZSHAPE_ELLIPSE, "ellipse"}, {ARZSHAPE_POLYGON, "outline"}};

// Reads whole numbers until the text is used up. An empty list also signals failure: a word that
// is no number, or a number outside 16 bits, discards those read before it, so `10 20 x` gives
// none rather than two.
std::vector<int> numbersIn(std::string_view text)
{
    std::vector<int> numbers;
    for (std::string_view rest = trimmed(text); !rest.empty(); rest = trimmed(rest)) {
        int number = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        if (error != std::errc{} || number < INT16_MIN || number > INT16_MAX)
            return {};
        rest.remove_prefix(static_cast<size_t>(end - rest.data()));
        numbers.push_back(number);
    }
    return numbers;
}

std::optional<Selection> shapeIn(std::string_view line)
{
    const std::string_view word = line.substr(0, line.find(' '));
    const auto kind =
        std::ranges::find_if(kShapeWords, [&](const auto& entry) { return word == entry.second; });
    if (kind == std::end(kShapeWords))
        return std::nullopt;
    const std::vector<int> numbers = numbersIn(line.substr(word.size()));
    if (kind->first != ARZSHAPE_POLYGON) {
        // A failed parse arrives here as an empty list, so the test of the count refuses it as
        // well.
        if (numbers.size() != 4)
            return std::nullopt;
        return Selection::within(kind->first, makeRect(numbers[0], numbers[1], numbers[2], numbers[3]));
    }
    // A polygon needs three corners, hence six numbers; an odd count would leave an x without its
    // y.
    if (numbers.size() < 6 || numbers.size() % 2 != 0)
        return std::nullopt;
    std::vector<POINT> corners;
    for (size_t i = 0; i < numbers.size(); i += 2)
        corners.push_back(makePoint(numbers[i], numbers[i + 1]));
    return Selection::polygon(corners);
}

std::string lineOf(const Selection& shape)
{
    const auto kind = std::ranges::find(kShapeWords, shape.shape, &std::pair<AreaShape, const char*>::first);
    std::string line = kind->second;
    if (shape.shape == ARZSHAPE_POLYGON) {
        for (const POINT corner : shape.vertices)
            line += formatText(" %d %d", corner.x, corner.y);
    } else {
        line += formatText(" %d %d %d %d", shape.bounds.left, shape.bounds.top, shape.bounds.right,
                           shape.bounds.bottom);
    }
    return line + "\r\n";
}

Measurement measured(const Document& document, const Selection& shape)
{
    const Image image = document.image();
    const OwnedArea area = shape.buildArea(image.rect());
    // No area at all and an area without runs are brought to the same empty list, so that one test
    // covers both.
    const std::vector<RowRun> runs = area ? runsOf(area.get(), image.rect()) : std::vector<RowRun>{};
    if (runs.empty())
        throw UserError("The shape has no pixel inside the image.");
    return {document.number(), shape, measureRegion(image, runs)};
}

} // namespace

void Measurements::chooseTool(AreaShape tool)
{
    tool_ = tool;
}

void Measurements::marked(const Document& document)
{
    // Only a selection made with the chosen tool counts: while the box tool is chosen, a marked
    // ellipse is not measured.
    if (tool_ != ARZSHAPE_NONE && document.selection().shape == tool_)
        add(document, document.selection());
}

void Measurements::add(const Document& document, const Selection& shape)
{
    // `measured` throws before anything is appended, so a refused shape leaves the list as it was.
    taken_.push_back(measured(document, shape));
}

void Measurements::checkNumber(int number) const
{
    // With three measurements -1 to 2 pass; with none, only -1 does, and removing or tagging all
    // of them then changes nothing.
    if (number < -1 || number >= static_cast<int>(taken_.size()))
        throw UserError(formatText("There are %zu measurements, from 0; -1 stands for all.", taken_.size()));
}

void Measurements::remove(int number)
{
    checkNumber(number);
    if (number < 0)
        taken_.clear();
    else
        taken_.erase(taken_.begin() + number);
}

void Measurements::tag(int number, bool tagged)
{
    checkNumber(number);
    for (size_t i = 0; i < taken_.size(); ++i) {
        if (number < 0 || static_cast<int>(i) == number)
            taken_[i].tagged = tagged;
    }
}

void Measurements::enable(int measure, bool enabled)
{
    if (measure < 0 || measure >= static_cast<int>(kMeasures))
        throw UserError(formatText("The measures are 0 to %zu.", kMeasures - 1));
    // The set holds the measures that are left out, hence the negation.
    disabled_.set(static_cast<size_t>(measure), !enabled);
}

std::string Measurements::dataText() const
{
    std::string text = "Number\tImage" + measureNames(disabled_) + "\r\n";
    for (size_t i = 0; i < taken_.size(); ++i)
        text +=
            formatText("%zu\t%d", i, taken_[i].image) + measureCells(taken_[i].values, disabled_) + "\r\n";
    return text;
}

std::string Measurements::outlineText() const
{
    std::string text;
    for (const Measurement& measurement : taken_)
        text += lineOf(measurement.shape);
    return text;
}

void Measurements::loadOutlines(const Document& document, std::string_view text)
{
    // Shapes are collected apart and join `taken_` only after the last line was measured, so an
    // error in a later line leaves nothing of the earlier ones behind.
    std::vector<Measurement> loaded;
    int number = 0;
    for (const std::string_view line : splitLines(text)) {
        // Blank lines are counted before they are skipped, so the number in a message is the
        // line's place in the text.
        ++number;
        if (trimmed(line).empty())
            continue;
        const std::optional<Selection> shape = shapeIn(trimmed(line));
        if (!shape || shape->shape == ARZSHAPE_NONE)
            throw UserError(formatText("Line %d is no box, ellipse or outline.", number));
        loaded.push_back(
            explaining(formatText("Line %d", number), [&] { return measured(document, *shape); }));
    }
    taken_.insert(taken_.end(), loaded.begin(), loaded.end());
}

} // namespace qv::host
