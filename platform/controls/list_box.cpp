/*
 * Runs the list box window: each message is offered to the item list first, and what that leaves
 * is handled as scrolling, mouse or keyboard input. Mouse and keys both select through `moveTo`,
 * which updates the current item, the anchor and the marks and then scrolls the item into view.
 * Scrolling goes through `scrollTo`, which keeps the top row in range and repaints, so a change of
 * selection relies on it to become visible. The functions at the end reach list boxes and combo
 * boxes alike by sending messages.
 */
#include "platform/controls/internal/list_control.h"

namespace qv::controls {
namespace {

constexpr int kRowPadding = 4;

} // namespace

LRESULT ListControl::handle(uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // Sign extension turns a low word of 0xFFFF into -1, which stands for no item or for all.
    const int index = static_cast<int16_t>(wParam);
    if (const auto answer = list_.handle(message, index, lParam)) {
        if (message == LB_SETCURSEL || message == LB_SELECTSTRING)
            showCurrent();
        else if (changesItems(message))
            scrollTo(top_);
        return *answer;
    }
    switch (message) {
    case WM_CREATE:
        list_.sorted = style() & LBS_SORT;
        list_.multiple = style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
        // Owner-drawn items without LBS_HASSTRINGS have no text; with both flags set the
        // comparison fails and text is kept.
        list_.dataOnly = (style() & (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS)) == LBS_OWNERDRAWFIXED;
        hasScrollBar_ = style() & WS_VSCROLL;
        measureItems();
        [[fallthrough]];
    case WM_SIZE:
        scrollTo(top_);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL:
        scrollTo(scrollTarget(window_, SB_VERT, wParam, lParam, 1, wholeRows()));
        return 0;
    case LB_GETTOPINDEX:
        return top_;
    // Moves only the current item; marks and the Shift anchor stay as they are.
    case LB_SETCARETINDEX:
        if (!list_.has(index))
            return LB_ERR;
        list_.current = index;
        showCurrent();
        return 0;
    case LB_SETTOPINDEX:
        scrollTo(index);
        return 0;
    case LB_GETITEMRECT:
        *pointerFrom<RECT>(lParam) = rowRect(index);
        return list_.has(index) ? 0 : LB_ERR;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        followMouse(message, MAKEPOINT(lParam).y);
        return 0;
    case WM_KEYDOWN:
    case WM_CHAR:
        pressKey(message, wParam);
        [[fallthrough]];
    default:
        return Control::handle(message, wParam, lParam);
    }
}

int ListControl::rowHeight() const
{
    return ownersHeight_ > 0 ? ownersHeight_ : fontMetrics(font_).tmHeight + kRowPadding;
}

void ListControl::measureItems()
{
    if (!(style() & LBS_OWNERDRAWFIXED))
        return;
    // The structure goes out with the height the font would give, so a parent that leaves it alone
    // gets ordinary rows.
    MEASUREITEMSTRUCT measure{ODT_LISTBOX,
                              static_cast<uint16_t>(GetDlgCtrlID(window_)),
                              0,
                              static_cast<uint16_t>(clientRect(window_).right),
                              static_cast<uint16_t>(fontMetrics(font_).tmHeight + kRowPadding),
                              0};
    SendMessage(GetParent(window_), WM_MEASUREITEM, measure.CtlID, toParam(&measure));
    // At least 1, because 0 would mean that no height was given and other methods divide by the
    // row height.
    ownersHeight_ = std::max<int>(measure.itemHeight, 1);
}

int ListControl::wholeRows() const
{
    // A row cut off at the bottom does not count: 50 pixels hold two rows of 18. A window lower
    // than one row still counts as one, so paging always moves.
    return std::max(clientRect(window_).bottom / rowHeight(), 1);
}

int ListControl::rowAt(int y) const
{
    // Above the window the answer is the row before the top one, which lets a drag scroll upwards.
    // Division alone would round a small negative height to 0 and give the top row.
    return top_ + (y < 0 ? -1 : y / rowHeight());
}

RECT ListControl::rowRect(int index) const
{
    return rectAt(0, (index - top_) * rowHeight(), clientRect(window_).right, rowHeight());
}

void ListControl::scrollTo(int top)
{
    // Ten items with room for four give a last top row of 6; a list that fits gives 0.
    const int last = std::max(list_.count() - wholeRows(), 0);
    top_ = std::clamp(top, 0, last);
    if (hasScrollBar_) {
        SetScrollRange(window_, SB_VERT, 0, last);
        setScrollPage(window_, SB_VERT, wholeRows());
        SetScrollPos(window_, SB_VERT, top_);
    }
    repaint();
}

void ListControl::showCurrent()
{
    const int current = list_.current;
    // With four whole rows and item 9 current, the top row must lie from 6 to 9: 2 becomes 6,
    // while 7 stays.
    scrollTo(list_.has(current) ? std::clamp(top_, current - wholeRows() + 1, current) : top_);
}

void ListControl::followMouse(uint16_t message, int y)
{
    const int index = rowAt(y);
    // A double click on a row other than the current one falls through and acts as a plain press.
    if (message == WM_LBUTTONDBLCLK && list_.has(index) && index == list_.current) {
        notify(LBN_DBLCLK);
    } else if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        SetFocus(window_);
        // Setting the focus sends messages whose handlers may move it elsewhere or change the
        // items, so both are checked afterwards.
        if (focused() && list_.has(index)) {
            SetCapture(window_);
            moveTo(index, (style() & LBS_MULTIPLESEL) || isKeyDown(VK_CONTROL));
        }
    } else if (GetCapture() == window_ && message == WM_LBUTTONUP) {
        ReleaseCapture();
        notify(LBN_SELCHANGE);
    } else if (GetCapture() == window_ && !(style() & LBS_MULTIPLESEL) && list_.has(index) &&
               index != list_.current) {
        moveTo(index, false, true);
    }
}

