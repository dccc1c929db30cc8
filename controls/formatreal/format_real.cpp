/*
 * Turns a number into text for a limited width. FormatReal tries the fixed form first and falls
 * back to the exponent form, which answers "ovf" when it does not fit either. Both get their
 * digits from roundToDigits. If the text is too long for the buffer, the whole formatting is
 * repeated at a smaller width.
 */
#include "controls/formatreal/format_real.h"

#include "platform/kernel/text.h"

#include <charconv>
#include <cmath>

namespace {

constexpr const char* kOverflow = "ovf";

/// The number 0.`digits` times ten to the power of `point`.
struct Decimal {
    std::string digits;
    int point;
};

// Rounds to `count` significant digits by way of the scientific form. 1234567 with 4 digits is
// written "1.235e+06" and gives the digits "1235" and the point 7.
Decimal roundToDigits(double magnitude, int count)
{
    constexpr int kRoomForExponent = 8;
    std::string text(count + kRoomForExponent, '\0');
    std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::scientific,
                  count - 1);
    const size_t mark = text.find('e');
    const int exponent = qv::leadingInteger(std::string_view(text).substr(mark + 1)).value_or(0);
    text.resize(mark);
    std::erase(text, '.');
    return {text, exponent + 1};
}

std::string withoutTrailingZeros(std::string digits)
{
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

std::string exponentForm(double magnitude, int width)
{
    constexpr int kBesideDecimals = 5; // the first digit, the point, "e", one digit and the terminator
    const bool negativeExponent = magnitude < 1;
    const bool longExponent = magnitude >= 1e10 || magnitude <= 1e-10;
    // A minus in the exponent and a second exponent digit each cost one decimal. At width 8,
    // 1234567 keeps three, "1.235e6", and 1.234567e-20 keeps one, "1.2e-20".
    const int decimals = width - kBesideDecimals - negativeExponent - longExponent;
    // Written as a negated range so that NaN, which fails every comparison, also ends here.
    if (decimals < 0 || !(magnitude > 1e-99 && magnitude < 1e100))
        return kOverflow;
    const auto [digits, point] = roundToDigits(magnitude, decimals + 1);
    return digits.substr(0, 1) + '.' + withoutTrailingZeros(digits.substr(1)) + 'e' +
           std::to_string(point - 1);
}

std::optional<std::string> fixedForm(double magnitude, int width, uint16_t flags)
{
    // The terminator takes one place and the point another, which whole numbers do not need.
    const int places = width - (flags & FMTR_INTEGER ? 1 : 2);
    if (!(magnitude >= std::pow(10.0, -places) && magnitude < std::pow(10.0, places)))
        return std::nullopt;
    auto [digits, point] = roundToDigits(magnitude, places);
    // Rounding can carry into a further digit: 99.7 with two places becomes 100, whose point is 3.
    if (point > places)
        return std::nullopt;
    // Zeros after the point use up places, so digits at the end are cut off. 0.001234567 with six
    // places goes from "00123457" to "001234".
    if (point < 0) {
        digits = (std::string(-point, '0') + digits).substr(0, places);
        point = 0;
    }

    const std::string whole = digits.substr(0, point);
    const std::string fraction = withoutTrailingZeros(digits.substr(point));
    if (flags & FMTR_INTEGER)
        return whole;
    if (!fraction.empty())
        return whole + '.' + fraction;
    return flags & FMTR_KEEPPOINT ? whole + ".0" : whole;
}

std::string formatAtWidth(double value, int width, uint16_t flags)
{
    // Negative zero also compares equal, so no zero gets a sign.
    if (value == 0)
        return flags & FMTR_EXPONENT ? "0e0" : flags & FMTR_KEEPPOINT ? "0.0" : "0";
    const std::string sign = value < 0 ? "-" : flags & FMTR_PLUS ? "+" : "";
    const int room = width - static_cast<int>(sign.size());
    const auto fixed = flags & FMTR_EXPONENT ? std::nullopt : fixedForm(std::abs(value), room, flags);
    return sign + (fixed ? *fixed : exponentForm(std::abs(value), room));
}

} // namespace

char* FormatReal(double value, std::span<char> buffer, uint16_t flags)
{
    // Cut before anything else, so that -0.5 becomes a plain "0".
    if (flags & FMTR_INTEGER)
        value = std::trunc(value);
    int width = flags & FMTR_WIDTHMASK;
    std::string text = formatAtWidth(value, width, flags);

    // Cutting the text short would make it another number.
    while (text.size() >= buffer.size() && width > 0) {
        // Shrinks by at least one each time, so the loop ends. For 1234567 in a buffer of 6 the
        // width drops from 13 to 6 and gives "1.2e6".
        width = std::min(width - 1, static_cast<int>(buffer.size()));
        text = formatAtWidth(value, width, flags);
    }
    // "0e0" and "0.0" do not get shorter with the width, so a zero falls back to "0".
    qv::copyText(buffer, value == 0 && text.size() >= buffer.size() ? "0" : text);
    return buffer.data();
}
