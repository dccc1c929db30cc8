/*
 * Asks how to reduce an image to a palette and, for a median cut, which slots to fill. Typing and
 * arrow steps take the numbers from the parked options, let the range functions adjust them, store
 * them and show them again. OK and a change of method first pass through `refuses`, so neither
 * goes ahead with a range that does not serve.
 */
#include "common/utility.h"
#include "extensions/colour/convert/dialogs.h"
#include "extensions/colour/convert/reduction.h"
#include "extensions/kit/dialog_procedure.h"
#include "extensions/kit/number_field.h"
#include "platform/controls/button.h"
#include "platform/controls/edit.h"
#include "platform/dialogs/declaration.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/text.h"
#include "platform/user/input.h"

namespace qv::convert {
namespace {

using namespace ui;

// The first two ids equal the values of `Method`, so a radio button's id is cast to a method and
// the stored method is used as a button id. Keep the two in step.
enum Control {
    kMapped = 100,
    kMedian = 101,
    kIndexGroup = 102,
    kColours = 106,
    kStart = 107,
    kEnd = 108,
    kColoursSpin = 109,
    kEndSpin = 111,
};

Custom spin(int field)
{
    // An arrow's id is its field's plus 3, which makes 109, 110 and 111; `followSpin` and
    // `enableIndices` count on these numbers.
    return Custom{field + 3, SPIN_CLASS, Pixels{16, 0}, NoTabStop};
}

// clang-format off
const Dialog declaration{"COLORREDUCTION", "Convert to Palette", Column{
    Row{Radio{kMapped, "M/&Color"}, Radio{kMedian, "&Median "}},
    Group{kIndexGroup, "Color Index", Grid{3,
        Label{"&Number:"}, Edit{kColours, Chars{3}}, spin(kColours),
        Label{"&Start:"}, Edit{kStart, Chars{3}}, spin(kStart),
        Label{"&End:"}, Edit{kEnd, Chars{3}}, spin(kEnd)}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

SlotRange rangeOf(const ConversionOptions& options)
{
    // Widened to int, so that the range arithmetic cannot overflow 16 bits; `store` clamps on the
    // way back.
    return {options.colours, options.start, options.end};
}

void store(ConversionOptions& options, const SlotRange& range)
{
    options.colours = clampToShort(range.colours);
    options.start = clampToShort(range.start);
    options.end = clampToShort(range.end);
}

/// Setting a text notifies too, so only the field that has the focus is followed.
void show(HWND dialog, const SlotRange& range)
{
    const HWND focus = GetFocus();
    const std::pair<int, int> fields[] = {
        {kColours, range.colours}, {kStart, range.start}, {kEnd, range.end}};
    for (const auto& [id, value] : fields)
        if (GetDlgItem(dialog, id) != focus)
            SetDlgItemText(dialog, id, std::to_string(value));
}

void enableIndices(HWND dialog, bool median)
{
    for (int id = kIndexGroup; id <= kEndSpin; ++id)
        if (const HWND control = GetDlgItem(dialog, id))
            EnableWindow(control, median);
}

bool refuses(HWND dialog, ConversionOptions& options)
{
    SlotRange range = rangeOf(options);
    const std::optional<std::string> refusal = validate(range);
    // Stored and shown even when refused, because `validate` may have cut the range and the fields
    // should show what it judged.
    store(options, range);
    show(dialog, range);
    if (refusal)
        MessageBox(dialog, *refusal, options.caption, MB_OK | MB_ICONEXCLAMATION);
    return refusal.has_value();
}

void chooseMethod(HWND dialog, ConversionOptions& options, Method method)
{
    if (static_cast<int16_t>(method) == options.method)
        return;
    if (refuses(dialog, options)) {
        // The click has already moved the mark. A range from the profile passes the check and is
        // editable only under the median cut, so a refusal means that the user was leaving that
        // method, and the mark goes back there.
        CheckRadioButton(dialog, kMapped, kMedian, kMedian);
        return;
    }
    options.method = static_cast<int16_t>(method);
    enableIndices(dialog, method == Method::MedianCut);
}

void followTyping(HWND dialog, int id, int notification, ConversionOptions& options)
{
    // `show` sets the other fields' texts and so causes notifications of its own; without this
    // test they would be taken for typing and change the range again.
    if (GetDlgItem(dialog, id) != GetFocus())
        return;
    const std::string text = GetDlgItemText(dialog, id);
    // EN_UPDATE arrives before the new text is drawn and EN_CHANGE after it, so bad input is dealt
    // with first and the numbers follow in the second.
    if (notification == EN_UPDATE) {
        kit::refuseBadTyping(dialog, id, UTLISINTEGER(text.c_str()));
        return;
    }
    if (notification != EN_CHANGE)
        return;
    // An emptied field counts as 0, so the user can clear it and type anew; the range is judged
    // only later.
    const int value = leadingInteger(text).value_or(0);
    SlotRange range = rangeOf(options);
    if (id == kColours)
        typedColours(range, value);
    else if (id == kStart)
        typedStart(range, value);
    else
        typedEnd(range, value);
    store(options, range);
    show(dialog, range);
}

void followSpin(HWND dialog, int id, int notification, ConversionOptions& options)
{
    if (notification == SPIN_ENDED)
        return;
    const int step = notification == SPIN_UP ? 1 : -1;
    SlotRange range = rangeOf(options);
    if (id == kColoursSpin)
        steppedColours(range, step);
    else if (id == kColoursSpin + 1)
        steppedStart(range, step);
    else
        steppedEnd(range, step);
    store(options, range);
    // The focus moves to the arrows before `show`, which skips the focused field. Otherwise the
    // number just stepped could stay stale in its own edit field.
    SetFocus(GetDlgItem(dialog, id));
    show(dialog, range);
}

void fill(HWND dialog, const ConversionOptions& options)
{
    for (const int id : {kColours, kStart, kEnd})
        SendDlgItemMessage(dialog, id, EM_LIMITTEXT, 3);
    show(dialog, rangeOf(options));
    CheckRadioButton(dialog, kMapped, kMedian, options.method);
    enableIndices(dialog, options.method == static_cast<int16_t>(Method::MedianCut));
}

void command(HWND dialog, int id, int notification, ConversionOptions& options)
{
    // A refused OK matches none of the branches below, so the dialog stays open.
    if (id == IDOK && !refuses(dialog, options))
        EndDialog(dialog, 1);
    else if (id == IDCANCEL)
        EndDialog(dialog, 0);
    else if (id == kMapped || id == kMedian)
        chooseMethod(dialog, options, static_cast<Method>(id));
    else if (id >= kColours && id <= kEnd)
        followTyping(dialog, id, notification, options);
    else if (id >= kColoursSpin && id <= kEndSpin)
        followSpin(dialog, id, notification, options);
}

} // namespace

bool askReduction()
{
    return runDialog(declaration, kit::mainWindow(), SELECTCOLORREDUCTION) == 1;
}

} // namespace qv::convert

LRESULT SELECTCOLORREDUCTION(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    using namespace qv::convert;
    // The options are looked up again for each message, since the procedure keeps no state of its
    // own between calls.
    return qv::kit::setUpAndCommand(
        dialog, message, wParam, lParam, [](HWND window) { fill(window, parkedOptions(window)); },
        [](HWND window, int id, uint16_t notification) {
            command(window, id, notification, parkedOptions(window));
        });
}
