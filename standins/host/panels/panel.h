// Windows of the host beside the images, each showing what was measured on one of them.
#pragma once

#include "platform/user/user.h"
#include "standins/host/user_error.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace qv::host {

/// A window owned by the main window, that paints what its kind has measured. It lives as long as this.
class Panel {
public:
    virtual ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    HWND window() const { return window_; }
    /// Shows it again, after what it shows has changed.
    void repaint() const;

    void moveTo(POINT corner) const;
    /// The size of the whole window, frame included.
    void resize(SIZE size) const;
    /// `SW_SHOWMINIMIZED`, `SW_SHOWMAXIMIZED` or `SW_RESTORE`.
    void show(int how) const;

    /// Called when the user closes the window; it may destroy this.
    std::function<void()> closed;

protected:
    /// The client area is `client` large, and the window stays inactive.
    Panel(const std::string& title, SIZE client);
    virtual void paint(HDC dc, const RECT& client) const = 0;

private:
    static LRESULT procedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

    HWND window_;
};

/// The open panels of one kind, numbered from 0 in the order of opening. Statements act on the selected
/// one, which is the newest until another is selected.
template <class Kind>
class PanelList {
public:
    explicit PanelList(std::string noun) : noun_(std::move(noun)) {}

    Kind& add(std::unique_ptr<Kind> panel)
    {
        const int number = next_++;
        panel->closed = [this, number] { open_.erase(number); };
        selected_ = number;
        return *(open_[number] = std::move(panel));
    }

    /// Throws `UserError` when none is selected.
    Kind& selected() const
    {
        const auto found = open_.find(selected_);
        return found != open_.end() ? *found->second : throw UserError("There is no " + noun_ + " window.");
    }

    int selectedNumber() const { return selected_; }

    void select(int number)
    {
        if (!open_.contains(number))
            throw UserError("There is no " + noun_ + " window number " + std::to_string(number) + ".");
        selected_ = number;
    }

    void close(int number)
    {
        select(number);
        open_.erase(number);
    }

    void closeAll() { open_.clear(); }
    bool empty() const { return open_.empty(); }

private:
    std::string noun_;
    std::map<int, std::unique_ptr<Kind>> open_;
    int next_ = 0;
    int selected_ = -1;
};

} // namespace qv::host
