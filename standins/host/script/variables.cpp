/*
 * Keeps a script's rectangles and arrays and turns a call's arguments into the cells that a
 * command receives. `bind` checks and converts the arguments, the command runs, and `storeResults`
 * then copies what it wrote into the script's arrays. Many cells are pointers, into the variables,
 * into `results_` or into the texts of the `Call`, so all of these must stay in place until the
 * command has returned. Variable names are put in lower case before they are used as keys, so
 * `Levels` and `levels` are the same array.
 */
#include "standins/host/script/variables.h"

#include "platform/kernel/text.h"

#include <cfloat>
#include <cmath>

namespace qv::host {
namespace {

// Only literals and known constants count as numbers; the elements of a script's arrays cannot be
// read back as values.
double numberOf(const Value& value)
{
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    const auto* name = std::get_if<Name>(&value);
    if (!name)
        throw UserError(std::holds_alternative<Element>(value) ? "A number is needed, not an array."
                                                               : "A number is needed, not a text.");
    if (const std::optional<int16_t> constant = constantValue(name->text))
        return *constant;
    throw UserError("Unknown constant " + name->text + ".");
}

int wholeNumberOf(const Value& value, int lowest, int highest)
{
    const double number = numberOf(value);
    // The range is tested before the cast, which would be undefined for a number that does not fit
    // an `int`. A fraction such as 2.5 is refused, not rounded.
    if (number < lowest || number > highest || number != std::trunc(number))
        throw UserError(formatText("A whole number from %d to %d is needed.", lowest, highest));
    return static_cast<int>(number);
}

int16_t shortOf(const Value& value)
{
    return static_cast<int16_t>(wholeNumberOf(value, INT16_MIN, INT16_MAX));
}

float realOf(const Value& value)
{
    const double number = numberOf(value);
    if (std::abs(number) > FLT_MAX)
        throw UserError("The number is too large.");
    return static_cast<float>(number);
}

// True only for a literal 0; a named constant does not count, whatever its value.
bool isZero(const Value& value)
{
    const auto* number = std::get_if<double>(&value);
    return number && *number == 0;
}

/// A number stands for the text that it is written as, except 0, which stands for no text at all.
intptr_t textCell(const Value& value, const std::string& spelling)
{
    // The spelling keeps what the number has lost: `007` is passed as "007", not "7". A name is
    // passed as its own letters and is not looked up as a constant.
    if (const auto* text = std::get_if<std::string>(&value))
        return toParam(text->c_str());
    if (const auto* text = std::get_if<Unquoted>(&value))
        return toParam(text->text.c_str());
    if (const auto* name = std::get_if<Name>(&value))
        return toParam(name->text.c_str());
    if (std::holds_alternative<Element>(value))
        throw UserError("A text is needed, not an array.");
    return isZero(value) ? 0 : toParam(spelling.c_str());
}

template <class T>
const T& variableOf(const Value& value, const std::map<std::string, T>& variables, const std::string& kind)
{
    const auto* name = std::get_if<Name>(&value);
    const auto found = name ? variables.find(lowerCase(name->text)) : variables.end();
    if (found == variables.end())
        throw UserError("The name of " + kind + " that has been assigned to is needed.");
    return found->second;
}

} // namespace

void Variables::assign(const FieldAssignment& assignment)
{
    static constexpr std::pair<std::string_view, int16_t RECT::*> kFields[] = {
        {"left", &RECT::left}, {"top", &RECT::top}, {"right", &RECT::right}, {"bottom", &RECT::bottom}};

    for (const auto& [name, field] : kFields) {
        if (equalsIgnoringCase(name, assignment.field)) {
            // The first assignment creates the rectangle, with its other fields zero. The value is
            // converted before the map is touched, so a bad value creates nothing.
            rects_[lowerCase(assignment.variable)].*field = shortOf(assignment.value);
            return;
        }
    }
    throw UserError("A rectangle has no field " + assignment.field + ".");
}

void Variables::assign(const ElementAssignment& assignment)
{
    const size_t index = wholeNumberOf(assignment.index, 0, INT16_MAX);
    std::vector<int16_t>& array = arrays_[lowerCase(assignment.variable)];
    // The array grows to reach the index and never shrinks. On a new array `points(3) = 7` gives
    // 0, 0, 0, 7, and a later `points(1) = 5` keeps the length of 4.
    array.resize(std::max(array.size(), index + 1));
    array[index] = shortOf(assignment.value);
}

MacroArgBlock Variables::bind(const MacroCommand& command, const Call& call)
{
    const std::span<const ArgumentType> types = command.arguments();
    if (call.arguments.size() != types.size())
        throw UserError(formatText("%s takes %zu argument%s, not %zu.", command.name, types.size(),
                                   types.size() == 1 ? "" : "s", call.arguments.size()));

    // A statement that failed never reached `storeResults`, so its targets may still be here and
    // must not receive this statement's results.
    resultTargets_.clear();
    MacroArgBlock block{static_cast<int16_t>(types.size())};
    for (size_t i = 0; i < types.size(); ++i) {
        block.cells[i] = explaining(formatText("%s, argument %zu", command.name, i + 1),
                                    [&] { return cellOf(types[i], call, i, block); });
    }
    return block;
}

// Results go through slots because the element may lie beyond the array's end, or the array may
// not exist yet. Storing to `found(4)` makes an array of 2 elements 5 long, and growing it during
// the command could have moved storage that other cells point to.
void Variables::storeResults()
{
    for (const auto& [element, slot] : resultTargets_) {
        std::vector<int16_t>& array = arrays_[lowerCase(element.variable)];
        const auto index = static_cast<size_t>(element.index);
        array.resize(std::max(array.size(), index + 1));
        array[index] = static_cast<int16_t>(results_[slot]);
    }
    resultTargets_.clear();
}

// The default case accepts -32768 to 65535 and keeps the 16 bits: 65535 and -1 give the same cell,
// and 40000 becomes -25536.
intptr_t Variables::cellOf(ArgumentType type, const Call& call, size_t index, MacroArgBlock& block)
{
    const Value& value = call.arguments[index];
    switch (type) {
    case ArgumentType::Long:
        return static_cast<int32_t>(wholeNumberOf(value, INT32_MIN, INT32_MAX));
    case ArgumentType::Real:
        return realCell(realOf(value));
    case ArgumentType::Text:
        return textCell(value, call.spellings[index]);
    case ArgumentType::Rect:
        return toParam(&variableOf(value, rects_, "a rectangle"));
    case ArgumentType::Points: {
        const std::vector<int16_t>& array = variableOf(value, arrays_, "an array");
        // The argument after the array is the number of points, each taking two elements. An array
        // of 5 elements has room for 2 points; a count of 3 would need 6 and is refused before the
        // command can read past the end.
        const double count = numberOf(call.arguments.at(index + 1));
        if (count < 0 || 2 * count > static_cast<double>(array.size()))
            throw UserError(formatText("The array holds %zu points.", array.size() / 2));
        return toParam(array.data());
    }
    case ArgumentType::Array:
        return arrayCell(value, block.lengths[index]);
    case ArgumentType::Result:
        return resultCell(value, index);
    case ArgumentType::TextResult:
        if (!isZero(value))
            throw UserError("A script keeps no texts: give 0 for where the text would go.");
        return 0;
    default:
        // A 16-bit argument may be meant as signed or as unsigned.
        return static_cast<int16_t>(wholeNumberOf(value, INT16_MIN, UINT16_MAX));
    }
}

intptr_t Variables::arrayCell(const Value& value, uint16_t& length) const
{
    const auto* element = std::get_if<Element>(&value);
    if (!element)
        throw UserError("An array from an element on, such as levels(0), is needed.");
    const std::vector<int16_t>& array = variableOf(Value{Name{element->variable}}, arrays_, "an array");
    const double index = element->index;
    // Arrays come into being with at least one element, so the size less 1 in the message does not
    // wrap around.
    if (index < 0 || index != std::trunc(index) || index >= static_cast<double>(array.size()))
        throw UserError(
            formatText("The array %s holds elements 0 to %zu.", element->variable.c_str(), array.size() - 1));
    const auto first = static_cast<size_t>(index);
    // Counts the elements from the first one passed: `levels(3)` of an array of 10 gives 7. The
    // cap keeps a very long array from being given the value `kUnknownLength` itself.
    length = static_cast<uint16_t>(std::min<size_t>(array.size() - first, kUnknownLength - 1));
    return toParam(array.data() + first);
}

intptr_t Variables::resultCell(const Value& value, size_t index)
{
    if (isZero(value))
        return 0;
    const auto* element = std::get_if<Element>(&value);
    if (!element || element->index < 0 || element->index > INT16_MAX ||
        element->index != std::trunc(element->index))
        throw UserError("An array element, such as found(0), or 0 is needed.");
    // Cleared so that a command that writes nothing stores 0 and not the result of an earlier
    // statement. The element need not exist yet, hence no test against the array's size.
    results_[index] = 0;
    resultTargets_.emplace_back(*element, index);
    return toParam(&results_[index]);
}

} // namespace qv::host
