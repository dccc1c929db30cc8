/*
 * Finds the text of a header or cell in what the table holds, or else asks the dialog for it. A
 * request is a local structure whose address travels in WM_COMMAND; SendMessage returns only when
 * the dialog has handled it, so the answer is read from the same structure. Changes of flags are
 * reported the same way, with the answer ignored. A scope object announces the start and end of a
 * run of text requests.
 */
#include "controls/rastrel/requests.h"

#include "controls/formatreal/format_real.h"

#include <optional>

namespace qv::rastrel {
namespace {

constexpr int kWidestNumber = 9;
constexpr int kNumberMargin = 2;

// A row or column that does not apply is sent as index 0 with id 0, which looks the same as the
// first one. The code of the request tells which fields count.
struct Subject {
    std::optional<int> row;
    std::optional<int> column;
    int width = 0;
    int detail = 0;
};

GridRequest send(const Table& table, GridRequestCode code, const Subject& subject)
{
    const Arrays& arrays = table.contents.arrays();
    GridRequest request{.code = code,
                        .row = static_cast<int16_t>(subject.row.value_or(0)),
                        .column = static_cast<int16_t>(subject.column.value_or(0)),
                        .rowId = subject.row ? itemAt(arrays.rowIds, *subject.row) : int16_t{},
                        .columnId = subject.column ? itemAt(arrays.columnIds, *subject.column) : int16_t{},
                        .width = static_cast<int16_t>(subject.width),
                        .detail = static_cast<int16_t>(subject.detail)};
    SendMessage(GetParent(table.control), WM_COMMAND, table.controlId, toParam(&request));
    return request;
}

std::string textOf(const GridRequest& answered)
{
    // The dialog may fill all 64 characters without an ending zero. The search then stops at the
    // end of the array and the whole of it is taken.
    return {answered.text, std::ranges::find(answered.text, '\0')};
}

/// What a header shows without asking the owner.
std::optional<std::string> ownLabel(const Labels& labels, std::span<const int16_t> ids, uint16_t style,
                                    size_t index)
{
    // The order is label, id, index, and an empty answer means that the dialog must be asked. With
    // both styles set but no ids, the second test fails and the index is shown.
    if (const char* label = itemAt(labels.pointers, index))
        return label;
    if ((style & GRIDS_IDLABELS) && index < ids.size())
        return std::to_string(ids[index]);
    if (style & GRIDS_INDEXLABELS)
        return std::to_string(index);
    return std::nullopt;
}

std::string numberText(const Table& table, double value)
{
    char text[kWidestNumber + 1];
    // Two characters of the cell stay free, within 0 to 9: 10 characters give 8, 20 give 9, and 1
    // gives 0. The buffer has one more place for the ending zero.
    return FormatReal(value, text, std::clamp(table.cellCharacters() - kNumberMargin, 0, kWidestNumber));
}

} // namespace

std::string columnText(const Table& table, int column)
{
    const Arrays& arrays = table.contents.arrays();
    const auto label = ownLabel(arrays.columnLabels, arrays.columnIds, table.definition.columnStyle, column);
    return label ? *label
                 : textOf(send(table, GRIDN_COLUMNTEXT, {.column = column, .width = table.cellCharacters()}));
}

std::string rowText(const Table& table, int row)
{
    const Arrays& arrays = table.contents.arrays();
    const auto label = ownLabel(arrays.rowLabels, arrays.rowIds, table.definition.rowStyle, row);
    return label ? *label
                 : textOf(send(table, GRIDN_ROWTEXT, {.row = row, .width = table.rowLabelCharacters()}));
}

std::string cellText(const Table& table, int row, int column)
{
    // A blank cell is empty even if it has a value, and the dialog is not asked about it.
    if (table.flagsOfCell(row, column) & GRIDF_BLANK)
        return {};
    if (const auto& values = table.contents.arrays().values; !values.empty())
        return numberText(table, itemAt(values, table.cellIndex(row, column)));
    const GridRequest answered = send(table, GRIDN_CELLTEXT, {row, column, table.cellCharacters()});
    // The dialog may answer with a number, which is formatted like the table's own values, or with
    // text. If it fills in neither, the text is empty, since the request starts zeroed.
    return answered.hasValue ? numberText(table, answered.value) : textOf(answered);
}

void reportCellFlags(const Table& table, int row, int column)
{
    send(table, GRIDN_CELLFLAGS, {.row = row, .column = column, .detail = table.flagsOfCell(row, column)});
}

void reportRowFlags(const Table& table, int row)
{
    send(table, GRIDN_ROWFLAGS, {.row = row, .detail = table.flagsOfRow(row)});
}

Sections::Sections(const Table& table, std::vector<GridRequestCode> codes)
    : table_(table), codes_(std::move(codes))
{
    announce(GRIDN_BEGIN);
}

// Sending the end from the destructor means it also goes out when an exception cuts the run short.
Sections::~Sections()
{
    announce(GRIDN_END);
}

void Sections::announce(GridRequestCode event) const
{
    // Each code gets its own announcement, so a run with row and cell texts sends two at the start
    // and two at the end.
    for (const GridRequestCode code : codes_)
        send(table_, event, {.detail = code});
}

} // namespace qv::rastrel
