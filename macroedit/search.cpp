/*
 * Runs the Find and Go To Line dialogs and moves the selection of the active edit to what they ask
 * for. The dialog procedures leave their answers in two function-local statics, search and
 * gotoState, and end with a code that says how the person left; the calling function then reads
 * the statics. The find text outlives its dialog, so findAgain can repeat a search without asking,
 * while the chosen line is reset each time its dialog starts.
 */
#include "macroedit/search.h"

#include "common/status.h"
#include "controls/numbrel/numbrel.h"
#include "macroedit/editor.h"
#include "macroedit/resources.h"
#include "platform/controls/edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/kernel/text.h"

#include <algorithm>
#include <cmath>

// Declared ahead because findWithDialog and goToLine pass them to DialogBoxParam, while the
// definitions follow at the end, outside the namespace.
QV_EXPORT LRESULT FINDDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT GOTODLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::macroedit {
namespace {

enum FindControl : int { kSearchField = 401, kPreviousButton = 402, kCaseBox = 403 };
enum GotoControl : int { kLineField = 801 };
/// Posted once the dialog is up, so that the focus it sets is not taken back.
constexpr int kFocusLineField = 1234;
// Applied twice: as the field's typing limit, and again when takeSearch cuts the text, since
// EM_LIMITTEXT does not hold back text set by a program.
constexpr size_t kLongestSearch = 160;

using namespace ui;

// clang-format off
const Dialog findDialog{400, "Find", Column{
    Row{Label{100, "&Find:"}, Edit{kSearchField, Chars{30}, Stretch}},
    Check{kCaseBox, "&Case Sensitive"},
    Buttons{Button{IDOK, "&Next", Default}, Button{kPreviousButton, "&Previous"}, Button{IDCANCEL, "C&ancel"}}}};

const Dialog gotoDialog{800, "", Column{
    Custom{kLineField, NUMBRELWCLASS, ui::Text{"Go To Line #:"}, Style{0x4000}, Chars{24}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

struct Search {
    std::string text;
    bool caseSensitive = false;
};

// One search serves all documents, so a text looked for in one script can be looked for again in
// another.
Search& search()
{
    static Search kept;
    return kept;
}

// Needs position to be at most text.size(), or substr throws. findFrom stays at or below its last
// possible start, so the candidate has the full length.
bool matchesAt(std::string_view text, size_t position, std::string_view wanted, bool caseSensitive)
{
    const std::string_view candidate = text.substr(position, wanted.size());
    return caseSensitive ? candidate == wanted : lowerCase(candidate) == lowerCase(wanted);
}

/// The first match after `start` going forward, or before it going backward; never `start` itself.
std::optional<size_t> findFrom(std::string_view text, size_t start, int direction, const Search& wanted)
{
    const size_t length = wanted.text.size();
    // Must come before the subtraction below, which is unsigned: a text of 2 and a search of 3
    // would wrap to a huge last position.
    if (length > text.size())
        return std::nullopt;
    const size_t last = text.size() - length;
    if (direction > 0) {
        for (size_t position = start + 1; position <= last; ++position)
            if (matchesAt(text, position, wanted.text, wanted.caseSensitive))
                return position;
    } else if (start > 0) {
        // Counts down to and including 0 without an unsigned index passing below it. With start 12
        // and last 12 the loop begins at 12 and the first position tried is 11. A start of 0 has
        // nothing before it and never gets here.
        for (size_t position = std::min(start - 1, last) + 1; position-- > 0;)
            if (matchesAt(text, position, wanted.text, wanted.caseSensitive))
                return position;
    }
    return std::nullopt;
}

void enableSearchButtons(HWND dialog)
{
    const bool hasText = !GetDlgItemText(dialog, kSearchField).empty();
    EnableWindow(GetDlgItem(dialog, IDOK), hasText);
    EnableWindow(GetDlgItem(dialog, kPreviousButton), hasText);
}

// Called for Next and Previous but not for Cancel, so a cancelled dialog leaves the earlier search
// as it was.
void takeSearch(HWND dialog)
{
    search().caseSensitive = IsDlgButtonChecked(dialog, kCaseBox);
    search().text = GetDlgItemText(dialog, kSearchField).substr(0, kLongestSearch);
}

LRESULT handleFindDialog(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessage(dialog, kSearchField, EM_LIMITTEXT, kLongestSearch);
        SetDlgItemText(dialog, kSearchField, search().text);
        CheckDlgButton(dialog, kCaseBox, search().caseSensitive);
        // Sets the buttons for the text just put in; later changes arrive as EN_CHANGE.
        enableSearchButtons(dialog);
        return 1;
    case WM_COMMAND:
        if (wParam == kSearchField && HIWORD(lParam) == EN_CHANGE)
            enableSearchButtons(dialog);
        else if (wParam == IDOK || wParam == kPreviousButton) {
            takeSearch(dialog);
            // The result doubles as findAgain's direction: 1 for Next, -1 for Previous, and 0 for
            // Cancel, which starts no search.
            EndDialog(dialog, wParam == IDOK ? 1 : -1);
        } else if (wParam == IDCANCEL)
            EndDialog(dialog, 0);
        return 1;
    default:
        return 0;
    }
}

double lineIn(HWND dialog)
{
    // Starts at 1, so the answer is still a valid line if the field writes nothing back.
    double value = 1;
    SendDlgItemMessage(dialog, kLineField, NUMM_GETVALUE, 0, toParam(&value));
    return value;
}

struct GotoState {
    int chosenLine = 1;
};

GotoState& gotoState()
{
    static GotoState state;
    return state;
}

void startGotoDialog(HWND dialog, LPARAM lineCount)
{
    const double minimum = 1.0;
    const auto maximum = static_cast<double>(lineCount);
    // The limits are passed as addresses of locals, which works because SendDlgItemMessage returns
    // only after the field has handled the message.
    SendDlgItemMessage(dialog, kLineField, NUMM_SETMIN, 0, toParam(&minimum));
    SendDlgItemMessage(dialog, kLineField, NUMM_SETMAX, 0, toParam(&maximum));
    gotoState().chosenLine = 1;
    PostMessage(dialog, WM_COMMAND, kFocusLineField);
}

LRESULT handleGotoDialog(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        startGotoDialog(dialog, lParam);
        return 1;
    case WM_COMMAND:
        switch (wParam) {
        case kFocusLineField:
            SetFocus(GetDlgItem(dialog, kLineField));
            SendDlgItemMessage(dialog, kLineField, NUMM_SETSEL, 0, MAKELONG(0, -1));
            break;
        case kLineField:
            if (HIWORD(lParam) == NUMN_EDITEND)
                gotoState().chosenLine = static_cast<int>(std::trunc(lineIn(dialog)));
            break;
        case IDOK:
            // A value typed but not yet accepted in the field counts too.
            gotoState().chosenLine = static_cast<int>(std::trunc(lineIn(dialog)));
            EndDialog(dialog, 1);
            break;
        case IDCANCEL:
            EndDialog(dialog, 0);
            break;
        default:
            break;
        }
        return 1;
    default:
        return 0;
    }
}

} // namespace

bool hasSearchText()
{
    return !search().text.empty();
}

void findAgain(int direction)
{
    // F3 and F4 can arrive with no document open or no text kept. An empty text would match at
    // every position, so it is turned away here.
    const HWND edit = editor().activeEdit;
    if (!edit || search().text.empty())
        return;
    const std::string text = GetWindowText(edit);
    // The low word is the selection's start. After a hit that is the match itself, which findFrom
    // skips, so repeated calls move on; searching "aa" in "aaa" finds 0 and then 1.
    const size_t start = LOWORD(SendMessage(edit, EM_GETSEL));
    const std::optional<size_t> found = findFrom(text, start, direction, search());
    if (!found) {
        showMessage(editor().frame, kNotFound, search().text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Start and end are packed into one value: a hit at 8 for "ab" selects 8 to 10.
    SendMessage(edit, EM_SETSEL, 0,
                MAKELONG(static_cast<int>(*found), static_cast<int>(*found + search().text.size())));
    showCaretPosition();
}

void findWithDialog()
{
    // takeSearch has already stored the text when the dialog ends, so findAgain can read it
    // straight away.
    if (const int direction = DialogBoxParam(thisModule(), 400, editor().frame, FINDDLGPROC);
        direction == 1 || direction == -1)
        findAgain(direction);
}

void goToLine()
{
    const HWND edit = editor().activeEdit;
    if (!edit)
        return;
    // Passed to the dialog as its parameter, where startGotoDialog makes it the largest line the
    // field accepts.
    const LRESULT lines = SendMessage(edit, EM_GETLINECOUNT);
    if (DialogBoxParam(thisModule(), 800, editor().frame, GOTODLGPROC, lines) != 1)
        return;
    const LRESULT start = SendMessage(edit, EM_LINEINDEX, gotoState().chosenLine - 1);
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(static_cast<int>(start), static_cast<int>(start)));
    showCaretPosition();
}

} // namespace qv::macroedit

LRESULT FINDDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::guarded(LRESULT{0},
                       [&] { return qv::macroedit::handleFindDialog(dialog, message, wParam, lParam); });
}

LRESULT GOTODLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::guarded(LRESULT{0},
                       [&] { return qv::macroedit::handleGotoDialog(dialog, message, wParam, lParam); });
}
