// Works dialogs as a person would. Controls are found by id, in a dialog's panes too; one that is missing,
// hidden or disabled fails the test.
#pragma once

#include "platform/dialogs/dialogs.h"
#include "testing/driver/driver.h"

namespace qv::test {

/// The first visible control with that id in or below the dialog, else the first hidden one.
HWND findControl(HWND dialog, int id);
/// The frontmost visible dialog, or the one with that title.
HWND findDialog(std::string_view title = {});

/// The texts of a combo box's list, in order.
std::vector<std::string> comboTexts(HWND dialog, int id);

/// A line for each visible control that overlaps another, leaves its dialog or clips its text.
std::vector<std::string> layoutFaults(HWND dialog);
/// Fails the test if there are any.
void expectTidyLayout(HWND dialog);

/// The keyboard works in every dialog for as long as this exists.
class DialogDriver : public Driver {
public:
    using Driver::Driver;

    void clickControl(HWND dialog, int id);
    /// Clicks a check box unless it is in that state already.
    void setCheck(HWND dialog, int id, bool checked);
    /// Types over the text of an edit, or of the edit inside a custom control. The focus stays there.
    void fillIn(HWND dialog, int id, std::string_view text);
    /// Clicks the item of a list box or a combo box.
    void choose(HWND dialog, int id, std::string_view item);

    /// Scripts what is done in the next modal dialog, whose layout is checked first.
    void whenDialog(std::function<void(HWND dialog)> step);
    /// Scripts the next message box, whose text must contain `expected`.
    void answerMessageBox(int button, std::string expected = {});
    /// Scripts the next file dialog: chooses the type, if one is given, and enters the path, or cancels for
    /// an empty one. A question about replacing the file is scripted after this.
    void answerFileDialog(std::string path, std::string type = {});

private:
    MessageFilter dialogKeys_{handleDialogKey};
};

/// Takes the place of message boxes and notes them. It needs no driver.
class MessageLog {
public:
    std::vector<std::string> texts;
    std::vector<std::string> captions;
    std::vector<uint16_t> styles;
    /// Used up from the front; after them come the cautious answers.
    std::deque<int> answers;

private:
    int note(std::string_view text, std::string_view caption, uint16_t style);

    MessageBoxHook hook_{std::bind_front(&MessageLog::note, this)};
};

} // namespace qv::test
