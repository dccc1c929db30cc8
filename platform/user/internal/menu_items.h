// What menus hold, and how they are laid out and drawn.
#pragma once

#include "platform/user/internal/tree.h"

#include <span>

namespace qv::user {

struct MenuItem {
    std::string text;
    uint16_t id = 0; ///< or the pop-up's handle
    uint16_t flags = 0;

    HMENU popup() const { return flags & MF_POPUP ? HMENU{id} : HMENU{}; }
    bool isSeparator() const { return flags & MF_SEPARATOR; }
    bool isEnabled() const { return !(flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)); }
};

/// None for a stale menu. Valid until the next message is sent.
std::span<const MenuItem> itemsOf(HMENU menu);

/// What a window of the pop-up class shows.
struct PopupView {
    HMENU menu;
    int selected = -1;
};

SIZE popupSize(HMENU menu);
/// One for each item, on the screen, for a window with a bar or one of the pop-up class.
std::vector<RECT> itemRects(HWND window);

} // namespace qv::user
