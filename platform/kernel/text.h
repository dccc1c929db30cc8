// Text helpers. Texts are UTF-8; case is folded for ASCII letters only, whatever the locale.
#pragma once

#include "platform/kernel/types.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

constexpr char lowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char upperCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return lowerCase(x) == lowerCase(y); });
}

constexpr bool lessIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::lexicographical_compare(
        a, b, {}, [](char c) { return uint8_t(lowerCase(c)); }, [](char c) { return uint8_t(lowerCase(c)); });
}

/// The text, or an empty one for a null pointer.
constexpr std::string_view textOrEmpty(const char* text)
{
    return text ? text : "";
}

QV_PLATFORM std::string lowerCase(std::string_view text);
QV_PLATFORM std::string upperCase(std::string_view text);

/// Without white space at either end.
QV_PLATFORM std::string_view trimmed(std::string_view text);

/// The lines of a text whose lines end in LF or CR LF, without their ends.
QV_PLATFORM std::vector<std::string_view> splitLines(std::string_view text);

/// The decimal integer that the text starts with, after white space and a sign; it saturates.
QV_PLATFORM std::optional<int32_t> leadingInteger(std::string_view text);

/// The same for a real number such as "-.5e3"; nothing when it is too large or too small for a double.
QV_PLATFORM std::optional<double> leadingReal(std::string_view text);

/// What `printf` would print.
[[gnu::format(printf, 1, 2)]] QV_PLATFORM std::string formatText(const char* format, ...);

/// Copies as much as fits before a terminating zero; answers the number of characters copied.
QV_PLATFORM size_t copyText(std::span<char> buffer, std::string_view text);

} // namespace qv

/// The desktop's texts and file names have one character set, so these copy a text up to its terminating
/// zero, also onto itself.
QV_PLATFORM void OemToAnsi(const char* from, char* to);
QV_PLATFORM void AnsiToOem(const char* from, char* to);
