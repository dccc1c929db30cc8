#pragma once

#include "standins/host/documents/document.h"

namespace qv::host {

/// The window pixels that tell a drag from a click.
inline constexpr int kLeastDrag = 4;

/// The host's own area tool: a selection frame of FRAMES in every image window.
class BoxTool {
public:
    static bool attach(const Document& document);
    static void detach(const Document& document);

    /// Brings the frame in line with the document's selection and view; the next paint shows it.
    static void follow(const Document& document);

    /// The frame's rectangle in the image.
    static RECT extent(const Document& document);

    /// Keeps the frame off the window for a scope, while the image beneath it is drawn.
    class [[nodiscard]] Hidden {
    public:
        explicit Hidden(const Document& document);
        ~Hidden();
        Hidden(const Hidden&) = delete;
        Hidden& operator=(const Hidden&) = delete;

    private:
        HWND window_;
    };

    /// A drag on the frame changes it, and a drag beside it draws a new one. A mere click does nothing.
    bool handlePointer(const Document& document, const MSG& message);

private:
    void drawNewBox(const Document& document, const MSG& message);

    std::optional<POINT> pressedBeside_;
};

} // namespace qv::host
