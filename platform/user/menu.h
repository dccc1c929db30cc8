// Menus and accelerators. In an item's text '&' marks the mnemonic and a tab starts the key's name.
#pragma once

#include "platform/kernel/resource.h"
#include "platform/user/messages.h"

#include <string>
#include <vector>

inline constexpr uint16_t MF_BYCOMMAND = 0x0000;
inline constexpr uint16_t MF_BYPOSITION = 0x0400;
inline constexpr uint16_t MF_STRING = 0x0000;
inline constexpr uint16_t MF_ENABLED = 0x0000;
inline constexpr uint16_t MF_UNCHECKED = 0x0000;
inline constexpr uint16_t MF_GRAYED = 0x0001;
inline constexpr uint16_t MF_DISABLED = 0x0002;
inline constexpr uint16_t MF_CHECKED = 0x0008;
inline constexpr uint16_t MF_POPUP = 0x0010;
inline constexpr uint16_t MF_SEPARATOR = 0x0800;

inline constexpr uint8_t FSHIFT = 0x04;
inline constexpr uint8_t FCONTROL = 0x08;
inline constexpr uint8_t FALT = 0x10;

namespace qv {

/// A command, a pop-up with its items, or with `{}` a separator.
struct MenuEntry {
    MenuEntry() = default;
    MenuEntry(const char* text, int id, uint16_t flags = 0) : text(text), id(id), flags(flags) {}
    MenuEntry(const char* text, std::initializer_list<MenuEntry> items)
        : text(text), flags(MF_POPUP), items(items)
    {
    }

    const char* text = "";
    int id = 0;
    uint16_t flags = MF_SEPARATOR;
    std::vector<MenuEntry> items;
};

/// `const Menu bar{"MAIN", {{"&File", {{"&Open...\tCtrl+O", kOpen}, {}, {"E&xit", kExit}}}}};`
struct Menu : Resource {
    static constexpr ResourceKind kKind = ResourceKind::Menu;

    Menu(ResourceId id, std::initializer_list<MenuEntry> items) : Resource(kKind, id), items(items) {}

    std::vector<MenuEntry> items;
};

/// `const Accelerators keys{"MAIN", {{FCONTROL, 'O', kOpen}, {0, VK_F1, kHelp}}};`
struct Accelerators : Resource {
    static constexpr ResourceKind kKind = ResourceKind::Accelerators;

    struct Entry {
        uint8_t modifiers;
        uint16_t key;
        int command;
    };

    Accelerators(ResourceId id, std::initializer_list<Entry> entries) : Resource(kKind, id), entries(entries)
    {
    }

    std::vector<Entry> entries;
};

} // namespace qv

using HACCEL = const qv::Accelerators*;

QV_PLATFORM HMENU CreateMenu();
QV_PLATFORM HMENU CreatePopupMenu();
QV_PLATFORM HMENU LoadMenu(HINSTANCE module, qv::ResourceId id);
/// Also destroys its pop-ups.
QV_PLATFORM bool DestroyMenu(HMENU menu);

QV_PLATFORM HMENU GetMenu(HWND window);
/// The window's own copy of the system menu, made when it is first asked for: Restore, Move, Size,
/// Minimize, Maximize, a separator and Close, with their SC_ commands. `DefWindowProc` refuses a command
/// whose item is greyed. `revert` drops the copy and answers none.
QV_PLATFORM HMENU GetSystemMenu(HWND window, bool revert);
/// The previous menu becomes the caller's.
QV_PLATFORM bool SetMenu(HWND window, HMENU menu);
/// Shows changes made to the bar.
QV_PLATFORM void DrawMenuBar(HWND window);

/// With MF_POPUP `id` is the value of the pop-up's handle, which the menu then owns.
QV_PLATFORM bool AppendMenu(HMENU menu, uint16_t flags, int id = 0, std::string_view text = {});

/// `item` is a position with MF_BYPOSITION, else a command, which is also looked for in the pop-ups.
QV_PLATFORM bool InsertMenu(HMENU menu, int item, uint16_t flags, int id = 0, std::string_view text = {});
QV_PLATFORM bool ModifyMenu(HMENU menu, int item, uint16_t flags, int id, std::string_view text);
QV_PLATFORM bool DeleteMenu(HMENU menu, int item, uint16_t flags);
/// These three answer the flags as they were, or -1 when there is no such item.
QV_PLATFORM int CheckMenuItem(HMENU menu, int item, uint16_t flags);
QV_PLATFORM int EnableMenuItem(HMENU menu, int item, uint16_t flags);
QV_PLATFORM int GetMenuState(HMENU menu, int item, uint16_t flags);
QV_PLATFORM std::string GetMenuString(HMENU menu, int item, uint16_t flags);
/// The command of the item at that position: -1 for a pop-up or when there is no such item, 0 for a
/// separator.
QV_PLATFORM int GetMenuItemID(HMENU menu, int position);

/// -1 for a stale menu.
QV_PLATFORM int GetMenuItemCount(HMENU menu);
QV_PLATFORM HMENU GetSubMenu(HMENU menu, int position);

QV_PLATFORM HACCEL LoadAccelerators(HINSTANCE module, qv::ResourceId id);
/// Sends the key's WM_COMMAND, unless its menu item is greyed once the window has had WM_INITMENUPOPUP.
/// True when the key is in the table and the window is enabled.
QV_PLATFORM bool TranslateAccelerator(HWND window, HACCEL table, const MSG* message);

namespace qv {

/// Where an item of the window's bar, or of a pop-up that is open, is on the screen; else empty.
QV_PLATFORM RECT menuItemRect(HWND window, HMENU menu, int position);

/// The text as it is shown: without single '&'.
QV_PLATFORM std::string withoutMnemonic(std::string_view text);

} // namespace qv
