// Drawing in windows, and keeping track of what needs it.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/user/messages.h"

struct PAINTSTRUCT {
    HDC hdc;
    bool fErase = false; ///< the background still needs erasing
    RECT rcPaint;
};

/// A fresh context for the visible part of the client area; for the whole screen with no window.
QV_PLATFORM HDC GetDC(HWND window);
/// The same for the whole window, with its frame.
QV_PLATFORM HDC GetWindowDC(HWND window);
QV_PLATFORM bool ReleaseDC(HWND window, HDC context);

/// A context clipped to the update region, which is erased if that was asked for, and then emptied. A
/// second call during one WM_PAINT gets the same region, so several parties may paint in turn.
QV_PLATFORM HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
QV_PLATFORM void EndPaint(HWND window, const PAINTSTRUCT* paint);

/// Null stands for the whole client area. Children are included unless the window has WS_CLIPCHILDREN.
QV_PLATFORM void InvalidateRect(HWND window, const RECT* rect, bool erase);
/// The bounds of the update region; false when it is empty.
QV_PLATFORM bool GetUpdateRect(HWND window, RECT* rect, bool erase = false);
/// Paints what is invalid in the window and its children now.
QV_PLATFORM void UpdateWindow(HWND window);

/// There is one caret, an inverted bar. It starts hidden; hiding is counted. It keeps out of the way of
/// `BeginPaint`, but must be hidden around other drawing.
QV_PLATFORM void CreateCaret(HWND window, int width, int height);
QV_PLATFORM void DestroyCaret();
QV_PLATFORM void SetCaretPos(int x, int y);
QV_PLATFORM void GetCaretPos(POINT* point);
QV_PLATFORM void ShowCaret(HWND window);
QV_PLATFORM void HideCaret(HWND window);

namespace qv {

/// `GetDC` for a scope.
class WindowContext {
public:
    explicit WindowContext(HWND window) : window_(window), context_(GetDC(window)) {}
    ~WindowContext() { ReleaseDC(window_, context_); }
    WindowContext(const WindowContext&) = delete;
    WindowContext& operator=(const WindowContext&) = delete;

    operator HDC() const { return context_; }

private:
    HWND window_;
    HDC context_;
};

/// `BeginPaint` for a scope.
class PaintContext {
public:
    explicit PaintContext(HWND window) : window_(window) { BeginPaint(window, &paint_); }
    ~PaintContext() { EndPaint(window_, &paint_); }
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;

    operator HDC() const { return paint_.hdc; }
    const RECT& area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_;
};

} // namespace qv
