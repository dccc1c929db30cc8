// Taking a control over and giving it back, and the messages in between.
#include "common/status.h"
#include "controls/rastrel/layout.h"
#include "controls/rastrel/painting.h"
#include "controls/rastrel/selection.h"
#include "platform/controls/controls.h"

using namespace qv;
using namespace qv::rastrel;

namespace {

constexpr const char* kPaneClass = "RASTRELCLASS";
constexpr int16_t kPaneExtraBytes = 32;
/// Where the extra bytes of a pane hold the address of the `GridBlock`.
constexpr int kBlockOffset = 0;
constexpr GridChild kPanes[] = {GRID_CELLS, GRID_COLUMNHEADERS, GRID_ROWHEADERS};

// This runs when the library loads and again for each control taken over. A class that is already
// known counts as success, because registering it twice would fail.
bool registerPaneClass()
{
    const WNDCLASS description{.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW,
                               .lpfnWndProc = DLGCELLSPROC,
                               .cbWndExtra = kPaneExtraBytes,
                               .hInstance = thisModule(),
                               .hCursor = LoadCursor({}, IDC_ARROW),
                               .hbrBackground = GetStockObject(LTGRAY_BRUSH),
                               .lpszClassName = kPaneClass};
    WNDCLASS known;
    return GetClassInfo(thisModule(), kPaneClass, &known) || RegisterClass(&description);
}

// The loop relies on the child ids being consecutive. It also runs when some or all of the
// children do not exist.
void destroyChildren(HWND control)
{
    for (int id = GRID_CELLS; id <= GRID_HORIZONTALBAR; ++id)
        DestroyWindow(GetDlgItem(control, id));
}

bool createChildren(HWND control)
{
    const auto create = [&](const char* className, GridChild id, uint32_t style) {
        // Children start with no size; `layOut` gives them their places.
        return static_cast<bool>(CreateWindow(className, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                                              0, 0, 0, 0, control, id, thisModule()));
    };
    // The chain stops at the first window that cannot be made. The caller then removes those made
    // before it.
    return registerPaneClass() &&
           std::ranges::all_of(kPanes, [&](GridChild id) { return create(kPaneClass, id, 0); }) &&
           create("SCROLLBAR", GRID_HORIZONTALBAR, WS_TABSTOP | SBS_HORZ) &&
           create("SCROLLBAR", GRID_VERTICALBAR, WS_TABSTOP | SBS_VERT);
}

/// Null, with no children left, when memory has run out.
std::shared_ptr<Table> takeOver(HWND control)
{
    // A child left with one of these ids could otherwise be found in place of the new one.
    destroyChildren(control);
    auto table = guarded(std::shared_ptr<Table>(), [&] {
        return createChildren(control) ? attachState<Table>(GetDlgItem(control, GRID_CELLS), control)
                                       : nullptr;
    });
    if (!table) {
        destroyChildren(control);
        return nullptr;
    }
    // The cast comes before the conversion to a number, because the slot is read as the address of
    // a `GridBlock`, which need not be the address of the whole `Table`.
    for (const GridChild pane : kPanes)
        SetWindowLong(table->child(pane), kBlockOffset, toParam(static_cast<GridBlock*>(table.get())));
    table->controlId = static_cast<int16_t>(GetDlgCtrlID(control));
    // Replacing the procedure comes last, so a failure further up leaves the control's own
    // procedure in place, and the first message that arrives here finds a table with its id set.
    table->oldProc = subclassWindow(control, DLGGRIDPROC);
    return table;
}

/// The table ends with its cells pane, so unloading the library also leaves the control as it was.
void giveBack(const Table& table)
{
    // The old procedure returns first, so that the messages caused by removing the children and by
    // the repaint go to it.
    subclassWindow(table.control, table.oldProc);
    destroyChildren(table.control);
    InvalidateRect(table.control, nullptr, true);
}

LRESULT changeSelection(Table& table, WPARAM count, const GridPlace* rows, bool selected)
{
    // A list is taken with its count. Without a list, a count of 0 means all rows, and any other
    // count changes nothing and answers 0.
    if (rows)
        return selectRows(table, {rows, count}, selected);
    return count == 0 ? selectAllRows(table, selected) : 0;
}

// Layout, selection and painting are finished here and give their own answer. The other cases act,
// if at all, and then answer with what the old procedure returns.
LRESULT handleControlMessage(Table& table, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    const auto passOn = [&] { return CallWindowProc(table.oldProc, table.control, message, wParam, lParam); };
    switch (message) {
    case GRIDM_LAYOUT:
        layOut(table);
        return 0;
    case GRIDM_GETSELECTION:
        return lParam ? listSelectedRows(table, {pointerFrom<GridPlace>(lParam), wParam}) : 0;
    case GRIDM_SELECT:
    case GRIDM_DESELECT:
        return changeSelection(table, wParam, pointerFrom<GridPlace>(lParam), message == GRIDM_SELECT);
    case WM_PAINT:
        // The control's own background would cover the corner if it came second.
        passOn();
        paintControl(table);
        return 0;
    case GRIDM_GETBLOCK:
        // The address goes out through `lParam`, since the result of the message is that of the
        // old procedure.
        if (lParam)
            *pointerFrom<GridBlock*>(lParam) = &table;
        return passOn();
    case GRIDM_SCROLLTO:
        scrollToRow(table, wParam);
        return passOn();
    case WM_HSCROLL:
    case WM_VSCROLL:
        scroll(table, message, wParam, lParam);
        return passOn();
    case WM_DESTROY:
        // This puts the old procedure back and removes the children. The caller's shared pointer
        // keeps `table` alive, so `passOn` can still read `oldProc` from it.
        GRIDDESTROY(table.control);
        return passOn();
    default:
        return passOn();
    }
}

LRESULT handlePaneMessage(HWND pane, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    const auto table = tableOf(GetParent(pane));
    const auto id = static_cast<GridChild>(GetDlgCtrlID(pane));
    // Messages that arrive while there is no table, such as those sent during creation of the
    // pane, fall through to the default handling.
    if (table && message == WM_PAINT)
        paintPane(*table, id);
    else if (table && message == WM_LBUTTONUP)
        click(*table, id, MAKEPOINT(lParam));
    else if (table && message == WM_DESTROY && id == GRID_CELLS)
        giveBack(*table);
    else
        return DefWindowProc(pane, message, wParam, lParam);
    return 0;
}

} // namespace

