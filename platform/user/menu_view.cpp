/*
 * Measures, lays out and paints the menu bar and the pop-up windows, and tells where their items
 * are on the screen. The same two layout functions serve painting, with rectangles in the window's
 * own coordinates, and itemRects(), with the window's place on the screen, so the pointer finds
 * items where they are drawn. Each layout has one rectangle per item, separators included, so an
 * index into it is also a position in the menu.
 */
#include "platform/user/internal/frame.h"
#include "platform/user/internal/menu_items.h"

namespace qv::user {
namespace {

constexpr int kBarPadding = 9;
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 7;
constexpr int kPopupMargin = 3;
constexpr int kGutter = 24; ///< for the tick on the left, and the arrow on the right
constexpr int kKeyGap = 28;
constexpr int kOneLine = DT_SINGLELINE | DT_VCENTER;
constexpr COLORREF kRule = RGB(218, 220, 223);

std::string_view labelOf(const MenuItem& item)
{
    return std::string_view(item.text).substr(0, item.text.find('\t'));
}

// Starts after the tab: in "&Open\tCtrl+O" the label has 5 characters and the key's name begins at
// 6. Without a tab the label is the whole text, and the minimum keeps the start from passing its
// end, where substr() would throw.
std::string_view keyNameOf(const MenuItem& item)
{
    return std::string_view(item.text).substr(std::min(labelOf(item).size() + 1, item.text.size()));
}

int heightOfItem(const MenuItem& item)
{
    return item.isSeparator() ? kSeparatorHeight : kItemHeight;
}

std::vector<RECT> layOutBar(HMENU menu, const RECT& bar)
{
    std::vector<RECT> rects;
    int left = bar.left;
    for (const MenuItem& item : itemsOf(menu)) {
        // A title 30 wide gets 30 + 2 * 9 = 48. One row is left free at the bottom for the rule
        // that paintMenuBar() draws.
        rects.push_back(
            rectAt(left, bar.top, measureText(labelOf(item)).width + 2 * kBarPadding, heightOf(bar) - 1));
        left = rects.back().right;
    }
    return rects;
}

std::vector<RECT> layOutPopup(HMENU menu, const RECT& popup)
{
    std::vector<RECT> rects;
    const RECT inside = inflated(popup, -kPopupMargin, -kPopupMargin);
    int top = inside.top;
    for (const MenuItem& item : itemsOf(menu)) {
        rects.push_back(rectAt(inside.left, top, widthOf(inside), heightOfItem(item)));
        top = rects.back().bottom;
    }
    return rects;
}

/// Paints the item's background, and sets and answers the colour of its text.
COLORREF beginItem(HDC context, const MenuItem& item, const RECT& rect, bool selected)
{
    // A disabled item still shows that it is selected, but in kRule rather than the highlight
    // colour.
    if (selected)
        fillRect(context, rect, item.isEnabled() ? GetSysColor(COLOR_HIGHLIGHT) : kRule);
    const COLORREF ink = GetSysColor(!item.isEnabled() ? COLOR_GRAYTEXT
                                     : selected        ? COLOR_HIGHLIGHTTEXT
                                                       : COLOR_MENUTEXT);
    SetTextColor(context, ink);
    return ink;
}

void paintPopupItem(HDC context, const MenuItem& item, const RECT& rect, bool selected)
{
    if (item.isSeparator()) {
        fillRect(context, centredIn(rect, widthOf(rect) - 2 * kPopupMargin, 1), kRule);
        return;
    }
    const COLORREF ink = beginItem(context, item, rect, selected);
    const RECT text = inflated(rect, -kGutter, 0);
    DrawText(context, labelOf(item), text, kOneLine);
    // DT_NOPREFIX keeps an '&' in the key's name as it is instead of underlining what follows.
    DrawText(context, keyNameOf(item), text, kOneLine | DT_RIGHT | DT_NOPREFIX);
    if (item.flags & MF_CHECKED)
        drawCheckMark(context, {rect.left, rect.top, text.left, rect.bottom}, ink);
    if (item.popup())
        drawArrow(context, {text.right, rect.top, rect.right, rect.bottom}, Direction::Right, ink);
}

void paintPopup(HWND popup, const PopupView& view)
{
    const PaintContext context(popup);
    fillRect(context, clientRect(popup), GetSysColor(COLOR_MENU));
    frameRect(context, clientRect(popup), GetSysColor(COLOR_WINDOWFRAME));
    SetBkMode(context, TRANSPARENT);
    const std::vector<RECT> rects = layOutPopup(view.menu, clientRect(popup));
    for (int index = 0; index < std::ssize(rects); ++index)
        paintPopupItem(context, itemsOf(view.menu)[index], rects[index], index == view.selected);
}

} // namespace

void paintMenuBar(HDC context, const Window& window, const RECT& bar)
{
    // Puts back the clipping and text colour changed below when the function returns.
    const SavedContext saved(context);
    IntersectClipRect(context, bar.left, bar.top, bar.right, bar.bottom);
    fillRect(context, bar, GetSysColor(COLOR_MENU));
    fillRect(context, rectAt(bar.left, bar.bottom - 1, widthOf(bar), 1), kRule);
    const std::vector<RECT> rects = layOutBar(window.menu, bar);
    for (int index = 0; index < std::ssize(rects); ++index) {
        const MenuItem& item = itemsOf(window.menu)[index];
        beginItem(context, item, rects[index], index == window.selectedMenu);
        DrawText(context, labelOf(item), rects[index], kOneLine | DT_CENTER);
    }
}

LRESULT popupMenuProcedure(HWND popup, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    const auto view = stateOf<PopupView>(popup);
    // CreateWindowEx() runs this before attachState() has given the window its view, so until then
    // the default procedure answers.
    if (message != WM_PAINT || !view)
        return DefWindowProc(popup, message, wParam, lParam);
    paintPopup(popup, *view);
    return 0;
}

SIZE popupSize(HMENU menu)
{
    // The widest label and the widest key name may be on different items, so each column is
    // measured by itself. With 100 and 50 the width is 100 + (28 + 50) + 2 * (24 + 3) = 232;
    // without key names the gap is left out too.
    int labels = 2 * kGutter;
    int keyNames = 0;
    int height = 0;
    for (const MenuItem& item : itemsOf(menu)) {
        labels = std::max<int>(labels, measureText(labelOf(item)).width);
        if (!keyNameOf(item).empty())
            keyNames = std::max(keyNames, kKeyGap + textWidth(keyNameOf(item)));
        height += heightOfItem(item);
    }
    return makeSize(labels + keyNames + 2 * (kGutter + kPopupMargin), height + 2 * kPopupMargin);
}

std::vector<RECT> itemRects(HWND handle)
{
    const Window* window = findWindow(handle);
    if (!window)
        return {};
    const RECT outer = windowOnScreen(*window);
    // A pop-up is laid out here in its whole window but in its client area when painted, which
    // agree only while it has no border of its own.
    if (const auto view = stateOf<PopupView>(handle))
        return layOutPopup(view->menu, outer);
    return layOutBar(window->menu, translated(layOutFrame(*window).menuBar, outer.left, outer.top));
}

} // namespace qv::user

RECT qv::menuItemRect(HWND window, HMENU menu, int position)
{
    using namespace qv::user;
    const auto showsMenu = [menu](const Window& other) {
        const auto view = stateOf<PopupView>(other.handle);
        return view && view->menu == menu;
    };
    // A menu does not record which window shows it, so an open pop-up is searched for by its view.
    const std::vector<RECT> rects = itemRects(GetMenu(window) == menu ? window : findWindowIf(showsMenu));
    return position >= 0 && position < std::ssize(rects) ? rects[position] : RECT{};
}
