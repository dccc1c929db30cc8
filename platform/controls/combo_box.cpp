/*
 * Implements the combo box as a closed field plus a popup list that exists only while it is open.
 * ComboBox owns the items and the choice, and answers the CB_ messages by passing their LB_
 * counterparts to its ItemList. open() creates the popup and hands it the items; DropList then
 * follows the mouse and reports the result through a callback to close(), which destroys the popup
 * before it applies the choice. Keys stay with the combo box, which forwards them while the list
 * is open.
 */
#include "platform/controls/internal/list_control.h"

namespace qv::controls {
namespace {

constexpr int kMostRows = 12;
constexpr int kArrowWidth = 20;

constexpr std::pair<uint16_t, uint16_t> kListMessages[] = {
    {CB_ADDSTRING, LB_ADDSTRING},       {CB_DELETESTRING, LB_DELETESTRING},
    {CB_GETCOUNT, LB_GETCOUNT},         {CB_GETCURSEL, LB_GETCURSEL},
    {CB_GETLBTEXT, LB_GETTEXT},         {CB_GETLBTEXTLEN, LB_GETTEXTLEN},
    {CB_INSERTSTRING, LB_INSERTSTRING}, {CB_RESETCONTENT, LB_RESETCONTENT},
    {CB_FINDSTRING, LB_FINDSTRING},     {CB_SELECTSTRING, LB_SELECTSTRING},
    {CB_SETCURSEL, LB_SETCURSEL},       {CB_GETITEMDATA, LB_GETITEMDATA},
    {CB_SETITEMDATA, LB_SETITEMDATA},   {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT}};

/// The open list of a combo box. It holds the mouse, to learn of a click anywhere else.
class DropList : public ListControl {
public:
    using ListControl::ListControl;

    /// `finish` gets the chosen index, or LB_ERR.
    void open(const ItemList& items, std::function<void(int)> finish)
    {
        // The list works on its own items, so the row under the mouse can change without touching
        // the combo box's choice until the list is finished.
        list_ = items;
        finish_ = std::move(finish);
        showCurrent();
        ShowWindow(window_, SW_SHOWNA);
        SetCapture(window_);
    }

    LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDOWN) {
            follow(message, MAKEPOINT(lParam));
            return 0;
        }
        // Scrolling takes the mouse away from the list; without taking it back, a click elsewhere
        // would no longer close the list.
        if (message == WM_VSCROLL && wParam == SB_ENDSCROLL)
            SetCapture(window_);
        return ListControl::handle(message, wParam, lParam);
    }

private:
    void follow(uint16_t message, POINT point)
    {
        // The row is found first, while the point is still relative to the window; the next line
        // turns it into screen coordinates.
        const int index = PtInRect(clientRect(window_), point) ? rowAt(point.y) : LB_ERR;
        ClientToScreen(window_, &point);
        if (list_.has(index)) {
            list_.current = index;
            repaint();
            // finish_ destroys this window, so nothing that needs it may follow.
            if (message == WM_LBUTTONUP)
                finish_(index);
        } else if (message == WM_LBUTTONDOWN && PtInRect(windowRect(window_), point)) {
            // Because the list holds the mouse, a press on its own scroll bar arrives as an
            // ordinary one and has to be sent on as a press outside the client area.
            const LPARAM position = MAKELONG(point.x, point.y);
            if (SendMessage(window_, WM_NCHITTEST, 0, position) == HTVSCROLL)
                SendMessage(window_, WM_NCLBUTTONDOWN, HTVSCROLL, position);
        } else if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
            // Only a press outside closes the list. The release of the click that opened it also
            // lands outside, and must leave it open.
            finish_(LB_ERR);
        }
    }

    std::function<void(int)> finish_;
};

class ComboBox : public Control, public std::enable_shared_from_this<ComboBox> {
public:
    using Control::Control;

    LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam) override
    {
        for (const auto& [own, forList] : kListMessages) {
            if (message == own)
                return handleAsList(forList, wParam, lParam);
        }
        switch (message) {
        case WM_CREATE:
            list_.sorted = style() & CBS_SORT;
            [[fallthrough]];
        case WM_SIZE:
            // Any other height is set back to that of the field. The size is set only if it
            // differs, or the WM_SIZE that this causes would go on for ever.
            if (const RECT rect = windowRect(window_); heightOf(rect) != fieldHeight())
                SetWindowPos(window_, {}, 0, 0, widthOf(rect), fieldHeight(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        case WM_GETDLGCODE:
            // While the list is open, Return and Escape belong to it and not to the dialog. Tab is
            // excepted, so that it can still move the focus.
            return DLGC_WANTARROWS | DLGC_WANTCHARS | (dropped_ && wParam != VK_TAB ? DLGC_WANTALLKEYS : 0);
        case CB_GETDROPPEDSTATE:
            return dropped_.value;
        case CB_SHOWDROPDOWN:
            wParam ? open() : close(LB_ERR);
            return true;
        case WM_LBUTTONDOWN:
            SetFocus(window_);
            if (focused())
                open();
            return 0;
        case WM_KILLFOCUS:
        case WM_CANCELMODE:
        case WM_DESTROY:
            close(LB_ERR);
            break;
        case WM_SYSKEYDOWN:
            // Alt with Up or Down does the same as F4.
            if (wParam != VK_DOWN && wParam != VK_UP)
                break;
            pressKey(WM_KEYDOWN, VK_F4);
            return 0;
        case WM_KEYDOWN:
        case WM_CHAR:
            pressKey(message, wParam);
            break;
        default:
            break;
        }
        return Control::handle(message, wParam, lParam);
    }

private:
    LRESULT handleAsList(uint16_t message, WPARAM index, LPARAM lParam)
    {
        // The cast restores negative indices: 0xFFFF becomes -1. A message that the list does not
        // answer yields CB_ERR.
        const LRESULT answer = list_.handle(message, static_cast<int16_t>(index), lParam).value_or(CB_ERR);
        if (changesItems(message)) {
            // An open list shows the items as they were when it opened, so it is closed when they
            // change.
            close(LB_ERR);
            // The window text is kept equal to the chosen item. It goes straight to the base
            // class, and the temporary string lives until that call returns.
            Control::handle(WM_SETTEXT, 0, toParam(std::string(list_.currentText()).c_str()));
        }
        return answer;
    }

    void pressKey(uint16_t message, uint16_t key)
    {
        // The message must be compared too, since characters share numbers with keys: a typed "s"
        // has the number of VK_F4.
        const auto is = [&](uint16_t wanted) { return message == WM_KEYDOWN && key == wanted; };
        if (!dropped_)
            is(VK_F4) || is(VK_SPACE) ? open() : choose(list_.targetOf(message, key, kMostRows));
        else if (is(VK_F4) || is(VK_SPACE) || is(VK_RETURN))
            close(static_cast<int>(SendMessage(dropped_, LB_GETCURSEL)));
        else if (is(VK_ESCAPE))
            close(LB_ERR);
        else
            SendMessage(dropped_, message, key);
    }

    void choose(int index)
    {
        // LB_ERR and the present choice end here, so the parent hears only of real changes. A
        // CB_SETCURSEL from the program does not pass through here and sends no CBN_SELCHANGE.
        if (!list_.has(index) || index == list_.current)
            return;
        handleAsList(LB_SETCURSEL, LOWORD(index), 0);
        notifyParent(window_, CBN_SELCHANGE);
    }

    /// Below the box if the screen has room, else above it.
    RECT placeOfList() const
    {
        const RECT box = windowRect(window_);
        const int scrollBar = list_.count() > kMostRows ? GetSystemMetrics(SM_CXVSCROLL) : 0;
        int width = widthOf(box);
        for (const ItemList::Item& item : list_.items)
            width = std::max(width, textWidth(item.text) + 2 * (kTextInset + 1) + scrollBar);
        width = std::min(width, GetSystemMetrics(SM_CXSCREEN));
        // At least one row, so that an empty list can be seen, and at most 12; the 2 is for the
        // border. With rows of 20, three items give 62 and thirty give 242.
        const int height = std::clamp(list_.count(), 1, kMostRows) * listRowHeight() + 2;
        const bool below = box.bottom + height <= GetSystemMetrics(SM_CYSCREEN);
        // The width was limited to the screen above, so the upper bound of the clamp cannot fall
        // below 0.
        return rectAt(std::clamp<int>(box.left, 0, GetSystemMetrics(SM_CXSCREEN) - width),
                      below ? box.bottom : std::max(box.top - height, 0), width, height);
    }

    void open()
    {
        if (dropped_)
            return;
        // Told before the list is measured, so that the parent can still fill it now. The handler
        // may also destroy the combo box, hence the check that follows.
        notifyParent(window_, CBN_DROPDOWN);
        if (!IsWindow(window_))
            return;
        const RECT place = placeOfList();
        dropped_ = CreateWindowEx(WS_EX_NOACTIVATE | WS_EX_TOPMOST, kDropListClass, "",
                                  WS_POPUP | WS_BORDER | WS_VSCROLL, place.left, place.top, widthOf(place),
                                  heightOf(place), topLevelOf(window_), {}, {});
        // The callback holds a shared pointer, so the ComboBox object stays alive as long as the
        // list may still call it.
        if (const auto list = stateOf<DropList>(dropped_))
            list->open(list_, std::bind_front(&ComboBox::close, shared_from_this()));
    }

    void close(int chosen)
    {
        // dropped_ is emptied before the window goes, because close() can be entered again, by a
        // message during the destruction or from handleAsList(). That inner call finds no list
        // and, with LB_ERR, chooses nothing.
        DestroyWindow(std::exchange(dropped_, {}));
        choose(chosen);
    }

    void paint(HDC dc, const RECT& client) override
    {
        paintBackground(dc, CTLCOLOR_BTN);
        drawSmoothBox(dc, client, kCornerRadius, GetSysColor(enabled() ? COLOR_WINDOW : COLOR_BTNFACE),
                      GetSysColor(focused() ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW), focused() ? 2 : 1);
        const int arrowLeft = client.right - kArrowWidth;
        // The text ends where the arrow begins and is shortened with dots if needed; DT_NOPREFIX
        // shows an "&" in an item as it is.
        DrawText(dc, list_.currentText(), makeRect(kTextInset + 1, 1, arrowLeft, client.bottom),
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        drawArrow(dc, makeRect(arrowLeft, 0, client.right, client.bottom), Direction::Down, GetTextColor(dc));
    }

    ItemList list_;
    HWND dropped_;
};

} // namespace

LRESULT comboBoxProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return procedureOf<ComboBox>(window, message, wParam, lParam);
}

LRESULT dropListProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return procedureOf<DropList>(window, message, wParam, lParam);
}

} // namespace qv::controls
