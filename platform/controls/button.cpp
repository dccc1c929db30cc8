/*
 * Implements the button class in its four kinds, which differ in painting and in how they answer a
 * click. Mouse and keyboard both run through followPress(), which tracks the pressed look, and
 * endPress(), which decides whether the press counts; click() then updates the check marks and
 * tells the parent. The style is read afresh each time, so only the checked and pressed states are
 * stored. The functions at the end work on a parent's children by id, through messages.
 */
#include "platform/controls/internal/control.h"

namespace qv::controls {
namespace {

constexpr int kMarkSide = 15;
constexpr int kMarkGap = 6;
constexpr int kFocusInset = 2;
constexpr int kTitleIndent = 10;
constexpr int kTitleGap = 3;
constexpr COLORREF kPushFace = RGB(253, 253, 253);
constexpr COLORREF kPressedFace = RGB(204, 228, 247);
constexpr COLORREF kFaintLine = RGB(208, 208, 208);

enum class Kind { Push, Check, Radio, Group };

// The default covers default and owner-drawn buttons too: they behave as push buttons and differ
// only in paint() and dialogCode().
Kind kindOf(uint32_t style)
{
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return Kind::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return Kind::Radio;
    case BS_GROUPBOX:
        return Kind::Group;
    default:
        return Kind::Push;
    }
}

class Button : public Control {
public:
    using Control::Control;

    LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case BM_GETCHECK:
            return checked_;
        case BM_SETCHECK:
            change(checked_, wParam != 0);
            return 0;
        case BM_SETSTATE:
            change(pressed_, wParam != 0);
            return 0;
        case BM_CLICK:
            click();
            return 0;
        case WM_GETDLGCODE:
            return dialogCode();
        case WM_NCHITTEST:
            // A group box lets the mouse through to the controls that it surrounds.
            return kind() == Kind::Group ? HTTRANSPARENT : HTCLIENT;
        case WM_SETTEXT:
            // A group box paints only its frame and title, so a longer old title would remain
            // visible beside a shorter new one. The parent has to repaint the whole place.
            if (const RECT place = rectInParent(window_); kind() == Kind::Group)
                InvalidateRect(GetParent(window_), &place, true);
            break;
        default:
            followPress(message, wParam, lParam);
        }
        return Control::handle(message, wParam, lParam);
    }

