/*
 * Runs the table control inside a dialog and checks what it exports, paints and asks of its owner.
 * The fixture turns a label of the dialog into a table; the dialog's procedure logs each request
 * from the table and then hands it to answer, which a test may replace. Tests work through the
 * exported functions, messages and simulated input, and through block they read and change the
 * control's own state. That pointer is null until create has run.
 */
#include "controls/rastrel/rastrel.h"
#include "platform/kernel/text.h"
#include "testing/driver/dialog_driver.h"
#include "testing/faults.h"
#include "testing/scratch.h"

#include <gtest/gtest.h>
#include <numeric>

namespace qv::test {
namespace {

using namespace ui;
using Log = std::vector<std::string>;

constexpr int kTable = 40;
constexpr COLORREF kDarkGray = RGB(64, 64, 64);
const Dialog owner{1, "Results", Column{Label{kTable, "", Pixels{300, 150}}}};

// Members are destroyed in reverse order: the dialog goes before the library whose code runs its
// table, and before the log and the answer that late requests still reach.
class Table : public ::testing::Test {
protected:
    Table() { current = this; }

    void create(const GRIDDEF& definition)
    {
        ASSERT_EQ(GRIDCREATE(dialog.get(), kTable, &definition), control);
        SendMessage(control, GRIDM_GETBLOCK, 0, toParam(&block));
        // Lets the first painting happen, whose requests would otherwise turn up in the test's
        // log.
        driver.settle();
        log.clear();
    }

    /// Twenty columns and thirty rows that count up, with index labels.
    void createLarge(uint16_t cellStyle = 0, uint16_t rowStyle = 0)
    {
        // The cell at row r and column c holds 20 * r + c, so the last one holds 599.
        std::vector<float> values(600);
        std::iota(values.begin(), values.end(), 0);
        create({.columns = 20,
                .rows = 30,
                .cellCharacters = 8,
                .rowLabelCharacters = 6,
                .values = values.data(),
                .cellStyle = cellStyle,
                .columnStyle = GRIDS_INDEXLABELS,
                .rowStyle = uint16_t(rowStyle | GRIDS_INDEXLABELS)});
    }

    HWND child(int id) const { return GetDlgItem(control, id); }

    /// Near the left end of a cell in view, clear of its text.
    POINT cell(int row, int column) const
    {
        return at(child(GRID_CELLS), column * block->cellWidth + 5, row * block->rowHeight + 8);
    }

    std::string exported()
    {
        EXPECT_EQ(GRIDTOCLIPBOARD(control), 1);
        return clipboardText();
    }

    /// The changes of flags since the last call.
    Log changes()
    {
        // 5 and 6 lead the reports of cell and row flags; the other lines are dropped, not kept
        // for later.
        std::erase_if(log, [](const std::string& line) { return line[0] != '5' && line[0] != '6'; });
        return std::exchange(log, {});
    }

    static LRESULT procedure(HWND, uint16_t message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_COMMAND || wParam != kTable)
            return 0;
        GridRequest& request = *pointerFrom<GridRequest>(lParam);
        // Logging and answering allocate memory too, and an injected fault is meant for the
        // control alone.
        Failure::suspended([&] {
            // Codes from GRIDN_BEGIN up bracket a section, as in "7/4"; the rest name an item, as
            // in "4 (0,1) #21,12 w12 f0", with the detail in hexadecimal.
            current->log.push_back(request.code >= GRIDN_BEGIN
                                       ? formatText("%d/%d", request.code, request.detail)
                                       : formatText("%d (%d,%d) #%d,%d w%d f%x", request.code, request.row,
                                                    request.column, request.rowId, request.columnId,
                                                    request.width, request.detail));
            current->answer(request);
        });
        return 1;
    }

