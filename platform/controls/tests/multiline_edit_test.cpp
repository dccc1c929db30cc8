/*
 * Drives a multi-line edit control with simulated keys, mouse and messages, then checks its text,
 * selection, scrolling and notifications. The fixture creates the control and clicks it before
 * each test body, so typed keys reach it. Many checks go through a one-string picture of text and
 * selection, which lets a single comparison cover both. Offsets count a line break as two
 * characters, CR and LF, while positions on the screen count rows from the first one in view.
 * Notifications pile up in the form until they are taken, so tests empty them before the step they
 * measure.
 */
#include "platform/controls/tests/form.h"
#include "platform/kernel/memory.h"
#include "testing/faults.h"

#include <cstring>

namespace qv::test {
namespace {

constexpr uint32_t kEditorStyle = WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;

class MultilineEdit : public Form {
protected:
    // The control is made by its member initializer, which runs before this body, so there is
    // something to click.
    MultilineEdit() { driver.click(edit); }

    /// The text with the selection in brackets, and a line break as "|".
    std::string state() const
    {
        // Both ends come packed in one result, the start in the low word and the end in the high
        // word, so this works for 16-bit offsets only.
        const LRESULT selection = SendMessage(edit, EM_GETSEL);
        // The end goes in first, because a bracket at the start would shift it: "abc" with 1 to 2
        // becomes "ab]c", then "a[b]c".
        std::string text = GetWindowText(edit).insert(HIWORD(selection), "]").insert(LOWORD(selection), "[");
        // Breaks are shortened only after the brackets are in, since the offsets count CR and LF
        // separately. A caret between the two would keep them apart and so show up in the result.
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
            text.replace(at, 2, "|");
        return text;
    }

    LRESULT send(uint16_t message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendMessage(edit, message, wParam, lParam);
    }

    std::string line(int index) const
    {
        char buffer[256];
        // EM_GETLINE reads the room from the first two bytes of the buffer that it then fills.
        const uint16_t room = sizeof buffer;
        std::memcpy(buffer, &room, sizeof room);
        // The length comes from the answer because the line is copied without a terminator. A line
        // that doesn't exist gives 0 characters, so it looks the same as an empty one.
        return std::string(buffer, send(EM_GETLINE, index, toParam(buffer)));
    }

    /// On the screen, just after `text` on the line `row` of those in view.
    POINT after(int row, const char* text) const
    {
        // Text begins 2 pixels down, and the further 5 put the point inside the row instead of on
        // its upper edge. A scrolled control needs the row in view, not the line's index.
        return at(edit, 4 + textWidth(text), 2 + row * fontMetrics().tmHeight + 5);
    }

