/*
 * Runs a menu from the press or key that opens it until it is closed or a command is picked. The
 * session holds a stack of levels, the bar at 0 and after it the pop-ups, each opened from the
 * selected item of the level before. Mouse and keys both come down to select(), open() and
 * choose(), which report to the owner by messages. The owner may end the session while it handles
 * one, so later steps look at the depth of the stack again.
 */
#include "platform/kernel/text.h"
#include "platform/user/internal/events.h"
#include "platform/user/internal/frame.h"
#include "platform/user/internal/menu_items.h"

namespace qv::user {
namespace {

int positionOfMnemonic(HMENU menu, char mnemonic)
{
    const std::span<const MenuItem> items = itemsOf(menu);
    const auto found = std::ranges::find_if(
        items, [mnemonic](const MenuItem& item) { return mnemonicOf(item.text) == upperCase(mnemonic); });
    return mnemonic && found != items.end() ? static_cast<int>(found - items.begin()) : -1;
}

/// Below an item of the bar or beside one of a pop-up, and on the screen.
RECT popupRect(HMENU menu, const RECT& item, bool below)
{
    // Equals the pop-up's margin, so the first item of a nested pop-up lines up with the item it
    // opens from.
    constexpr int kRise = 3;
    const auto [width, height] = popupSize(menu);
    const RECT screen = desktop().rect;
    // On a screen 1000 wide, a pop-up 200 wide beside an item from 700 to 900 would end at 1100,
    // so it goes to the left, at 500. The maximum with 0 comes last, so a pop-up larger than the
    // screen keeps its top left corner in view.
    const int beside = item.right + width <= screen.right ? item.right : item.left - width;
    const int left = std::min(below ? item.left : beside, screen.right - width);
    const int top = std::min(below ? item.bottom : item.top - kRise, screen.bottom - height);
    return rectAt(std::max(left, 0), std::max(top, 0), width, height);
}

/// The bar and the pop-ups that are open, from the first press or key until a command is picked.
class MenuSession : public Tracker {
public:
    explicit MenuSession(HWND owner) : Tracker(owner), levels_{{GetMenu(owner), owner}} {}

    void handle(const InputEvent& event) override
    {
        if (event.message == WM_KEYDOWN)
            pressKey(event.wParam);
        else if (event.message == WM_MOUSEMOVE || event.message == WM_LBUTTONUP)
            pointAt(event.point, event.message);
        else if (event.message == WM_LBUTTONDOWN || event.message == WM_RBUTTONDOWN)
            pressAt(event.point);
    }

    void finish() override
    {
        // The order matters: the bar's highlight is removed while level 0 still exists, and
        // clearing the levels then makes depth() answer 0, which other methods take as the end.
        closeBelow(0);
        showSelection(0, -1);
        levels_.clear();
        SendMessage(window(), WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0));
    }

    /// A press outside the menus, or on the title of the one that is open, ends the session.
    void pressAt(POINT point)
    {
        const std::optional<Spot> spot = spotAt(point);
        // With only the bar up, a press on the title already selected opens its pop-up instead of
        // ending the session.
        if (!spot || (spot->level == 0 && spot->position == levels_[0].selected && depth() > 1))
            endTracking();
        else
            pointAt(point, WM_LBUTTONDOWN);
    }

    void select(int level, int position)
    {
        // Moving within the same item must change nothing: otherwise its pop-up would close and
        // the owner get a message at each mouse move.
        if (level >= depth() || levels_[level].selected == position)
            return;
        closeBelow(level);
        showSelection(level, position);
        if (const std::optional<MenuItem> item = selection(level))
            SendMessage(window(), WM_MENUSELECT, item->id, MAKELONG(item->flags, levels_[level].menu.value));
    }

    /// Does what Enter does on the item selected at that level.
    void choose(int level)
    {
        // A copy, as the levels and the menu's items may be gone by the time its id is posted.
        const std::optional<MenuItem> item = selection(level);
        if (!item || !item->isEnabled())
            return;
        if (item->popup()) {
            open(level);
            step(level + 1, 1);
            return;
        }
        endTracking();
        // The command may work for long, or draw by itself: the menus must be gone by then.
        UpdateWindow(GetDesktopWindow());
        PostMessage(window(), WM_COMMAND, item->id);
    }

private:
    struct Level {
        HMENU menu;
        HWND window;
        int selected = -1;
    };

    struct Spot {
        int level;
        int position; ///< -1 on the margin of a pop-up
    };

    /// 0 once the session has ended, which any message to the owner may bring about.
    int depth() const { return static_cast<int>(levels_.size()); }

    std::optional<MenuItem> selection(int level) const
    {
        if (level >= depth())
            return std::nullopt;
        const std::span<const MenuItem> items = itemsOf(levels_[level].menu);
        const int position = levels_[level].selected;
        // The position is checked against the present items, which the owner may have changed
        // since it was selected.
        return position >= 0 && position < std::ssize(items) ? std::optional(items[position]) : std::nullopt;
    }

    std::optional<Spot> spotAt(POINT point) const
    {
        // Deepest first, since a pop-up lies over those it was opened from. Its margin gives -1
        // rather than letting the point reach what is beneath.
        for (int level = depth() - 1; level >= 0; --level) {
            const std::vector<RECT> rects = itemRects(levels_[level].window);
            const auto found =
                std::ranges::find_if(rects, [point](const RECT& rect) { return PtInRect(rect, point); });
            if (found != rects.end())
                return Spot{level, static_cast<int>(found - rects.begin())};
            if (level > 0 && PtInRect(windowRect(levels_[level].window), point))
                return Spot{level, -1};
        }
        return std::nullopt;
    }