    static inline Table* current = nullptr;
    DialogDriver driver;
    Log log;
    std::function<void(GridRequest&)> answer = [](GridRequest&) {};
    Library library{LoadLibrary("RASTREL.DLL")};
    OwnedWindow dialog{createDialog(owner, {}, procedure)};
    HWND control = GetDlgItem(dialog.get(), kTable);
    GridBlock* block = nullptr;
};

TEST_F(Table, ExportsRightAlignedText)
{
    float values[] = {1, -2.5, 0.25, 1234, 7, 1.23456789F};
    const char* columns[] = {"A", "B", "µm"};
    const char* rows[] = {"first row", nullptr};
    int16_t ids[] = {3, -4};
    create({3, 2, 8, 6, values, GRIDS_SELECTABLE, columns, nullptr, 0, rows, ids,
            GRIDS_IDLABELS | GRIDS_INDEXLABELS});
    // The table has copies of its own, so this change must not show in the export.
    values[0] = 99;
    // With three columns, cell 4 is row 1, column 1: the 7 is missing below.
    block->cellFlags[4] = GRIDF_BLANK;
    // "first row" is cut to six characters, and the row without a label shows its id -4 rather
    // than its index.
    const std::string expected = "      \t       A\t       B\t      µm\r\n"
                                 "\r\n"
                                 "first \t       1\t    -2.5\t     .25\r\n"
                                 "    -4\t    1234\t        \t   1.235\r\n";

    const ScratchDirectory scratch;
    const File file(openFile(scratch / "table.txt", FileMode::Create));
    EXPECT_EQ(GRIDSAVE(control, file.get()), 1);
    EXPECT_EQ(scratch.read("table.txt"), expected);
    EXPECT_EQ(exported(), expected);
    // Saving must report failure exactly when a write failed; the count above 0 proves that a
    // fault did strike.
    EXPECT_GT(failEach(Fault::Write,
                       [&](Failure& failure) {
                           const int saved = failure.during([&] { return GRIDSAVE(control, file.get()); });
                           EXPECT_EQ(saved, !failure.happened());
                       }),
              0);
}

TEST_F(Table, LongHeadingsAreSliced)
{
    const char* columns[] = {"abcdefghijklmnopq"};
    create({.columns = 1,
            .cellCharacters = 8,
            .rowLabelCharacters = 3,
            .columnLabels = columns,
            .title = "Name"});
    // Seventeen characters at width 8 make three pieces, but a heading gets two lines, so the q is
    // dropped. The title is cut to the three characters of the row labels.
    EXPECT_EQ(exported(), "Nam\tabcdefgh\r\n  e\tijklmnop\r\n\r\n");
    EXPECT_EQ(block->headerHeight, 2 * (textWidth("0") * 26 / 10));
    EXPECT_EQ(driver.pixel(at(control, 3, 3)), kGray);
    driver.savePicture("pictures/rastrel_headings.png", dialog.get());
}

TEST_F(Table, TheOwnerSuppliesWhatIsMissing)
{
    int16_t columnIds[] = {11, 12};
    int16_t rowIds[] = {21};
    answer = [](GridRequest& request) {
        // Each code gives a letter: 2 a c for column headings, 3 a d for row labels, 4 an e for
        // cells.
        std::ranges::fill(request.text, 'a' + request.code);
        request.value = 1.23456789;
        // In column 1 the value wins over the text, but only for a cell: the heading there still
        // shows its letters.
        request.hasValue = request.column == 1;
    };
    create({.columns = 2,
            .rows = 1,
            .cellCharacters = 12,
            .rowLabelCharacters = 2,
            .columnIds = columnIds,
            .rowIds = rowIds});
    EXPECT_EQ(exported(), "  \tcccccccccccc\tcccccccccccc\r\n\r\ndd\teeeeeeeeeeee\t    1.234568\r\n");
    const Log cells{"4 (0,0) #21,11 w12 f0", "4 (0,1) #21,12 w12 f0"};
    // 7 opens and 8 closes a section, with the announced code after the slash; those of the row
    // labels and the cells overlap, since a row is written label and cells together.
    EXPECT_EQ(log, (Log{"7/2", "2 (0,0) #0,11 w12 f0", "2 (0,1) #0,12 w12 f0", "8/2", "7/3", "7/4",
                        "3 (0,0) #21,0 w2 f0", cells[0], cells[1], "8/3", "8/4"}));

    log.clear();
    InvalidateRect(child(GRID_CELLS), nullptr, true);
    driver.settle();
    EXPECT_EQ(log, (Log{"7/4", cells[0], cells[1], "8/4"}));
}

TEST_F(Table, ClicksToggleCells)
{
    createLarge(GRIDS_SELECTABLE, GRIDS_SELECTABLE);
    // The click on this cell below changes nothing, not even the selection at (1,2).
    block->cellFlags[0] = GRIDF_LOCKED;
    driver.click(cell(1, 2));
    EXPECT_EQ(driver.pixel(cell(1, 2)), kDarkGray);
    driver.click(cell(0, 0));
    driver.click(cell(2, 1));
    EXPECT_EQ(driver.pixel(cell(1, 2)), kGray);
    EXPECT_EQ(changes(), (Log{"5 (1,2) #0,0 w0 f10", "5 (1,2) #0,0 w0 f0", "5 (2,1) #0,0 w0 f10"}));
    driver.savePicture("pictures/rastrel.png", dialog.get());

    block->definition.cellStyle |= GRIDS_MULTIPLE;
    // Scrolling puts row 10 at the top, so cell(0, 0) now means (10,0) in the log.
    SendMessage(control, GRIDM_SCROLLTO, 10);
    driver.click(cell(0, 0));
    driver.click(cell(0, 0));
    driver.click(at(child(GRID_ROWHEADERS), 5, 5));
    driver.click(child(GRID_COLUMNHEADERS));
    EXPECT_EQ(changes(), (Log{"5 (10,0) #0,0 w0 f10", "5 (10,0) #0,0 w0 f0", "6 (10,0) #0,0 w0 f10"}));
}

TEST_F(Table, WithoutSelectableCellsAClickTakesTheRow)
{
    create({.columns = 2,
            .rows = 2,
            .cellCharacters = 5,
            .rowLabelCharacters = 6,
            .rowStyle = GRIDS_SELECTABLE});
    for (const POINT point : {cell(0, 1), cell(1, 0), cell(2, 0), cell(0, 2)})
        driver.click(point);
    EXPECT_EQ(changes(), (Log{"6 (0,0) #0,0 w0 f10", "6 (0,0) #0,0 w0 f0", "6 (1,0) #0,0 w0 f10"}));
    EXPECT_EQ(driver.pixel(cell(0, 1)), kGray);
    EXPECT_EQ(driver.pixel(cell(1, 1)), kDarkGray);
    EXPECT_EQ(driver.pixel(cell(2, 1)), kLightGray);
    EXPECT_EQ(driver.pixel(at(child(GRID_ROWHEADERS), 5, block->rowHeight + 5)), kDarkGray);
}

TEST_F(Table, MessagesSelectAndListRows)
{
    createLarge(0, GRIDS_SELECTABLE | GRIDS_MULTIPLE);
    block->rowFlags[1] = GRIDF_LOCKED;
    const GridPlace wanted[] = {{7}, {1}, {-1}, {30}, {2}, {7}, {29}};
    // 7, 2 and 29 count; 1 is locked, -1 and 30 are no rows, and the second 7 is selected already.
    EXPECT_EQ(SendMessage(control, GRIDM_SELECT, 7, toParam(wanted)), 3);
    std::vector<GridPlace> found(2);
    // There is room for two of the three selected rows; they come in row order, not in the order
    // of selection.
    EXPECT_EQ(SendMessage(control, GRIDM_GETSELECTION, 2, toParam(found.data())), 2);
    EXPECT_EQ(found, (std::vector<GridPlace>{{2}, {7}}));
    // Without a list all rows are meant: 30 less the locked one and the three selected already.
    EXPECT_EQ(SendMessage(control, GRIDM_SELECT), 26);
    EXPECT_EQ(SendMessage(control, GRIDM_DESELECT, 1, toParam(wanted)), 1);
    EXPECT_EQ(SendMessage(control, GRIDM_DESELECT), 28);

    createLarge();
    EXPECT_EQ(SendMessage(control, GRIDM_SELECT), 0);
}

TEST_F(Table, ScrollsByMouseAndKeyboard)
{
    createLarge(GRIDS_SELECTABLE);
    // With twenty columns this is row 1, column 0, which one step down brings to the top left.
    block->cellFlags[20] = GRIDF_BLANK;
    const HWND bar = child(GRID_VERTICALBAR);
    driver.click(at(bar, 5, heightOf(clientRect(bar)) - 5));
    EXPECT_EQ(block->firstRow, 1);
    EXPECT_EQ(driver.pixel(cell(0, 0)), kLightGray) << "the blank cell has moved up";
    driver.key(VK_NEXT);
    EXPECT_EQ(block->firstRow, 1 + block->visibleRows);
    SendMessage(control, GRIDM_SCROLLTO, 5000);
    // A target beyond the end stops at the last full page, and the key then has nothing left to
    // scroll.
    driver.key(VK_DOWN);
    EXPECT_EQ(block->firstRow, 30 - block->visibleRows);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), block->firstRow);

    driver.drag(at(child(GRID_HORIZONTALBAR), 25, 5), at(child(GRID_HORIZONTALBAR), 290, 5));
    EXPECT_EQ(block->firstColumn, 20 - block->visibleColumns);
}

