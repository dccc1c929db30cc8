/*
 * Derives pixel sizes from the font, makes the control follow its dialog, and scrolls the panes. A
 * layout measures, resizes the control, places the children and then sets the bars, in that order,
 * because each step uses what the earlier ones stored in the table. Columns and rows share their
 * scrolling code through a short-lived view of the table. Every new position is clamped to the
 * last page there.
 */
#include "controls/rastrel/layout.h"

#include "controls/rastrel/slices.h"
#include "platform/kernel/text.h"

namespace qv::rastrel {
namespace {

// A digit 8 pixels wide gives rows of 8 * 26 / 10 = 20 pixels.
constexpr int kRowHeightInTenthsOfADigit = 26;

/// The columns or the rows, with the bar and the headers that go with them.
struct Dimension {
    HWND bar;
    HWND headers;
    HWND cells;
    // A reference, so moving changes the table itself. The counts below are copies, so a
    // `Dimension` has to be made anew after rows or sizes change.
    int16_t& first;
    int count;
    int visible;

    // With 100 rows and 20 visible the last page starts at 80. When everything fits it is 0, which
    // also hides the bar.
    int lastPage() const { return std::max(count - visible, 0); }

    void moveTo(int position) const
    {
        first = static_cast<int16_t>(std::clamp(position, 0, lastPage()));
        SetScrollPos(bar, SB_CTL, first);
    }

    // The range is set before the position, which the bar would otherwise limit to its old range.
    // The final move pulls `first` back when the pane has grown: with 25 rows, 20 now visible and
    // `first` at 12, it becomes 5.
    void fitBar() const
    {
        SetScrollRange(bar, SB_CTL, 0, lastPage());
        setScrollPage(bar, SB_CTL, visible);
        ShowWindow(bar, lastPage() > 0 ? SW_SHOWNA : SW_HIDE);
        moveTo(first);
    }