    void showSelection(int level, int position)
    {
        levels_[level].selected = position;
        const HWND shown = levels_[level].window;
        // A pop-up keeps its selection in its own state and repaints its client area; the bar is
        // part of the owner's frame, so there the frame is marked instead.
        if (const auto view = stateOf<PopupView>(shown)) {
            view->selected = position;
            InvalidateRect(shown, nullptr, false);
        } else if (Window* owner = findWindow(shown)) {
            owner->selectedMenu = position;
            owner->frameInvalid = true;
        }
    }

    void closeBelow(int level)
    {
        for (; depth() > level + 1; levels_.pop_back())
            DestroyWindow(levels_.back().window);
    }

    void open(int level)
    {
        const std::optional<MenuItem> item = selection(level);
        if (!item || !item->popup() || !item->isEnabled() || depth() > level + 1)
            return;
        SendMessage(window(), WM_INITMENUPOPUP, item->id, levels_[level].selected);
        // The owner may have ended the session while handling that message, so nothing may be
        // opened on the old levels.
        if (depth() != level + 1)
            return;

        const RECT from = menuItemRect(window(), levels_[level].menu, levels_[level].selected);
        const RECT rect = popupRect(item->popup(), from, level == 0);
        OwnedWindow popup(CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kPopupMenuClass, "",
                                         WS_POPUP | WS_VISIBLE, rect.left, rect.top, widthOf(rect),
                                         heightOf(rect), {}, {}, {}));
        attachState<PopupView>(popup.get(), PopupView{item->popup()});
        levels_.push_back({item->popup(), popup.get()});
        popup.take();
    }

    void pointAt(POINT point, uint16_t message)
    {
        const std::optional<Spot> spot = spotAt(point);
        if (!spot || spot->position < 0) {
            if (depth() > 1)
                select(depth() - 1, -1);
            return;
        }
        select(spot->level, spot->position);
        open(spot->level);
        const std::optional<MenuItem> item = selection(spot->level);
        if (message == WM_LBUTTONUP && item && !item->popup())
            choose(spot->level);
    }

    /// Selects the next item in that direction that is no separator.
    void step(int level, int direction)
    {
        if (level >= depth())
            return;
        const std::span<const MenuItem> items = itemsOf(levels_[level].menu);
        const int count = static_cast<int>(items.size());
        // With nothing selected, stepping down gives -1 + 1 = 0, the first. Stepping up starts
        // from 0 instead, so among five items (0 - 1 + 5) % 5 gives 4, the last.
        int position = levels_[level].selected < 0 && direction < 0 ? 0 : levels_[level].selected;
        // Counting the tries ends the search when all items are separators, and an empty menu
        // never reaches the division.
        for (int tries = 0; tries < count; ++tries) {
            position = (position + direction + count) % count;
            if (!items[position].isSeparator())
                return select(level, position);
        }
    }

    bool opensPopup(int level) const
    {
        const std::optional<MenuItem> item = selection(level);
        return item && item->popup();
    }

    void moveSideways(int direction)
    {
        // Taken before step(), which closes the pop-ups: a level above 0 means one was open, so
        // the new title's pop-up is opened too.
        const int level = depth() - 1;
        if (direction < 0 && level > 1)
            return closeBelow(level - 1);
        if (direction > 0 && level > 0 && opensPopup(level))
            return choose(level);
        step(0, direction);
        if (level > 0 && opensPopup(0))
            choose(0);
    }

    void pressKey(uint16_t key)
    {
        const int level = depth() - 1;
        // Escape goes back one pop-up at a time, and ends the session from the bar or the first
        // pop-up.
        if (key == VK_MENU || key == VK_F10 || (key == VK_ESCAPE && level <= 1))
            endTracking();
        else if (key == VK_ESCAPE)
            closeBelow(level - 1);
        else if (key == VK_LEFT || key == VK_RIGHT)
            moveSideways(key == VK_LEFT ? -1 : 1);
        else if ((key == VK_UP || key == VK_DOWN) && level > 0)
            step(level, key == VK_UP ? -1 : 1);
        else if (key == VK_RETURN || (key == VK_DOWN && opensPopup(0)))
            choose(level);
        else if (const char16_t character = characterOf(key); character > ' ' && character <= INT8_MAX)
            pressMnemonic(level, static_cast<char>(character));
    }

    void pressMnemonic(int level, char mnemonic)
    {
        const int position = positionOfMnemonic(levels_[level].menu, mnemonic);
        if (position < 0)
            return MessageBeep();
        select(level, position);
        choose(level);
    }

    std::vector<Level> levels_;
};

// The caller's share keeps the session alive even if the owner ends it while handling WM_INITMENU.
std::shared_ptr<MenuSession> beginSession(HWND owner)
{
    auto session = std::make_shared<MenuSession>(owner);
    beginTracking(session);
    SetCursor(LoadCursor({}, IDC_ARROW));
    SendMessage(owner, WM_INITMENU, GetMenu(owner).value);
    return session;
}

} // namespace

void openMenuAt(const Window& window, POINT onScreen)
{
    beginSession(window.handle)->pressAt(onScreen);
}

bool openMenuByKey(const Window& window, char mnemonic)
{
    // Without a mnemonic the first title is selected but its pop-up stays shut; a mnemonic opens
    // it. An unknown one answers false before any session begins.
    const int position = mnemonic ? positionOfMnemonic(window.menu, mnemonic) : 0;
    if (position < 0 || GetCapture())
        return false;
    const auto session = beginSession(window.handle);
    session->select(0, position);
    if (mnemonic)
        session->choose(0);
    return true;
}

} // namespace qv::user
