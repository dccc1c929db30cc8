/*
 * Carries out the messages that read or change a list's items, and works out where a key leads.
 * Messages about one existing item are range-checked in one place before they are passed on, while
 * insertion and marking check their own index. Insertion and deletion shift the current index so
 * that it stays on the same item. Nothing here draws or scrolls; an empty answer tells the caller
 * that the message is not about contents.
 */
#include "platform/controls/internal/item_list.h"

#include "platform/controls/internal/control.h"
#include "platform/kernel/text.h"

namespace qv::controls {

std::optional<LRESULT> ItemList::handle(uint16_t message, int index, LPARAM lParam)
{
    // In a data-only list lParam is the item's value and must not be read as a pointer.
    const auto text = [&] { return dataOnly ? "" : textOrEmpty(pointerFrom<char>(lParam)); };
    const auto add = [&](std::string_view added) {
        // The upper bound places an item after those that compare equal: "b" added to "a", "B",
        // "c" lands at index 2.
        const auto place =
            sorted ? std::ranges::upper_bound(items, added, lessIgnoringCase, &Item::text) : items.end();
        return insert(static_cast<int>(place - items.begin()), added);
    };
    const auto withData = [&](int added) {
        if (dataOnly && has(added))
            items[added].data = lParam;
        return added;
    };
    switch (message) {
    case LB_ADDSTRING:
        return withData(dataOnly ? insert(count(), "") : add(text()));
    case LB_INSERTSTRING:
        return withData(insert(index == LB_ERR ? count() : index, text()));
    case LB_DIR:
        std::ranges::for_each(directoryItems(text(), static_cast<uint16_t>(index)), add);
        return count() - 1;
    case LB_RESETCONTENT:
        items.clear();
        current = LB_ERR;
        return 0;
    case LB_GETCOUNT:
        return count();
    case LB_GETCURSEL:
    case LB_GETCARETINDEX:
        return current;
    case LB_SETCURSEL:
        // An index out of range clears the selection, and the answer is then LB_ERR as well.
        return current = has(index) ? index : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return find(index, text(), message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING:
        index = find(index, text(), false);
        return has(index) ? current = index : LB_ERR;
    // Here wParam is the new state and lParam the item.
    case LB_SETSEL:
        return mark(index != 0, static_cast<int16_t>(lParam));
    case LB_GETSELCOUNT:
        return multiple ? std::ranges::count(items, true, &Item::marked) : LB_ERR;
    case LB_GETSELITEMS:
        return multiple ? listSelection(index, pointerFrom<int16_t>(lParam)) : LB_ERR;
    case LB_DELETESTRING:
    case LB_GETSEL:
    case LB_GETTEXT:
    case LB_GETTEXTLEN:
    case LB_GETITEMDATA:
    case LB_SETITEMDATA:
        return has(index) ? handleItem(message, index, lParam) : LB_ERR;
    default:
        return std::nullopt;
    }
}

LRESULT ItemList::handleItem(uint16_t message, int index, LPARAM lParam)
{
    Item& item = items[index];
    switch (message) {
    case LB_DELETESTRING:
        items.erase(items.begin() + index);
        // Deleting item 2 moves a current index of 5 to 4; deleting the current item leaves none.
        current = current == index ? LB_ERR : current - (current > index);
        return count();
    case LB_GETSEL:
        return isSelected(index);
    case LB_GETITEMDATA:
        return item.data;
    case LB_SETITEMDATA:
        item.data = lParam;
        return true;
    default:
        if (message == LB_GETTEXT && lParam)
            copyText({pointerFrom<char>(lParam), item.text.size() + 1}, item.text);
        return std::ssize(item.text);
    }
}

int ItemList::insert(int index, std::string_view text)
{
    // The count stops at INT16_MAX because indices arrive as signed 16-bit words.
    if (index < 0 || index > count() || count() == INT16_MAX)
        return LB_ERR;
    items.insert(items.begin() + index, {std::string(text)});
    // An insertion at or before the current item pushes it down one. LB_ERR is below every valid
    // index and stays.
    current += current >= index;
    return index;
}

int ItemList::find(int after, std::string_view text, bool exact) const
{
    // Starts after the given item, wraps round and tries that item last: after 1 of 4 items the
    // order is 2, 3, 0, 1. An empty list never reaches the remainder by zero.
    for (int step = 1; step <= count(); ++step) {
        const int index = ((has(after) ? after : -1) + step) % count();
        if (equalsIgnoringCase(std::string_view(items[index].text).substr(0, exact ? SIZE_MAX : text.size()),
                               text))
            return index;
    }
    return LB_ERR;
}

// LB_ERR as the index marks or unmarks all items.
LRESULT ItemList::mark(bool selected, int index)
{
    if (!multiple || (index != LB_ERR && !has(index)))
        return LB_ERR;
    for (Item& item : has(index) ? std::span(items).subspan(index, 1) : std::span(items))
        item.marked = selected;
    return 0;
}

int ItemList::listSelection(int room, int16_t* indices) const
{
    int listed = 0;
    for (int index = 0; index < count() && listed < room; ++index) {
        if (items[index].marked)
            indices[listed++] = static_cast<int16_t>(index);
    }
    return listed;
}

int ItemList::targetOf(uint16_t message, uint16_t key, int page) const
{
    // The search begins after the current item, so typing a letter repeatedly cycles through the
    // items that start with it. Space is refused here, as the list box uses its key press to
    // toggle.
    if (message == WM_CHAR)
        return key > ' ' ? find(current, encodeCharacter(key), false) : LB_ERR;
    const std::pair<uint16_t, int> steps[] = {{VK_UP, -1},         {VK_LEFT, -1},     {VK_DOWN, 1},
                                              {VK_RIGHT, 1},       {VK_PRIOR, -page}, {VK_NEXT, page},
                                              {VK_HOME, -count()}, {VK_END, count()}};
    for (const auto& [known, step] : steps) {
        // The clamp lets Home and End step by the whole count, and brings Down from no current
        // item (-1) to item 0.
        if (known == key && !items.empty())
            return std::clamp(current + step, 0, count() - 1);
    }
    return LB_ERR;
}

} // namespace qv::controls
