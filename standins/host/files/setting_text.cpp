/*
 * Parses `key=value` lines into a map from which each reader removes what it understands. Whatever
 * is left when requireAllTaken runs is a setting the reader does not know, so that call belongs
 * after the last take. Numbers are parsed on taking, so a malformed one is reported under its key.
 */
#include "standins/host/files/setting_text.h"

#include "platform/kernel/text.h"
#include "standins/host/user_error.h"

#include <charconv>

namespace qv::host {

SettingText::SettingText(std::string_view text, std::string_view kind) : kind_(kind)
{
    int number = 0;
    for (const std::string_view line : splitLines(text)) {
        ++number;
        if (trimmed(line).empty())
            continue;
        // The first equals sign divides the line, so `a=b=c` gives the key a and the value `b=c`.
        // Keys are trimmed, but values keep their blanks.
        const size_t equals = line.find('=');
        // The emplace fails for a key that is already there, so a repeated setting is refused and
        // does not replace the first.
        if (equals == std::string_view::npos ||
            !values_.emplace(trimmed(line.substr(0, equals)), line.substr(equals + 1)).second)
            throw UserError(formatText("Line %d of the %s is no setting of its own.", number, kind_.c_str()));
    }
}

std::string SettingText::take(const std::string& key)
{
    const auto found = values_.find(key);
    if (found == values_.end())
        throw UserError("The " + kind_ + " has no " + key + ".");
    // Copied before the erase, which destroys the stored string.
    std::string value = found->second;
    values_.erase(found);
    return value;
}

std::vector<double> SettingText::takeNumbers(const std::string& key, size_t count)
{
    // Kept in a variable because the views below point into it.
    const std::string value = take(key);
    std::vector<double> numbers;
    // Trimming in each round is needed, as from_chars does not skip leading blanks.
    for (std::string_view rest = trimmed(value); !rest.empty(); rest = trimmed(rest)) {
        double number = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        if (error != std::errc{})
            throw UserError(key + " holds something that is no number.");
        rest.remove_prefix(static_cast<size_t>(end - rest.data()));
        numbers.push_back(number);
    }
    if (count ? numbers.size() != count : numbers.empty())
        throw UserError(formatText("%s holds %zu numbers.", key.c_str(), count));
    return numbers;
}

int SettingText::takeInteger(const std::string& key, int low, int high)
{
    const double number = takeNumber(key);
    if (number != static_cast<int>(number) || number < low || number > high)
        throw UserError(formatText("%s is a whole number from %d to %d.", key.c_str(), low, high));
    return static_cast<int>(number);
}

void SettingText::requireAllTaken() const
{
    if (!values_.empty())
        throw UserError("The " + kind_ + " has a setting " + values_.begin()->first +
                        " that it cannot hold.");
}

std::string numberList(std::initializer_list<double> values)
{
    std::string text;
    // 17 significant digits bring every finite double back exactly; 0.1 is written as
    // 0.10000000000000001.
    for (const double value : values)
        text += (text.empty() ? "" : " ") + formatText("%.17g", value);
    return text;
}

} // namespace qv::host
