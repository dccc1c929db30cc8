/*
 * Runs the `QvBlb` statements by passing their argument cells to the one `ObjectCounting` that the
 * application's panels hold. A table pairs each code with its function and says whether that
 * function needs an image. The work is done first and the statement is then written out again from
 * the same cells for the recorder, so a statement that throws is not recorded. The two queries,
 * `get` and `data`, store a number through a pointer in their last cell instead and record
 * nothing.
 */
#include "standins/host/script/object_statements.h"

#include "platform/kernel/file.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/panels/measured_values.h"

#include <cmath>

namespace qv::host {
namespace {

using Cells = const MacroArgBlock&;

// Keeps the factor in `data` at a million or less. Even so a value of 2500 with 6 decimals gives
// 2500000000, more than an `int32_t` holds, which is why `store` clamps.
constexpr int kLargestDecimals = 6;

ObjectCounting& objects()
{
    return app().panels.objects;
}

// Adds the prefix that these statements share, so callers pass only what follows it: "Count()" is
// recorded as `QvBlbCount()`.
void record(const std::string& operation)
{
    app().recorder.add("QvBlb" + operation);
}

// Clamps before rounding, because `lround` has no defined result for a value outside the range of
// its type. A `double` holds both limits exactly, so 3e9 is stored as 2147483647. Halves round
// away from zero: 2.5 gives 3 and -2.5 gives -3. With a null pointer in the cell the value is
// dropped without an error.
void store(Cells cells, size_t index, double value)
{
    if (auto* result = pointerFrom<int32_t>(cells.cells[index]))
        *result = static_cast<int32_t>(std::lround(std::clamp(value, double(INT32_MIN), double(INT32_MAX))));
}

void setRange(Document*, Cells cells)
{
    objects().setRange(cells.integer(0), cells.integer(1));
    record(formatText("SetRange(%d, %d)", cells.integer(0), cells.integer(1)));
}

void setAttribute(Document*, Cells cells)
{
    objects().set(cells.integer(0), cells.integer(1));
    record(formatText("SetAttr(%d, %d)", cells.integer(0), cells.integer(1)));
}

// Uses `document` without a test, relying on the `true` in its table row.
void count(Document* document, Cells)
{
    objects().count(*document);
    record("Count()");
}

/// `QvBlbUpdate(filter flag)`: counts the active image again, and filters the objects with 1.
void update(Document* document, Cells cells)
{
    objects().count(*document);
    // Any flag but 0 filters, and does so after the new count. The flag is recorded as it was
    // given.
    if (cells.integer(0) != 0)
        objects().filter();
    record(formatText("Update(%d)", cells.integer(0)));
}

void measure(Document*, Cells)
{
    objects().measure();
    record("Measure()");
}

void forget(Document*, Cells)
{
    objects().forget();
    record("Delete()");
}

void fillHoles(Document*, Cells)
{
    objects().fillHoles();
    record("RemoveHoles()");
}

// Any second argument but 0 switches the measure on, so 5 does the same as 1, though it is
// recorded as 5.
void enableMeasure(Document*, Cells cells)
{
    objects().enable(cells.integer(0), cells.integer(1) != 0);
    record(formatText("EnableMeas(%d, %d)", cells.integer(0), cells.integer(1)));
}

void setFilterRange(Document*, Cells cells)
{
    objects().setFilterRange(cells.integer(0), cells.real(1), cells.real(2));
    record(formatText("SetFilterRange(%d, %g, %g)", cells.integer(0), cells.real(1), cells.real(2)));
}

void filter(Document*, Cells)
{
    objects().filter();
    record("Filter()");
}

/// `QvBlbGet(what, measure, result)`
void get(Document*, Cells cells)
{
    store(cells, 2, objects().statistic(cells.integer(0), cells.integer(1)));
}

/// `QvBlbData(object, measure, decimals, result)`: the value times ten to the power of the decimals.
void data(Document*, Cells cells)
{
    const int decimals = cells.integer(2);
    // Checked before the measure is looked up, so a wrong number of decimals stores nothing.
    if (decimals < 0 || decimals > kLargestDecimals)
        throw UserError(formatText("A value is given with 0 to %d decimals.", kLargestDecimals));
    // A value of 3.14159 with 3 decimals becomes 3141.59 and is stored as 3142; the macro divides
    // by 1000 to get 3.142.
    store(cells, 3, objects().value(cells.integer(0), cells.integer(1)) * std::pow(10.0, decimals));
}

// The text is complete before `saveText` is entered, so if `dataText` throws, the file has not
// been touched.
void saveData(Document*, Cells cells)
{
    saveText(cells.text(0), objects().dataText(), cells.integer(1) != 0);
    record(formatText(R"(SaveData("%s", %d))", cells.text(0), cells.integer(1)));
}

void saveSettings(Document*, Cells cells)
{
    saveText(cells.text(0), objects().settingsText(), false);
    record(formatText(R"(SaveSetting("%s"))", cells.text(0)));
}

void loadSettings(Document*, Cells cells)
{
    const std::optional<std::string> text = readWholeFile(cells.text(0));
    // Tests whether there is a text at all, not whether it is empty: an empty text goes on to
    // `loadSettings`.
    if (!text)
        throw UserError(formatText("Cannot open %s: %s", cells.text(0), lastFileError().c_str()));
    explaining(cells.text(0), [&] { objects().loadSettings(*text); });
    record(formatText(R"(LoadSetting("%s"))", cells.text(0)));
}

// The function handed to the window captures nothing and asks `objects()` each time it is called,
// so it gives the summary as of that moment and not as of this statement.
void showSummary(Document*, Cells cells)
{
    app().panels.objectWindow.show(cells.integer(0) != 0, "Object Counting",
                                   [] { return objects().summaryText(); });
    record(formatText("Show(%d)", cells.integer(0)));
}

void showData(Document*, Cells cells)
{
    app().panels.objectData.show(cells.integer(0) != 0, "Object Data", [] { return objects().dataText(); });
    record(formatText("ShowData(%d)", cells.integer(0)));
}

void showStatistics(Document*, Cells cells)
{
    app().panels.objectStatistics.show(cells.integer(0) != 0, "Object Statistics",
                                       [] { return objects().statisticsText(); });
    record(formatText("ShowStatistics(%d)", cells.integer(0)));
}

void smooth(Document*, Cells cells)
{
    objects().smooth(cells.integer(0));
    record(formatText("SmoothObjects(%d)", cells.integer(0)));
}

void split(Document*, Cells cells)
{
    objects().split(cells.integer(0));
    record(formatText("SplitObjects(%d)", cells.integer(0)));
}

void saveOutlines(Document*, Cells cells)
{
    saveText(cells.text(0), objects().outlineText(), false);
    record(formatText(R"(SaveOutline("%s"))", cells.text(0)));
}

void loadOutlines(Document* document, Cells cells)
{
    const std::optional<std::string> text = readWholeFile(cells.text(0));
    if (!text)
        throw UserError(formatText("Cannot open %s: %s", cells.text(0), lastFileError().c_str()));
    explaining(cells.text(0), [&] { objects().loadOutlines(*document, *text); });
    record(formatText(R"(LoadOutline("%s"))", cells.text(0)));
}

/// `QvBlbShowHistogram(measure, bins, flag)`: of the measure over the objects.
void showHistogram(Document*, Cells cells)
{
    // Copied out of the cells because the function given to the window may be called after this
    // statement has ended, when a reference to the cells would no longer be good.
    const int measure = cells.integer(0);
    const int bins = cells.integer(1);
    SinglePanel<TablePanel>& window = app().panels.objectHistogram;
    // Closes a window left from an earlier statement, so that the new one starts with this measure
    // and these bins. With a flag of 0 this is all that happens.
    window.close();
    if (cells.integer(2) != 0) {
        // The result is dropped on purpose: if these arguments make `histogramText` throw, it
        // happens here, before a window is shown and before the statement is recorded.
        objects().histogramText(measure, bins);
        window.show(true, "Object Histogram", [=] { return objects().histogramText(measure, bins); });
    }
    record(formatText("ShowHistogram(%d, %d, %d)", measure, bins, cells.integer(2)));
}

/// `QvBlbShowScattergram(across, down, flag)`: each object at two of its measures.
void showScattergram(Document*, Cells cells)
{
    const int across = cells.integer(0);
    const int down = cells.integer(1);
    SinglePanel<ScatterPanel>& window = app().panels.scattergram;
    window.close();
    if (cells.integer(2) != 0) {
        // Both measures are tested only when a window is to open, so a flag of 0 closes the old
        // one whatever the first two arguments are.
        for (const int measure : {across, down}) {
            if (measure < 0 || measure >= static_cast<int>(kMeasures))
                throw UserError(formatText("The measures are 0 to %zu.", kMeasures - 1));
        }
        window.show(true, across, down);
    }
    record(formatText("ShowScattergram(%d, %d, %d)", across, down, cells.integer(2)));
}

void showObjects(Document*, Cells cells)
{
    app().panels.objectMap.show(cells.integer(0) != 0);
    record(formatText("ShowObjectWindow(%d)", cells.integer(0)));
}

// The middle column must be true for each function that uses its document, here `loadOutlines`,
// `count` and `update`. The others leave that parameter unnamed and can run with a null one.
constexpr HostStatement kStatements[] = {
    {MC_BLB_SMOOTHOBJECTS, false, smooth},
    {MC_BLB_SPLITOBJECTS, false, split},
    {MC_BLB_SAVEOUTLINE, false, saveOutlines},
    {MC_BLB_LOADOUTLINE, true, loadOutlines},
    {MC_BLB_SHOWHISTOGRAM, false, showHistogram},
    {MC_BLB_SHOWSCATTERGRAM, false, showScattergram},
    {MC_BLB_SHOWOBJECTWINDOW, false, showObjects},
    {MC_BLB_SETRANGE, false, setRange},
    {MC_BLB_SETATTR, false, setAttribute},
    {MC_BLB_COUNT, true, count},
    {MC_BLB_UPDATE, true, update},
    {MC_BLB_MEASURE, false, measure},
    {MC_BLB_DELETE, false, forget},
    {MC_BLB_REMOVEHOLES, false, fillHoles},
    {MC_BLB_ENABLEMEAS, false, enableMeasure},
    {MC_BLB_SETFILTERRANGE, false, setFilterRange},
    {MC_BLB_FILTER, false, filter},
    {MC_BLB_GET, false, get},
    {MC_BLB_DATA, false, data},
    {MC_BLB_SAVEDATA, false, saveData},
    {MC_BLB_SAVESETTING, false, saveSettings},
    {MC_BLB_LOADSETTING, false, loadSettings},
    {MC_BLB_SHOW, false, showSummary},
    {MC_BLB_SHOWDATA, false, showData},
    {MC_BLB_SHOWSTATISTICS, false, showStatistics},
};

} // namespace

// The span refers to the constant table itself, which lasts as long as the program, so callers may
// keep it.
std::span<const HostStatement> objectStatements()
{
    return kStatements;
}

} // namespace qv::host
