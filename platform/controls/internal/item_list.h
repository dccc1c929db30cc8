#pragma once

#include "platform/controls/list_box.h"

#include <optional>

namespace qv::controls {

/// The contents and the selection of a list box or a combo box.
class ItemList {
public:
    struct Item {
        std::string text;
        intptr_t data = 0;
        /// Used when several can be selected.
        bool marked = false;
    };

    /// Answers a list box's message about its contents; nothing for any other.
    std::optional<LRESULT> handle(uint16_t message, int index, LPARAM lParam);

    int count() const { return static_cast<int>(items.size()); }
    bool has(int index) const { return index >= 0 && index < count(); }
    bool isSelected(int index) const { return multiple ? items[index].marked : index == current; }
    std::string_view currentText() const { return has(current) ? std::string_view(items[current].text) : ""; }

    /// The item to which a key or a typed character leads from the current one; LB_ERR for none.
    int targetOf(uint16_t message, uint16_t key, int page) const;

    std::vector<Item> items;
    /// The selected item, or among several the one that the keyboard is on.
    int current = LB_ERR;
    bool sorted = false;
    bool multiple = false;
    /// Items are their data alone, with no text.
    bool dataOnly = false;

private:
    int insert(int index, std::string_view text);
    int find(int after, std::string_view text, bool exact) const;
    LRESULT handleItem(uint16_t message, int index, LPARAM lParam);
    LRESULT mark(bool selected, int index);
    int listSelection(int room, int16_t* indices) const;
};

inline constexpr bool changesItems(uint16_t message)
{
    return (message >= LB_ADDSTRING && message <= LB_SETCURSEL) || message == LB_SELECTSTRING ||
           message == LB_DIR;
}

/// What LB_DIR adds.
std::vector<std::string> directoryItems(std::string_view path, uint16_t flags);

} // namespace qv::controls
