/*
 * Creates the six children of a file box and places them from one table in dialog units. The
 * children start without a size; layOut gives them one when the box is sized or gets a font. All
 * conversions go through baseUnits, which is shared by all boxes: creating a box resets it to the
 * system's units, and a font replaces it. The size reported by boxSize therefore follows whichever
 * box did so last.
 */
#include "controls/dorvik/layout.h"

#include "controls/dorvik/dorvik.h"
#include "platform/dialogs/dialogs.h"

namespace qv::dorvik {
namespace {

struct Child {
    FileBoxChild id;
    const char* className;
    const char* text;
    uint32_t style;
    RECT place; ///< in dialog units
};

constexpr RECT kWholeBox{0, 0, 133, 133};
constexpr uint32_t kListStyle = WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY | LBS_SORT;
// The order is also the order of creation, and so the tab order. Each id here is looked up again
// by applyFont and layOut.
constexpr Child kChildren[] = {
    {DVK_NAMELABEL, "STATIC", "Name:", SS_LEFT, rectAt(5, 7, 37, 10)},
    {DVK_DIRECTORYLABEL, "STATIC", "Directory:", SS_LEFT, rectAt(5, 21, 40, 10)},
    {DVK_NAME, "EDIT", "", WS_BORDER | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL, rectAt(53, 5, 76, 12)},
    {DVK_DIRECTORY, "STATIC", "", SS_NOPREFIX, rectAt(5, 32, 124, 10)},
    {DVK_FILES, "LISTBOX", "", kListStyle, rectAt(5, 47, 60, 81)},
    {DVK_DIRECTORIES, "LISTBOX", "", kListStyle, rectAt(69, 47, 60, 73)}};

/// The pixels of 4 by 8 dialog units, for all boxes.
SIZE baseUnits;

// Multiplies before dividing, so that only the result is rounded down. With base units of 8 by 16
// the whole box of 133 by 133 becomes 266 by 266 pixels.
RECT inPixels(const RECT& units)
{
    const auto across = [](int length) { return length * baseUnits.width / 4; };
    const auto down = [](int length) { return length * baseUnits.height / 8; };
    return rectAt(across(units.left), down(units.top), across(widthOf(units)), down(heightOf(units)));
}

} // namespace

bool createChildren(HWND box, const CREATESTRUCT& creation)
{
    const LRESULT units = GetDialogBaseUnits();
    baseUnits = makeSize(LOWORD(units), HIWORD(units));
    // Stops at the first child that cannot be made.
    return std::ranges::all_of(kChildren, [&](const Child& child) {
        return static_cast<bool>(CreateWindow(child.className, child.text,
                                              WS_CHILD | WS_VISIBLE | child.style, 0, 0, 0, 0, box, child.id,
                                              creation.hInstance, creation.lpCreateParams));
    });
}

void applyFont(HWND box, HFONT font)
{
    const TEXTMETRIC metrics = fontMetrics(font);
    // One line of text, with its leading, stands for 8 vertical units and an average character for
    // 4 horizontal ones.
    baseUnits = makeSize(metrics.tmAveCharWidth, metrics.tmHeight + metrics.tmExternalLeading);
    for (const Child& child : kChildren)
        SendDlgItemMessage(box, child.id, WM_SETFONT, font.value, true);
    // The new units change every place, so the box is laid out again at once.
    layOut(box);
}

void layOut(HWND box)
{
    const auto [width, height] = boxSize();
    // Whatever size the owner asked for is replaced by the fixed one; only the position is left
    // alone.
    SetWindowPos(box, {}, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const Child& child : kChildren) {
        const RECT place = inPixels(child.place);
        MoveWindow(GetDlgItem(box, child.id), place.left, place.top, widthOf(place), heightOf(place));
    }
}

SIZE boxSize()
{
    const RECT whole = inPixels(kWholeBox);
    return {whole.right, whole.bottom};
}

} // namespace qv::dorvik
