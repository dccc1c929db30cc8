#include "standins/host/script/variables.h"

#include "platform/kernel/text.h"

#include <cfloat>
#include <cmath>

namespace qv::host {
namespace {

double numberOf(const Value& value)
{
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    const auto* name = std::get_if<Name>(&value);
    if (!name)
        throw UserError("A number is needed, not a text.");
    if (const std::optional<int16_t> constant = constantValue(name->text))
        return *constant;
    throw UserError("Unknown constant " + name->text + ".");
}

int wholeNumberOf(const Value& value, int lowest, int highest)
{
    const double number = numberOf(value);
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

const char* textOf(const Value& value)
{
    const auto* text = std::get_if<std::string>(&value);
    return text ? text->c_str() : throw UserError("A text in double quotes is needed.");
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
    array.resize(std::max(array.size(), index + 1));
    array[index] = shortOf(assignment.value);
}

MacroArgBlock Variables::bind(const MacroCommand& command, const std::vector<Value>& values) const
{
    const std::span<const ArgumentType> types = command.arguments();
    if (values.size() != types.size())
        throw UserError(formatText("%s takes %zu argument%s, not %zu.", command.name, types.size(),
                                   types.size() == 1 ? "" : "s", values.size()));

    MacroArgBlock block{static_cast<int16_t>(types.size())};
    for (size_t i = 0; i < types.size(); ++i) {
        block.cells[i] = explaining(formatText("%s, argument %zu", command.name, i + 1),
                                    [&] { return cellOf(types[i], values, i); });
    }
    return block;
}

intptr_t Variables::cellOf(ArgumentType type, const std::vector<Value>& values, size_t index) const
{
    const Value& value = values[index];
    switch (type) {
    case ArgumentType::Real:
        return realCell(realOf(value));
    case ArgumentType::Text:
        return toParam(textOf(value));
    case ArgumentType::Rect:
        return toParam(&variableOf(value, rects_, "a rectangle"));
    case ArgumentType::Points: {
        const std::vector<int16_t>& array = variableOf(value, arrays_, "an array");
        const double count = numberOf(values.at(index + 1));
        if (count < 0 || 2 * count > static_cast<double>(array.size()))
            throw UserError(formatText("The array holds %zu points.", array.size() / 2));
        return toParam(array.data());
    }
    default:
        // A 16-bit argument may be meant as signed or as unsigned.
        return static_cast<int16_t>(wholeNumberOf(value, INT16_MIN, UINT16_MAX));
    }
}

} // namespace qv::host
