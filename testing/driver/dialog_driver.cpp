/*
 * Finds controls in dialogs and works them with clicks and typed keys, as a person would. A
 * control is looked up by its id, must be visible and enabled, and has its window brought forward
 * if another covers its centre; a control that fails this is reported to GoogleTest, not thrown.
 * Steps for a dialog that blocks its caller are handed to whenWaiting beforehand. MessageLog
 * stands apart: it notes messages and answers them from a queue.
 */
#include "testing/driver/dialog_driver.h"

#include "platform/dialogs/file_dialog.h"

#include <gtest/gtest.h>

namespace qv::test {

std::vector<std::string> comboTexts(HWND dialog, int id)
{
    std::vector<std::string> texts;
    const auto count = static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        // The reported length leaves out the terminator, so "Gray" needs 4 + 1 bytes; the resize
        // below drops the extra one again.
        std::string text(static_cast<size_t>(SendDlgItemMessage(dialog, id, CB_GETLBTEXTLEN, i)) + 1, '\0');
        SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(text.data()));
        text.resize(text.size() - 1);
        texts.push_back(text);
    }
    return texts;
}
namespace {

// Tries all direct children before going deeper, and descends only through child dialogs, so the
// inner windows of a compound control are not found when searching from the dialog.
HWND findBelow(HWND parent, const std::function<bool(HWND)>& fits)
{
    const std::vector<HWND> children = childrenOf(parent);
    if (const auto child = std::ranges::find_if(children, fits); child != children.end())
        return *child;
    for (const HWND child : children) {
        if (const HWND found = hasClass(child, kDialogClass) ? findBelow(child, fits) : HWND{})
            return found;
    }
    return {};
}

/// No handle, and a failure, unless a person could use it.
HWND usableControl(HWND dialog, int id)
{
    const HWND control = findControl(dialog, id);
    if (IsWindowVisible(control) && IsWindowEnabled(control) && IsWindowEnabled(topLevelOf(dialog)))
        return control;
    ADD_FAILURE() << "Control " << id << " of \"" << GetWindowText(dialog)
                  << "\" is missing, hidden or disabled.";
    return {};
}

/// Where the control can be clicked, with its dialog brought out from behind other windows.
POINT reach(HWND control)
{
    if (topLevelOf(WindowFromPoint(centreOf(control))) != topLevelOf(control))
        BringWindowToTop(topLevelOf(control));
    return centreOf(control);
}

} // namespace

HWND findControl(HWND dialog, int id)
{
    // Controls on different pages of a dialog may share an id, so a visible match wins; a hidden
    // one is returned only when none shows.
    const auto hasId = [&](HWND control) { return GetDlgCtrlID(control) == id; };
    const HWND visible =
        findBelow(dialog, [&](HWND control) { return hasId(control) && IsWindowVisible(control); });
    return visible ? visible : findBelow(dialog, hasId);
}

HWND findDialog(std::string_view title)
{
    for (const HWND window : childrenOf(GetDesktopWindow())) {
        if (hasClass(window, kDialogClass) && IsWindowVisible(window) &&
            (title.empty() || GetWindowText(window) == title))
            return window;
    }
    return {};
}

void DialogDriver::clickControl(HWND dialog, int id)
{
    if (const HWND control = usableControl(dialog, id))
        click(reach(control));
}

void DialogDriver::setCheck(HWND dialog, int id, bool checked)
{
    if (IsDlgButtonChecked(GetParent(usableControl(dialog, id)), id) != checked)
        clickControl(dialog, id);
}

void DialogDriver::fillIn(HWND dialog, int id, std::string_view text)
{
    const auto isEdit = [](HWND window) { return hasClass(window, "EDIT"); };
    const HWND control = usableControl(dialog, id);
    const HWND edit = isEdit(control) ? control : findBelow(control, isEdit);
    ASSERT_TRUE(edit) << "Control " << id << " takes no text.";
    click(reach(edit));
    // Selects the whole text, so that what is typed replaces it; with nothing to type, the
    // backspace deletes it.
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, -1));
    type(text.empty() ? "\b" : text);
}

void DialogDriver::choose(HWND dialog, int id, std::string_view item)
{
    HWND list = usableControl(dialog, id);
    const POINT middle = reach(list);
    if (hasClass(list, "COMBOBOX")) {
        click(middle);
        // The dropped list is a window of its own; from here on the items are read from it and
        // clicked in it.
        list = handleFrom<HWND>(SendMessage(list, CB_GETDROPPEDSTATE));
    }
    const std::vector<std::string> items = listItems(list);
    const auto found = std::ranges::find(items, item);
    ASSERT_NE(found, items.end()) << "Control " << id << " has no item \"" << item << "\".";

    const auto index = static_cast<WPARAM>(found - items.begin());
    RECT row;
    // Scroll first: the row's rectangle depends on which item is on top, and a row outside the
    // visible part could not be clicked. A row from 32 to 48 is clicked at height 40.
    SendMessage(list, LB_SETTOPINDEX, index);
    SendMessage(list, LB_GETITEMRECT, index, toParam(&row));
    click(at(list, row.right / 2, (row.top + row.bottom) / 2));
}

void DialogDriver::whenDialog(std::function<void(HWND)> step)
{
    // The dialog is looked up when the step runs, since it need not be open when the step is
    // scripted.
    whenWaiting([step = std::move(step)] {
        const HWND dialog = findDialog();
        expectTidyLayout(dialog);
        step(dialog);
    });
}

void DialogDriver::answerMessageBox(int button, std::string expected)
{
    whenDialog([this, button, expected = std::move(expected)](HWND box) {
        const std::string text = GetDlgItemText(box, kMessageTextId);
        EXPECT_NE(text.find(expected), std::string::npos) << "The message box says: " << text;
        clickControl(box, button);
    });
}

void DialogDriver::answerFileDialog(std::string path, std::string type)
{
    whenDialog([this, path = std::move(path), type = std::move(type)](HWND dialog) {
        if (!type.empty())
            choose(dialog, kFileTypeId, type);
        SetDlgItemText(dialog, kFileNameId, path);
        // An empty path plays the person who cancels.
        clickControl(dialog, path.empty() ? IDCANCEL : IDOK);
    });
}

int MessageLog::note(std::string_view text, std::string_view caption, uint16_t style)
{
    texts.emplace_back(text);
    captions.emplace_back(caption);
    styles.push_back(style);
    // Once the queued answers run out, the box's style decides the answer.
    if (answers.empty())
        return cautiousAnswer(style);
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace qv::test