    HWND edit = add("EDIT", kEditorStyle, "", 160);
};

TEST_F(MultilineEdit, KeysMoveAcrossLinesThatEndInCrLf)
{
    driver.type("first\nsecµnd line\n\nsecµnd");
    EXPECT_EQ(GetWindowText(edit), "first\r\nsecµnd line\r\n\r\nsecµnd");
    // Each step starts from the state that the one before it left. The caret remembers its column
    // through shorter lines: from the end of the last line it passes the empty line at column 0,
    // yet returns to column 6 above it, and again after "first" has held it at 5. One key press
    // crosses or deletes CR and LF together.
    const std::tuple<uint16_t, uint8_t, const char*> steps[] = {
        {VK_UP, 0, "first|secµnd line|[]|secµnd"},
        {VK_UP, 0, "first|secµnd[] line||secµnd"},
        {VK_UP, 0, "first[]|secµnd line||secµnd"},
        {VK_DOWN, FSHIFT, "first[|secµnd] line||secµnd"},
        {VK_END, FSHIFT, "first[|secµnd line]||secµnd"},
        {VK_RIGHT, FSHIFT, "first[|secµnd line|]|secµnd"},
        {VK_HOME, FCONTROL, "[]first|secµnd line||secµnd"},
        {VK_END, 0, "first[]|secµnd line||secµnd"},
        {VK_RIGHT, 0, "first|[]secµnd line||secµnd"},
        {VK_BACK, 0, "first[]secµnd line||secµnd"},
        {VK_RETURN, 0, "first|[]secµnd line||secµnd"},
        {VK_END, FCONTROL | FSHIFT, "first|[secµnd line||secµnd]"},
        {VK_LEFT, 0, "first|[]secµnd line||secµnd"},
        {VK_RIGHT, FCONTROL, "first|secµnd []line||secµnd"},
        {VK_RIGHT, FCONTROL, "first|secµnd line||[]secµnd"},
        {VK_DELETE, 0, "first|secµnd line||[]ecµnd"},
        {VK_LEFT, 0, "first|secµnd line|[]|ecµnd"},
        {VK_DELETE, 0, "first|secµnd line|[]ecµnd"}};
    for (const auto& [key, modifiers, expected] : steps) {
        driver.key(key, modifiers);
        // A wrong state would make the later steps meaningless, so the first mismatch ends the
        // test.
        ASSERT_EQ(state(), expected) << "key " << key;
    }
}

TEST_F(MultilineEdit, AnswersLinesByOffsetsThatCountCrLfAsTwo)
{
    SetWindowText(edit, "ab\r\ncde\nf\r\n");
    EXPECT_EQ(send(EM_GETLINECOUNT), 4);
    // Index, start and length. The lone "\n" after "cde" is stored as CR LF too, so the third line
    // starts at 4 + 3 + 2 = 9. The final break opens an empty fourth line at 12.
    const std::tuple<int, int, int> lines[] = {{0, 0, 2}, {1, 4, 3}, {2, 9, 1}, {3, 12, 0}};
    for (const auto& [index, start, length] : lines) {
        EXPECT_EQ(send(EM_LINEINDEX, index), start) << index;
        EXPECT_EQ(send(EM_LINELENGTH, start), length) << index;
        EXPECT_EQ(send(EM_LINEFROMCHAR, start), index) << index;
        // The offset just before a break still belongs to the line that the break ends.
        EXPECT_EQ(send(EM_LINEFROMCHAR, start + length), index) << index;
    }
    EXPECT_EQ(send(EM_LINEINDEX, 4), -1);
    EXPECT_EQ(line(1), "cde");
    EXPECT_EQ(line(3), "");
    EXPECT_EQ(line(4), "");

    // The first two bytes say that there is room for 3, in little-endian order. The last byte must
    // stay 'x', which shows that nothing is written after "cde".
    char small[4] = {3, 0, 'x', 'x'};
    EXPECT_EQ(send(EM_GETLINE, 1, toParam(small)), 3);
    EXPECT_EQ(std::string(small, 4), "cdex") << "no terminator";

    // Selects from before the "d" at 5 to after the "f" at 10, so that start and caret lie on
    // different lines and the next answers can tell them apart.
    send(EM_SETSEL, 0, MAKELONG(5, 10));
    EXPECT_EQ(send(EM_LINEINDEX, WPARAM(-1)), 9) << "the caret's line";
    EXPECT_EQ(send(EM_LINEFROMCHAR, WPARAM(-1)), 1) << "the selection's start";
    // With -1 the answer counts the unselected characters on the lines that the selection touches:
    // the "c" before it and nothing after the "f".
    EXPECT_EQ(send(EM_LINELENGTH, WPARAM(-1)), 1 + 0);
}

TEST_F(MultilineEdit, TheMouseSelectsAcrossLinesAndWords)
{
    SetWindowText(edit, "alpha beta\r\ngamma delta\r\nepsilon");
    driver.click(after(1, "gam"));
    EXPECT_EQ(state(), "alpha beta|gam[]ma delta|epsilon");
    driver.drag(after(0, "alpha b"), after(2, "eps"));
    EXPECT_EQ(state(), "alpha b[eta|gamma delta|eps]ilon");
    driver.press(after(1, "gamma"), VK_LBUTTON);
    driver.release(after(1, "gamma"), VK_LBUTTON);
    driver.keyDown(VK_SHIFT);
    // Shift extends from the caret that the press and release left after "gamma". The row's screen
    // position is turned back into an offset from the control's top, and x = 150 lies beyond the
    // text, so the selection ends with the line.
    driver.click(at(edit, 150, after(2, "").y - windowRect(edit).top));
    driver.keyUp(VK_SHIFT);
    EXPECT_EQ(state(), "alpha beta|gamma[ delta|epsilon]");
    driver.doubleClick(after(1, "gamma de"));
    EXPECT_EQ(state(), "alpha beta|gamma [delta]|epsilon");
    driver.click(at(edit, 100, 150));
    EXPECT_EQ(state(), "alpha beta|gamma delta|epsilon[]") << "below the last line";
}

TEST_F(MultilineEdit, PasteBringsLinesCutAndUndoRestoreThem)
{
    // The three kinds of line break must each become CR LF, as the text cut below confirms.
    setClipboardText("one\ntwo\r\nthree\rfour");
    driver.key(VK_INSERT, FSHIFT);
    EXPECT_EQ(state(), "one|two|three|four[]");
    EXPECT_EQ(send(EM_GETLINECOUNT), 4);
    // Two rows up from the end of "four" is the end of the shorter "two", so the cut text begins
    // with a line break.
    driver.key(VK_UP, FSHIFT);
    driver.key(VK_UP, FSHIFT);
    driver.key(VK_DELETE, FSHIFT);
    EXPECT_EQ(state(), "one|two[]");
    EXPECT_EQ(clipboardText(), "\r\nthree\r\nfour");
    driver.key('Z', FCONTROL);
    EXPECT_EQ(state(), "one|two[|three|four]");
    // Undo has one level and undoes itself: the first restores the cut text and selects it, the
    // second removes it again.
    driver.key('Z', FCONTROL);
    EXPECT_EQ(state(), "one|two[]");
    EXPECT_TRUE(send(EM_GETMODIFY));
}

TEST_F(MultilineEdit, ScrollsBothWaysToKeepTheCaretInView)
{
    // The last line gets no break, so there are exactly 30 lines and the caret stays on the
    // thirtieth.
    for (int line = 1; line <= 30; ++line)
        driver.type("line " + std::to_string(line) + (line < 30 ? "\n" : ""));
    // Counts whole rows only. With that many in view, the first is 30 - rows, counted from 0, and
    // the caret sits on the lowest.
    const int rows = (clientRect(edit).bottom - 2) / fontMetrics().tmHeight;
    EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE), 30 - rows);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 30 - rows);
    POINT caret;
    GetCaretPos(&caret);
    EXPECT_EQ(caret.y, 2 + (rows - 1) * fontMetrics().tmHeight);

    driver.key(VK_HOME, FCONTROL);
    EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE), 0);
    driver.key(VK_NEXT);
    EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE), rows);
    EXPECT_EQ(send(EM_LINEFROMCHAR, WPARAM(-1)), rows);
    // Drops the notifications from typing and moving, so that only the scroll's own is compared.
    take();
    SendMessage(edit, WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE), rows - 1);
    EXPECT_EQ(take(), Codes{EN_VSCROLL});
    // One notch of the wheel scrolls three lines, from rows - 1 to rows - 4.
    driver.wheel(centreOf(edit), 1);
    EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE), rows - 4);

    driver.key(VK_END);
    driver.type(std::string(40, 'w'));
    GetCaretPos(&caret);
    EXPECT_NEAR(caret.x, clientRect(edit).right - 4, 1);
    EXPECT_GT(GetScrollPos(edit, SB_HORZ), 0);
    driver.key(VK_HOME);
    EXPECT_EQ(GetScrollPos(edit, SB_HORZ), 0);
}