TEST_F(Table, FollowsTheSizeOfItsDialog)
{
    createLarge();
    const RECT start = windowRect(dialog.get());
    const auto sizeAfterGrowing = [&](int dx, int dy) {
        MoveWindow(dialog.get(), 0, 0, widthOf(start) + dx, heightOf(start) + dy);
        SendMessage(control, GRIDM_LAYOUT);
        return std::pair(widthOf(windowRect(control)), heightOf(windowRect(control)));
    };
    const int digit = textWidth("0"), line = digit * 26 / 10, bar = GetSystemMetrics(SM_CXVSCROLL);
    // The dialog would leave 20 by 10 pixels; the table keeps room for the labels' 6 digits, one
    // cell of 8, a heading line, a row and the bars.
    EXPECT_EQ(sizeAfterGrowing(-280, -140), std::pair(14 * digit + bar, 2 * line + bar));
    SendMessage(control, GRIDM_SCROLLTO, 29);
    EXPECT_EQ(sizeAfterGrowing(20, 500), std::pair(320, 650));

    const int paneWidth = 320 - 6 * digit - bar + 2;
    EXPECT_EQ(rectInParent(child(GRID_CELLS)), rectAt(6 * digit - 1, line, paneWidth, 650 - line - bar + 1));
    // Whole cells share the pane: 250 pixels with cells of at least 64 hold three, each widened to
    // 83.
    EXPECT_EQ(block->cellWidth, paneWidth / (paneWidth / (8 * digit)));
    // All thirty rows fit now, so the scrolling to row 29 is undone and the bar has gone.
    EXPECT_EQ(block->firstRow, 0);
    EXPECT_FALSE(IsWindowVisible(child(GRID_VERTICALBAR)));
    EXPECT_TRUE(IsWindowVisible(child(GRID_HORIZONTALBAR)));
}

