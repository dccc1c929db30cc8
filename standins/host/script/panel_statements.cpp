#include "standins/host/script/panel_statements.h"

#include "platform/kernel/text.h"
#include "standins/host/application.h"

namespace qv::host {
namespace {

using Cells = const MacroArgBlock&;

struct Histograms {
    static constexpr const char* kPrefix = "QvHst";
    static PanelList<HistogramPanel>& list() { return app().panels.histograms; }
};

struct Profiles {
    static constexpr const char* kPrefix = "QvProf";
    static PanelList<ProfilePanel>& list() { return app().panels.profiles; }
};

template <class Kind>
void record(const std::string& operation)
{
    app().recorder.add(Kind::kPrefix + operation);
}

template <class Kind>
void movePanel(Document*, Cells cells)
{
    Kind::list().selected().moveTo(makePoint(cells.integer(0), cells.integer(1)));
    record<Kind>(formatText("Move(%d, %d)", cells.integer(0), cells.integer(1)));
}

template <class Kind>
void sizePanel(Document*, Cells cells)
{
    Kind::list().selected().resize({cells.integer(0), cells.integer(1)});
    record<Kind>(formatText("Size(%d, %d)", cells.integer(0), cells.integer(1)));
}

template <class Kind>
void maximizePanel(Document*, Cells)
{
    Kind::list().selected().show(SW_SHOWMAXIMIZED);
    record<Kind>("Maximize()");
}

template <class Kind>
void minimizePanel(Document*, Cells)
{
    Kind::list().selected().show(SW_SHOWMINIMIZED);
    record<Kind>("Minimize()");
}

template <class Kind>
void restorePanel(Document*, Cells)
{
    Kind::list().selected().show(SW_RESTORE);
    record<Kind>("Restore()");
}

template <class Kind>
void selectPanel(Document*, Cells cells)
{
    Kind::list().select(cells.integer(0));
    record<Kind>(formatText("Select(%d)", cells.integer(0)));
}

/// Stores what `QvHstGet` or `QvProfGet` asks for where its last argument says.
void answer(Cells cells, const ChannelValues& values, const char* items)
{
    const int32_t value = measured(values, cells.integer(0), cells.integer(1), items);
    if (auto* result = pointerFrom<int32_t>(cells.cells[2]))
        *result = value;
}

void createHistogram(Document* document, Cells)
{
    Histograms::list().add(std::make_unique<HistogramPanel>(*document));
    record<Histograms>("Create()");
}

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
    const bool automatic = cells.integer(1) != 0;
    Histograms::list().selected().scale(
        cells.integer(0), automatic ? std::nullopt : HistogramPanel::Ends({cells.real(2), cells.real(3)}));
    record<Histograms>(formatText("Scale(%d, %d, %g, %g)", cells.integer(0), cells.integer(1), cells.real(2),
                                  cells.real(3)));
}

void saveHistogram(Document*, Cells cells)
{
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

constexpr HostStatement kStatements[] = {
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

std::span<const HostStatement> panelStatements()
{
    return kStatements;
}

} // namespace qv::host
