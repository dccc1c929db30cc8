/*
 * Keeps up to four added halftone styles in one global table. Adding fills the first free slot,
 * removing empties it, and a style's number is `HTS_FIRSTUSER` plus its slot, so the numbers of
 * other styles never shift.
 */
#include "imaging/tovconv/screens.h"
#include "imaging/tovconv/tovconv.h"

namespace qv::conv {
namespace {

using Style = std::array<Screen, kScreensPerStyle>;

std::array<Style, 4> userStyles;

// Added styles have sides of at least 1, so 0 marks a free slot.
bool isFree(const Style& slot)
{
    return slot.front().side == 0;
}

bool isUserStyle(int style)
{
    const int slot = style - HTS_FIRSTUSER;
    return slot >= 0 && slot < std::ssize(userStyles) && !isFree(userStyles[slot]);
}

int userStyleCount()
{
    return std::ssize(userStyles) - std::ranges::count_if(userStyles, isFree);
}

} // namespace

// Gives a copy. Only `style` is checked, so `screen` must be below `kScreensPerStyle`.
std::optional<Screen> userScreen(int style, int screen)
{
    return isUserStyle(style) ? std::optional(userStyles[style - HTS_FIRSTUSER][screen]) : std::nullopt;
}

} // namespace qv::conv

using namespace qv::conv;

int16_t TOVDTRADDHALFTONE(const int16_t* sizes, const uint8_t* const* matrices)
{
    constexpr int16_t kRefused = -1;
    const auto slot = std::ranges::find_if(userStyles, isFree);
    if (slot == userStyles.end() || !sizes || !matrices)
        return kRefused;

    // Completed before it is stored, so a refusal at a later screen leaves the table unchanged.
    Style style;
    for (int screen = 0; screen < kScreensPerStyle; ++screen) {
        const int side = sizes[screen];
        if (side < 1 || side > Screen::kMaxSide || !matrices[screen])
            return kRefused;
        style[screen].side = side;
        for (int y = 0; y < side; ++y)
            std::copy_n(matrices[screen] + y * side, side, style[screen].thresholds[y].begin());
    }
    *slot = style;
    return HTS_FIRSTUSER + (slot - userStyles.begin());
}

int16_t TOVDTRREMOVEHALFTONE(int16_t style)
{
    if (!isUserStyle(style))
        return userStyleCount() == 0 ? 1 : 0;
    userStyles[style - HTS_FIRSTUSER] = {};
    return 1;
}

int16_t TOVDTRGETSTYLES()
{
    // A count, not the highest number: with 8 removed from 7 to 10 it gives 10.
    return HTS_FIRSTUSER + userStyleCount();
}