QV_EXPORT int16_t LIBMAIN(HINSTANCE /*module*/)
{
    return guarded(false, registerPaneClass);
}

HWND GRIDCREATE(HWND dialog, uint16_t controlId, const GRIDDEF* definition)
{
    const HWND control = GetDlgItem(dialog, controlId);
    if (!control || !definition)
        return {};
    // A control that is already a table keeps its panes and only gets new contents. Taking it over
    // twice would store DLGGRIDPROC as `oldProc`, and passing a message on would then call itself.
    auto table = tableOf(control);
    if (!table)
        table = takeOver(control);
    if (!table)
        return {};
    table->contents.define(*definition);
    // Recording the dialog's present size before the layout makes the difference zero, so the
    // control keeps its size unless it is too small for one cell with headers and bars.
    table->parentRect = clientRect(dialog);
    layOut(*table);
    return control;
}

// Only the cells pane is destroyed here. Its WM_DESTROY reaches `giveBack`, which does the rest.
void GRIDDESTROY(HWND control)
{
    if (const auto table = tableOf(control))
        DestroyWindow(table->child(GRID_CELLS));
}

LRESULT DLGGRIDPROC(HWND control, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    const auto table = tableOf(control);
    return table ? guarded(LRESULT{}, [&] { return handleControlMessage(*table, message, wParam, lParam); })
                 : 0;
}

LRESULT DLGCELLSPROC(HWND pane, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return guarded(LRESULT{}, [&] { return handlePaneMessage(pane, message, wParam, lParam); });
}
