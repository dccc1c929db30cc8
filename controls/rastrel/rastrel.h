// RASTREL: turns a control of a dialog into a scrollable table of numbers. What the table does not hold
// itself it asks of the dialog, with WM_COMMAND: wParam the control's id, lParam a `GridRequest*`.
//
// Every call answers 0 for a control that is no table.
#pragma once

#include "platform/kernel/file.h"
#include "platform/user/messages.h"

/// The styles of the cells, the columns and the rows.
enum GridStyle : uint16_t {
    GRIDS_IDLABELS = 0x01, ///< a header without a label shows the id
    GRIDS_SELECTABLE = 0x04,
    GRIDS_MULTIPLE = 0x20,    ///< several may be selected at once
    GRIDS_INDEXLABELS = 0x40, ///< a header without a label or an id label shows the index
};

/// The flag word of a selectable cell or row.
enum GridFlag : uint16_t { GRIDF_BLANK = 0x02, GRIDF_LOCKED = 0x08, GRIDF_SELECTED = 0x10 };

/// Any pointer, and any label in a list, may be null.
struct GRIDDEF {
    int16_t columns = 0;
    int16_t rows = 0;
    int16_t cellCharacters = 0;
    int16_t rowLabelCharacters = 0;
    float* values = nullptr; ///< row by row; without them the owner supplies the cells
    uint16_t cellStyle = 0;
    const char* const* columnLabels = nullptr;
    int16_t* columnIds = nullptr;
    uint16_t columnStyle = 0;
    const char* const* rowLabels = nullptr;
    int16_t* rowIds = nullptr;
    uint16_t rowStyle = 0;
    const char* title = nullptr; ///< shown in the corner
};

/// The live state of a table. The owner may write to its values, ids, flags, widths and styles, but leaves
/// the counts and pointers alone. The arrays move when rows are added.
struct GridBlock {
    GRIDDEF definition;
    int16_t controlId = 0;
    WNDPROC oldProc = nullptr;
    RECT parentRect; ///< the dialog's client area, as far as the control has followed it
    int16_t firstColumn = 0;
    int16_t firstRow = 0;
    int16_t cellWidth = 0; ///< these four are in pixels
    int16_t rowLabelWidth = 0;
    int16_t rowHeight = 0;
    int16_t headerHeight = 0;
    int16_t visibleColumns = 0;
    int16_t visibleRows = 0;
    uint16_t* cellFlags = nullptr;
    uint16_t* rowFlags = nullptr;
    int16_t headerLines = 0; ///< beyond the first
};

enum GridRequestCode : int16_t {
    GRIDN_COLUMNTEXT = 2, ///< write `text`
    GRIDN_ROWTEXT = 3,    ///< write `text`
    GRIDN_CELLTEXT = 4,   ///< write `text`, or `value` and `hasValue`
    GRIDN_CELLFLAGS = 5,  ///< `detail` is the new flag word
    GRIDN_ROWFLAGS = 6,
    GRIDN_BEGIN = 7, ///< before a run of requests for texts; `detail` is their code
    GRIDN_END = 8,
};

struct GridRequest {
    int16_t code = 0;
    int16_t row = 0;
    int16_t column = 0;
    int16_t rowId = 0;
    int16_t columnId = 0;
    int16_t width = 0; ///< of the text that is wanted, in characters
    int16_t detail = 0;
    char text[64] = {};
    double value = 0;
    int16_t hasValue = 0;
};

/// An entry in a list of rows.
struct GridPlace {
    int16_t row = 0;
    int16_t column = 0;

    constexpr bool operator==(const GridPlace&) const = default;
};

/// The ids of the control's children.
enum GridChild : int {
    GRID_CELLS = 2,
    GRID_COLUMNHEADERS,
    GRID_ROWHEADERS,
    GRID_VERTICALBAR,
    GRID_HORIZONTALBAR
};

/// Messages to the control.
enum GridMessage : uint16_t {
    GRIDM_LAYOUT = WM_USER + 1, ///< grows or shrinks the table as its dialog has done
    GRIDM_GETSELECTION,         ///< wParam: room; lParam: GridPlace*; answers the number of rows written
    GRIDM_SELECT,   ///< wParam: count; lParam: GridPlace*; both 0 for all rows; answers how many changed
    GRIDM_GETBLOCK, ///< lParam: GridBlock**
    GRIDM_SCROLLTO, ///< wParam: the row to show first, as far as the last page allows
    GRIDM_DESELECT, ///< as GRIDM_SELECT
};

/// For a row: after the last when adding, the last when deleting.
inline constexpr uint16_t GRID_LAST = 0xFFFF;

/// Makes the control a table, or gives a table new contents, and answers it; no handle when there is no such
/// control or memory has run out. All is copied; an array that there is no memory for is left out.
QV_EXPORT HWND GRIDCREATE(HWND dialog, uint16_t controlId, const GRIDDEF* definition);
/// Gives the control back as it was. Destroying the control does this too.
QV_EXPORT void GRIDDESTROY(HWND control);

/// Inserts a row before `index` and scrolls to it. The label, id and values may be null, and are kept only if
/// the table has such an array or is empty. Answers 1, or 0 with the table as it was.
QV_EXPORT int16_t GRIDADDLINE(HWND control, uint16_t index, const char* label, const int16_t* id,
                              const float* values);
/// With `byId`, and if the rows have ids, `row` is an id. Answers 1, or 0 when there is no such row.
QV_EXPORT int16_t GRIDDELETELINE(HWND control, uint16_t row, uint16_t byId);

/// These export the whole table as lines of right-aligned texts between tabs. They answer 1, or 0 on failure.
QV_EXPORT int16_t GRIDSAVE(HWND control, HFILE file);
QV_EXPORT int16_t GRIDTOCLIPBOARD(HWND control);

/// The window procedures of the control and of its three panes, whose class is "RASTRELCLASS".
QV_EXPORT LRESULT DLGGRIDPROC(HWND control, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT DLGCELLSPROC(HWND pane, uint16_t message, WPARAM wParam, LPARAM lParam);
