/*
 * Runs a numeric entry control made of a window that paints its parts through `Face` and a child
 * edit field whose messages pass through the control first. Window messages arrive in `handle` and
 * the field's in `handleForField`, and both work on the same `Control`. Whether `textBeforeEdit_`
 * holds a text decides the mode: the first change to the field fills it, and `accept`, `cancel` or
 * `leave` end the edit through `endEdit`. `createField` comes before any use of the field, since
 * it sets `value_` and the procedure that the field had before.
 */
#include "controls/numbrel/numbrel.h"

#include "controls/ctlkit/control_window.h"
#include "controls/ctlkit/mouse.h"
#include "controls/numbrel/face.h"
#include "controls/numbrel/field_value.h"
#include "platform/controls/controls.h"

#include <optional>

namespace qv::numbrel {
namespace {

constexpr int kFieldId = 100;
constexpr int kRepeatDelay = 300;

/// A held arrow speeds up in stages.
int repeatInterval(int64_t held)
{
    constexpr int kStageLength = 800;
    constexpr int kIntervals[] = {200, 150, 100, 50, 10};
    // Held for 1 to 800 gives 200, 801 gives 150, 1601 gives 100, 2401 gives 50, and from 3201 on
    // the index stays at the last entry, 10.
    return kIntervals[std::min<int64_t>((held - 1) / kStageLength, std::size(kIntervals) - 1)];
}

bool changesText(uint16_t message, WPARAM wParam)
{
    // These change the text without a WM_CHAR, so `handleForField` has to send them through `edit`
    // as well.
    return message == WM_CUT || message == WM_PASTE || message == WM_CLEAR || message == WM_UNDO ||
           (message == WM_KEYDOWN && wParam == VK_DELETE);
}

void beepTwice()
{
    MessageBeep();
    MessageBeep();
}

class Control {
public:
    explicit Control(HWND window) : window_(window) {}

    LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_CREATE:
            // -1 makes CreateWindow fail, so a control without its field never comes into being.
            return createField() ? 0 : -1;
        case WM_PAINT:
            face().paint(PaintContext(window_), font_, pressed_);
            return 0;
        case WM_SETTEXT:
            // The new caption has to be stored before `layOut`, because an empty one can leave its
            // room to the field.
            DefWindowProc(window_, message, wParam, lParam);
            [[fallthrough]];
        case WM_SIZE:
            layOut();
            return true;
        case WM_SETFONT:
            font_ = handleFrom<HFONT>(wParam);
            repaint();
            return SendMessage(field_, message, wParam, lParam);
        case WM_GETFONT:
            return font_.value;
        case WM_ENABLE:
            EnableWindow(field_, wParam);
            repaint();
            return 0;
        case WM_SETFOCUS:
            SetFocus(field_);
            return 0;
        case WM_LBUTTONDOWN:
            press(face().buttonAt(MAKEPOINT(lParam)));
            return 0;
        case WM_LBUTTONUP:
            // The pointer's position at release plays no part: the button that was pressed acts.
            // Without a pressed button `letGo` answers None and nothing happens.
            activate(letGo());
            return 0;
        case WM_CANCELMODE:
            letGo();
            return 0;
        case NUMM_SETSEL:
            SendMessage(field_, EM_SETSEL, wParam, lParam);
            return 0;
        default:
            if (message < NUMM_GETMIN || message > NUMM_SETSTEP)
                return DefWindowProc(window_, message, wParam, lParam);
            value_.obey(message, wParam, lParam);
            return 0;
        }
    }

    LRESULT handleForField(uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        // Without this the dialog would take Enter, Escape and Tab for itself. Outside an edit it
        // should, so that Escape closes the dialog as usual.
        if (message == WM_GETDLGCODE && isEditing())
            return DLGC_WANTALLKEYS;
        if (message == WM_CHAR && obeyCharacter(wParam))
            return 0;
        // The arrow keys step as their character codes do, which typing "&" and "(" also gives.
        if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && !value_.isFreeText()) {
            step(wParam == VK_UP ? Button::Up : Button::Down);
            return 0;
        }
        if (message == WM_CHAR || changesText(message, wParam))
            return edit(message, wParam, lParam);

        // The field finishes losing the focus before `leave` runs, as `leave` may set the focus
        // straight back.
        const LRESULT result = CallWindowProc(fieldProcedure_, field_, message, wParam, lParam);
        if (message == WM_KILLFOCUS && isEditing())
            leave();
        return result;
    }

