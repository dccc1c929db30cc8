/*
 * Edits one division of the shared divisions at a time: its number, its limits and its colour. A
 * change in a field is written straight into the divisions, shown on the active image and recorded
 * as a statement, so closing the dialog has nothing left to apply. Neighbouring divisions share a
 * limit, so the bounds of the Start and End fields are derived from the neighbours and must be
 * renewed whenever a limit or the current division changes. The swatch is painted from the
 * divisions themselves when Windows asks for its colours.
 */
#include "extensions/colour/tintara/dialogs.h"
#include "extensions/colour/tintara/pseudo_colours.h"
#include "extensions/kit/number_field.h"
#include "extensions/kit/statements.h"
#include "platform/user/window.h"

namespace qv::tintara {
namespace {

using namespace ui;

enum Control {
    kDivision = 111,
    kRed = 301,
    kGreen = 303,
    kBlue = 305,
    kStart = 401,
    kEnd = 402,
    kSwatch = 113
};

// clang-format off
const Dialog declaration{"PSEUDOCOLOROPT", "Division Attributes", Column{
    Row{Grid{2,
            Label{" &Division #"}, kit::Number{kDivision, 3},
            Label{"&Start:"}, kit::Number{kStart, 3},
            Label{"&End:"}, kit::Number{kEnd, 3},
            Label{" &Red:"}, kit::Number{kRed, 3},
            Label{" &Green:"}, kit::Number{kGreen, 3},
            Label{" &Blue:"}, kit::Number{kBlue, 3}},
        Label{kSwatch, "", Pixels{64, 64}}},
    Buttons{Button{IDOK, "OK", Default}}}};
// clang-format on

constexpr int16_t kTopLevel = 255;

/// The least the Start field of division k may hold.
int16_t lowestStart(int k)
{
    // Moving the start of division k moves the top of division k - 1, which must stay above that
    // division's own start. With tops 63, 127, 191 and 255, division 3 may start no lower than 64,
    // and division 2 no lower than the start of the range.
    if (k == 1)
        return 0;
    return k == 2 ? divisions.start : static_cast<int16_t>(divisions.upper[k - 3] + 1);
}

/// The most the End field of division k may hold.
int16_t highestEnd(int k)
{
    // The mirror of lowestStart: the end must stay below the top of the next division. With tops
    // 63, 127, 191 and 255, division 1 may end at 126 at most. The last division may reach the top
    // gray level, and so extend the range itself.
    if (k == divisions.count)
        return kTopLevel;
    return k == divisions.count - 1 ? divisions.end : static_cast<int16_t>(divisions.upper[k] - 1);
}

void refill(HWND dialog)
{
    // Start may go up to the division's own top and End down to its own start, so the two can meet
    // in a division but not cross.
    const int k = currentDivision;
    kit::setNumber(dialog, kDivision, k, 1, divisions.count);
    kit::setNumber(dialog, kStart, divisions.lower(k), lowestStart(k), divisions.top(k));
    kit::setNumber(dialog, kEnd, divisions.top(k), divisions.lower(k), highestEnd(k));
    const Rgb colour = divisions.colour(k);
    kit::setNumber(dialog, kRed, colour.red, 0, kTopLevel);
    kit::setNumber(dialog, kGreen, colour.green, 0, kTopLevel);
    kit::setNumber(dialog, kBlue, colour.blue, 0, kTopLevel);
    InvalidateRect(GetDlgItem(dialog, kSwatch), nullptr, false);
}

void takeColour(HWND dialog)
{
    const auto component = [&](int id) { return static_cast<uint8_t>(kit::wholeNumberIn(dialog, id)); };
    const Rgb colour{component(kRed), component(kGreen), component(kBlue)};
    // An unchanged colour ends here, so rewriting a field with its own value neither repaints nor
    // records a statement.
    if (colour == divisions.colour(currentDivision))
        return;
    divisions.setColour(currentDivision, colour);
    showOnActiveImage();
    InvalidateRect(GetDlgItem(dialog, kSwatch), nullptr, false);
    kit::record(
        formatText("QvPcSetColor(%d, %d, %d, %d)", currentDivision, colour.red, colour.green, colour.blue));
}

void takeLimit(HWND dialog, int id)
{
    const int k = currentDivision;
    const int16_t level = kit::wholeNumberIn(dialog, id);
    if (id == kStart) {
        if (level == divisions.lower(k))
            return;
        // This also moves the top of the division before, as both are the same entry. The End
        // field's minimum must follow, or it would still admit levels below the new start.
        divisions.setLower(k, level);
        const double lowest = level;
        SendDlgItemMessage(dialog, kEnd, NUMM_SETMIN, 0, toParam(&lowest));
    } else {
        if (level == divisions.top(k))
            return;
        divisions.setTop(k, level);
        const double highest = level;
        SendDlgItemMessage(dialog, kStart, NUMM_SETMAX, 0, toParam(&highest));
    }
    showOnActiveImage();
    // The statement carries both limits though only one changed, so a replay does not depend on
    // the other limit's earlier value.
    kit::record(formatText("QvPcSetRange(%d, %d, %d)", k, divisions.lower(k), divisions.top(k)));
}

void command(HWND dialog, int id, LPARAM lParam)
{
    // OK and Cancel both just close; the changes have been applied and recorded already, and
    // Cancel does not take them back.
    if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id);
    } else if (!kit::isNewNumber(lParam)) {
        return;
    } else if (id == kDivision) {
        // The number serves as an array index through colour() and setColour(), so it is forced
        // into the existing divisions whatever the field holds.
        currentDivision = std::clamp<int>(kit::wholeNumberIn(dialog, kDivision), 1, divisions.count);
        refill(dialog);
    } else if (id == kRed || id == kGreen || id == kBlue) {
        takeColour(dialog);
    } else if (id == kStart || id == kEnd) {
        takeLimit(dialog, id);
    }
}

} // namespace

void runAttributes(HWND owner)
{
    qv::runDialog(declaration, owner, DLGPSEUDOCOLOROPT);
}

} // namespace qv::tintara

LRESULT DLGPSEUDOCOLOROPT(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    using namespace qv::tintara;
    switch (message) {
    case WM_INITDIALOG:
        // The division survives from the last use, while the count may have shrunk since: division
        // 8 no longer exists once there are only five.
        if (!divisions.holds(currentDivision))
            currentDivision = 1;
        refill(dialog);
        return 1;
    case WM_CTLCOLOR:
        // Returning 0 leaves the other controls to their default colours.
        if (LOWORD(lParam) != GetDlgItem(dialog, kSwatch).value)
            return 0;
        paintSwatch(qv::handleFrom<HDC>(wParam), qv::clientRect(GetDlgItem(dialog, kSwatch)),
                    divisions.colour(currentDivision));
        // The swatch is already painted at this point; the null brush keeps the control from
        // erasing it with a background.
        return GetStockObject(NULL_BRUSH).value;
    case WM_COMMAND:
        command(dialog, static_cast<int>(wParam), lParam);
        return 1;
    default:
        return 0;
    }
}
