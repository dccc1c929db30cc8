/*
 * Stateless checks and conversions for numbers typed as text, and an in-place clean-up of labels.
 */
#include "common/utility.h"
#include "platform/kernel/text.h"

#include <cmath>

namespace {

/// What follows an optional sign, so that a number being typed may start with the sign alone.
std::string_view withoutSign(std::string_view text)
{
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// Empty text and a lone sign pass, since no character is left that could fail.
int16_t UTLISINTEGER(const char* text)
{
    return std::ranges::all_of(withoutSign(qv::textOrEmpty(text)), isDigit);
}

int16_t UTLISREAL(const char* text)
{
    const std::string_view number = withoutSign(qv::textOrEmpty(text));
    return std::ranges::count(number, '.') <= 1 &&
           std::ranges::all_of(number, [](char c) { return c == '.' || isDigit(c); });
}

int32_t UTLPARSESCALED(const char* text, int32_t factor)
{
    const double scaled = std::round(qv::leadingReal(qv::textOrEmpty(text)).value_or(0) * factor);
    // The clamp comes before the cast because converting a double beyond the range of int32_t is
    // undefined.
    return static_cast<int32_t>(std::clamp<double>(scaled, INT32_MIN, INT32_MAX));
}

void UTLSTRIPMNEMONIC(char* text)
{
    if (!text)
        return;
    char* kept = text;
    for (const char* next = text; *next; ++next) {
        // The second character of a pair is copied, so "A&&B" becomes "A&B". Stopping at a
        // trailing ampersand keeps the loop from stepping past the terminator.
        if (*next == '&' && *++next == '\0')
            break;
        *kept++ = *next;
    }
    *kept = '\0';
}
