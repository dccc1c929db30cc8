/*
 * Looks for layout mistakes by comparing rectangles and measuring texts. `layoutFaults` checks the
 * visible children of a dialog against its client area, their own text and each other, then does
 * the same within nested panes. `expectTidyLayout` turns each line of the result into a test
 * failure.
 */
#include "platform/kernel/text.h"
#include "testing/driver/dialog_driver.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

std::string nameOf(HWND control)
{
    // The cast shows an id of 65535 as -1, the usual id of a static text.
    return formatText("%s %d \"%s\"", GetClassName(control).c_str(),
                      static_cast<int16_t>(GetDlgCtrlID(control)), GetWindowText(control).c_str());
}

bool holds(const RECT& outer, const RECT& inner)
{
    // The union grows if anything sticks out: 0 to 100 joined with 90 to 110 gives 0 to 110, which
    // is no longer the outer one.
    return enclosing(outer, inner) == outer;
}

/// A group box or a frame may have others inside it, but not across its edge.
bool surrounds(HWND frame, HWND other)
{
    return (GetWindowLong(frame, GWL_EXSTYLE) & WS_EX_TRANSPARENT) &&
           holds(rectInParent(frame), rectInParent(other));
}

bool collide(HWND a, HWND b)
{
    // Controls that only share an edge have an empty intersection and do not collide.
    return !IsRectEmpty(intersection(rectInParent(a), rectInParent(b))) && !surrounds(a, b) &&
           !surrounds(b, a);
}

bool clipsText(HWND control)
{
    const RECT room = clientRect(control);
    const auto font = handleFrom<HFONT>(SendMessage(control, WM_GETFONT));
    // An edit scrolls its text sideways and a list its rows, but neither can show less than one line.
    if (hasClass(control, "EDIT") || hasClass(control, "LISTBOX"))
        return fontMetrics(font).tmHeight > room.bottom;
    const SIZE needed =
        sizeForText(GetClassName(control), windowStyle(control), GetWindowText(control), font, room.right);
    return needed.width > room.right || needed.height > room.bottom;
}

} // namespace

std::vector<std::string> layoutFaults(HWND dialog)
{
    if (!IsWindow(dialog))
        return {"there is no dialog"};
    std::vector<HWND> controls = childrenOf(dialog);
    // Reads the control's own flag, so the check also works while the dialog itself is hidden.
    std::erase_if(controls, [](HWND control) { return !(windowStyle(control) & WS_VISIBLE); });

    std::vector<std::string> faults;
    for (auto control = controls.begin(); control != controls.end(); ++control) {
        if (!holds(clientRect(dialog), rectInParent(*control)))
            faults.push_back(nameOf(*control) + " leaves the dialog");
        if (clipsText(*control))
            faults.push_back(nameOf(*control) + " clips its text");
        // Only later controls are compared, so each pair is reported once.
        for (const HWND other : std::span(control + 1, controls.end())) {
            if (collide(*control, other))
                faults.push_back(nameOf(*control) + " overlaps " + nameOf(other));
        }
        // A pane's controls are measured against the pane's client area, not the outer dialog's.
        if (hasClass(*control, kDialogClass))
            std::ranges::move(layoutFaults(*control), std::back_inserter(faults));
    }
    return faults;
}

void expectTidyLayout(HWND dialog)
{
    for (const std::string& fault : layoutFaults(dialog))
        ADD_FAILURE() << "In \"" << GetWindowText(dialog) << "\": " << fault;
}

} // namespace qv::test
