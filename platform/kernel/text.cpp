/*
 * Implements the helpers that fold, trim, split, parse, format and copy texts. Those that answer
 * string views point into the caller's text, which has to outlive them, while case folding and
 * formatting make new strings. Both number parsers trim first and ignore whatever follows the
 * number.
 */
#include "platform/kernel/text.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace qv {

std::string lowerCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = lowerCase(c);
    return result;
}

std::string upperCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = upperCase(c);
    return result;
}

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return "";
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::string_view line = text.substr(0, text.find('\n'));
        // Without a line feed the line is the whole rest, and the minimum keeps the prefix within
        // it. "a\r\n\nb" gives "a", "" and "b"; a final line feed adds no empty line.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

std::optional<int32_t> leadingInteger(std::string_view text)
{
    text = trimmed(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    const std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
    if (digits.empty())
        return std::nullopt;

    // The negative side reaches one further, to 2147483648, which only fits in 64 bits.
    const int64_t limit = negative ? -int64_t{INT32_MIN} : INT32_MAX;
    int64_t magnitude = 0;
    // Limiting at every digit, not once at the end, keeps the product small however many digits
    // follow: "99999999999" stays at 2147483647.
    for (const char digit : digits)
        magnitude = std::min(magnitude * 10 + (digit - '0'), limit);
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

std::optional<double> leadingReal(std::string_view text)
{
    text = trimmed(text);
    // from_chars accepts a minus but no plus. It also reads "inf" and "nan", which the test for a
    // finite value turns away.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    const bool found = std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
    return found && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::string formatText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // The first pass only measures. It uses up the argument list, which therefore has to be
    // started again for the second; a negative length, an error, leaves the text empty.
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    std::string text(std::max(length, 0), '\0');
    va_start(arguments, format);
    // The extra byte is the string's own terminator, over which vsnprintf writes its zero.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

size_t copyText(std::span<char> buffer, std::string_view text)
{
    if (buffer.empty())
        return 0;
    // One byte is kept for the zero: "hello" into 4 bytes stores "hel" and answers 3.
    const size_t length = text.copy(buffer.data(), buffer.size() - 1);
    buffer[length] = '\0';
    return length;
}

} // namespace qv

void OemToAnsi(const char* from, char* to)
{
    // The length includes the zero, and memmove allows the two buffers to overlap.
    std::memmove(to, from, std::strlen(from) + 1);
}

void AnsiToOem(const char* from, char* to)
{
    OemToAnsi(from, to);
}
