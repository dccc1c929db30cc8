#pragma once

#include "platform/user/user.h"

#include <optional>

namespace qv::host {

/// The line at the bottom: a text or a progress bar, then the pointer, the area and the image.
class StatusLine {
public:
    static constexpr int kHeight = 24;

    void createWindow(HWND frame);

    /// A hint covers a prompt, and a prompt a message, until it is replaced by an empty text.
    void showHint(std::string_view text) { change(hint_, text); }
    void showPrompt(std::string_view text) { change(prompt_, text); }
    void showMessage(std::string_view text) { change(message_, text); }

    /// The pointer's pixel in the image of `imageWindow`, which is described only while it is the active one.
    void showPointer(HWND imageWindow, POINT pixel);
    /// In the active image's coordinates.
    void showDrag(const RECT& shape);

    /// Shown at once, since no messages are processed meanwhile.
    void showProgress(std::string_view title, int percent);
    void hideProgress();

    /// Something has changed that this line or the tool bar shows.
    void refresh();

    void paint(HDC dc) const;

    HWND window;
    HWND toolBar;

private:
    void change(std::string& text, std::string_view replacement);
    void paintProgress(HDC dc, const RECT& room) const;

    std::string hint_;
    std::string prompt_;
    std::string message_;
    std::string progressTitle_;
    std::optional<int> percent_;
    HWND pointerWindow_;
    std::optional<POINT> pointer_;
    std::optional<RECT> dragged_;
};

} // namespace qv::host
