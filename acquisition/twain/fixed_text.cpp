/*
 * Converts a fixed-point value to a short decimal string and back, working to at most two
 * decimals; the two functions share no state.
 */
#include "acquisition/twain/fixed_text.h"

#include <algorithm>
#include <cstdint>

namespace qv::pellway {

std::string fixedText(TW_FIX32 value)
{
    int whole = value.Whole;
    uint32_t fraction = value.Frac;
    // Any fraction that enters here reaches at least 65536 once 327 is added, so the difference
    // lies between 0 and 326 and cannot wrap.
    if (fraction >= 65209) {
        ++whole;
        fraction = fraction + 327 - 65536;
    }
    // 6553 and 655 are a tenth and a hundredth of 65536, rounded down: 16384 gives 2 with 3278
    // left, then 5, hence ".25".
    const uint32_t first = std::min<uint32_t>(fraction / 6553, 9);
    const uint32_t rest = fraction - first * 6553;
    std::string text = std::to_string(whole) + '.' + std::to_string(first);
    if (rest > 655)
        text += std::to_string(std::min<uint32_t>(rest / 655, 9)); // never a tenth digit of 10
    return text;
}

TW_FIX32 fixedFromText(std::string_view text)
{
    int whole = 0;
    size_t at = 0;
    // Capping at every step keeps a long run of digits from overflowing the int.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        whole = std::min(whole * 10 + (text[at] - '0'), 32767);
    int hundredths = 0;
    if (at < text.size() && text[at] == '.') {
        for (size_t digit = 0; digit < 2 && at + 1 + digit < text.size(); ++digit) {
            const char c = text[at + 1 + digit];
            if (c < '0' || c > '9')
                break;
            hundredths += (c - '0') * (digit == 0 ? 10 : 1);
        }
    }
    return {static_cast<TW_INT16>(whole), static_cast<TW_UINT16>(hundredths * 65536 / 100)};
}

} // namespace qv::pellway
