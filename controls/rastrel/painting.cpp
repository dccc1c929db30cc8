/*
 * Draws the visible part of the table when the control or a pane is asked to paint. The control
 * fills the corner and the strips of the scroll bars, and each pane draws its own headers or cells
 * with the same helpers. Headers take their edges from the cell rectangles, which keeps them in
 * line with the cells. Painting can send requests to the dialog for missing texts, so the dialog's
 * code may run in the middle of it.
 */
#include "controls/rastrel/painting.h"

#include "controls/rastrel/requests.h"
#include "controls/rastrel/slices.h"

namespace qv::rastrel {
namespace {

constexpr int kInset = 2;
constexpr int kRightMargin = 4;

void prepareText(HDC dc, const Table& table)
{
    SelectObject(dc, table.font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kWhite);
}

// The two pixels left free at the left and top let the background show through as grid lines.
RECT faceOf(const RECT& cell)
{
    return makeRect(cell.left + kInset, cell.top + kInset, cell.right, cell.bottom);
}

void paintText(HDC dc, const RECT& cell, std::string_view text)
{
    RECT area = faceOf(cell);
    // The margin gives way before the first character is cut.
    area.right -= std::clamp(widthOf(area) - GetTextExtent(dc, text).width, 0, kRightMargin);
    // In a face 40 pixels wide, a text of 30 keeps the full margin of 4, a text of 38 keeps 2, and
    // one of 45 has none. Without DT_NOPREFIX an ampersand would be taken as an underline mark.
    DrawText(dc, text, area, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
}

void paintCell(HDC dc, const RECT& cell, uint16_t flags, std::string_view text)
{
    FillRect(dc, faceOf(cell), GetStockObject(flags & GRIDF_SELECTED ? DKGRAY_BRUSH : GRAY_BRUSH));
    paintText(dc, cell, text);
}

/// A column header or the corner, with a slice of the text on each line.
void paintHeading(HDC dc, const Table& table, int left, int right, std::string_view text, int characters)
{
    // Taken from the header height and not from `rowHeight`, which the layout stretches after the
    // header has been measured.
    const int lineHeight = table.headerHeight / (table.headerLines + 1);
    FillRect(dc, faceOf(makeRect(left, 0, right, table.headerHeight)), GetStockObject(GRAY_BRUSH));
    for (int line = 0; line <= table.headerLines; ++line)
        paintText(dc, makeRect(left, line * lineHeight, right, (line + 1) * lineHeight),
                  sliceOf(text, line, characters));
}

void paintColumnHeaders(HDC dc, const Table& table)
{
    const Sections section(table, {GRIDN_COLUMNTEXT});
    for (int column = table.firstColumn; column < table.endColumn(); ++column) {
        // Only the left and right edges are used, so any row would do.
        const RECT cell = table.cellRect(table.firstRow, column);
        paintHeading(dc, table, cell.left, cell.right, columnText(table, column), table.cellCharacters());
    }
}

void paintRowHeaders(HDC dc, const Table& table)
{
    const Sections section(table, {GRIDN_ROWTEXT});
    for (int row = table.firstRow; row < table.endRow(); ++row) {
        RECT cell = table.cellRect(row, table.firstColumn);
        // The row supplies the top and bottom; the width is that of the labels and not of a
        // column.
        cell.right = table.rowLabelWidth;
        paintCell(dc, cell, table.flagsOfRow(row),
                  sliceOf(rowText(table, row), 0, table.rowLabelCharacters()));
    }
}

void paintCells(HDC dc, const Table& table)
{
    const Sections section(table, {GRIDN_CELLTEXT});
    for (int row = table.firstRow; row < table.endRow(); ++row) {
        for (int column = table.firstColumn; column < table.endColumn(); ++column) {
            // A blank cell is skipped, so the pane's background stays visible there even in a
            // selected row. For the others the row's flags are added, so selecting a row darkens
            // all of its drawn cells.
            if (const uint16_t flags = table.flagsOfCell(row, column); !(flags & GRIDF_BLANK))
                paintCell(dc, table.cellRect(row, column), flags | table.flagsOfRow(row),
                          cellText(table, row, column));
        }
    }
}

} // namespace

void paintControl(const Table& table)
{
    const PaintContext dc(table.control);
    const RECT client = clientRect(table.control);
    const RECT cells = rectInParent(table.child(GRID_CELLS));
    fillRect(dc, {0, cells.bottom, client.right, client.bottom}, kWhite);
    fillRect(dc, {cells.right, 0, client.right, client.bottom}, kWhite);

    // One pixel taller than the header height, as is the pane of column headers beside it, so that
    // their lower edges meet.
    const RECT corner = rectAt(0, 0, table.rowLabelWidth, table.headerHeight + 1);
    fillRect(dc, corner, table.definition.title ? kLightGray : kWhite);
    if (table.definition.title && !IsRectEmpty(corner)) {
        prepareText(dc, table);
        paintHeading(dc, table, corner.left, corner.right, table.definition.title,
                     table.rowLabelCharacters());
        frameRect(dc, corner, kBlack);
    }
}

void paintPane(const Table& table, GridChild pane)
{
    const HWND window = table.child(pane);
    const PaintContext dc(window);
    prepareText(dc, table);
    if (pane == GRID_COLUMNHEADERS)
        paintColumnHeaders(dc, table);
    else if (pane == GRID_ROWHEADERS)
        paintRowHeaders(dc, table);
    else
        paintCells(dc, table);
    // The frame comes last, because cells at the edge would paint over it.
    frameRect(dc, clientRect(window), kBlack);
}

} // namespace qv::rastrel
