/*
 * Types, clicks and pastes into an edit control and compares the outcome with state(), which shows
 * text and selection in one string, "[]" being a bare caret. Most tests share the field made by
 * the fixture, and the codes and beeps it causes add up over a test until they are taken.
 */
#include "platform/controls/tests/form.h"

namespace qv::test {
namespace {

class Edit : public Form {
protected:
    // The initializer of `edit` has run before this body, so there is a control to click. The
    // click gives it the focus and leaves EN_SETFOCUS in `codes`.
    Edit() { driver.click(edit); }

    /// The text, with the selection in brackets.
    std::string state() const
    {
        // The closing bracket goes in first, since an earlier insertion would shift its place: 4
        // to 7 in "one two" gives "one [two]". The offsets have to be bytes, as "µ" takes two.
        const LRESULT selection = SendMessage(edit, EM_GETSEL);
        return GetWindowText(edit).insert(HIWORD(selection), "]").insert(LOWORD(selection), "[");
    }

    // Assumes that the text starts 4 pixels from the left edge and is not scrolled.
    POINT after(const char* text) const { return at(edit, 4 + textWidth(text), 8); }

    HWND edit = add("EDIT", WS_BORDER);
};

TEST_F(Edit, KeysMoveSelectCutPasteAndUndoWholeCharacters)
{
    driver.type("one µm twx\bo");
    // Each step starts from the state the last one left. The second undo takes back the first, a
    // plain arrow collapses a selection to its edge, and VK_BACK at the start changes nothing.
    const std::tuple<uint16_t, uint8_t, const char*> steps[] = {
        {VK_LEFT, FCONTROL, "one µm []two"}, {VK_LEFT, FCONTROL | FSHIFT, "one [µm ]two"},
        {'X', FCONTROL, "one []two"},        {VK_HOME, 0, "[]one two"},
        {'V', FCONTROL, "µm []one two"},     {'Z', FCONTROL, "[]one two"},
        {'Z', FCONTROL, "µm []one two"},     {VK_END, FSHIFT, "µm [one two]"},
        {VK_LEFT, 0, "µm []one two"},        {VK_HOME, 0, "[]µm one two"},
        {VK_RIGHT, FSHIFT, "[µ]m one two"},  {VK_RIGHT, 0, "µ[]m one two"},
        {VK_BACK, 0, "[]m one two"},         {VK_BACK, 0, "[]m one two"},
        {VK_DELETE, FCONTROL, "[]one two"},  {VK_DELETE, 0, "[]ne two"},
        {'A', FCONTROL, "[ne two]"},         {VK_DELETE, 0, "[]"}};
    for (const auto& [key, modifiers, expected] : steps) {
        // A wrong state would spoil all later steps, hence the assertion that stops the test.
        driver.key(key, modifiers);
        ASSERT_EQ(state(), expected) << "key " << key;
    }
}

TEST_F(Edit, TheMouseSelectsAndTypingIsUndoneAtOnce)
{
    SetWindowText(edit, "one two six");
    // Drags backwards, from offset 6 to 1; the selection must still come out in ascending order.
    driver.drag(after("one tw"), after("o"));
    EXPECT_EQ(state(), "o[ne tw]o six");
    EXPECT_GT(driver.countPixels(inflated(windowRect(edit), -2, -2), GetSysColor(COLOR_HIGHLIGHT)), 100);
    driver.doubleClick(after("one t"));
    EXPECT_EQ(state(), "one [two] six");
    // One undo takes back all three letters and restores the replaced word, selected as before.
    driver.type("ten");
    EXPECT_EQ(state(), "one ten[] six");
    SendMessage(edit, EM_UNDO);
    EXPECT_EQ(state(), "one [two] six");
}

TEST_F(Edit, TakesNoMoreThanItsLimitOrOneLine)
{
    // The limit counts bytes. The first paste stops at the line break and leaves "a"; the second
    // adds "bc", but the two bytes of "µ" would make five. Then "d" fits and "e" does not, which
    // makes the second beep.
    SendMessage(edit, EM_LIMITTEXT, 4);
    setClipboardText("a\r\nb");
    driver.key('V', FCONTROL);
    setClipboardText("bcµ");
    take();
    driver.key('V', FCONTROL);
    EXPECT_EQ(take(), (Codes{EN_UPDATE, EN_CHANGE, EN_MAXTEXT}));
    driver.type("de");
    EXPECT_EQ(state(), "abcd[]");
    EXPECT_EQ(driver.beeps(), 2);
}

TEST_F(Edit, ReportsFocusAndChangesAndKnowsWhoMadeThem)
{
    driver.type("a");
    EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY));
    // Setting the text notifies like typing but resets the modified mark and the undo buffer.
    SetWindowText(edit, "b");
    EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY));
    EXPECT_FALSE(SendMessage(edit, EM_CANUNDO));
    driver.key(VK_RIGHT);
    SetFocus(form);
    EXPECT_EQ(take(), (Codes{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_KILLFOCUS}));
}

TEST_F(Edit, AReadOnlyOneOnlyCopies)
{
    // Replaces the fixture's field, so that state() reads the new one.
    edit = add("EDIT", ES_READONLY, "fixed");
    driver.click(edit);
    driver.key('A', FCONTROL);
    driver.key('X', FCONTROL);
    driver.type("a\b");
    driver.key('V', FCONTROL);
    EXPECT_EQ(state(), "[fixed]");
    EXPECT_EQ(clipboardText(), "fixed");
}

TEST_F(Edit, AParentMayUndoAChangeWhileItHearsOfIt)
{
    onCommand = [this] {
        if (codes.back() != EN_UPDATE)
            return;
        const std::string text = GetWindowText(edit);
        if (text.find_first_not_of("0123456789") != std::string::npos) {
            SendMessage(edit, EM_UNDO);
            MessageBeep();
        }
        // Typing is otherwise undone as one run, so without this the undo of "a" would take "12"
        // with it.
        SendMessage(edit, EM_EMPTYUNDOBUFFER);
    };
    driver.type("12a3");
    EXPECT_EQ(state(), "123[]");
    EXPECT_EQ(driver.beeps(), 1);
    EXPECT_FALSE(SendMessage(edit, EM_CANUNDO));
    driver.key(VK_LEFT, FSHIFT);
    driver.type("x");
    EXPECT_EQ(state(), "12[3]") << "the replaced selection comes back";
}

TEST_F(Edit, ALongTextScrollsToKeepTheCaretInView)
{
    driver.type(std::string(60, 'w'));
    POINT caret;
    GetCaretPos(&caret);
    EXPECT_NEAR(caret.x, clientRect(edit).right - 4, 1);
    // The text is scrolled by now, so the click finds offset 58 of 60 only if the scrolling is
    // counted in.
    driver.click(at(edit, caret.x - textWidth("ww"), 8));
    EXPECT_EQ(LOWORD(SendMessage(edit, EM_GETSEL)), 58);
}

} // namespace
} // namespace qv::test
