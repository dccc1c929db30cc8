/*
 * Splits description text into numbers, words and single-character signs by cutting pieces off the
 * front of the caller's view. Nothing is copied, so the text of a token is valid only as long as
 * the description it points into.
 */
#include "formats/plugins/flat/tokens.h"

#include "platform/kernel/text.h"

namespace qv::formats::flat {
namespace {

constexpr std::string_view kDigits = "0123456789abcdef";

bool isDigit(char c, size_t base)
{
    // A character that is not found gives npos, which is above any base.
    return kDigits.find(lowerCase(c)) < base;
}

bool isInWord(char c)
{
    return (lowerCase(c) >= 'a' && lowerCase(c) <= 'z') || c == '_' || isDigit(c, 10);
}

std::string_view take(std::string_view& text, size_t count)
{
    // substr limits the count to what is left, so npos from a failed search takes the whole rest.
    const std::string_view taken = text.substr(0, count);
    text.remove_prefix(taken.size());
    return taken;
}

void skipSpaceAndComments(std::string_view& text)
{
    for (;;) {
        take(text, text.find_first_not_of(" \t\r\n"));
        if (!text.starts_with('#'))
            return;
        // Stops before the line feed, which the next turn skips as space.
        take(text, text.find('\n'));
    }
}

/// Keeps the low 32 bits.
int32_t takeNumber(std::string_view& text)
{
    // Without a digit after it, 0x is read as 0 and the x is left for the next token.
    const bool isHexadecimal = text.size() > 2 && text.starts_with("0x") && isDigit(text[2], 16);
    const uint32_t base = isHexadecimal ? 16 : 10;
    take(text, isHexadecimal ? 2 : 0);
    uint32_t value = 0;
    while (!text.empty() && isDigit(text[0], base))
        value = value * base + static_cast<uint32_t>(kDigits.find(lowerCase(take(text, 1)[0])));
    return static_cast<int32_t>(value);
}

} // namespace

Token takeToken(std::string_view& text)
{
    skipSpaceAndComments(text);
    if (text.empty())
        return {};
    if (isDigit(text[0], 10))
        return {Token::Number, {}, takeNumber(text)};
    // Comes after the comments are skipped, so '#' in quotes is a number.
    if (text.size() >= 3 && text[0] == '\'' && text[2] == '\'')
        return {Token::Number, {}, static_cast<uint8_t>(take(text, 3)[1])};
    if (isInWord(text[0]))
        return {Token::Word, take(text, std::ranges::find_if_not(text, isInWord) - text.begin())};
    return {Token::Sign, take(text, 1)};
}

} // namespace qv::formats::flat
