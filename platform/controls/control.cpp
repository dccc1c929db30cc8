/*
 * Gives the controls their common behaviour and the dialog helpers that reach a control by its id.
 * A message that a control does not answer itself ends in Control::handle, which prepares a
 * context for the control's own paint, keeps its font, draws its border and leaves the rest to
 * DefWindowProc. While painting, a control can ask its parent for colours, or to draw a whole
 * item. Registration ties each class name to its window procedure.
 */
#include "platform/controls/internal/control.h"

#include "platform/controls/internal/list_control.h"
#include "platform/kernel/text.h"

using namespace qv;
using namespace qv::controls;

namespace qv::controls {
namespace {

// The brush for a parent that answers WM_CTLCOLOR with none. A disabled edit or list turns to the
// button face; other kinds take the background of the parent's class, so that they blend into it.
HBRUSH usualBackground(HWND control, int kind)
{
    if (kind == CTLCOLOR_EDIT || kind == CTLCOLOR_LISTBOX)
        return GetSysColorBrush(IsWindowEnabled(control) ? COLOR_WINDOW : COLOR_BTNFACE);
    const auto parents = handleFrom<HBRUSH>(GetClassWord(GetParent(control), GCW_HBRBACKGROUND));
    return parents ? parents : GetSysColorBrush(COLOR_BTNFACE);
}

} // namespace

LRESULT Control::handle(uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        const PaintContext dc(window_);
        SelectObject(dc, font_);
        SetBkMode(dc, TRANSPARENT);
        paint(dc, clientRect(window_));
        return 0;
    }
    case WM_ERASEBKGND:
        // Says that the background is done: paint fills it, and erasing it first would flicker.
        return true;
    case WM_NCPAINT:
        DefWindowProc(window_, message, wParam, lParam);
        paintBorder();
        return 0;
    case WM_GETFONT:
        return font_.value;
    case WM_SETFONT:
        font_ = handleFrom<HFONT>(wParam);
        repaint();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        // The border's colour depends on the focus, and WM_PAINT does not draw it.
        paintBorder();
        [[fallthrough]];
    case WM_SETTEXT:
        repaint();
        [[fallthrough]];
    default:
        return DefWindowProc(window_, message, wParam, lParam);
    }
}

void Control::askParentToDraw(HDC dc, uint16_t type, int item, const RECT& rect, uint16_t state,
                              intptr_t data) const
{
    // The parent starts from the usual colours and draws before SendMessage returns, so `drawing`
    // may live on the stack. An `item` of -1 arrives as 0xFFFF.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DRAWITEMSTRUCT drawing{type,
                           static_cast<uint16_t>(GetDlgCtrlID(window_)),
                           static_cast<uint16_t>(item),
                           ODA_DRAWENTIRE,
                           state,
                           window_,
                           dc,
                           rect,
                           data};
    SendMessage(GetParent(window_), WM_DRAWITEM, drawing.CtlID, toParam(&drawing));
}

void Control::paintBackground(HDC dc, int kind) const
{
    // Set before asking, so that the parent can choose another text colour in its answer; the grey
    // of a disabled control comes last and overrides that choice.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const LRESULT chosen =
        SendMessage(GetParent(window_), WM_CTLCOLOR, dc.value, MAKELONG(window_.value, kind));
    if (!FillRect(dc, clientRect(window_), handleFrom<HBRUSH>(chosen)))
        FillRect(dc, clientRect(window_), usualBackground(window_, kind));
    if (!enabled())
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
}

void Control::paintBorder() const
{
    if (!(style() & WS_BORDER) || !IsWindowVisible(window_))
        return;
    // A window context has its origin at the window's corner, so the outline moves there: from
    // (30, 40)-(130, 60) to (0, 0)-(100, 20).
    const RECT outline = windowRect(window_);
    const HDC dc = GetWindowDC(window_);
    frameRect(dc, translated(outline, -outline.left, -outline.top),
              GetSysColor(focused() ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
    ReleaseDC(window_, dc);
}

// Encodes as UTF-8 in one to three bytes, six bits to each follower: 0xE9 gives 0xC3 0xA9, and
// 0x20AC gives 0xE2 0x82 0xAC.
std::string encodeCharacter(uint16_t character)
{
    const auto follower = [&](int shift) { return static_cast<char>(0x80 | (character >> shift & 0x3F)); };
    if (character < 0x80)
        return {static_cast<char>(character)};
    if (character < 0x800)
        return {static_cast<char>(0xC0 | character >> 6), follower(0)};
    return {static_cast<char>(0xE0 | character >> 12), follower(6), follower(0)};
}

} // namespace qv::controls

bool qv::registerStandardControls()
{
    // The static makes the registration run once, though each unit that includes controls.h asks
    // for it. The chain stops at the first class that fails, and later calls repeat that answer.
    static const bool registered = [] {
        const auto add = [](const char* name, WNDPROC procedure, uint16_t style, int cursor = IDC_ARROW) {
            const WNDCLASS description{.style = static_cast<uint16_t>(style | CS_HREDRAW | CS_VREDRAW),
                                       .lpfnWndProc = procedure,
                                       .hCursor = LoadCursor({}, cursor),
                                       .lpszClassName = name};
            return RegisterClass(&description);
        };
        return add("BUTTON", buttonProcedure, 0) && add("STATIC", staticProcedure, 0) &&
               add("EDIT", editProcedure, CS_DBLCLKS, IDC_IBEAM) &&
               add("LISTBOX", procedureOf<ListControl>, CS_DBLCLKS) &&
               add("COMBOBOX", comboBoxProcedure, 0) && add(kDropListClass, dropListProcedure, 0) &&
               add("SCROLLBAR", scrollBarProcedure, 0);
    }();
    return registered;
}

int qv::fieldHeight()
{
    return fontMetrics().tmHeight + 2 * kTextInset + 1;
}

SIZE qv::sizeForText(std::string_view className, uint32_t style, std::string_view text, HFONT font, int width)
{
    if (equalsIgnoringCase(className, "BUTTON"))
        return buttonSize(style, text, font);
    return equalsIgnoringCase(className, "STATIC") ? staticSize(style, text, font, width) : SIZE{};
}

bool qv::hasClass(HWND window, std::string_view className)
{
    return equalsIgnoringCase(GetClassName(window), className);
}

void qv::enableItem(HWND parent, int id, bool enable)
{
    EnableWindow(GetDlgItem(parent, id), enable);
}

void qv::showItem(HWND parent, int id, bool show)
{
    // SW_SHOWNA shows the control without activating it.
    ShowWindow(GetDlgItem(parent, id), show ? SW_SHOWNA : SW_HIDE);
}

LRESULT SendDlgItemMessage(HWND parent, int id, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(GetDlgItem(parent, id), message, wParam, lParam);
}

void SetDlgItemText(HWND parent, int id, std::string_view text)
{
    SetWindowText(GetDlgItem(parent, id), text);
}

std::string GetDlgItemText(HWND parent, int id)
{
    return GetWindowText(GetDlgItem(parent, id));
}
