/*
 * Runs the statements of the histogram, profile and measurement windows. Three small structs each
 * give a statement prefix and the way to a window, and the templates for moving, sizing and the
 * like take one of them, so one body serves several codes. Histogram and profile statements mostly
 * act on the panel selected in their list, while the measurement statements share one set of
 * measurements and one window. Each function acts first and records afterwards, so a failure that
 * throws is not recorded; the two that fetch a value record nothing.
 */
#include "standins/host/script/panel_statements.h"

#include "platform/kernel/file.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"

namespace qv::host {
namespace {

using Cells = const MacroArgBlock&;

// A kind for the templates below, which need `kPrefix` and `window()`, and for `selectPanel` also
// `list()`. The selected panel is looked up at each call, so a change of selection takes effect
// with the next statement.
struct Histograms {
    static constexpr const char* kPrefix = "QvHst";
    static PanelList<HistogramPanel>& list() { return app().panels.histograms; }
    static const Panel& window() { return list().selected(); }
};

struct Profiles {
    static constexpr const char* kPrefix = "QvProf";
    static PanelList<ProfilePanel>& list() { return app().panels.profiles; }
    static const Panel& window() { return list().selected(); }
};

// Has no `list()`, there being a single window, so `selectPanel` cannot be instantiated for it.
// Statements that only touch the measurements use this kind too, for its prefix.
struct MeasurementWindow {
    static constexpr const char* kPrefix = "QvMeas";
    static const Panel& window() { return app().panels.measurementWindow.shown(); }
};

// `Kind` cannot be deduced from the argument, so each caller names it:
// `record<Histograms>("Create()")` adds `QvHstCreate()`.
template <class Kind>
void record(const std::string& operation)
{
    app().recorder.add(Kind::kPrefix + operation);
}

template <class Kind>
void movePanel(Document*, Cells cells)
{
    Kind::window().moveTo(makePoint(cells.integer(0), cells.integer(1)));
    record<Kind>(formatText("Move(%d, %d)", cells.integer(0), cells.integer(1)));
}

template <class Kind>
void sizePanel(Document*, Cells cells)
{
    Kind::window().resize({cells.integer(0), cells.integer(1)});
    record<Kind>(formatText("Size(%d, %d)", cells.integer(0), cells.integer(1)));
}

template <class Kind>
void maximizePanel(Document*, Cells)
{
    Kind::window().show(SW_SHOWMAXIMIZED);
    record<Kind>("Maximize()");
}

template <class Kind>
void minimizePanel(Document*, Cells)
{
    Kind::window().show(SW_SHOWMINIMIZED);
    record<Kind>("Minimize()");
}

template <class Kind>
void restorePanel(Document*, Cells)
{
    Kind::window().show(SW_RESTORE);
    record<Kind>("Restore()");
}

// Decides which panel the later statements reach, since most of them carry no number of their own
// and go through `selected()`.
template <class Kind>
void selectPanel(Document*, Cells cells)
{
    Kind::list().select(cells.integer(0));
    record<Kind>(formatText("Select(%d)", cells.integer(0)));
}

/// Stores what `QvHstGet` or `QvProfGet` asks for where its last argument says.
void answer(Cells cells, const ChannelValues& values, const char* items)
{
    // Worked out before the pointer is looked at, so a request that `measured` refuses by throwing
    // fails even where there is no place for the result. A null pointer just drops the value.
    const int32_t value = measured(values, cells.integer(0), cells.integer(1), items);
    if (auto* result = pointerFrom<int32_t>(cells.cells[2]))
        *result = value;
}

// The panel is fully built before the list takes it over, so if its constructor throws, the list
// stays as it was. The table row asks for an image, which is why `document` can be used without a
// test.
void createHistogram(Document* document, Cells)
{
    Histograms::list().add(std::make_unique<HistogramPanel>(*document));
    record<Histograms>("Create()");
}

// Takes no argument and closes the selected histogram, unlike `destroyProfile`, which closes the
// profile whose number it is given.
void destroyHistogram(Document*, Cells)
{
    Histograms::list().close(Histograms::list().selectedNumber());
    record<Histograms>("Destroy()");
}

void updateHistogram(Document*, Cells)
{
    Histograms::list().selected().count();
    record<Histograms>("Update()");
}

void setHistogramAttribute(Document*, Cells cells)
{
    Histograms::list().selected().set(cells.integer(0), cells.integer(1));
    record<Histograms>(formatText("SetAttr(%d, %d)", cells.integer(0), cells.integer(1)));
}

/// `QvHstScale(axis, automatic flag, low, high)`
void scaleHistogram(Document*, Cells cells)
{
    // With the flag set, no ends are passed on and the last two arguments have no effect on the
    // scale, yet they are still recorded: a flag of 1 with 0 and 50 scales automatically and is
    // written with 0 and 50.
    const bool automatic = cells.integer(1) != 0;
    Histograms::list().selected().scale(
        cells.integer(0), automatic ? std::nullopt : HistogramPanel::Ends({cells.real(2), cells.real(3)}));
    record<Histograms>(formatText("Scale(%d, %d, %g, %g)", cells.integer(0), cells.integer(1), cells.real(2),
                                  cells.real(3)));
}

void saveHistogram(Document*, Cells cells)
{
    // The counts are fetched before `saveColumns` is entered, so without a histogram to select
    // from, a throw there comes before any writing.
    saveColumns(Histograms::list().selected().counts(), "Level", cells.text(0), cells.integer(1) != 0);
    record<Histograms>(formatText(R"(Save("%s", %d))", cells.text(0), cells.integer(1)));
}

void getFromHistogram(Document*, Cells cells)
{
    answer(cells, Histograms::list().selected().counts(), "bins");
}

void createProfile(Document* document, Cells)
{
    Profiles::list().add(std::make_unique<ProfilePanel>(*document));
    record<Profiles>("Create()");
}

void destroyProfile(Document*, Cells cells)
{
    Profiles::list().close(cells.integer(0));
    record<Profiles>(formatText("Destroy(%d)", cells.integer(0)));
}

void updateProfile(Document*, Cells)
{
    Profiles::list().selected().sample();
    record<Profiles>("Update()");
}

// The record is written from the two points that were passed on, in the order from x, from y, to
// x, to y.
void moveProfileLine(Document*, Cells cells)
{
    const POINT from = makePoint(cells.integer(0), cells.integer(1));
    const POINT to = makePoint(cells.integer(2), cells.integer(3));
    Profiles::list().selected().moveLine(from, to);
    record<Profiles>(formatText("LineMove(%d, %d, %d, %d)", from.x, from.y, to.x, to.y));
}

void setProfileAttribute(Document*, Cells cells)
{
    Profiles::list().selected().set(cells.integer(0), cells.integer(1));
    record<Profiles>(formatText("SetAttr(%d, %d)", cells.integer(0), cells.integer(1)));
}

void saveProfile(Document*, Cells cells)
{
    saveColumns(Profiles::list().selected().values(), "Position", cells.text(0), cells.integer(1) != 0);
    record<Profiles>(formatText(R"(Save("%s", %d))", cells.text(0), cells.integer(1)));
}

void getFromProfile(Document*, Cells cells)
{
    answer(cells, Profiles::list().selected().values(), "samples");
}

Measurements& measurements()
{
    return app().panels.measurements;
}

// Both functions ask `measurements()` whenever they are called, so they follow later changes. The
// second uses the row directly as an index into `all()`, without a bounds test: row 0 must be the
// first measurement, and a row must not be asked for past the last one.
void showMeasurements(Document*, Cells cells)
{
    app().panels.measurementWindow.show(
        cells.integer(0) != 0, "Measurements", [] { return measurements().dataText(); },
        [](size_t row) { return measurements().all()[row].tagged; });
    record<MeasurementWindow>(formatText("Show(%d)", cells.integer(0)));
}

/// `QvMeasTool(shape)`: takes up the area tool of that shape and measures each area that it marks.
void chooseMeasuringTool(Document*, Cells cells)
{
    const int16_t tool = cells.integer(0);
    // Must come before the casts below, which would accept any number as a shape.
    if (tool < ARZSHAPE_NONE || tool > ARZSHAPE_POLYGON)
        throw UserError("A measuring tool is 0 none, 1 the box, 2 the ellipse or 3 the outline.");
    measurements().chooseTool(static_cast<AreaShape>(tool));
    // A 0 only tells the measurements that no tool is wanted, and the tool in hand stays. A 2
    // tells them of the ellipse and then takes up the ellipse tool as well.
    if (tool != ARZSHAPE_NONE)
        app().tools.select(static_cast<AreaShape>(tool));
    record<MeasurementWindow>(formatText("Tool(%d)", tool));
}

// Any second argument but 0 means on, and the record keeps the number as given.
void enableMeasure(Document*, Cells cells)
{
    measurements().enable(cells.integer(0), cells.integer(1) != 0);
    record<MeasurementWindow>(formatText("Attr(%d, %d)", cells.integer(0), cells.integer(1)));
}

void deleteMeasurement(Document*, Cells cells)
{
    measurements().remove(cells.integer(0));
    record<MeasurementWindow>(formatText("Delete(%d)", cells.integer(0)));
}

void tagMeasurement(Document*, Cells cells)
{
    measurements().tag(cells.integer(0), cells.integer(1) != 0);
    record<MeasurementWindow>(formatText("Tag(%d, %d)", cells.integer(0), cells.integer(1)));
}

void saveMeasurements(Document*, Cells cells)
{
    saveText(cells.text(0), measurements().dataText(), cells.integer(1) != 0);
    record<MeasurementWindow>(formatText(R"(SaveData("%s", %d))", cells.text(0), cells.integer(1)));
}

// The outlines are put into text before `saveText` is entered, so an error in making them comes
// before the file is touched.
void saveOutlines(Document*, Cells cells)
{
    saveText(cells.text(0), measurements().outlineText(), false);
    record<MeasurementWindow>(formatText(R"(SaveOutline("%s"))", cells.text(0)));
}

void loadOutlines(Document* document, Cells cells)
{
    const std::optional<std::string> text = readWholeFile(cells.text(0));
    // Stops only when nothing could be read. An empty text still goes to `loadOutlines`, which
    // then decides about it.
    if (!text)
        throw UserError(formatText("Cannot open %s: %s", cells.text(0), lastFileError().c_str()));
    explaining(cells.text(0), [&] { measurements().loadOutlines(*document, *text); });
    record<MeasurementWindow>(formatText(R"(LoadOutline("%s"))", cells.text(0)));
}

// A row is true only where the function uses its document: loading outlines and creating a
// histogram or a profile. The rest work on panels or measurements that are already there and may
// get a null document. A new function that uses `document` needs true here, since none of them
// tests the pointer.
constexpr HostStatement kStatements[] = {
    {MC_MEAS_SHOW, false, showMeasurements},
    {MC_MEAS_TOOL, false, chooseMeasuringTool},
    {MC_MEAS_ATTR, false, enableMeasure},
    {MC_MEAS_DELETE, false, deleteMeasurement},
    {MC_MEAS_TAG, false, tagMeasurement},
    {MC_MEAS_SAVEDATA, false, saveMeasurements},
    {MC_MEAS_SAVEOUTLINE, false, saveOutlines},
    {MC_MEAS_LOADOUTLINE, true, loadOutlines},
    {MC_MEAS_MAXIMIZE, false, maximizePanel<MeasurementWindow>},
    {MC_MEAS_MINIMIZE, false, minimizePanel<MeasurementWindow>},
    {MC_MEAS_MOVE, false, movePanel<MeasurementWindow>},
    {MC_MEAS_RESTORE, false, restorePanel<MeasurementWindow>},
    {MC_MEAS_SIZE, false, sizePanel<MeasurementWindow>},
    {MC_HST_CREATE, true, createHistogram},
    {MC_HST_DESTROY, false, destroyHistogram},
    {MC_HST_MAXIMIZE, false, maximizePanel<Histograms>},
    {MC_HST_MINIMIZE, false, minimizePanel<Histograms>},
    {MC_HST_MOVE, false, movePanel<Histograms>},
    {MC_HST_RESTORE, false, restorePanel<Histograms>},
    {MC_HST_SAVE, false, saveHistogram},
    {MC_HST_SCALE, false, scaleHistogram},
    {MC_HST_SELECT, false, selectPanel<Histograms>},
    {MC_HST_SETATTR, false, setHistogramAttribute},
    {MC_HST_SIZE, false, sizePanel<Histograms>},
    {MC_HST_UPDATE, false, updateHistogram},
    {MC_HST_GET, false, getFromHistogram},
    {MC_PROF_CREATE, true, createProfile},
    {MC_PROF_DESTROY, false, destroyProfile},
    {MC_PROF_LINEMOVE, false, moveProfileLine},
    {MC_PROF_MAXIMIZE, false, maximizePanel<Profiles>},
    {MC_PROF_MINIMIZE, false, minimizePanel<Profiles>},
    {MC_PROF_MOVE, false, movePanel<Profiles>},
    {MC_PROF_RESTORE, false, restorePanel<Profiles>},
    {MC_PROF_SAVE, false, saveProfile},
    {MC_PROF_SELECT, false, selectPanel<Profiles>},
    {MC_PROF_SETATTR, false, setProfileAttribute},
    {MC_PROF_SIZE, false, sizePanel<Profiles>},
    {MC_PROF_UPDATE, false, updateProfile},
    {MC_PROF_GET, false, getFromProfile},
};

} // namespace

// Refers to the constant table without copying it, so the span stays good for the whole run of the
// program.
std::span<const HostStatement> panelStatements()
{
    return kStatements;
}

} // namespace qv::host
