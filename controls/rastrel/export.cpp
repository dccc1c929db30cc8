// The table as text, in a file or on the clipboard.
#include "common/status.h"
#include "controls/rastrel/requests.h"
#include "controls/rastrel/slices.h"
#include "platform/kernel/text.h"

using namespace qv;
using namespace qv::rastrel;

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Writes `headerLines` + 1 lines, each with one slice of the title and of every column label, and
// then an empty line before the rows. The number of lines is the one stored by the last layout.
void appendHeader(std::string& text, const Table& table)
{
    const Sections section(table, {GRIDN_COLUMNTEXT});
    for (int line = 0; line <= table.headerLines; ++line) {
        const auto slice = [line](std::string_view label, int width) {
            return rightAligned(sliceOf(label, line, width), width);
        };
        text += slice(textOrEmpty(table.definition.title), table.rowLabelCharacters());
        // A label that comes from the dialog is asked for anew on each line, so with `headerLines`
        // at 2 it is requested three times.
        for (int column = 0; column < table.definition.columns; ++column)
            text += '\t' + slice(columnText(table, column), table.cellCharacters());
        text += kLineEnd;
    }
    text += kLineEnd;
}

void appendRows(std::string& text, const Table& table)
{
    // Both codes are announced together because row and cell requests alternate within the run.
    const Sections sections(table, {GRIDN_ROWTEXT, GRIDN_CELLTEXT});
    for (int row = 0; row < table.definition.rows; ++row) {
        text += rightAligned(rowText(table, row), table.rowLabelCharacters());
        for (int column = 0; column < table.definition.columns; ++column)
            text += '\t' + rightAligned(cellText(table, row, column), table.cellCharacters());
        text += kLineEnd;
    }
}

/// Answers whether there was a text and `deliver` took it.
template <class Deliver>
bool exportText(HWND control, Deliver deliver)
{
    const auto table = tableOf(control);
    // Requests for texts go to the parent window, so a control without one cannot be exported.
    return table && GetParent(control) && guarded(false, [&] {
               std::string text;
               appendHeader(text, *table);
               appendRows(text, *table);
               return deliver(text);
           });
}

bool putOnClipboard(HWND owner, std::string_view text)
{
    // The extra byte is for the zero that ends CF_TEXT.
    OwnedGlobal block(GlobalAlloc(GHND, text.size() + 1));
    if (!block || !OpenClipboard(owner))
        return false;
    // Declared after `block`, so on failure the clipboard is closed before the memory is freed.
    const AtScopeEnd close(CloseClipboard);
    // The lock is a temporary that ends with this statement, so the memory is unlocked by the time
    // the clipboard receives it.
    copyText(Locked<char>(block.get()).items(), text);
    // The clipboard owns the memory once SetClipboardData succeeds, and only then does `block` let
    // go of it. If an earlier step fails, `block` still frees it.
    return EmptyClipboard() && SetClipboardData(CF_TEXT, block.get()) && block.take();
}

} // namespace

int16_t GRIDSAVE(HWND control, HFILE file)
{
    return exportText(control, [&](std::string_view text) {
        // A write that is cut short, as on a full disk, counts as a failure.
        return writeFile(file, text.data(), text.size()) == text.size();
    });
}

int16_t GRIDTOCLIPBOARD(HWND control)
{
    return exportText(control, [&](std::string_view text) { return putOnClipboard(control, text); });
}
