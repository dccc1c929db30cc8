#include "platform/controls/internal/control.h"
#include "platform/controls/internal/edited_text.h"
#include "platform/kernel/text.h"

namespace qv::controls {
namespace {

constexpr uint16_t kDeleteCharacter = 0x7F;

/// The editing command of a key with the modifiers that are down; WM_NULL for none.
uint16_t commandOfKey(uint16_t key)
{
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

class Edit : public Control {
public:
    using Control::Control;

    LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_CREATE:
            line_.reset(textOrEmpty(pointerFrom<CREATESTRUCT>(lParam)->lpszName));
            return 0;
        case WM_SETTEXT:
            line_.reset(textOrEmpty(pointerFrom<char>(lParam)));
            announceChange(false);
            return true;
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_WANTARROWS;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Control::handle(message, wParam, lParam);
            changeFocus(message == WM_SETFOCUS);
            return 0;
        case WM_SIZE:
            showCaretPosition();
            return 0;
        case WM_CHAR:
            type(wParam);
            return 0;
        case WM_KEYDOWN:
            pressKey(wParam);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            followMouse(message, wParam, MAKEPOINT(lParam).x);
            return 0;
        default:
            break;
        }
        return obey(message, wParam, lParam);
    }

private:
    LRESULT obey(uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case EM_GETSEL:
            return MAKELONG(static_cast<int>(line_.start()), static_cast<int>(line_.end()));
        case EM_SETSEL:
            line_.select(LOWORD(lParam), HIWORD(lParam));
            showCaretPosition();
            return true;
        case EM_GETMODIFY:
            return modified_;
        case EM_LIMITTEXT:
            limit_ = wParam == 0 ? EditedText::kLongest : std::min<size_t>(wParam, EditedText::kLongest);
            return 0;
        case EM_REPLACESEL:
            replace(textOrEmpty(pointerFrom<char>(lParam)));
            return 0;
        case EM_CANUNDO:
            return line_.canUndo();
        case EM_UNDO:
        case WM_UNDO:
            return undo();
        case WM_COPY:
        case WM_CUT:
            if (!line_.selection().empty())
                setClipboardText(line_.selection());
            if (message == WM_CUT)
                enter("");
            return 0;
        case WM_CLEAR:
            enter("");
            return 0;
        case WM_PASTE:
            if (const std::string text = clipboardText(); !text.empty())
                enter(text.substr(0, text.find_first_of("\r\n")));
            return 0;
        default:
            return Control::handle(message, wParam, lParam);
        }
    }

    bool readOnly() const { return style() & ES_READONLY; }

    bool undo()
    {
        if (readOnly() || !line_.undo())
            return false;
        announceChange(true);
        return true;
    }

    void enter(std::string_view text)
    {
        if (!readOnly())
            replace(text);
    }

    void replace(std::string_view text)
    {
        const bool tooLong =
            !text.empty() && line_.text().size() - line_.selection().size() + text.size() > limit_;
        if (line_.replaceSelection(text, limit_))
            announceChange(true);
        if (tooLong) {
            MessageBeep();
            notifyParent(window_, EN_MAXTEXT);
        }
    }

    void erase(bool forward)
    {
        const bool word = isKeyDown(VK_CONTROL);
        if (line_.selection().empty() && !readOnly())
            line_.moveCaret(forward ? line_.after(line_.caret(), word) : line_.before(line_.caret(), word),
                            true);
        enter("");
    }

    void announceChange(bool byEditing)
    {
        modified_ = byEditing;
        DefWindowProc(window_, WM_SETTEXT, 0, toParam(line_.text().c_str()));
        showCaretPosition();
        notifyParent(window_, EN_UPDATE);
        notifyParent(window_, EN_CHANGE);
    }

    void type(uint16_t character)
    {
        if (character == '\b')
            erase(false);
        else if (character >= ' ' && character != kDeleteCharacter)
            enter(encodeCharacter(character));
    }