private:
    uint32_t type() const { return style() & BS_TYPEMASK; }
    Kind kind() const { return kindOf(style()); }

    int dialogCode() const
    {
        if (kind() == Kind::Push)
            return DLGC_BUTTON | (type() == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        if (kind() == Kind::Group)
            return DLGC_STATIC;
        return DLGC_BUTTON | (kind() == Kind::Radio ? DLGC_RADIOBUTTON : 0);
    }

    // Repaints only on a real change, so repeated mouse moves or key repeats cost nothing.
    void change(bool& state, bool value)
    {
        if (std::exchange(state, value) != value)
            repaint();
    }

    void followPress(uint16_t message, WPARAM key, LPARAM position)
    {
        const bool captured = GetCapture() == window_;
        if (message == WM_LBUTTONDOWN) {
            SetFocus(window_);
            // A field may refuse to give the focus up.
            if (focused()) {
                // With the capture, moves and the release arrive here even when the pointer has
                // left the button.
                SetCapture(window_);
                change(pressed_, true);
            }
        } else if (message == WM_MOUSEMOVE && captured) {
            // Dragging off the button lifts it and dragging back presses it again; only a release
            // inside clicks.
            change(pressed_, PtInRect(clientRect(window_), MAKEPOINT(position)));
        } else if (message == WM_LBUTTONUP && captured) {
            endPress(PtInRect(clientRect(window_), MAKEPOINT(position)));
        } else if (message == WM_KEYDOWN && key == VK_SPACE) {
            change(pressed_, true);
        } else if (message == WM_KEYUP && key == VK_SPACE) {
            // pressed_ is false if the press was cancelled in between, for example by a loss of
            // focus; releasing the key then clicks nothing.
            endPress(pressed_);
        } else if (message == WM_KILLFOCUS || message == WM_CANCELMODE) {
            endPress(false);
        }
    }

    // Capture and pressed look are cleared before click(), because the parent's answer to the
    // click runs inside it and may open a dialog or destroy this button.
    void endPress(bool clicked)
    {
        if (GetCapture() == window_)
            ReleaseCapture();
        change(pressed_, false);
        if (clicked)
            click();
    }

    void click()
    {
        // BM_CLICK gets here without passing the mouse or keyboard code, so a disabled button must
        // be refused at this point.
        if (!enabled() || kind() == Kind::Group)
            return;
        // The marks change before the parent is told, so that its handler already reads the new
        // state. The types without AUTO are only reported.
        if (type() == BS_AUTOCHECKBOX)
            change(checked_, !checked_);
        if (type() == BS_AUTORADIOBUTTON) {
            for (const HWND other : groupOf(window_)) {
                // A group may also contain other controls, which are skipped. The clicked button
                // is in the list itself and is the one that ends up checked; clicking it again
                // leaves it so.
                if (const auto button = stateOf<Button>(other); button && button->kind() == Kind::Radio)
                    button->change(button->checked_, other == window_);
            }
        }
        notifyParent(window_, BN_CLICKED);
    }

    void paint(HDC dc, const RECT& client) override
    {
        if (kind() == Kind::Group) {
            paintGroup(dc, client);
            return;
        }
        // Must be tested before the kind, since an owner-drawn button counts as Kind::Push and
        // would be painted as one.
        if (type() == BS_OWNERDRAW) {
            const uint16_t state =
                (pressed_ ? ODS_SELECTED : 0) | (enabled() ? 0 : ODS_DISABLED) | (focused() ? ODS_FOCUS : 0);
            askParentToDraw(dc, ODT_BUTTON, 0, client, state);
            return;
        }
        paintBackground(dc, CTLCOLOR_BTN);
        if (kind() == Kind::Push) {
            paintPush(dc, client);
            return;
        }
        // Centred in the height: in a button 25 high the mark starts at (25 - 15) / 2 = 5.
        paintMark(dc, rectAt(0, (client.bottom - kMarkSide) / 2, kMarkSide, kMarkSide));
        const std::string text = GetWindowText(window_);
        const RECT label =
            rectAt(kMarkSide + kMarkGap, 0, measureText(text, DT_SINGLELINE, font_).width, client.bottom);
        DrawText(dc, text, label, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
        // The label starts at 15 + 6 = 21 and the focus box reaches 3 further left, to 18, which
        // keeps it clear of the mark.
        if (focused())
            drawSmoothBox(dc, inflated(label, kFocusInset + 1, 0), kFocusInset, CLR_INVALID,
                          GetSysColor(COLOR_HIGHLIGHT));
    }

    void paintPush(HDC dc, const RECT& client) const
    {
        const COLORREF accent = GetSysColor(COLOR_HIGHLIGHT);
        // A default button gives up its accent colour while pressed, so that the press is visible.
        const bool prominent = type() == BS_DEFPUSHBUTTON && enabled() && !pressed_;
        if (!enabled())
            drawSmoothBox(dc, client, kCornerRadius, CLR_INVALID, kFaintLine);
        else if (prominent)
            drawSmoothBox(dc, client, kCornerRadius, accent, CLR_INVALID);
        else
            drawSmoothBox(dc, client, kCornerRadius, pressed_ ? kPressedFace : kPushFace,
                          focused() ? accent : GetSysColor(COLOR_BTNSHADOW), focused() ? kFocusInset : 1);
        if (prominent) {
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            // On the accent colour a focus border of the same colour would vanish, so the ring is
            // drawn inside, in the text colour that has just been set.
            if (focused())
                drawSmoothBox(dc, inflated(client, -kFocusInset, -kFocusInset), kFocusInset, CLR_INVALID,
                              GetTextColor(dc));
        }
        DrawText(dc, GetWindowText(window_), client, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }

    void paintMark(HDC dc, const RECT& box) const
    {
        constexpr int kDotSide = 7;
        // A radio button passes its whole side as the radius, which makes the mark round.
        const int radius = kind() == Kind::Radio ? kMarkSide : kCornerRadius - 1;
        if (!checked_) {
            drawSmoothBox(dc, box, radius,
                          !enabled() ? CLR_INVALID
                          : pressed_ ? kPressedFace
                                     : kWhite,
                          enabled() ? kGray : kFaintLine);
            return;
        }
        drawSmoothBox(dc, box, radius, GetSysColor(enabled() ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW),
                      CLR_INVALID);
        if (kind() == Kind::Radio)
            drawSmoothBox(dc, centredIn(box, kDotSide, kDotSide), kDotSide, kWhite, CLR_INVALID);
        else
            drawCheckMark(dc, box, kWhite);
    }

    /// The inside belongs to the parent and to other controls.
    void paintGroup(HDC dc, const RECT& client) const
    {
        const std::string text = GetWindowText(window_);
        const SIZE size = measureText(text, DT_SINGLELINE, font_);
        const RECT title = rectAt(kTitleIndent, 0, size.width, size.height);
        // The top line runs through the middle of the title, or along the edge if there is none.
        frameRect(dc, makeRect(0, text.empty() ? 0 : size.height / 2, client.right, client.bottom),
                  kFaintLine);
        if (text.empty())
            return;
        // The clip must come before the background, which would otherwise cover the inside of the
        // box. A title 40 wide starts at 10, so the area from 7 to 53 is cleared and interrupts
        // the line.
        IntersectClipRect(dc, title.left - kTitleGap, 0, title.right + kTitleGap, title.bottom);
        paintBackground(dc, CTLCOLOR_STATIC);
        DrawText(dc, text, title, DT_SINGLELINE | DT_NOCLIP);
    }

    bool checked_ = false;
    bool pressed_ = false;
};

} // namespace

LRESULT buttonProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return procedureOf<Button>(window, message, wParam, lParam);
}

