/*
 * Shows a text with an optional icon and up to three buttons, and answers the id of the button
 * pressed. MessageBox lets the newest hook answer if there is one; otherwise it builds the content
 * from the style bits, runs it modally and turns a result of zero or less, or a lack of memory,
 * into the cautious answer. The button row, the default button and the cautious answer come from
 * the same table, picked by the low four bits of the style.
 */
#include "platform/dialogs/internal/manager.h"

using namespace qv;

namespace {

constexpr const char* kIconClass = "MESSAGEICON";
constexpr int kIconSide = 32;
constexpr int kWidestText = 420;
constexpr int kNarrowestText = 160;
constexpr int kRoomBesideText = 160;

const MessageBoxHook::Answer* hook = nullptr;

struct Choices {
    int ids[3];
    int cautious;
};

// Types 6 to 15 have no row and fall back to the lone OK. Shorter rows are padded with zeros,
// which readers of ids must skip.
const Choices& choicesOf(uint16_t style)
{
    static constexpr Choices kChoices[] = {{{IDOK}, IDOK},
                                           {{IDOK, IDCANCEL}, IDCANCEL},
                                           {{IDABORT, IDRETRY, IDIGNORE}, IDABORT},
                                           {{IDYES, IDNO, IDCANCEL}, IDCANCEL},
                                           {{IDYES, IDNO}, IDNO},
                                           {{IDRETRY, IDCANCEL}, IDCANCEL}};
    const size_t type = style & MB_TYPEMASK;
    return kChoices[type < std::size(kChoices) ? type : 0];
}

void paintIcon(HDC dc, const RECT& rect, uint32_t icon)
{
    constexpr COLORREF kRed = RGB(208, 52, 44);
    constexpr COLORREF kAmber = RGB(232, 150, 12);
    const COLORREF colour = icon == MB_ICONHAND          ? kRed
                            : icon == MB_ICONEXCLAMATION ? kAmber
                                                         : GetSysColor(COLOR_HIGHLIGHT);
    FillRect(dc, rect, GetSysColorBrush(COLOR_BTNFACE));
    drawSmoothBox(dc, rect, kIconSide, colour, CLR_INVALID);

    const char* const signs[] = {"", "×", "?", "!", "i"};
    const OwnedFont font(CreateFontIndirect({.lfHeight = -kIconSide * 2 / 3, .lfWeight = FW_BOLD}));
    const Selected selected(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kWhite);
    // The icon bits count in steps of MB_ICONHAND: 0x30 / 0x10 is 3, the exclamation mark. Values
    // from 0x50 up are held at the last sign.
    DrawText(dc, signs[std::min<size_t>(icon / MB_ICONHAND, std::size(signs) - 1)], rect,
             DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

LRESULT iconProcedure(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProc(window, message, wParam, lParam);
    paintIcon(PaintContext(window), clientRect(window), windowStyle(window) & MB_ICONMASK);
    return 0;
}

// Initialising this registers the class, which must exist before contentOf's icon child can be
// created by name.
const bool iconClassRegistered = [] {
    const WNDCLASS description{.lpfnWndProc = iconProcedure, .lpszClassName = kIconClass};
    return RegisterClass(&description);
}();

// The third-button bit wins over the second. A button that the row lacks gives the first: MB_OK |
// MB_DEFBUTTON2 reads a zero id and answers IDOK.
int defaultButton(uint16_t style)
{
    const Choices& choices = choicesOf(style);
    const int id = choices.ids[style & MB_DEFBUTTON3 ? 2 : style & MB_DEFBUTTON2 ? 1 : 0];
    return id != 0 ? id : choices.ids[0];
}

ui::Column contentOf(const std::string& text, uint16_t style)
{
    using namespace ui;
    // Indexed by button id, so the order must follow IDOK to IDNO.
    constexpr const char* kLabels[] = {"", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&Yes", "&No"};
    constexpr int kSpacing = 14;

    Row message{Gap{kSpacing}};
    if (const uint32_t icon = style & MB_ICONMASK)
        message.children.push_back(
            Custom{kNoId, kIconClass, Style{icon}, NoTabStop, Pixels{kIconSide, kIconSide}});
    const SIZE size = measureText(text, DT_WORDBREAK | DT_NOPREFIX, {}, kWidestText);
    // A tall text stops 160 short of the screen's height: at 608 on a screen of 768.
    const Pixels room{std::max<int>(size.width, kNarrowestText),
                      std::min<int>(size.height, GetSystemMetrics(SM_CYSCREEN) - kRoomBesideText)};
    message.children.push_back(Label{kMessageTextId, text.c_str(), Style{SS_NOPREFIX}, room});

    Row buttons{Spacer{}};
    for (const int id : choicesOf(style).ids) {
        if (id != 0)
            buttons.children.push_back(
                Button{id, kLabels[id], id == defaultButton(style) ? Default : Style{}});
    }
    return Column{message, buttons, Gap{kSpacing}};
}

LRESULT boxProcedure(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        SetFocus(GetDlgItem(dialog, defaultButton(LOWORD(lParam))));
    // Esc arrives as IDCANCEL even where there is no Cancel button. Such an id ends the box with
    // 0, which MessageBox makes cautious: Esc on a Yes/No box gives IDNO.
    if (message == WM_COMMAND)
        EndDialog(dialog, GetDlgItem(dialog, wParam) ? wParam : 0);
    return false;
}

} // namespace

int MessageBox(HWND owner, std::string_view text, std::string_view caption, uint16_t style)
try {
    if (hook)
        return (*hook)(text, caption, style);
    // Both strings must outlive runModal, as the box is built from bare pointers into them.
    const std::string message(text);
    const std::string title(caption.empty() ? "Error" : caption);
    const ui::Dialog box{0, title.c_str(), contentOf(message, style)};
    // Listed before the box exists, so the box is not among the windows it blocks.
    std::vector<HWND> blocked = childrenOf(GetDesktopWindow());
    if (!(style & MB_SYSTEMMODAL))
        std::erase_if(blocked, [](HWND window) { return GetWindowTask(window) != GetCurrentTask(); });
    const int answer =
        dialogs::runModal(box, owner ? owner : GetActiveWindow(), boxProcedure, style, std::move(blocked));
    return answer > 0 ? answer : cautiousAnswer(style);
} catch (const std::bad_alloc&) {
    return cautiousAnswer(style);
}

namespace qv {

int cautiousAnswer(uint16_t style)
{
    return choicesOf(style).cautious;
}

// Hooks are chained through outer_, so they must end in the reverse order of their creation. The
// global points into this object.
MessageBoxHook::MessageBoxHook(Answer answer)
    : answer_(std::move(answer)), outer_(std::exchange(hook, &answer_))
{
}

MessageBoxHook::~MessageBoxHook()
{
    hook = outer_;
}

} // namespace qv
