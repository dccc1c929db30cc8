/*
 * Paints the static control according to the type in the low bits of its style: a filled
 * rectangle, a frame, a bitmap or, for every other type, text. formatOf() serves both painting and
 * staticSize(), so that measured and drawn text agree in alignment and prefixes.
 */
#include "platform/controls/internal/control.h"

namespace qv::controls {
namespace {

bool showsText(uint32_t style)
{
    // Relies on the three text types being 0, 1 and 2; SS_GRAYRECT, 5, is already beyond them.
    return (style & SS_TYPEMASK) <= SS_RIGHT;
}

int formatOf(uint32_t style)
{
    // Types are numbers and not flags, so they are compared whole: SS_BLACKFRAME, 7, contains the
    // bits of both SS_CENTER and SS_RIGHT.
    const uint32_t type = style & SS_TYPEMASK;
    return (type == SS_CENTER ? DT_CENTER : 0) | (type == SS_RIGHT ? DT_RIGHT : 0) |
           (style & SS_NOPREFIX ? DT_NOPREFIX : 0);
}

class Static : public Control {
public:
    using Control::Control;

    LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam) override
    {
        // Lets the search for the window under the mouse go on to what lies beneath.
        if (message == WM_NCHITTEST)
            return HTTRANSPARENT;
        return message == WM_GETDLGCODE ? DLGC_STATIC : Control::handle(message, wParam, lParam);
    }

private:
    void paint(HDC dc, const RECT& client) override
    {
        switch (style() & SS_TYPEMASK) {
        case SS_GRAYRECT:
            return fillRect(dc, client, GetSysColor(COLOR_BTNSHADOW));
        case SS_GRAYFRAME:
            return frameRect(dc, client, GetSysColor(COLOR_BTNSHADOW));
        case SS_BLACKFRAME:
            return frameRect(dc, client, kBlack);
        case SS_BITMAP:
            return paintPicture(dc);
        default:
            return paintText(dc, client);
        }
    }

    void paintPicture(HDC dc) const
    {
        paintBackground(dc, CTLCOLOR_STATIC);
        const auto module = handleFrom<HINSTANCE>(GetWindowWord(window_, GWW_HINSTANCE));
        // The temporary owner lives until the end of the statement, so the handle from get()
        // outlasts the drawing.
        drawBitmap(dc, 0, 0, OwnedBitmap(LoadBitmap(module, GetWindowText(window_).c_str())).get());
    }

    void paintText(HDC dc, const RECT& client) const
    {
        paintBackground(dc, CTLCOLOR_STATIC);
        // Wraps only when two lines fit: with a tmHeight of 16, a height of 32 wraps and 31 ends
        // in dots.
        const bool wraps = client.bottom >= 2 * fontMetrics(font_).tmHeight;
        DrawText(dc, GetWindowText(window_), client,
                 formatOf(style()) | (wraps ? DT_WORDBREAK : DT_END_ELLIPSIS));
    }
};

} // namespace

LRESULT staticProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return procedureOf<Static>(window, message, wParam, lParam);
}

SIZE staticSize(uint32_t style, std::string_view text, HFONT font, int width)
{
    // Measures as if wrapping at `width`, whatever height the control will get; frames and
    // pictures answer a zero size.
    return showsText(style) ? measureText(text, formatOf(style) | DT_WORDBREAK, font, width) : SIZE{};
}

} // namespace qv::controls
