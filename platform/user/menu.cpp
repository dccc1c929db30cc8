/*
 * Keeps menus as lists of items in one handle table, and builds, searches, changes and destroys
 * them there. A pop-up is a menu of its own, named by the handle value in its item's id and
 * destroyed along with that item. Calls that take an item resolve it with locate() and then read
 * or alter the place found. Accelerators use the same search to refresh the pop-ups above a
 * command and to see whether it is enabled before sending it.
 */
#include "platform/kernel/handle_table.h"
#include "platform/kernel/text.h"
#include "platform/user/internal/menu_items.h"

using namespace qv;
using namespace qv::user;

namespace {

using Items = std::vector<MenuItem>;

/// Bounds every search, since a menu can be made to hold itself.
constexpr int kDeepestNesting = 8;

HandleTable<HMENU, Items>& menus()
{
    // Never freed, so the table stays usable while other static objects are being destroyed.
    static auto& table = *new HandleTable<HMENU, Items>("menu");
    return table;
}

// Points into a menu's vector, so it holds only until items are added or removed there. Test it
// before calling item(), which does not check.
struct Place {
    Items* items = nullptr;
    ptrdiff_t position = 0;

    explicit operator bool() const { return items != nullptr; }
    MenuItem& item() const { return (*items)[position]; }
};

// By position only this menu counts. By command the search is depth first, going into a pop-up
// before the items that follow it. There an item with a pop-up never matches itself, since its id
// is a handle value that may equal some command.
Place locate(HMENU menu, int item, uint16_t flags, int depth = 0)
{
    Items* items = menus().find(menu);
    if (!items || depth > kDeepestNesting)
        return {};
    if (flags & MF_BYPOSITION)
        return item >= 0 && item < std::ssize(*items) ? Place{items, item} : Place{};

    for (ptrdiff_t position = 0; position < std::ssize(*items); ++position) {
        const MenuItem& each = (*items)[position];
        if (const Place inside = locate(each.popup(), item, flags, depth + 1))
            return inside;
        if (!each.popup() && !each.isSeparator() && each.id == static_cast<uint16_t>(item))
            return {items, position};
    }
    return {};
}

MenuItem makeItem(uint16_t flags, int id, std::string_view text)
{
    return {std::string(text), static_cast<uint16_t>(id), static_cast<uint16_t>(flags & ~MF_BYPOSITION)};
}

// Replaces only the bits in the mask and answers what they were: checking a greyed item turns its
// flags from 0x0001 to 0x0009 and answers 0.
int changeFlags(HMENU menu, int item, uint16_t flags, uint16_t mask)
{
    const Place place = locate(menu, item, flags);
    if (!place)
        return -1;
    uint16_t& own = place.item().flags;
    return std::exchange(own, (own & ~mask) | (flags & mask)) & mask;
}

HMENU build(const std::vector<MenuEntry>& entries)
{
    Owned<HMENU, DestroyMenu> menu(CreateMenu());
    for (const MenuEntry& entry : entries) {
        const bool isPopup = entry.flags & MF_POPUP;
        // The guard owns the pop-up until AppendMenu has succeeded; take() then leaves it to the
        // menu. On failure the guards destroy what was built so far.
        Owned<HMENU, DestroyMenu> popup(isPopup ? build(entry.items) : HMENU{});
        if ((isPopup && !popup) ||
            !AppendMenu(menu.get(), entry.flags, isPopup ? popup.get().value : entry.id, entry.text))
            return {};
        popup.take();
    }
    return menu.take();
}

/// Lets the window bring the pop-ups that lead to a command up to date; false if it then cannot be picked.
bool prepareCommand(HWND window, HMENU menu, int command)
{
    for (int depth = 0; menu && depth < kDeepestNesting; ++depth) {
        // Fetched anew at each level, because the window may have changed the items on the message
        // sent in the round before.
        const std::span<const MenuItem> items = itemsOf(menu);
        const auto holder = std::ranges::find_if(
            items, [command](const MenuItem& each) { return bool(locate(each.popup(), command, 0)); });
        if (holder == items.end())
            break;
        if (!holder->isEnabled())
            return false;
        menu = holder->popup();
        SendMessage(window, WM_INITMENUPOPUP, menu.value, holder - items.begin());
    }
    // Looked up after the messages, so the state they set is the one that counts. A command
    // without an item here may still be picked.
    const Place place = locate(menu, command, MF_BYCOMMAND);
    return !place || place.item().isEnabled();
}

} // namespace

// A view of the stored items, not a copy: it ends when items are added or removed. A stale menu
// looks like an empty one.
std::span<const MenuItem> qv::user::itemsOf(HMENU menu)
{
    const Items* items = menus().find(menu);
    return items ? *items : std::span<const MenuItem>{};
}

HMENU CreateMenu()
{
    return menus().emplace();
}

HMENU CreatePopupMenu()
{
    return CreateMenu();
}

HMENU LoadMenu(HINSTANCE module, ResourceId id)
{
    const Menu* resource = findResource<Menu>(module, id);
    return resource ? build(resource->items) : HMENU{};
}

bool DestroyMenu(HMENU menu)
{
    // The share keeps the items readable after the erase. Erasing first also ends the recursion in
    // a menu that holds itself, as the second visit finds nothing to erase.
    const auto items = menus().share(menu);
    if (!menus().erase(menu))
        return false;
    for (const MenuItem& item : *items)
        DestroyMenu(item.popup());
    return true;
}