TEST_F(Table, RowsAreAddedAndDeletedWithAllTheyHold)
{
    create({.columns = 2,
            .cellCharacters = 5,
            .rowLabelCharacters = 1,
            .cellStyle = GRIDS_SELECTABLE,
            .rowStyle = GRIDS_IDLABELS | GRIDS_SELECTABLE});
    // Drops the heading line, 1 + 1 + 5 + 1 + 5 characters and a line end, and the empty line
    // after it: 17.
    const auto rows = [&] { return exported().substr(17); };
    const float values[] = {1, 2, 3};
    const int16_t ids[] = {5, 6};
    EXPECT_EQ(GRIDDELETELINE(control, GRID_LAST, false), 0);
    EXPECT_EQ(GRIDADDLINE(control, 1, "x", ids, values), 0);
    EXPECT_EQ(GRIDADDLINE(control, GRID_LAST, "a", ids, values), 1);
    // The blank belongs to row "a" and must move down with it when rows are put above.
    block->cellFlags[1] = GRIDF_BLANK;
    EXPECT_EQ(GRIDADDLINE(control, 0, nullptr, ids + 1, values + 1), 1);
    EXPECT_EQ(GRIDADDLINE(control, 1, nullptr, nullptr, nullptr), 1);
    // These values lie in the table's own array, which the insertion itself has to change.
    EXPECT_EQ(GRIDADDLINE(control, 3, "c", nullptr, block->definition.values), 1);
    EXPECT_EQ(rows(), "6\t    2\t    3\r\n0\t    0\t    0\r\na\t    1\t     \r\nc\t    2\t    3\r\n");

    EXPECT_EQ(GRIDDELETELINE(control, 7, true), 0);
    EXPECT_EQ(GRIDDELETELINE(control, 4, false), 0);
    EXPECT_EQ(GRIDDELETELINE(control, 6, true), 1);
    EXPECT_EQ(GRIDDELETELINE(control, GRID_LAST, false), 1);
    EXPECT_EQ(GRIDDELETELINE(control, 0, false), 1);
    EXPECT_EQ(rows(), "a\t    1\t     \r\n");

    GRIDDELETELINE(control, 0, false);
    GRIDADDLINE(control, 0, "b", nullptr, nullptr);
    GRIDADDLINE(control, 1, "c", ids, values);
    EXPECT_EQ(block->definition.values, nullptr) << "the first row decides";
}

TEST_F(Table, TheViewFollowsAddedAndDeletedRows)
{
    create({.columns = 1, .cellCharacters = 5});
    for (int row = 0; row < 20; ++row)
        GRIDADDLINE(control, GRID_LAST, nullptr, nullptr, nullptr);
    EXPECT_EQ(block->firstRow, 20 - block->visibleRows);
    GRIDADDLINE(control, 4, nullptr, nullptr, nullptr);
    EXPECT_EQ(block->firstRow, 4);
    while (block->definition.rows > block->visibleRows) {
        EXPECT_TRUE(IsWindowVisible(child(GRID_VERTICALBAR)));
        GRIDDELETELINE(control, 0, false);
    }
    EXPECT_EQ(block->firstRow, 0);
    EXPECT_FALSE(IsWindowVisible(child(GRID_VERTICALBAR)));
}