    void repaint() const
    {
        InvalidateRect(cells, nullptr, true);
        InvalidateRect(headers, nullptr, true);
    }
};

Dimension across(Table& table)
{
    return {table.child(GRID_HORIZONTALBAR), table.child(GRID_COLUMNHEADERS),
            table.child(GRID_CELLS),         table.firstColumn,
            table.definition.columns,        table.visibleColumns};
}

Dimension down(Table& table)
{
    return {table.child(GRID_VERTICALBAR), table.child(GRID_ROWHEADERS),
            table.child(GRID_CELLS),       table.firstRow,
            table.definition.rows,         table.visibleRows};
}

int extraHeaderLines(const Table& table)
{
    const auto extraLines = [](const char* text, int width) {
        return width > 0 ? lengthOf(textOrEmpty(text)) / (width + 1) : 0;
    };
    int lines = extraLines(table.definition.title, table.rowLabelCharacters());
    // Only labels that the table holds count here. Those the dialog supplies on request add no
    // lines.
    for (const char* label : table.contents.arrays().columnLabels.pointers)
        lines = std::max(lines, extraLines(label, table.cellCharacters()));
    return lines;
}

// Starts from the font every time, because `fillWithCells` stretches the cell sizes and the
// stretching would otherwise add up from layout to layout. Products are formed in 64 bits and then
// clamped to the 16-bit fields.
void measure(Table& table)
{
    const int64_t digit = std::max(textWidth("0", table.font()), 1);
    table.cellWidth = clampToShort(table.cellCharacters() * digit);
    table.rowLabelWidth = clampToShort(table.rowLabelCharacters() * digit);
    table.rowHeight = clampToShort(digit * kRowHeightInTenthsOfADigit / 10);
    table.headerLines = clampToShort(extraHeaderLines(table));
    table.headerHeight = clampToShort((table.headerLines + 1) * table.rowHeight);
}

void followDialog(Table& table, SIZE bars)
{
    const RECT dialog = clientRect(GetParent(table.control));
    const RECT place = rectInParent(table.control);
    // Say the dialog shrinks from 400 to 300 and a control 150 wide has a minimum of 100. It wants
    // 50 and gets 100, and the recorded dialog width becomes 300 + 100 - 50 = 350. When the dialog
    // is back at 350 the control still wants 100, and beyond that it grows.
    const int wantedWidth = widthOf(place) + widthOf(dialog) - widthOf(table.parentRect);
    const int wantedHeight = heightOf(place) + heightOf(dialog) - heightOf(table.parentRect);
    const int width = std::max(wantedWidth, table.rowLabelWidth + table.cellWidth + bars.width);
    const int height = std::max(wantedHeight, table.headerHeight + table.rowHeight + bars.height);

    // What the control could not give up, the dialog has to regain before the control grows again.
    table.parentRect =
        rectAt(0, 0, dialog.right + width - wantedWidth, dialog.bottom + height - wantedHeight);
    MoveWindow(table.control, place.left, place.top, width, height);
}

/// Stretches `size` so that whole cells fill the pane, and answers their number.
int16_t fillWithCells(int paneSize, int16_t& size)
{
    // A pane of 205 with cells of 50 holds 4, stretched to 51 each, with one pixel over. A pane
    // narrower than one cell still counts 1, and the cell shrinks to fit.
    const int count = std::max(paneSize / size, 1);
    size = clampToShort(std::max(paneSize / count, 1));
    return clampToShort(count);
}

/// Neighbours overlap by the pixel of their frames.
void placeChildren(Table& table, SIZE bars)
{
    const RECT client = clientRect(table.control);
    const int left = table.rowLabelWidth - 1;
    const int top = table.headerHeight;
    // With a client width of 300, labels of 50 and a bar of 16, `left` is 49 and the width 236.
    // The cells then end at 285 while the bar starts at 284.
    const int width = client.right - left - bars.width + 1;
    const int height = client.bottom - top - bars.height + 1;
    MoveWindow(table.child(GRID_COLUMNHEADERS), left, 0, width, top + 1);
    MoveWindow(table.child(GRID_ROWHEADERS), 0, top, table.rowLabelWidth, height);
    MoveWindow(table.child(GRID_CELLS), left, top, width, height);
    MoveWindow(table.child(GRID_HORIZONTALBAR), left, client.bottom - bars.height, width, bars.height);
    MoveWindow(table.child(GRID_VERTICALBAR), client.right - bars.width, top, bars.width, height);
    // The cell sizes change only now, after the header height has been computed from the
    // unstretched row height.
    table.visibleColumns = fillWithCells(width, table.cellWidth);
    table.visibleRows = fillWithCells(height, table.rowHeight);
}

} // namespace

void layOut(Table& table)
{
    const SIZE bars = makeSize(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    measure(table);
    followDialog(table, bars);
    placeChildren(table, bars);
    across(table).fitBar();
    down(table).fitBar();
    InvalidateRect(table.control, nullptr, true);
    across(table).repaint();
    down(table).repaint();
}

void scroll(Table& table, uint16_t message, WPARAM code, LPARAM lParam)
{
    const Dimension dimension = message == WM_HSCROLL ? across(table) : down(table);
    dimension.moveTo(scrollTarget(dimension.bar, SB_CTL, code, lParam, 1, dimension.visible));
    if (code == SB_ENDSCROLL)
        dimension.repaint();
}

void scrollToRow(Table& table, int row)
{
    const Dimension rows = down(table);
    rows.moveTo(row);
    rows.repaint();
}

void showAddedRow(Table& table, int row)
{
    // The range has to grow first, or the bar could not show a position on the new last page.
    down(table).fitBar();
    scrollToRow(table, row);
}

void closeUpDeletedRow(Table& table)
{
    if (const Dimension rows = down(table); rows.lastPage() == 0)
        rows.fitBar();
    // Moving to the present first row clamps it. With 25 rows, 10 visible and `first` at 15, a
    // deletion lowers the last page to 14 and `first` follows.
    scrollToRow(table, table.firstRow);
}

} // namespace qv::rastrel
