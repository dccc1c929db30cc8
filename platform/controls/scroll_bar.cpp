/*
 * Turns input on a scroll bar control into WM_HSCROLL or WM_VSCROLL requests to its parent. A
 * mouse press is handed to trackScrollControl, while keys and the wheel are translated here and
 * sent by request(). Those two paths set no position themselves, so the thumb moves only if the
 * parent answers by setting one.
 */
#include "platform/controls/internal/control.h"

namespace qv::controls {
namespace {

constexpr std::pair<uint16_t, uint16_t> kRequestOfKey[] = {
    {VK_LEFT, SB_LINEUP},  {VK_UP, SB_LINEUP},     {VK_RIGHT, SB_LINEDOWN}, {VK_DOWN, SB_LINEDOWN},
    {VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},       {VK_END, SB_BOTTOM}};

class ScrollBar : public Control {
public:
    using Control::Control;

    LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN:
            if (style() & WS_TABSTOP)
                SetFocus(window_);
            trackScrollControl(window_, MAKEPOINT(lParam));
            return 0;
        case WM_MOUSEWHEEL:
            // The low word is read as signed: 120 asks for SB_LINEUP, -120 for SB_LINEDOWN. The
            // wheel has no release, so the gesture is ended at once.
            request(static_cast<int16_t>(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN);
            request(SB_ENDSCROLL);
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
            for (const auto& [key, code] : kRequestOfKey) {
                // A held key repeats WM_KEYDOWN and so sends many requests, but only its release
                // sends SB_ENDSCROLL.
                if (key == wParam)
                    request(message == WM_KEYDOWN ? code : SB_ENDSCROLL);
            }
            [[fallthrough]];
        default:
            return Control::handle(message, wParam, lParam);
        }
    }

private:
    void paint(HDC dc, const RECT& /*client*/) override { paintScrollControl(window_, dc); }

    void request(uint16_t code) const
    {
        // The bar's handle goes in the high word of lParam, so a parent with several bars can tell
        // which one asks.
        SendMessage(GetParent(window_), style() & SBS_VERT ? WM_VSCROLL : WM_HSCROLL, code,
                    MAKELONG(0, window_.value));
    }
};

} // namespace

LRESULT scrollBarProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return procedureOf<ScrollBar>(window, message, wParam, lParam);
}

} // namespace qv::controls
