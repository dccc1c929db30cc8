/*
 * Implements a text field of one or many lines. EditedText holds the text, the selection, the
 * caret and the undo state; Edit turns messages into changes of it and draws the result. A message
 * passes from handle to obey, obeyClipboard and at last Control::handle until one answers. What
 * the user enters goes through enter, which refuses it in a read-only field, then replace and
 * announceChange, which stores the window text, brings the caret into view and tells the parent.
 * Positions are byte offsets into the text, and the measuring methods turn them into pixels and
 * back.
 */
#include "platform/controls/internal/control.h"
#include "platform/controls/internal/edited_text.h"
#include "platform/kernel/text.h"

#include <cstring>

namespace qv::controls {
namespace {

// Lies above the space, so type must exclude it by name.
constexpr uint16_t kDeleteCharacter = 0x7F;
constexpr int kTabStopChars = 8;
/// Above the first line of a multi-line edit.
constexpr int kTopMargin = 2;
constexpr std::string_view kLineBreak = "\r\n";

/// The editing command of a key with the modifiers that are down; WM_NULL for none.
uint16_t commandOfKey(uint16_t key)
{
    // These are tried before the pairs with Shift, so Insert with both keys down copies rather
    // than pastes.
    constexpr std::pair<uint16_t, uint16_t> kWithControl[] = {
        {'C', WM_COPY}, {VK_INSERT, WM_COPY}, {'X', WM_CUT}, {'V', WM_PASTE}, {'Z', WM_UNDO}};
    for (const auto& [known, command] : kWithControl) {
        if (known == key && isKeyDown(VK_CONTROL))
            return command;
    }
    if (!isKeyDown(VK_SHIFT))
        return WM_NULL;
    return key == VK_INSERT ? WM_PASTE : key == VK_DELETE ? WM_CUT : WM_NULL;
}

/// Every CR, LF or CR LF becomes a CR LF.
std::string withLineBreaks(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    // A lone CR or LF grows to two bytes, so "a\nb" becomes four bytes long. Only CR before LF
    // counts as one break; LF before CR makes two.
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n') {
            result += text[at];
            continue;
        }
        result += kLineBreak;
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            ++at;
    }
    return result;
}

// The state behind one edit window. Text changes must end in storeWindowText, which also drops the
// cached width, and caret moves in showCaretPosition; otherwise the window text, the scroll bars
// or the view fall behind.
class Edit : public Control {
public:
    using Control::Control;
    ~Edit() override { LocalFree(block_); }
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

    LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_CREATE:
            // The styles are read before setText, which breaks lines according to multiline_. They
            // are not read again, so a later change of ES_MULTILINE has no effect. Answering -1
            // when memory runs out makes the creation fail.
            multiline_ = style() & ES_MULTILINE;
            bars_ = style() & (WS_VSCROLL | WS_HSCROLL);
            return setText(textOrEmpty(pointerFrom<CREATESTRUCT>(lParam)->lpszName), false) ? 0 : -1;
        case WM_SETTEXT:
            return setText(textOrEmpty(pointerFrom<char>(lParam)), true);
        case WM_GETDLGCODE:
            return dialogCode(pointerFrom<MSG>(lParam));
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Control::handle(message, wParam, lParam);
            changeFocus(message == WM_SETFOCUS);
            return 0;
        case WM_SETFONT:
            Control::handle(message, wParam, lParam);
            // The cached width was measured in the old font, and the caret, as tall as a line, has
            // to be made anew.
            widest_.reset();
            if (focused()) {
                CreateCaret(window_, 1, lineHeight());
                ShowCaret(window_);
            }
            showCaretPosition();
            return 0;
        case WM_SIZE:
            showCaretPosition();
            return 0;
        case WM_CHAR:
            type(wParam);
            return 0;
        case WM_KEYDOWN:
            // Breaks instead of returning, so that DefWindowProc also sees the key.
            pressKey(wParam);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            followMouse(message, wParam, MAKEPOINT(lParam));
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            followBar(message == WM_VSCROLL, wParam, lParam);
            return 0;
        default:
            break;
        }
        return obey(message, wParam, lParam);
    }