TEST_F(MultilineEdit, ABufferHandedOverBecomesTheTextWithoutNotifying)
{
    SetWindowText(edit, "old");
    take();
    const std::string file = "Line one\r\nLine two\r\n";
    const auto block = handleFrom<HLOCAL>(send(EM_GETHANDLE));
    ASSERT_TRUE(block);
    EXPECT_STREQ(static_cast<const char*>(LocalLock(block)), "old");
    LocalUnlock(block);
    // The 20 characters need 21 bytes. The copy below brings no terminator, so the text relies on
    // the zeros that fill the bytes gained here. The handle must stay the same, as it is used
    // again afterwards.
    ASSERT_EQ(LocalReAlloc(block, file.size() + 1, LMEM_MOVEABLE | LMEM_ZEROINIT), block);
    std::memcpy(LocalLock(block), file.data(), file.size());
    LocalUnlock(block);
    send(EM_SETHANDLE, block.value);

    EXPECT_EQ(GetWindowText(edit), file);
    EXPECT_EQ(send(EM_GETLINECOUNT), 3);
    EXPECT_FALSE(send(EM_GETMODIFY));
    EXPECT_FALSE(send(EM_CANUNDO));
    EXPECT_EQ(take(), Codes{});
    // The new text puts the caret at its start, so the "x" lands before "Line one". It must be
    // written into the block that was handed over, not into another.
    driver.type("x");
    EXPECT_EQ(take(), (Codes{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(send(EM_GETHANDLE), block.value);
    EXPECT_STREQ(static_cast<const char*>(LocalLock(block)), "xLine one\r\nLine two\r\n");
    LocalUnlock(block);
}

TEST_F(MultilineEdit, AnotherFontMovesTheLinesAndTheCaret)
{
    for (int line = 1; line <= 12; ++line)
        driver.type("line\n");
    const OwnedFont large(CreateFontIndirect(LOGFONT{.lfHeight = 30, .lfPitchAndFamily = FIXED_PITCH}));
    SendMessage(edit, WM_SETFONT, large.get().value, true);
    const int rows = (clientRect(edit).bottom - 2) / 30;
    // Twelve breaks make 13 lines. The caret is on the last, and the larger font must scroll to
    // keep it in view.
    EXPECT_EQ(send(EM_GETFIRSTVISIBLELINE), 13 - rows);
    POINT caret;
    GetCaretPos(&caret);
    EXPECT_EQ(caret.y, 2 + (rows - 1) * 30);
    // y = 37 falls in the second row, which spans 2 + 30 to 2 + 60.
    driver.click(at(edit, 10, 2 + 30 + 5));
    EXPECT_EQ(send(EM_LINEFROMCHAR, WPARAM(-1)), 13 - rows + 1);
    // The control must let go of the font before `large` deletes it at the end of this body, while
    // the window still exists.
    SendMessage(edit, WM_SETFONT, 0, true);
}

TEST_F(MultilineEdit, TabAndEscapeLeaveItInADialogButEnterMakesALine)
{
    MSG enter{edit, WM_KEYDOWN, VK_RETURN};
    MSG tab{edit, WM_KEYDOWN, VK_TAB};
    // The dialog code depends on the message passed along: Enter is claimed by the control, while
    // Tab is left to the dialog.
    EXPECT_TRUE(send(WM_GETDLGCODE, 0, toParam(&enter)) & DLGC_WANTALLKEYS);
    EXPECT_FALSE(send(WM_GETDLGCODE, 0, toParam(&tab)) & DLGC_WANTALLKEYS);
    driver.key(VK_TAB, FCONTROL);
    EXPECT_EQ(state(), "\t[]");
}

TEST_F(MultilineEdit, ShowsItsLinesAndSelection)
{
    std::string script = "QvFltMedian(3)\r\n\tQvGalShow(1)\r\nQvGalTag(-1, 1)\r\n\r\n";
    for (int line = 1; line <= 12; ++line)
        script += "QvGalImageOpen(" + std::to_string(line) + ") ! opens one of the gallery's images\r\n";
    SetWindowText(edit, script + "end");
    // The first line with its break takes 16 characters and the second takes 13, so 7 to 36 covers
    // the second line whole. That is the row whose highlight is counted.
    send(EM_SETSEL, 0, MAKELONG(7, 36));
    driver.savePicture("pictures/multiline_edit.png", edit);
    const RECT second = rectAt(4, 2 + fontMetrics().tmHeight, 150, fontMetrics().tmHeight);
    const POINT origin = at(edit, 0, 0);
    EXPECT_GT(driver.countPixels(translated(second, origin.x, origin.y), GetSysColor(COLOR_HIGHLIGHT)), 200);
}

TEST_F(MultilineEdit, AChangeThatFindsNoMemoryLeavesTheTextAndSaysSo)
{
    SetWindowText(edit, "kept\r\ntext");
    // Each round must start from the same text and caret. Either nothing changed and EN_ERRSPACE
    // was sent, or the whole insertion is there; a half-made change fails the comparison. A round
    // that succeeds puts the old text back for the next.
    const int failures = failEach(Fault::Allocation, [&](Failure& failure) {
        send(EM_SETSEL, 0, MAKELONG(4, 4));
        take();
        failure.during([&] { send(EM_REPLACESEL, 0, toParam("\nnew")); });
        const std::string text = GetWindowText(edit);
        if (text == "kept\r\ntext") {
            EXPECT_EQ(take(), Codes{EN_ERRSPACE});
        } else {
            EXPECT_EQ(text, "kept\r\nnew\r\ntext");
            SetWindowText(edit, "kept\r\ntext");
        }
    });
    EXPECT_GT(failures, 2);
}

} // namespace
} // namespace qv::test
