/*
 * Turns the selection on a spectrum into the texts of the dialog's readout column, and fits the
 * dialog's width to that column. The selection becomes a frequency, and small helpers write its
 * parts as periods and an angle. Which point of the selection counts depends on the filter in the
 * shared settings, so the texts go stale when either of them changes.
 */
#include "extensions/processing/spectan/readout.h"

#include "controls/formatreal/format_real.h"
#include "extensions/processing/spectan/geometry.h"
#include "platform/controls/controls.h"

#include <cmath>

namespace qv::spectan {
namespace {

std::string numberText(double value)
{
    constexpr uint16_t kWidth = 6;
    std::array<char, kWidth> text{};
    return FormatReal(value, text, kWidth);
}

std::string periodText(double frequency)
{
    // Zero has no period and would divide by zero. The sign is dropped, so -0.125 gives 8.
    return frequency == 0 ? "inf." : numberText(1 / std::abs(frequency));
}

std::string angleText(Frequency frequency)
{
    constexpr double kDegreesPerRadian = 57.29577;
    if (frequency.x == 0)
        return frequency.y == 0 ? "undet" : frequency.y > 0 ? "90" : "270";
    if (frequency.y == 0)
        return frequency.x > 0 ? "0" : "180";
    // Off the axes the angle lies between -180 and 180: 24 across and -32 down give -53.1.
    return numberText(std::atan2(frequency.y, frequency.x) * kDegreesPerRadian);
}

} // namespace

void layOutReadout(HWND dialog)
{
    constexpr int kBeyondColumn = 10;
    constexpr int kBeforeColumn = 3;
    const bool shown = settings.readoutShown != 0;
    SetDlgItemText(dialog, kShowReadout, shown ? "Hide >>" : "Show >>");
    // Relies on the ids from the title to the angle following one another without a gap.
    for (int id = kReadoutTitle; id <= kAngle; ++id)
        showItem(dialog, id, shown);

    const RECT own = windowRect(dialog);
    const RECT column = windowRect(GetDlgItem(dialog, kPeriodX));
    const int width = (shown ? column.right + kBeyondColumn : column.left - kBeforeColumn) - own.left;
    // The dialog starts at the right of the screen, where the column would open out of sight.
    const int left = std::min<int>(own.left, std::max(GetSystemMetrics(SM_CXSCREEN) - width, 0));
    SetWindowPos(dialog, {}, left, own.top, width, heightOf(own), SWP_NOZORDER | SWP_NOACTIVATE);
}

void showPeriods(HWND dialog, ImageId spectrum, const RECT& selection)
{
    const auto [left, top, right, bottom] = selection;
    const bool centred = settings.filtersAboutCentre();
    const Geometry size(spectrum);
    // The edges belong to the selection, so 123 to 132 has its middle at (123 + 132 + 1) / 2 =
    // 128.
    const Frequency frequency =
        centred ? size.at(right, bottom) : size.at((left + right + 1) / 2, (top + bottom + 1) / 2);

    SetDlgItemText(dialog, kPeriodX, "X axis: " + periodText(frequency.x));
    SetDlgItemText(dialog, kPeriodY, "Y axis: " + periodText(frequency.y));
    SetDlgItemText(dialog, kPeriod,
                   centred ? "Absol.:" : "Absol.: " + periodText(std::hypot(frequency.x, frequency.y)));
    SetDlgItemText(dialog, kAngle, centred ? "Angle:" : "Angle: " + angleText(frequency));
}

} // namespace qv::spectan