// The sizes follow the layout in paint(): a check box needs the mark, the gap and the text, plus a
// margin at the right, and is at least as high as its mark.
SIZE buttonSize(uint32_t style, std::string_view text, HFONT font)
{
    const SIZE size = measureText(text, DT_SINGLELINE, font);
    switch (kindOf(style)) {
    case Kind::Push:
        return makeSize(size.width + 2 * kTextInset, size.height + 2 * kFocusInset);
    case Kind::Group:
        return makeSize(size.width + 2 * kTitleIndent, size.height);
    default:
        return makeSize(kMarkSide + kMarkGap + size.width + kTextInset,
                        std::max<int>(size.height + kFocusInset + 1, kMarkSide));
    }
}

} // namespace qv::controls

// Each WS_GROUP sibling starts the list again until the control has been seen; the next one after
// that ends it. With A, B, C, D, where A and C have the style, B yields A and B, and D yields C
// and D. Siblings before the first WS_GROUP form a group as well.
std::vector<HWND> qv::groupOf(HWND control)
{
    std::vector<HWND> group;
    bool found = false;
    for (const HWND sibling : childrenOf(GetParent(control))) {
        if (windowStyle(sibling) & WS_GROUP) {
            if (found)
                break;
            group.clear();
        }
        group.push_back(sibling);
        found |= sibling == control;
    }
    return found ? group : std::vector<HWND>{};
}

void CheckDlgButton(HWND parent, int id, bool checked)
{
    // The BM_ numbers start at WM_USER, where other classes may have messages of their own, so the
    // class is checked before sending.
    if (const HWND button = GetDlgItem(parent, id); qv::hasClass(button, "BUTTON"))
        SendMessage(button, BM_SETCHECK, checked);
}

bool IsDlgButtonChecked(HWND parent, int id)
{
    const HWND button = GetDlgItem(parent, id);
    return qv::hasClass(button, "BUTTON") && SendMessage(button, BM_GETCHECK);
}

void CheckRadioButton(HWND parent, int first, int last, int checked)
{
    for (const HWND child : qv::childrenOf(parent)) {
        // Children outside the range keep their state. If `checked` is itself outside, the whole
        // range is cleared.
        if (const int id = GetDlgCtrlID(child); id >= first && id <= last && qv::hasClass(child, "BUTTON"))
            SendMessage(child, BM_SETCHECK, id == checked);
    }
}