void ListControl::pressKey(uint16_t message, uint16_t key)
{
    const bool toggle = message == WM_KEYDOWN && key == VK_SPACE;
    // Space acts on the current item, or on the first when there is none.
    const int target = toggle ? std::max(list_.current, 0) : list_.targetOf(message, key, wholeRows());
    // A key that leads nowhere new, such as Down on the last item, sends no notification.
    if (!list_.has(target) || (target == list_.current && !toggle))
        return;
    moveTo(target, toggle);
    notify(LBN_SELCHANGE);
}

// The index must be that of an existing item. Marks change only in lists that allow several
// selections.
void ListControl::moveTo(int index, bool toggle, bool dragging)
{
    list_.current = index;
    // Dragging or holding Shift keeps the anchor, so the selection grows from where it began.
    if (!dragging && !isKeyDown(VK_SHIFT))
        anchor_ = index;
    if (list_.multiple && toggle) {
        // Without a toggle, moving in an LBS_MULTIPLESEL list leaves the marks alone, as does
        // moving with Control held in an extended one.
        list_.items[index].marked = !list_.items[index].marked;
    } else if ((style() & LBS_EXTENDEDSEL) && !isKeyDown(VK_CONTROL)) {
        // With the anchor at 5 and the index at 2, rows 2 to 5 are marked and all others cleared.
        for (int row = 0; row < list_.count(); ++row)
            list_.items[row].marked = row >= std::min(anchor_, index) && row <= std::max(anchor_, index);
    }
    showCurrent();
}

void ListControl::notify(int code) const
{
    if (style() & LBS_NOTIFY)
        notifyParent(window_, code);
}

void ListControl::paintOwnItems(HDC dc, const RECT& client)
{
    const uint16_t disabled = enabled() ? 0 : ODS_DISABLED;
    // Runs to the row at the bottom edge, so that a partly visible one is drawn too.
    for (int index = top_; index < list_.count() && index <= rowAt(client.bottom); ++index) {
        const uint16_t state = (list_.isSelected(index) ? ODS_SELECTED : 0) |
                               (index == list_.current && focused() ? ODS_FOCUS : 0) | disabled;
        askParentToDraw(dc, ODT_LISTBOX, index, rowRect(index), state, list_.items[index].data);
    }
    // An empty list has no item to show the focus on, so the parent is asked to draw item -1 in
    // the first row's place.
    if (list_.items.empty() && focused())
        askParentToDraw(dc, ODT_LISTBOX, -1, rowRect(0), ODS_FOCUS | disabled);
}

void ListControl::paint(HDC dc, const RECT& client)
{
    paintBackground(dc, CTLCOLOR_LISTBOX);
    if (style() & LBS_OWNERDRAWFIXED) {
        paintOwnItems(dc, client);
        return;
    }
    // Read after the parent has chosen the colours and before the loop changes them, so unselected
    // rows get the parent's colour.
    const COLORREF plain = GetTextColor(dc);
    for (int index = top_; index < list_.count() && index <= rowAt(client.bottom); ++index) {
        const RECT row = rowRect(index);
        const bool selected = list_.isSelected(index);
        if (selected)
            fillRect(dc, row, GetSysColor(enabled() ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
        SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : plain);
        DrawText(dc, list_.items[index].text, inflated(row, -kTextInset, 0),
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        // With several selectable, the current item need not be highlighted, so a focus rectangle
        // shows where the keyboard is.
        if (list_.multiple && index == list_.current && focused())
            DrawFocusRect(dc, row);
    }
}

} // namespace qv::controls

namespace qv {
namespace {

/// Sends whichever of the two messages the control understands.
LRESULT sendToList(HWND list, uint16_t forListBox, uint16_t forComboBox, LRESULT index = 0, LPARAM lParam = 0)
{
    // LOWORD sends an index of -1 as 0xFFFF, which the list box reads back as -1.
    return SendMessage(list, hasClass(list, "COMBOBOX") ? forComboBox : forListBox, LOWORD(index), lParam);
}

std::string itemText(HWND list, LRESULT index)
{
    // LB_ERR as the length becomes 0, so an index without an item gives an empty string. The
    // terminating zero goes into the string's own terminator.
    std::string text(std::max<LRESULT>(sendToList(list, LB_GETTEXTLEN, CB_GETLBTEXTLEN, index), 0), '\0');
    sendToList(list, LB_GETTEXT, CB_GETLBTEXT, index, toParam(text.data()));
    return text;
}

} // namespace

int listRowHeight()
{
    return fontMetrics().tmHeight + controls::kRowPadding;
}

int addListItem(HWND list, std::string_view text, intptr_t data)
{
    // The copy supplies the terminating zero that a string_view may lack, and lives until
    // SendMessage has returned.
    const LRESULT index = sendToList(list, LB_ADDSTRING, CB_ADDSTRING, 0, toParam(std::string(text).c_str()));
    sendToList(list, LB_SETITEMDATA, CB_SETITEMDATA, index, data);
    return static_cast<int>(index);
}

std::vector<std::string> listItems(HWND list)
{
    std::vector<std::string> items(sendToList(list, LB_GETCOUNT, CB_GETCOUNT));
    for (LRESULT index = 0; index < std::ssize(items); ++index)
        items[index] = itemText(list, index);
    return items;
}

std::string selectedListItem(HWND list)
{
    // With nothing selected the index is LB_ERR and the result is empty.
    return itemText(list, sendToList(list, LB_GETCURSEL, CB_GETCURSEL));
}

} // namespace qv