    void pressKey(uint16_t key)
    {
        const bool extend = isKeyDown(VK_SHIFT);
        const bool control = isKeyDown(VK_CONTROL);
        const bool collapse = !extend && !line_.selection().empty();
        if (const uint16_t command = commandOfKey(key))
            SendMessage(window_, command);
        else if (key == VK_DELETE)
            erase(true);
        else if (key == 'A' && control)
            line_.select(0, SIZE_MAX);
        else if (key == VK_LEFT)
            line_.moveCaret(collapse ? line_.start() : line_.before(line_.caret(), control), extend);
        else if (key == VK_RIGHT)
            line_.moveCaret(collapse ? line_.end() : line_.after(line_.caret(), control), extend);
        else if (key == VK_HOME || key == VK_END)
            line_.moveCaret(key == VK_HOME ? 0 : SIZE_MAX, extend);
        showCaretPosition();
    }

    void followMouse(uint16_t message, WPARAM keys, int x)
    {
        if (message == WM_LBUTTONDOWN) {
            SetFocus(window_);
            if (!focused())
                return;
            SetCapture(window_);
            line_.moveCaret(positionAt(x), keys & MK_SHIFT);
        } else if (message == WM_LBUTTONDBLCLK) {
            line_.selectWordAt(positionAt(x));
        } else if (GetCapture() != window_) {
            return;
        } else if (message == WM_MOUSEMOVE) {
            line_.moveCaret(positionAt(x), true);
        } else {
            ReleaseCapture();
        }
        showCaretPosition();
    }

    void changeFocus(bool gained)
    {
        if (gained) {
            CreateCaret(window_, 1, fontMetrics(font_).tmHeight);
            showCaretPosition();
            ShowCaret(window_);
        } else {
            DestroyCaret();
        }
        notifyParent(window_, gained ? EN_SETFOCUS : EN_KILLFOCUS);
    }

    int widthUpTo(size_t position) const
    {
        return textWidth(std::string_view(line_.text()).substr(0, position), font_);
    }
    int xOf(size_t position) const { return kTextInset - scroll_ + widthUpTo(position); }
    int textTop() const { return (clientRect(window_).bottom - fontMetrics(font_).tmHeight + 1) / 2; }

    size_t positionAt(int x) const
    {
        size_t position = 0;
        for (int left = xOf(0); position < line_.text().size();) {
            const size_t next = line_.after(position, false);
            const int width =
                textWidth(std::string_view(line_.text()).substr(position, next - position), font_);
            if (x < left + width / 2)
                break;
            left += width;
            position = next;
        }
        return position;
    }

    void showCaretPosition()
    {
        const int room = std::max(clientRect(window_).right - 2 * kTextInset, 0);
        const int caret = widthUpTo(line_.caret());
        scroll_ = std::clamp(scroll_, caret - room, caret);
        scroll_ = std::clamp(scroll_, 0, std::max(widthUpTo(SIZE_MAX) - room, 0));
        if (focused())
            SetCaretPos(xOf(line_.caret()), textTop());
        repaint();
    }

    void paint(HDC dc, const RECT& client) override
    {
        paintBackground(dc, readOnly() ? CTLCOLOR_STATIC : CTLCOLOR_EDIT);
        IntersectClipRect(dc, kTextInset - 1, 0, client.right - kTextInset + 1, client.bottom);
        TextOut(dc, xOf(0), textTop(), line_.text());
        if (!focused())
            return;
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOut(dc, xOf(line_.start()), textTop(), line_.selection());
    }

    EditedText line_;
    size_t limit_ = EditedText::kLongest;
    /// The pixels of text that lie left of the window.
    int scroll_ = 0;
    bool modified_ = false;
};

} // namespace

LRESULT editProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return procedureOf<Edit>(window, message, wParam, lParam);
}

} // namespace qv::controls
