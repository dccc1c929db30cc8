#pragma once

#include "platform/controls/internal/control.h"
#include "platform/controls/internal/item_list.h"

namespace qv::controls {

class ListControl : public Control {
public:
    using Control::Control;

    LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam) override;

protected:
    /// The row at that height, which may be beyond the items.
    int rowAt(int y) const;
    /// Scrolls the current item into view.
    void showCurrent();

    ItemList list_;

private:
    void paint(HDC dc, const RECT& client) override;

    int rowHeight() const;
    int wholeRows() const;
    RECT rowRect(int index) const;
    void scrollTo(int top);
    void followMouse(uint16_t message, int y);
    void pressKey(uint16_t message, uint16_t key);
    void moveTo(int index, bool toggle, bool dragging = false);
    void notify(int code) const;

    /// Asks the parent, when it draws the items.
    void measureItems();
    void paintOwnItems(HDC dc, const RECT& client);

    int top_ = 0;
    int ownersHeight_ = 0;
    /// Where a selection that is extended with Shift begins.
    int anchor_ = 0;
    bool hasScrollBar_ = false;
};

} // namespace qv::controls