HMENU GetSystemMenu(HWND handle, bool revert)
{
    struct Entry {
        uint16_t command;
        const char* text;
    };
    static constexpr Entry kEntries[] = {{SC_RESTORE, "&Restore"},    {SC_MOVE, "&Move"},
                                         {SC_SIZE, "&Size"},          {SC_MINIMIZE, "Mi&nimize"},
                                         {SC_MAXIMIZE, "Ma&ximize"},  {0, nullptr},
                                         {SC_CLOSE, "&Close\tAlt+F4"}};
    Window* window = findWindow(handle);
    if (!window || window->has(WS_CHILD))
        return {};
    if (revert) {
        DestroyMenu(std::exchange(window->systemMenu, {}));
        return {};
    }
    if (!window->systemMenu && (window->systemMenu = CreatePopupMenu())) {
        for (const Entry& entry : kEntries)
            AppendMenu(window->systemMenu, entry.text ? MF_STRING : MF_SEPARATOR, entry.command,
                       textOrEmpty(entry.text));
    }
    return window->systemMenu;
}

HMENU GetMenu(HWND handle)
{
    const Window* window = findWindow(handle);
    return window ? window->menu : HMENU{};
}

bool SetMenu(HWND handle, HMENU menu)
{
    const auto window = shareWindow(handle);
    if (!window || window->has(WS_CHILD))
        return false;
    window->menu = menu;
    DrawMenuBar(handle);
    place(*window, window->rect);
    return true;
}

void DrawMenuBar(HWND handle)
{
    if (Window* window = findWindow(handle))
        window->frameInvalid = true;
}

bool AppendMenu(HMENU menu, uint16_t flags, int id, std::string_view text)
{
    return InsertMenu(menu, -1, flags | MF_BYPOSITION, id, text);
}

bool InsertMenu(HMENU menu, int item, uint16_t flags, int id, std::string_view text)
try {
    Place place = locate(menu, item, flags);
    // A position without an item means the end: 7 in a menu of three inserts at 3, and so does the
    // -1 from AppendMenu. A command that is not found inserts nothing.
    if (!place && flags & MF_BYPOSITION)
        place = {menus().find(menu), GetMenuItemCount(menu)};
    if (place)
        place.items->insert(place.items->begin() + place.position, makeItem(flags, id, text));
    return bool(place);
} catch (const std::bad_alloc&) {
    return false;
}

bool ModifyMenu(HMENU menu, int item, uint16_t flags, int id, std::string_view text)
{
    const Place place = locate(menu, item, flags);
    if (!place)
        return false;
    const HMENU previous = std::exchange(place.item(), makeItem(flags, id, text)).popup();
    // Passing the same pop-up again keeps it, so its title can change without losing its items.
    if (previous != place.item().popup())
        DestroyMenu(previous);
    return true;
}

bool DeleteMenu(HMENU menu, int item, uint16_t flags)
{
    const Place place = locate(menu, item, flags);
    if (!place)
        return false;
    // Read before the erase, after which the place no longer refers to this item.
    const HMENU popup = place.item().popup();
    place.items->erase(place.items->begin() + place.position);
    DestroyMenu(popup);
    return true;
}

int CheckMenuItem(HMENU menu, int item, uint16_t flags)
{
    return changeFlags(menu, item, flags, MF_CHECKED);
}

int EnableMenuItem(HMENU menu, int item, uint16_t flags)
{
    return changeFlags(menu, item, flags, MF_GRAYED | MF_DISABLED);
}

int GetMenuState(HMENU menu, int item, uint16_t flags)
{
    const Place place = locate(menu, item, flags);
    return place ? place.item().flags : -1;
}

std::string GetMenuString(HMENU menu, int item, uint16_t flags)
{
    const Place place = locate(menu, item, flags);
    return place ? place.item().text : "";
}

int GetMenuItemID(HMENU menu, int position)
{
    const Place place = locate(menu, position, MF_BYPOSITION);
    if (!place || place.item().popup())
        return -1;
    return place.item().isSeparator() ? 0 : place.item().id;
}

int GetMenuItemCount(HMENU menu)
{
    return menus().find(menu) ? static_cast<int>(itemsOf(menu).size()) : -1;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    const Place place = locate(menu, position, MF_BYPOSITION);
    return place ? place.item().popup() : HMENU{};
}

HACCEL LoadAccelerators(HINSTANCE module, ResourceId id)
{
    return findResource<Accelerators>(module, id);
}

bool TranslateAccelerator(HWND window, HACCEL table, const MSG* message)
{
    if (!table || !IsWindowEnabled(window) ||
        (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN))
        return false;
    const int held = (isKeyDown(VK_SHIFT) ? FSHIFT : 0) | (isKeyDown(VK_CONTROL) ? FCONTROL : 0) |
                     (isKeyDown(VK_MENU) ? FALT : 0);
    // Modifiers must match exactly: Ctrl and Shift together give 0x0C, which an entry with
    // FCONTROL alone, 0x08, does not match.
    const auto entry = std::ranges::find_if(table->entries, [&](const auto& each) {
        return each.key == message->wParam && each.modifiers == held;
    });
    if (entry == table->entries.end())
        return false;

    if (GetMenu(window))
        SendMessage(window, WM_INITMENU, GetMenu(window).value);
    // While a window has the capture no command is sent, yet the key still counts as handled.
    if (!GetCapture() && prepareCommand(window, GetMenu(window), entry->command))
        SendMessage(window, WM_COMMAND, entry->command, MAKELONG(0, 1));
    return true;
}

std::string qv::withoutMnemonic(std::string_view text)
{
    std::string shown;
    for (size_t index = 0; index < text.size(); ++index) {
        // The character after an '&' is copied whatever it is, so "A && &B" becomes "A & B"; an
        // '&' at the very end is dropped.
        if (text[index] != '&' || ++index < text.size())
            shown += text[index];
    }
    return shown;
}
