/*
 * Draws a table from text that it fetches anew at each paint, so it holds no rows that could go
 * stale. The text is split into lines, each line into cells at its tabs, and the cells are laid
 * out in columns of one fixed width.
 */
#include "standins/host/panels/table_panel.h"

#include "platform/kernel/text.h"

namespace qv::host {
namespace {

constexpr SIZE kClientSize{560, 160};
constexpr int kMargin = 6;
constexpr int kColumnWidth = 64;

// The cells are views into the line and own nothing. Neighbouring tabs give an empty cell between
// them, and an empty line gives one empty cell, so the result is never empty.
std::vector<std::string_view> cellsOf(std::string_view line)
{
    std::vector<std::string_view> cells;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        // In the last cell tab is npos, and substr cuts the overlong length at the end of the
        // line.
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos)
            return cells;
        start = tab + 1;
    }
}

} // namespace

TablePanel::TablePanel(const std::string& title, std::function<std::string()> text,
                       std::function<bool(size_t row)> highlighted)
    : Panel(title, kClientSize), text_(std::move(text)), highlighted_(std::move(highlighted))
{
}

void TablePanel::paint(HDC dc, const RECT& client) const
{
    // Held for the whole loop, because the lines and cells below are views into it.
    const std::string text = text_();
    const int lineHeight = GetTextMetrics(dc).tmHeight + 2;
    SetBkMode(dc, TRANSPARENT);
    int top = client.top + kMargin;
    int row = -1; // the first line names the columns
    for (const std::string_view line : splitLines(text)) {
        const bool tagged = row >= 0 && highlighted_ && highlighted_(static_cast<size_t>(row));
        if (tagged)
            fillRect(dc, makeRect(client.left, top, client.right, top + lineHeight),
                     GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(tagged ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        int left = client.left + kMargin;
        for (const std::string_view cell : cellsOf(line)) {
            // 60 of the column's 64 pixels, which keeps a gap between a full cell and the next.
            DrawText(dc, cell, makeRect(left, top, left + kColumnWidth - 4, top + lineHeight),
                     DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            left += kColumnWidth;
        }
        top += lineHeight;
        ++row;
    }
}

} // namespace qv::host
