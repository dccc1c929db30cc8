/*
 * Keeps the range and step of the number in an edit field and answers the messages that read or
 * change them. The value itself lives only in the field's text: `read` parses it and `show` clamps
 * and writes it. With NUMS_TEXT the text is free, and `show` leaves it untouched.
 */
#include "controls/numbrel/field_value.h"

#include "controls/formatreal/format_real.h"
#include "controls/numbrel/numbrel.h"
#include "platform/kernel/text.h"
#include "platform/user/user.h"

#include <cmath>

namespace qv::numbrel {

void FieldValue::obey(uint16_t message, WPARAM wParam, LPARAM lParam)
{
    constexpr size_t kLargestBuffer = 256;
    if (!lParam)
        return;
    if (isFreeText() && message == NUMM_GETVALUE) {
        // wParam is the size of the caller's buffer, capped at 256, and 0 stands for 256.
        const size_t size = wParam == 0 ? kLargestBuffer : std::min<size_t>(wParam, kLargestBuffer);
        copyText({pointerFrom<char>(lParam), size}, GetWindowText(field_));
    } else if (isFreeText() && message == NUMM_SETVALUE) {
        SetWindowText(field_, pointerFrom<char>(lParam));
    } else {
        exchangeNumber(message, *pointerFrom<double>(lParam));
    }
}

void FieldValue::exchangeNumber(uint16_t message, double& number)
{
    const bool whole = !(windowStyle(control_) & NUMS_FLOAT);
    switch (message) {
    case NUMM_GETMIN:
        number = minimum_;
        break;
    case NUMM_SETMIN:
        // Whole numbers widen the range outwards: 1.5 to 3.5 becomes 1 to 4.
        minimum_ = whole ? std::floor(number) : number;
        // The newest bound wins and pulls the other along, so that minimum_ <= maximum_ holds, as
        // std::clamp in `show` requires.
        maximum_ = std::max(maximum_, minimum_);
        show(read());
        break;
    case NUMM_GETMAX:
        number = maximum_;
        break;
    case NUMM_SETMAX:
        maximum_ = whole ? std::ceil(number) : number;
        minimum_ = std::min(minimum_, maximum_);
        show(read());
        break;
    case NUMM_GETVALUE:
        number = read();
        break;
    case NUMM_SETVALUE:
        show(whole ? std::floor(number) : number);
        break;
    case NUMM_GETSTEP:
        number = step_;
        break;
    default:
        // Reached by every message not listed above, so callers must pass only those of this
        // family.
        step_ = number;
    }
}

bool FieldValue::isFreeText() const
{
    return windowStyle(control_) & NUMS_TEXT;
}

bool FieldValue::isWellFormed() const
{
    if (isFreeText())
        return true;
    const std::string text = lowerCase(GetWindowText(field_));
    // A minus may stand first or right after an e: 1e-5 passes, 1-2 does not.
    for (size_t index = 1; index < text.size(); ++index) {
        if (text[index] == '-' && text[index - 1] != 'e')
            return false;
    }
    return text.find_first_not_of("-0123456789.e") == std::string::npos &&
           std::ranges::count(text, '.') <= 1 && std::ranges::count(text, 'e') <= 1;
}

bool FieldValue::isInRange() const
{
    const double value = read();
    return isFreeText() || (value >= minimum_ && value <= maximum_);
}

bool FieldValue::step(int direction)
{
    const double value = read() + direction * step_;
    // A step past an end is refused, not shortened: from 8, a step of 5 in 0 to 10 leaves 8.
    const bool fits = value >= minimum_ && value <= maximum_;
    if (fits)
        show(value);
    return fits;
}

double FieldValue::read() const
{
    return std::strtod(GetWindowText(field_).c_str(), nullptr);
}

void FieldValue::show(double value) const
{
    if (isFreeText())
        return;
    char text[kTextLimit + 1];
    // The size of the buffer and the format flag share one word.
    const uint16_t flags = sizeof text | (windowStyle(control_) & NUMS_FLOAT ? 0 : FMTR_INTEGER);
    SetWindowText(field_, FormatReal(std::clamp(value, minimum_, maximum_), text, flags));
}

} // namespace qv::numbrel