private:
    LRESULT obey(uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        // A wParam of -1, or 0xFFFF as a 16-bit value, means the line of the caret or of the
        // selection instead of a given one.
        const bool current = static_cast<int16_t>(wParam) == -1;
        switch (message) {
        case EM_GETSEL:
            return MAKELONG(static_cast<int>(text_.start()), static_cast<int>(text_.end()));
        case EM_SETSEL:
            text_.select(LOWORD(lParam), HIWORD(lParam));
            showCaretPosition();
            return true;
        case EM_GETMODIFY:
            return modified_;
        case EM_SETMODIFY:
            modified_ = wParam != 0;
            return 0;
        case EM_GETLINECOUNT:
            return static_cast<LRESULT>(text_.lineCount());
        case EM_LINEINDEX:
            return lineIndex(current ? text_.lineOf(text_.caret()) : wParam);
        case EM_LINELENGTH:
            return current ? unselectedOnSelectedLines() : std::ssize(text_.line(text_.lineOf(wParam)));
        case EM_LINEFROMCHAR:
            // An index past the end is cut to the size of the text and so answers the last line.
            return static_cast<LRESULT>(
                text_.lineOf(current ? text_.start() : std::min<size_t>(wParam, size())));
        case EM_GETLINE:
            return copyLine(wParam, pointerFrom<char>(lParam));
        case EM_GETHANDLE:
            return blockWithText().value;
        case EM_SETHANDLE:
            takeBlock(handleFrom<HLOCAL>(wParam));
            return 0;
        case EM_GETFIRSTVISIBLELINE:
            return topLine_;
        case EM_LIMITTEXT:
            // Zero lifts the limit to the longest text. The limit holds for what replace inserts;
            // setText does not apply it, so a text may already be longer.
            limit_ = wParam == 0 ? EditedText::kLongest : std::min<size_t>(wParam, EditedText::kLongest);
            return 0;
        case EM_REPLACESEL:
            // Calls replace and not enter, so a program can change a read-only edit that the user
            // cannot.
            replace(textOrEmpty(pointerFrom<char>(lParam)));
            return 0;
        case EM_CANUNDO:
            return text_.canUndo();
        case EM_EMPTYUNDOBUFFER:
            text_.forgetUndo();
            return 0;
        case EM_UNDO:
        case WM_UNDO:
            return undo();
        default:
            return obeyClipboard(message, wParam, lParam);
        }
    }

    LRESULT obeyClipboard(uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_COPY:
        case WM_CUT:
            // Without a selection the clipboard keeps what it has. Cutting from a read-only edit
            // still copies, since enter then does nothing.
            if (!text_.selection().empty())
                setClipboardText(text_.selection());
            if (message == WM_CUT)
                enter("");
            return 0;
        case WM_CLEAR:
            enter("");
            return 0;
        case WM_PASTE:
            // A single line takes the text up to its first break: "one\r\ntwo" pastes "one".
            if (const std::string text = clipboardText(); !text.empty())
                enter(multiline_ ? withLineBreaks(text) : text.substr(0, text.find_first_of("\r\n")));
            return 0;
        default:
            return Control::handle(message, wParam, lParam);
        }
    }

    bool readOnly() const { return style() & ES_READONLY; }
    size_t size() const { return text_.text().size(); }

    /// A multi-line edit keeps Enter, which makes a new line, but lets Tab and Esc go to the dialog.
    LRESULT dialogCode(const MSG* message) const
    {
        // A dialog may ask without a key message, and then the answer does not claim Enter.
        const bool enter = message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
        return DLGC_WANTCHARS | DLGC_WANTARROWS | (multiline_ && enter ? DLGC_WANTALLKEYS : 0);
    }

    LRESULT lineIndex(size_t line) const
    {
        return line < text_.lineCount() ? static_cast<LRESULT>(text_.lineStart(line)) : -1;
    }

    // Counts what would remain of the selected lines. With "hello\r\nworld" and 2 to 9 selected,
    // the first line keeps 2 bytes before the selection and the last keeps 12 - 9 = 3 after it, so
    // the answer is 5.
    LRESULT unselectedOnSelectedLines() const
    {
        const size_t first = text_.lineOf(text_.start());
        const size_t last = text_.lineOf(text_.end());
        return static_cast<LRESULT>(text_.start() - text_.lineStart(first) + text_.lineEnd(last) -
                                    text_.end());
    }

    LRESULT copyLine(size_t line, char* buffer) const
    {
        if (!buffer || line >= text_.lineCount())
            return 0;
        // The caller puts the buffer's size into its first two bytes, which the line then
        // overwrites. They are copied out because the buffer may not be aligned for a 16-bit read.
        // A longer line is cut to that size, and no final zero is added.
        uint16_t room = 0;
        std::memcpy(&room, buffer, sizeof room);
        const std::string_view text = text_.line(line).substr(0, room);
        std::memcpy(buffer, text.data(), text.size());
        return std::ssize(text);
    }

    /// Keeps what fits within the longest text, telling the parent when that is not all.
    bool setText(std::string_view text, bool notify)
    try {
        text_.reset(multiline_ ? withLineBreaks(text) : std::string(text));
        // withLineBreaks never shortens a text, so a shorter result shows that it was cut.
        if (text_.text().size() < text.size() && multiline_)
            notifyParent(window_, EN_ERRSPACE);
        topLine_ = scrollX_ = 0;
        // Creation and EM_SETHANDLE pass false, so the parent hears no EN_UPDATE or EN_CHANGE from
        // them.
        if (notify)
            announceChange(false);
        else
            storeWindowText();
        return true;
    } catch (const std::bad_alloc&) {
        notifyParent(window_, EN_ERRSPACE);
        return false;
    }

    void storeWindowText()
    {
        widest_.reset();
        // Goes straight to DefWindowProc, which keeps the window text. Sending WM_SETTEXT to the
        // window would come back to setText and recurse.
        DefWindowProc(window_, WM_SETTEXT, 0, toParam(text_.text().c_str()));
    }

    // The block is made at the first request, then resized and filled anew at each later one, with
    // a byte more than the text for the final zero. On failure the parent hears EN_ERRSPACE and
    // the answer is the block as it stands, null if there is none. The edit keeps ownership.
    HLOCAL blockWithText()
    {
        if (!block_)
            block_ = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, size() + 1);
        if (!block_ || !LocalReAlloc(block_, size() + 1, LMEM_MOVEABLE | LMEM_ZEROINIT)) {
            notifyParent(window_, EN_ERRSPACE);
            return block_;
        }
        char* bytes = static_cast<char*>(LocalLock(block_));
        std::memcpy(bytes, text_.text().c_str(), size() + 1);
        LocalUnlock(block_);
        return block_;
    }

    void takeBlock(HLOCAL block)
    {
        const char* bytes = static_cast<const char*>(LocalLock(block));
        if (!bytes)
            return;
        // The search for the zero stops at the size of the block, so a block without one is taken
        // whole. `text` points into the locked memory, so the unlocking waits until setText has
        // copied it.
        const std::string_view text(bytes, strnlen(bytes, LocalSize(block)));
        const bool taken = setText(text, false);
        LocalUnlock(block);
        if (!taken)
            return;
        // From here the edit owns the new block and frees the former one, unless the caller handed
        // back the same. After a failure above, the new block stays the caller's.
        if (block != block_)
            LocalFree(std::exchange(block_, block));
        modified_ = false;
        showCaretPosition();
    }

    bool undo()
    {
        // When there is nothing to undo, the parent is told nothing. An undo counts as an edit, so
        // it sets modified_ even if it brings back the first text.
        if (readOnly() || !text_.undo())
            return false;
        announceChange(true);
        return true;
    }

    void enter(std::string_view text)
    {
        if (!readOnly())
            replace(text);
    }

    void replace(std::string_view given)
    try {
        const std::string text = multiline_ ? withLineBreaks(given) : std::string(given);
        // Worked out before the replacement, which changes both sizes. With a limit of 10, 8 bytes
        // of text, 3 of them selected, and 6 to insert, 8 - 3 + 6 = 11 is too long. Erasing is
        // exempt, as a text that was set may exceed the limit and must still be erasable without a
        // beep.
        const bool tooLong = !text.empty() && size() - text_.selection().size() + text.size() > limit_;
        if (text_.replaceSelection(text, limit_))
            announceChange(true);
        if (tooLong) {
            MessageBeep();
            notifyParent(window_, EN_MAXTEXT);
        }
    } catch (const std::bad_alloc&) {
        notifyParent(window_, EN_ERRSPACE);
    }

    void erase(bool forward)
    {
        const bool word = isKeyDown(VK_CONTROL);
        // Without a selection, the character or word beside the caret is selected first, so that
        // one path does all erasing. A read-only edit skips this, or the key would move its
        // selection.
        if (text_.selection().empty() && !readOnly())
            text_.moveCaret(forward ? text_.after(text_.caret(), word) : text_.before(text_.caret(), word),
                            true);
        enter("");
    }

    /// The parent may undo the change while it hears of it.
    void announceChange(bool byEditing)
    {
        // The state, the window text and the view are brought up to date before the parent hears
        // of the change, so its handler reads the new text. Nothing follows the notifications,
        // because a handler may have changed the text again.
        modified_ = byEditing;
        storeWindowText();
        showCaretPosition();
        notifyParent(window_, EN_UPDATE);
        notifyParent(window_, EN_CHANGE);
    }

    void type(uint16_t character)
    {
        // Enter and Tab count in a multi-line edit alone. Other control characters are dropped,
        // such as the 3 that Ctrl+C types after pressKey has already copied.
        if (character == '\b')
            erase(false);
        else if (multiline_ && (character == '\r' || character == '\t'))
            enter(character == '\r' ? kLineBreak : "\t");
        else if (character >= ' ' && character != kDeleteCharacter)
            enter(encodeCharacter(character));
    }

    void pressKey(uint16_t key)
    {
        const bool extend = isKeyDown(VK_SHIFT);
        const bool control = isKeyDown(VK_CONTROL);
        // Without Shift, an arrow first collapses a selection to its near side: from 3 to 7, Left
        // goes to 3 and Right to 7.
        const bool collapse = !extend && !text_.selection().empty();
        // Comes before the plain keys, since Shift+Delete cuts rather than erases.
        if (const uint16_t command = commandOfKey(key))
            SendMessage(window_, command);
        else if (key == VK_DELETE)
            erase(true);
        else if (key == 'A' && control)
            text_.select(0, SIZE_MAX);
        else if (key == VK_LEFT)
            text_.moveCaret(collapse ? text_.start() : text_.before(text_.caret(), control), extend);
        else if (key == VK_RIGHT)
            text_.moveCaret(collapse ? text_.end() : text_.after(text_.caret(), control), extend);
        else if (key == VK_HOME || key == VK_END)
            text_.moveCaret(lineBound(key == VK_HOME, control), extend);
        else if (multiline_ && (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT))
            moveAcrossLines(key, extend);
        showCaretPosition();
    }

    size_t lineBound(bool home, bool wholeText) const
    {
        // SIZE_MAX stands for the end of the text, as it does when pressKey selects everything.
        if (wholeText)
            return home ? 0 : SIZE_MAX;
        const size_t line = text_.lineOf(text_.caret());
        return home ? text_.lineStart(line) : text_.lineEnd(line);
    }

    /// Keeps to the column where the caret was before a run of such moves. A page also scrolls by a page.
    void moveAcrossLines(uint16_t key, bool extend)
    {
        const int page = key == VK_PRIOR || key == VK_NEXT ? visibleLines() : 1;
        const int step = key == VK_UP || key == VK_PRIOR ? -page : page;
        const int x = goal_ && goal_->first == text_.caret() ? goal_->second : widthUpTo(text_.caret());
        const int line = std::clamp(lineOfCaret() + step, 0, lineCount() - 1);
        if (page > 1)
            topLine_ = std::clamp(topLine_ + step, 0, lastTopLine());
        text_.moveCaret(positionInLine(line, x), extend);
        goal_ = {text_.caret(), x};
    }

    void followMouse(uint16_t message, WPARAM keys, POINT point)
    {
        if (message == WM_LBUTTONDOWN) {
            SetFocus(window_);
            // The focus may have gone elsewhere while it was being set; no drag starts then.
            if (!focused())
                return;
            SetCapture(window_);
            text_.moveCaret(positionAt(point), keys & MK_SHIFT);
        } else if (message == WM_LBUTTONDBLCLK) {
            text_.selectWordAt(positionAt(point));
        } else if (GetCapture() != window_) {
            // Without the capture no drag is under way, so moving the mouse over the text selects
            // nothing. A double click takes no capture, so its word stays selected until the next
            // press.
            return;
        } else if (message == WM_MOUSEMOVE) {
            text_.moveCaret(positionAt(point), true);
        } else {
            ReleaseCapture();
        }
        showCaretPosition();
    }

    void followBar(bool vertical, WPARAM code, LPARAM lParam)
    {
        if (code == SB_ENDSCROLL)
            return;
        // A step is one line, or one average character sideways, and a page is what fits into
        // view.
        if (vertical)
            topLine_ =
                std::clamp(scrollTarget(window_, SB_VERT, code, lParam, 1, visibleLines()), 0, lastTopLine());
        else
            scrollX_ = std::clamp(scrollTarget(window_, SB_HORZ, code, lParam, averageCharWidth(), room()), 0,
                                  lastScrollX());
        // Does not call showCaretPosition, which would scroll straight back to the caret; the
        // caret may leave the view here.
        updateBars();
        placeCaret();
        repaint();
        notifyParent(window_, vertical ? EN_VSCROLL : EN_HSCROLL);
    }

    void changeFocus(bool gained)
    {
        if (gained) {
            // A new caret is hidden, so it is placed before it is shown.
            CreateCaret(window_, 1, lineHeight());
            showCaretPosition();
            ShowCaret(window_);
        } else {
            DestroyCaret();
            // The selection is drawn while the edit has the focus, so losing it must repaint.
            repaint();
        }
        notifyParent(window_, gained ? EN_SETFOCUS : EN_KILLFOCUS);
    }

    int lineHeight() const { return fontMetrics(font_).tmHeight; }
    // At least 1, because widthOf divides by a multiple of it.
    int averageCharWidth() const { return std::max<int>(fontMetrics(font_).tmAveCharWidth, 1); }
    int lineCount() const { return static_cast<int>(text_.lineCount()); }
    int lineOfCaret() const { return static_cast<int>(text_.lineOf(text_.caret())); }
    int room() const { return std::max(clientRect(window_).right - 2 * kTextInset, 0); }
    // Counts whole lines, but at least one, so that a page always moves: a height of 100 less the
    // margin of 2, with lines of 16, gives 6.
    int visibleLines() const
    {
        return multiline_ ? std::max((clientRect(window_).bottom - kTopMargin) / lineHeight(), 1) : 1;
    }
    int lastTopLine() const { return std::max(lineCount() - visibleLines(), 0); }
    int lastScrollX() const { return std::max(widest() - room(), 0); }

    /// Tabs stop at every eighth average character.
    int widthOf(std::string_view text) const
    {
        const int stop = kTabStopChars * averageCharWidth();
        int width = 0;
        for (;;) {
            const size_t tab = text.find('\t');
            width += textWidth(text.substr(0, tab), font_);
            if (tab == std::string_view::npos)
                return width;
            // Moves to the next stop, even from a position that is itself a stop. With stops at 48
            // pixels, a tab after 12 goes to 48, and one after 48 to 96.
            width = (width / stop + 1) * stop;
            text.remove_prefix(tab + 1);
        }
    }

    /// From the start of its line.
    int widthUpTo(size_t position) const
    {
        const size_t line = text_.lineOf(position);
        return widthOf(text_.line(line).substr(0, position - text_.lineStart(line)));
    }

    int widest() const
    {
        // Measuring all lines is slow, so the result is kept until the text or the font changes.
        if (!widest_) {
            int most = 0;
            for (size_t line = 0; line < text_.lineCount(); ++line)
                most = std::max(most, widthOf(text_.line(line)));
            widest_ = most;
        }
        return *widest_;
    }

    int xOf(size_t position) const { return kTextInset - scrollX_ + widthUpTo(position); }
    int textTop() const
    {
        // A single line is centred: in a height of 21, a line of 16 starts at (21 - 16 + 1) / 2 =
        // 3.
        return multiline_ ? kTopMargin : (clientRect(window_).bottom - lineHeight() + 1) / 2;
    }
    int yOf(size_t line) const { return textTop() + (static_cast<int>(line) - topLine_) * lineHeight(); }

    size_t positionAt(POINT point) const
    {
        const int below = point.y - textTop();
        // Division rounds towards zero, which would put points just above the text into row 0. The
        // second form rounds down: with lines of 16, -1 gives row -1 and -17 gives row -2, so a
        // drag above the window scrolls up.
        const int row = below >= 0 ? below / lineHeight() : -1 - (-below - 1) / lineHeight();
        return positionInLine(std::clamp(topLine_ + row, 0, lineCount() - 1),
                              point.x - kTextInset + scrollX_);
    }

    /// The nearest boundary of a character to `x` pixels from the start of the line.
    size_t positionInLine(int line, int x) const
    {
        const size_t start = text_.lineStart(line);
        const std::string_view text = text_.line(line);
        size_t position = 0;
        for (int left = 0; position < text.size();) {
            // Steps by whole characters, which may take several bytes, and measures from the start
            // of the line, since the width of a tab depends on what precedes it. The middle of a
            // character decides: for one from 0 to 10 pixels, x = 4 stays before it and x = 5 goes
            // past.
            const size_t next = text_.after(start + position, false) - start;
            const int right = widthOf(text.substr(0, next));
            if (x < (left + right) / 2)
                break;
            left = right;
            position = next;
        }
        return start + position;
    }

    void showCaretPosition()
    {
        const int caret = widthUpTo(text_.caret());
        // The inner clamp scrolls just as far as the caret needs: with 100 pixels of room and the
        // caret at 250, 0 becomes 150. The outer one leaves no needless gap after the widest line.
        // The top line below follows the same pattern.
        scrollX_ = std::clamp(std::clamp(scrollX_, caret - room(), caret), 0, lastScrollX());
        if (multiline_)
            topLine_ = std::clamp(std::clamp(topLine_, lineOfCaret() - visibleLines() + 1, lineOfCaret()), 0,
                                  lastTopLine());
        // The bars come before the caret, because showing one can change the client area and the
        // scroll positions.
        updateBars();
        placeCaret();
        repaint();
    }

    void placeCaret() const
    {
        if (focused())
            SetCaretPos(xOf(text_.caret()), yOf(text_.lineOf(text_.caret())));
    }

    /// Showing or hiding a bar sizes the window anew, which may call for the other bar.
    void updateBars()
    {
        // A bar that appears or goes can send WM_SIZE, which leads through showCaretPosition back
        // here; the flag stops that recursion.
        if (!multiline_ || updatingBars_)
            return;
        const ScopedValue<bool> updating(updatingBars_, true);
        // Repeats until the client area stays the same. The limit on passes ends the case where
        // the two bars keep changing each other.
        for (int pass = 0; pass < 3; ++pass) {
            const RECT before = clientRect(window_);
            setBar(SB_VERT, WS_VSCROLL, lastTopLine(), visibleLines(), topLine_);
            setBar(SB_HORZ, WS_HSCROLL, lastScrollX(), room(), scrollX_);
            const RECT after = clientRect(window_);
            if (after.right == before.right && after.bottom == before.bottom)
                return;
            // A client area that grew shows more, so the last scroll positions may now be smaller.
            topLine_ = std::min(topLine_, lastTopLine());
            scrollX_ = std::min(scrollX_, lastScrollX());
        }
    }

    void setBar(int bar, uint32_t style, int last, int page, int position) const
    {
        if (!(bars_ & style))
            return;
        // The range is that of the scroll positions themselves, with the page given apart.
        SetScrollRange(window_, bar, 0, last);
        setScrollPage(window_, bar, page);
        SetScrollPos(window_, bar, position);
    }

    void paint(HDC dc, const RECT& client) override
    {
        // A read-only edit asks for the colours of a static text, so it usually looks like its
        // parent's background.
        paintBackground(dc, readOnly() ? CTLCOLOR_STATIC : CTLCOLOR_EDIT);
        IntersectClipRect(dc, kTextInset - 1, 0, client.right - kTextInset + 1, client.bottom);
        const bool selected = focused() && !text_.selection().empty();
        for (size_t line = topLine_; line < text_.lineCount() && yOf(line) < client.bottom; ++line) {
            const size_t from = text_.lineStart(line);
            const size_t to = text_.lineEnd(line);
            // Clamped to this line, the selection splits it in three. With 2 to 9 selected, a line
            // from 7 to 12 has nothing before the selection, 7 to 9 in it and 9 to 12 after it.
            const size_t selectedFrom = std::clamp(text_.start(), from, to);
            const size_t selectedTo = std::clamp(text_.end(), from, to);
            if (!selected || text_.end() < from || text_.start() > to) {
                drawSpan(dc, line, from, to);
                continue;
            }
            drawSpan(dc, line, from, selectedFrom);
            drawSpan(dc, line, selectedTo, to);
            highlight(dc, line, selectedFrom, selectedTo, text_.end() > to);
        }
    }

    /// The selected part of a line, and its line break when that is selected too.
    void highlight(HDC dc, size_t line, size_t from, size_t to, bool withBreak) const
    {
        // A selected break shows as one average character, which keeps an empty line inside a
        // selection visible.
        const int right = xOf(to) + (withBreak ? averageCharWidth() : 0);
        if (right == xOf(from))
            return;
        fillRect(dc, makeRect(xOf(from), yOf(line), right, yOf(line) + lineHeight()),
                 GetSysColor(COLOR_HIGHLIGHT));
        // The former colour may be the parent's choice, so it is put back for the spans that
        // follow.
        const COLORREF plain = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        drawSpan(dc, line, from, to);
        SetTextColor(dc, plain);
    }

    /// Piece by piece between tabs, each at its place.
    void drawSpan(HDC dc, size_t line, size_t from, size_t to) const
    {
        const std::string_view text = text_.text();
        for (size_t at = from; at < to;) {
            // The minimum also covers a search that finds no tab. As xOf measures from the start
            // of the line, a span lands at the same place however the selection divides the line.
            const size_t tab = std::min(text.find('\t', at), to);
            TextOut(dc, xOf(at), yOf(line), text.substr(at, tab - at));
            at = tab + 1;
        }
    }

    EditedText text_;
    bool multiline_ = false;
    size_t limit_ = EditedText::kLongest;
    /// The pixels of text that lie left of the window, and the first line in view.
    int scrollX_ = 0;
    int topLine_ = 0;
    /// The caret after a move across lines, and the column that the next such move keeps to.
    std::optional<std::pair<size_t, int>> goal_;
    // Empty until widest() is asked for; mutable because that method is const.
    mutable std::optional<int> widest_;
    bool modified_ = false;
    bool updatingBars_ = false;
    /// Those of WS_VSCROLL and WS_HSCROLL that it was made with, since a bar without a range is hidden.
    uint32_t bars_ = 0;
    // A copy of the text for EM_GETHANDLE, not kept in step with later edits. The edit frees it at
    // its end.
    HLOCAL block_;
};

} // namespace

LRESULT editProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return procedureOf<Edit>(window, message, wParam, lParam);
}

} // namespace qv::controls