TEST_F(Table, HoldsMoreThan64KilobytesAndSurvivesOddSizes)
{
    // 65534 floats take 262136 bytes; the last is the right cell of the bottom row.
    std::vector<float> values(INT16_MAX * 2);
    values.back() = 42;
    create({.columns = 2,
            .rows = INT16_MAX,
            .cellCharacters = 6,
            .values = values.data(),
            .rowStyle = GRIDS_INDEXLABELS});
    EXPECT_TRUE(exported().ends_with("\t     0\t    42\r\n"));
    EXPECT_EQ(GRIDADDLINE(control, 0, nullptr, nullptr, nullptr), 0);

    // Beyond creation nothing is compared: these sizes, negative counts of rows or columns among
    // them, only have to be survived.
    for (const int16_t odd : {0, -3, INT16_MAX}) {
        create({.columns = 2,
                .rows = 2,
                .cellCharacters = odd,
                .rowLabelCharacters = odd,
                .values = values.data(),
                .title = "T"});
        driver.click(control);
        exported();
        create({.columns = odd, .rows = int16_t(-odd), .cellStyle = GRIDS_SELECTABLE});
    }
}

TEST_F(Table, AFailedAdditionChangesNothing)
{
    const int failures = failEach(Fault::Allocation, [&](Failure& failure) {
        createLarge(GRIDS_SELECTABLE, GRIDS_SELECTABLE);
        const std::string before = exported();
        const bool added = failure.during([&] { return GRIDADDLINE(control, 3, "new", nullptr, nullptr); });
        // A row of twenty cells moves the last value from index 599 to 619; after a failure it
        // stays put.
        EXPECT_EQ(block->definition.values[added ? 619 : 599], 599);
        if (added)
            GRIDDELETELINE(control, 3, false);
        EXPECT_EQ(exported(), before);
        GRIDDESTROY(control);
    });
    EXPECT_GT(failures, 3);
}

TEST_F(Table, CreationAndCopyingSurviveALackOfMemory)
{
    float value = 1;
    const GRIDDEF definition{.columns = 1, .rows = 1, .cellCharacters = 5, .values = &value, .title = "T"};
    failEach(Fault::Allocation, [&](Failure& failure) {
        const HWND made = failure.during([&] { return GRIDCREATE(dialog.get(), kTable, &definition); });
        EXPECT_EQ(childrenOf(control).size(), made ? 5 : 0);
        failure.during([&] { return GRIDTOCLIPBOARD(control); });
        GRIDDESTROY(control);
    });
}

TEST_F(Table, TheControlIsGivenBack)
{
    const intptr_t own = GetWindowLong(control, GWL_WNDPROC);
    const auto before = driver.pixels(windowRect(control));
    const GRIDDEF empty;
    EXPECT_FALSE(GRIDCREATE(dialog.get(), kTable + 1, &empty));
    // The table ends either by its own function or with its library; both must give the label back
    // its procedure and its look.
    for (const auto& end :
         std::initializer_list<Driver::Step>{[&] { GRIDDESTROY(control); }, [&] { library.reset(); }}) {
        createLarge();
        // This definition lies in the very table that the call replaces.
        create(block->definition);
        end();
        EXPECT_EQ(GetWindowLong(control, GWL_WNDPROC), own);
        EXPECT_EQ(driver.pixels(windowRect(control)), before);
        EXPECT_EQ(GRIDADDLINE(control, 0, nullptr, nullptr, nullptr) + GRIDTOCLIPBOARD(control), 0);
    }
}

TEST_F(Table, TheOwnerMayDeleteRowsOrCloseInARequest)
{
    createLarge(GRIDS_SELECTABLE);
    driver.click(cell(0, 0));
    answer = [&](GridRequest& request) {
        // Taking row 0 until none is left, the owner empties the table in the middle of the click.
        while (request.code == GRIDN_CELLFLAGS && GRIDDELETELINE(control, 0, false)) {
        }
    };
    driver.click(cell(2, 2));
    // One report is for the first click and one for clearing that cell; (2,2) gets none.
    EXPECT_EQ(changes().size(), 2) << "the second cell has gone before its turn";

    answer = [&](GridRequest&) { dialog.reset(); };
    SendMessage(control, GRIDM_LAYOUT);
    driver.settle();
    EXPECT_FALSE(IsWindow(control));
}

} // namespace
} // namespace qv::test
