// What a dialog editor asks of the library.
#include "common/status.h"
#include "controls/numbrel/face.h"
#include "platform/dialogs/dialogs.h"
#include "platform/kernel/text.h"

using namespace qv;
using namespace qv::numbrel;
using namespace qv::ui;

namespace {

// The ids run on from 101 to 111 in this order, and the tests use the numbers, so a new entry
// belongs at the end.
enum {
    kText = 101,
    kFloat,
    kNoButtons,
    kNoSpin,
    kPercentage,
    kPortion,
    kRightJustified,
    kVisible,
    kDisabled,
    kGroup,
    kTabStop
};

// The bar covers 0 to 7, that is 10% to 80%, although the style's four bits could hold up to 15.
constexpr int kLargestPortion = 7;

// Read in both directions, by `showStyle` and `editedStyle`, so a flag listed here is both shown
// and stored.
constexpr std::pair<int, uint32_t> kCheckBoxes[] = {
    {kText, NUMS_TEXT},       {kFloat, NUMS_FLOAT},   {kNoButtons, NUMS_NOBUT},
    {kNoSpin, NUMS_NOSPIN},   {kVisible, WS_VISIBLE}, {kRightJustified, NUMS_CAPRIGHT},
    {kDisabled, WS_DISABLED}, {kGroup, WS_GROUP},     {kTabStop, WS_TABSTOP}};

// clang-format off
const Dialog styleDialog{100, "Numbrel Styles", Column{
    Row{Group{"Numbrel Styles",
            Check{kText, "&Text"}, Check{kFloat, "&Float"},
            Check{kNoButtons, "No &OK/Cancel"}, Check{kNoSpin, "No &Spin"}},
        Group{"Caption",
            Label{"&Portion of control"},
            Row{ScrollBar{kPortion}, Label{kPercentage, "xx%", Style{SS_RIGHT}, Chars{5}}},
            Check{kRightJustified, "&Right Justified"}},
        Group{"Basic Styles",
            Check{kVisible, "&Visible"}, Check{kDisabled, "&Disabled"},
            Check{kGroup, "&Group"}, Check{kTabStop, "&Tab Stop"}}},
    Buttons{ui::Button{IDOK, "OK", Default}, ui::Button{IDCANCEL, "Cancel"}}}};
// clang-format on

void showPortion(HWND dialog, int portion)
{
    const HWND bar = GetDlgItem(dialog, kPortion);
    SetScrollPos(bar, SB_CTL, portion);
    // The position is read back because the bar keeps it within its range; the percentage thus
    // matches what `editedStyle` will store.
    SetDlgItemText(dialog, kPercentage, formatText("%d%%", percentageOf(GetScrollPos(bar, SB_CTL))));
}

void showStyle(HWND dialog, uint32_t style)
{
    for (const auto& [id, flag] : kCheckBoxes)
        CheckDlgButton(dialog, id, style & flag);
    // The range has to be set before the position, which would otherwise be held to the old range.
    SetScrollRange(GetDlgItem(dialog, kPortion), SB_CTL, 0, kLargestPortion);
    showPortion(dialog, portionOf(style));
}

uint32_t editedStyle(HWND dialog, uint32_t style)
{
    for (const auto& [id, flag] : kCheckBoxes)
        style = IsDlgButtonChecked(dialog, id) ? style | flag : style & ~flag;
    // Bits outside the check boxes and the portion pass through unchanged. Portion 7 becomes
    // 0x7000.
    return (style & ~NUMS_PORTIONMASK) | GetScrollPos(GetDlgItem(dialog, kPortion), SB_CTL)
                                             << NUMS_PORTIONSHIFT;
}

std::string styleText(uint32_t style)
{
    constexpr std::pair<uint32_t, const char*> kNames[] = {{NUMS_TEXT, "NUMS_TEXT | "},
                                                           {NUMS_FLOAT, "NUMS_FLOAT | "},
                                                           {NUMS_NOSPIN, "NUMS_NOSPIN | "},
                                                           {NUMS_NOBUT, "NUMS_NOBUT | "},
                                                           {NUMS_CAPRIGHT, "NUMS_CAPRIGHT | "}};
    std::string text;
    for (const auto& [flag, name] : kNames)
        text += style & flag ? name : "";
    // Comes last and is never left out, so the " | " after each flag always has something to join.
    // 0x2003 gives "NUMS_TEXT | NUMS_FLOAT | NUMS_30".
    return text + formatText("NUMS_%d", percentageOf(portionOf(style)));
}

} // namespace

HGLOBAL NUMBRELINFO()
{
    constexpr uint16_t kVersion = 64;
    // The shift binds tighter than the bars: portion 2 becomes 0x2000, a caption of 30%, and the
    // whole style is 0x50012000.
    constexpr CTLTYPE kType{.width = 60,
                            .height = 12,
                            .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | 2 << NUMS_PORTIONSHIFT,
                            .description = "Numbrel"};
    return describeControl(kVersion, NUMBRELWCLASS, "Numbrel", kType);
}

int16_t NUMBRELDOSTYLEDLG(HWND owner, HGLOBAL style, STRTOIDPROC /*textToId*/, IDTOSTRPROC /*idToText*/)
{
    // A handle that cannot be locked answers 0 without a dialog. The temporary lives until the
    // return expression is done, so it outlasts the dialog.
    return Locked<CTLSTYLE>(style) && runDialog(styleDialog, owner, NUMBRELSTYLEDLGPROC, style.value) == 1;
}

LRESULT NUMBRELSTYLEDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // The handle is kept with the window, because later messages no longer carry it. Messages
    // before this one find no block, hence the tests of `placed` below.
    if (message == WM_INITDIALOG)
        SetWindowLong(dialog, DWL_USER, lParam);
    const Locked<CTLSTYLE> placed(handleFrom<HGLOBAL>(GetWindowLong(dialog, DWL_USER)));

    if (message == WM_INITDIALOG && placed) {
        showStyle(dialog, placed->style);
    } else if (message == WM_HSCROLL) {
        // A line moves the portion by 1 and a page by 2, so one page down from 30% gives 50%.
        showPortion(dialog, scrollTarget(GetDlgItem(dialog, kPortion), SB_CTL, wParam, lParam, 1, 2));
    } else if (message == WM_COMMAND && wParam == IDOK && placed) {
        // The block is written here alone, so Cancel leaves the style as it was.
        placed->style = editedStyle(dialog, placed->style);
        EndDialog(dialog, 1);
    } else if (message == WM_COMMAND && wParam == IDCANCEL) {
        EndDialog(dialog, 0);
    } else {
        return false;
    }
    return true;
}

uint16_t NUMBRELCTLFLAGS(uint32_t style, char* text, uint16_t size)
{
    return guarded(uint16_t{0}, [&] {
        // The size includes the terminator: 8 just holds "NUMS_10", and 5 leaves "NUMS" of a
        // longer text.
        return static_cast<uint16_t>(copyText({text, size}, styleText(style)));
    });
}
