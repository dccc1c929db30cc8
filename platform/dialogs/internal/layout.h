#pragma once

#include "platform/dialogs/declaration.h"

namespace qv::dialogs {

struct PlacedControl {
    const ui::Item* item;
    RECT rect;
    uint32_t style;
    uint32_t exStyle;
};

struct Layout {
    /// Of the client area.
    SIZE size;
    std::vector<PlacedControl> controls;
};

/// The module holds the pictures and panes that the dialog names.
Layout layOut(const ui::Dialog& dialog, HINSTANCE module);

} // namespace qv::dialogs
