#pragma once

#include "platform/controls/controls.h"

namespace qv::controls {

inline constexpr int kCornerRadius = 4;
/// Between the edge of a field or a list and its text.
inline constexpr int kTextInset = 4;

/// What the standard controls share. One outlives its window until its running messages have returned.
class Control {
public:
    explicit Control(HWND window) : window_(window) {}
    virtual ~Control() = default;

    virtual LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam);

protected:
    /// The font is selected, and text is transparent.
    virtual void paint(HDC dc, const RECT& client) = 0;

    /// Lets the parent choose the colours, and fills the client area.
    void paintBackground(HDC dc, int kind) const;
    /// Sends WM_DRAWITEM to the parent.
    void askParentToDraw(HDC dc, uint16_t type, int item, const RECT& rect, uint16_t state,
                         intptr_t data = 0) const;
    void repaint() const { InvalidateRect(window_, nullptr, false); }
    uint32_t style() const { return windowStyle(window_); }
    bool enabled() const { return IsWindowEnabled(window_); }
    bool focused() const { return GetFocus() == window_; }

    const HWND window_;
    HFONT font_;

private:
    void paintBorder() const;
};

template <class T>
LRESULT procedureOf(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    const auto control = message == WM_NCCREATE ? attachState<T>(window, window) : stateOf<T>(window);
    return control ? control->handle(message, wParam, lParam)
                   : DefWindowProc(window, message, wParam, lParam);
}

LRESULT buttonProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
LRESULT staticProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
LRESULT editProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
LRESULT comboBoxProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
LRESULT dropListProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
LRESULT scrollBarProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

inline constexpr const char* kDropListClass = "COMBOLBOX";

SIZE buttonSize(uint32_t style, std::string_view text, HFONT font);
SIZE staticSize(uint32_t style, std::string_view text, HFONT font, int width);

/// The UTF-8 of what a WM_CHAR carries.
std::string encodeCharacter(uint16_t character);

} // namespace qv::controls
