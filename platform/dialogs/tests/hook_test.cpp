/*
 * Checks that a keyboard hook sees, in order, the presses and releases that a dialog's loop
 * fetches, and that it can swallow a key; a second test checks the key names taken from scan
 * codes. The hook procedure has no parameter for the test's data, so its log is a global, which is
 * reset before the hook is installed.
 */
#include "testing/driver/dialog_driver.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using namespace ui;
using testing::ElementsAre;

constexpr int kField = 10;

/// The keys that the hook saw, as "down A" or "up A", and those that it swallowed.
struct KeyLog {
    std::vector<std::string> seen;
    uint16_t swallowed = 'X';
    HHOOK hook;
};

KeyLog keyLog;

LRESULT watchKeys(int16_t code, WPARAM key, LPARAM data)
{
    // A negative code must be passed on without being looked at.
    if (code < 0)
        return CallNextHookEx(keyLog.hook, code, key, data);
    char name[32] = "";
    GetKeyNameText(data, name, sizeof name);
    keyLog.seen.push_back(std::string(HIWORD(data) & KF_UP ? "up " : "down ") + name);
    CallNextHookEx(keyLog.hook, code, key, data);
    // A result other than zero swallows the key, whatever the next hook answered.
    return key == keyLog.swallowed;
}

LRESULT keepText(HWND dialog, uint16_t message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_COMMAND && wParam == IDOK) {
        // The dialog's result is the length of the text: `axb` without its X gives 2.
        EndDialog(dialog, static_cast<int>(GetWindowText(GetDlgItem(dialog, kField)).size()));
        return true;
    }
    // True for WM_INITDIALOG lets the dialog give its first control the focus, so the typing lands
    // in the field.
    return message == WM_INITDIALOG;
}

TEST(Hooks, AKeyboardHookSeesTheKeysThatADialogsLoopFetches)
{
    DialogDriver driver;
    keyLog = {};
    keyLog.hook = SetWindowsHookEx(WH_KEYBOARD, watchKeys, {}, GetCurrentTask());
    const Dialog dialog{0, "Keys", Column{Edit{kField, Chars{10}}, Buttons{Button{IDOK, "OK", Default}}}};
    driver.whenDialog([&](HWND) {
        driver.type("axb");
        driver.key(VK_F7, FCONTROL);
        driver.key(VK_RETURN);
    });
    // The swallowed X never reaches the field.
    EXPECT_EQ(runDialog(dialog, {}, keepText), 2);
    EXPECT_THAT(keyLog.seen, ElementsAre("down A", "up A", "down X", "up X", "down B", "up B", "down Ctrl",
                                         "down F7", "up F7", "up Ctrl", "down Enter", "up Enter"));
    EXPECT_TRUE(UnhookWindowsHookEx(keyLog.hook));
    EXPECT_FALSE(UnhookWindowsHookEx(keyLog.hook));
}

TEST(Hooks, KeyNamesComeFromTheScanCode)
{
    char name[32];
    // The high word holds the scan code in its low byte and the KF_ flags above; the 1 below it is
    // the repeat count.
    const auto nameOf = [&](uint16_t high) {
        GetKeyNameText(MAKELONG(1, high), name, sizeof name);
        return std::string(name);
    };
    EXPECT_EQ(nameOf(0x41), "F7");
    EXPECT_EQ(nameOf(0x1D), "Ctrl");
    EXPECT_EQ(nameOf(0x1D | KF_EXTENDED), "Right Ctrl");
    EXPECT_EQ(nameOf(0x1D | KF_EXTENDED | KF_DONTCARE), "Ctrl");
    EXPECT_EQ(nameOf(0x47 | KF_EXTENDED), "Home");
    EXPECT_EQ(nameOf(0x7F), "");
    // The size includes the closing zero, so 2 leaves room for one character.
    EXPECT_EQ(GetKeyNameText(MAKELONG(1, 0x41), name, 2), 1);
    EXPECT_STREQ(name, "F");
}

} // namespace
} // namespace qv::test