private:
    bool isEditing() const { return textBeforeEdit_.has_value(); }
    Face face() const { return {window_, isEditing()}; }
    void repaint() const { InvalidateRect(window_, nullptr, false); }

    bool createField()
    {
        field_ =
            CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | ES_AUTOHSCROLL, 0,
                         0, 0, 0, window_, kFieldId, thisModule());
        // Assigned only now because a `FieldValue` keeps the field's handle, which did not exist
        // earlier.
        value_ = {window_, field_};
        // Limits typing and pasting only. SetWindowText may still put in a longer text, as free
        // text needs.
        SendMessage(field_, EM_LIMITTEXT, kTextLimit);
        // A window created disabled gets no WM_ENABLE, so the field copies the state here.
        EnableWindow(field_, IsWindowEnabled(window_));
        fieldProcedure_ = subclassWindow(field_, NUMBRELFILTERPROC);
        return static_cast<bool>(field_);
    }

    void layOut() const
    {
        const RECT rect = face().field();
        MoveWindow(field_, rect.left, rect.top, widthOf(rect), heightOf(rect));
        repaint();
    }

    /// False for a character that is text.
    bool obeyCharacter(uint16_t character)
    {
        if (character == VK_RETURN) {
            accept();
        } else if (character == VK_ESCAPE) {
            cancel();
        } else if (character == VK_TAB) {
            // The field has claimed all keys, so the dialog must be asked to move the focus. The
            // edit itself then ends in `leave`, when the focus goes.
            if (isEditing())
                SendMessage(GetParent(window_), WM_NEXTDLGCTL, isKeyDown(VK_SHIFT));
        } else if ((character == VK_UP || character == VK_DOWN) && !value_.isFreeText()) {
            step(character == VK_UP ? Button::Up : Button::Down);
        } else {
            return false;
        }
        return true;
    }

    /// Lets the field change its text, and takes the change back unless it could lead to a number.
    LRESULT edit(uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        if (!isEditing()) {
            // Must be set before `layOut`, which asks `isEditing` how much room the buttons take.
            // The edit stays pending even if this first change is refused below.
            textBeforeEdit_ = GetWindowText(field_);
            layOut();
            notifyParent(window_, NUMN_EDITBEGIN);
        }
        // The text before this one change, unlike `textBeforeEdit_`, which goes back to the start
        // of the edit.
        const std::string previous = GetWindowText(field_);
        const uint16_t start = LOWORD(SendMessage(field_, EM_GETSEL));
        const LRESULT result = CallWindowProc(fieldProcedure_, field_, message, wParam, lParam);
        // Typing "1.2.3" fails at the second point: "1.2" returns with the caret at 3, and the
        // last digit then makes "1.23". A selection that was to be replaced comes back as text,
        // with the caret at its start.
        if (!value_.isWellFormed()) {
            SetWindowText(field_, previous);
            SendMessage(field_, EM_SETSEL, 0, MAKELONG(start, start));
            MessageBeep();
        }
        return result;
    }

    void endEdit()
    {
        // Cleared first, so that `layOut` measures without OK and Cancel and the parent is told
        // when the control is already back at rest.
        textBeforeEdit_.reset();
        layOut();
        notifyParent(window_, NUMN_EDITEND);
    }

    void accept()
    {
        if (isEditing())
            value_.isInRange() ? endEdit() : beepTwice();
    }

    void cancel()
    {
        if (!textBeforeEdit_)
            return;
        // Must come before `endEdit`, which discards the saved text.
        SetWindowText(field_, *textBeforeEdit_);
        endEdit();
    }

    /// A value out of range holds the focus; where the control can no longer have it, the value goes.
    void leave()
    {
        if (value_.isInRange())
            return endEdit();
        if (IsWindowVisible(field_))
            SetFocus(field_);
        // SetFocus has no effect on a disabled field, so the focus itself is asked. With 101 typed
        // over 7 in a control that is then disabled, 7 returns.
        GetFocus() == field_ ? beepTwice() : cancel();
    }

    void step(Button arrow)
    {
        if (value_.isFreeText())
            return;
        if (!value_.step(arrow == Button::Up ? 1 : -1))
            return MessageBeep();
        // Paints the new number at once, so that each step of a held arrow shows.
        UpdateWindow(field_);
        notifyParent(window_, NUMN_STEPPED);
    }

    void press(Button button)
    {
        if (button == Button::None)
            return;
        // Another control may refuse to give up the focus, as `leave` does for a value out of
        // range. The press is then dropped.
        SetFocus(field_);
        if (GetFocus() != field_)
            return;
        SetCapture(window_);
        pressed_ = button;
        repaint();
        // The pressed look has to be painted before the repeating starts below.
        UpdateWindow(window_);
        if (button == Button::Up || button == Button::Down) {
            notifyParent(window_, NUMN_SPINPRESS);
            repeatWhileHeld(window_, kRepeatDelay, repeatInterval, [&] { step(button); });
        }
    }

    /// Answers the button that was held.
    Button letGo()
    {
        if (GetCapture() == window_)
            ReleaseCapture();
        // Only marks the window for painting, which comes later and finds `pressed_` already
        // cleared.
        repaint();
        return std::exchange(pressed_, Button::None);
    }

    void activate(Button button)
    {
        if (button == Button::Ok) {
            accept();
        } else if (button == Button::Cancel) {
            cancel();
        } else if (button != Button::None) {
            // A release steps once, even after repeats. The parent hears of the release also when
            // the step was refused at a limit.
            step(button);
            notifyParent(window_, NUMN_SPINRELEASE);
        }
    }

    const HWND window_;
    HWND field_;
    WNDPROC fieldProcedure_ = nullptr;
    FieldValue value_{{}, {}};
    HFONT font_;
    Button pressed_ = Button::None;
    /// Present while an edit is pending.
    std::optional<std::string> textBeforeEdit_;
};

} // namespace
} // namespace qv::numbrel

LRESULT NUMBRELWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::dispatchToControl<qv::numbrel::Control>(window, message, wParam, lParam);
}

LRESULT NUMBRELFILTERPROC(HWND field, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // Without a `Control` there is no stored procedure of the field to call, so the message gets
    // default handling.
    const auto control = qv::stateOf<qv::numbrel::Control>(GetParent(field));
    return control ? control->handleForField(message, wParam, lParam)
                   : DefWindowProc(field, message, wParam, lParam);
}

QV_EXPORT int16_t LIBMAIN(HINSTANCE module)
{
    // CS_GLOBALCLASS lets other modules create the control by class name. RegisterClass answers 0
    // on failure, which makes loading the library fail.
    const WNDCLASS description{.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW,
                               .lpfnWndProc = NUMBRELWNDPROC,
                               .hInstance = module,
                               .lpszClassName = NUMBRELWCLASS};
    return RegisterClass(&description);
}
