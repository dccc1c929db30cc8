#include "standins/host/script/calibration_statements.h"

#include "analysis/vexcal/vexcal.h"
#include "platform/kernel/file.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/script/calibration_files.h"

namespace qv::host {
namespace {

using Cells = const MacroArgBlock&;

/// What statements do alike to the two kinds of calibration.
template <class Cal>
struct Kind;

template <>
struct Kind<IntensityCal> {
    static constexpr const char* kNoun = "intensity calibration";
    static constexpr const char* kPrefix = "QvIcal";
    static constexpr auto create = ICALCREATE;
    static constexpr auto destroy = ICALDESTROY;
    static constexpr auto control = ICALCONTROL;
    static constexpr auto attached = ICALGETHANDLE;
    static constexpr auto attach = ICALSETHANDLE;
    static constexpr int16_t kNext = ICALC_NEXT;
    static constexpr int16_t kGetName = ICALC_GETNAME;
    static constexpr int16_t kSetName = ICALC_SETNAME;
    static constexpr int16_t kSetUnit = ICALC_SETUNIT;
    static constexpr auto kPanel = CalibrationPanel::Kind::Intensity;
    static SinglePanel<CalibrationPanel>& window() { return app().panels.intensity; }
};

template <>
struct Kind<SpatialCal> {
    static constexpr const char* kNoun = "spatial calibration";
    static constexpr const char* kPrefix = "QvScal";
    static constexpr auto create = SCALCREATE;
    static constexpr auto destroy = SCALDESTROY;
    static constexpr auto control = SCALCONTROL;
    static constexpr auto attached = SCALGETHANDLE;
    static constexpr auto attach = SCALSETHANDLE;
    static constexpr int16_t kNext = SCALC_NEXT;
    static constexpr int16_t kGetName = SCALC_GETNAME;
    static constexpr int16_t kSetName = SCALC_SETNAME;
    static constexpr int16_t kSetUnit = SCALC_SETUNIT;
    static constexpr auto kPanel = CalibrationPanel::Kind::Spatial;
    static SinglePanel<CalibrationPanel>& window() { return app().panels.spatial; }
};

template <class Cal>
void send(Cal* cal, int16_t code, int16_t a, const void* data)
{
    check(Kind<Cal>::control(cal, code, a, 0, const_cast<void*>(data)));
}

template <class Cal>
void sendNumber(Cal* cal, int16_t code, int16_t a, double value)
{
    send(cal, code, a, &value);
}

template <class Cal>
Cal* next(Cal* cal)
{
    Cal* older = nullptr;
    Kind<Cal>::control(cal, Kind<Cal>::kNext, 0, 0, &older);
    return older;
}

template <class Cal>
Cal* attachedTo(const Document& document)
{
    Cal* cal = Kind<Cal>::attached(document.image().id());
    return cal ? cal : throw UserError(std::string("The image has no ") + Kind<Cal>::kNoun + ".");
}

template <class Cal>
void record(const std::string& operation)
{
    app().recorder.add(Kind<Cal>::kPrefix + operation);
}

template <class Cal>
void create(Document* document, Cells)
{
    Cal* cal = Kind<Cal>::create();
    if (!cal)
        check(IMGERR_NOMEMORY);
    Kind<Cal>::attach(document->image().id(), cal);
    record<Cal>("Create()");
}

template <class Cal>
void destroy(Document* document, Cells)
{
    Cal* cal = attachedTo<Cal>(*document);
    for (const Document& open : app().workspace.documents()) {
        if (Kind<Cal>::attached(open.image().id()) == cal)
            Kind<Cal>::attach(open.image().id(), nullptr);
    }
    Kind<Cal>::destroy(cal);
    record<Cal>("Destroy()");
}

template <class Cal>
void select(Document* document, Cells cells)
{
    const std::string_view wanted = cells.text(0);
    for (Cal* cal = next<Cal>(nullptr); cal; cal = next(cal)) {
        std::array<char, kCalTextSize> name{};
        Kind<Cal>::control(cal, Kind<Cal>::kGetName, 0, 0, name.data());
        if (equalsIgnoringCase(name.data(), wanted)) {
            Kind<Cal>::attach(document->image().id(), cal);
            record<Cal>(formatText(R"(Select("%s"))", cells.text(0)));
            return;
        }
    }
    throw UserError(formatText("There is no %s named %s.", Kind<Cal>::kNoun, cells.text(0)));
}

template <class Cal>
void setName(Document* document, Cells cells)
{
    send(attachedTo<Cal>(*document), Kind<Cal>::kSetName, 0, cells.text(0));
    record<Cal>(formatText(R"(SetName("%s"))", cells.text(0)));
}

template <class Cal>
void setUnitName(Document* document, Cells cells)
{
    send(attachedTo<Cal>(*document), Kind<Cal>::kSetUnit, 0, cells.text(0));
    record<Cal>(formatText(R"(SetUnitName("%s"))", cells.text(0)));
}

void resetIntensity(Document* document, Cells)
{
    IntensityCal* cal = attachedTo<IntensityCal>(*document);
    constexpr CalPoint kLevels[] = {{0, 0}, {255, 255}};
    check(ICALCONTROL(cal, ICALC_SETMODE, ICAL_FIT, 1, nullptr));
    check(ICALCONTROL(cal, ICALC_SETORDER, 1, 1, nullptr));
    send(cal, ICALC_SETPOINTS, std::size(kLevels), kLevels);
    record<IntensityCal>("Reset()");
}

void setOpticalDensity(Document* document, Cells cells)
{
    IntensityCal* cal = attachedTo<IntensityCal>(*document);
    check(ICALCONTROL(cal, ICALC_SETMODE, ICAL_OPTDENS, 1, nullptr));
    sendNumber(cal, ICALC_SETBLACK, 0, cells.real(0));
    sendNumber(cal, ICALC_SETWHITE, 0, cells.real(1));
    record<IntensityCal>(formatText("SetOptDens(%g, %g)", cells.real(0), cells.real(1)));
}

/// `QvIcalSetPoints(levels(0), count, order)`: the array holds x, y, x, y, ... with x rising.
void setPoints(Document* document, Cells cells)
{
    IntensityCal* cal = attachedTo<IntensityCal>(*document);
    const int count = cells.integer(1);
    if (count < 2 || count > 256)
        throw UserError("A calibration has 2 to 256 points.");
    const std::span<const int16_t> values = cells.array(0, 2 * static_cast<size_t>(count));
    if (values.empty())
        throw UserError(
            formatText("The array holds fewer than the %d values of %d points.", 2 * count, count));

    std::vector<CalPoint> points;
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        points.push_back({double(values[2 * i]), double(values[2 * i + 1])});
        if (i > 0 && points[i].x <= points[i - 1].x)
            throw UserError("The points' pixel values must rise.");
    }
    for (size_t i = 0; i < values.size(); ++i)
        lines.push_back(formatText("qvCalPoints(%zu) = %d", i, values[i]));
    check(ICALCONTROL(cal, ICALC_SETMODE, ICAL_FIT, 1, nullptr));
    check(ICALCONTROL(cal, ICALC_SETORDER, cells.integer(2), 1, nullptr));
    send(cal, ICALC_SETPOINTS, clampToShort(count), points.data());
    lines.push_back(formatText("QvIcalSetPoints(qvCalPoints(0), %d, %d)", count, cells.integer(2)));
    app().recorder.add(lines);
}

void setSamples(Document* document, Cells cells)
{
    send(attachedTo<IntensityCal>(*document), ICALC_SETTABLESIZE, cells.integer(0), nullptr);
    record<IntensityCal>(formatText("SetSamples(%d)", cells.integer(0)));
}

void setScales(SpatialCal* cal, double x, double y)
{
    sendNumber(cal, SCALC_SETSCALE, 0, x);
    sendNumber(cal, SCALC_SETSCALE, 1, y);
}

void resetSpatial(Document* document, Cells)
{
    SpatialCal* cal = attachedTo<SpatialCal>(*document);
    setScales(cal, 1, 1);
    sendNumber(cal, SCALC_SETORIGIN, 0, 0);
    sendNumber(cal, SCALC_SETORIGIN, 1, 0);
    sendNumber(cal, SCALC_SETANGLE, 0, 0);
    record<SpatialCal>("Reset()");
}

/// Pixels per unit across and down.
void setUnit(Document* document, Cells cells)
{
    setScales(attachedTo<SpatialCal>(*document), cells.real(0), cells.real(1));
    record<SpatialCal>(formatText("SetUnit(%g, %g)", cells.real(0), cells.real(1)));
}

/// Down as many pixels per unit as across, times the aspect.
void setAspect(Document* document, Cells cells)
{
    SpatialCal* cal = attachedTo<SpatialCal>(*document);
    double across = 0;
    check(SCALCONTROL(cal, SCALC_GETSCALE, 0, 0, &across));
    sendNumber(cal, SCALC_SETSCALE, 1, across * cells.real(0));
    record<SpatialCal>(formatText("SetAspect(%g)", cells.real(0)));
}

void setAngle(Document* document, Cells cells)
{
    sendNumber(attachedTo<SpatialCal>(*document), SCALC_SETANGLE, 0, cells.real(0));
    record<SpatialCal>(formatText("SetAngle(%g)", cells.real(0)));
}

void setOrigin(Document* document, Cells cells)
{
    SpatialCal* cal = attachedTo<SpatialCal>(*document);
    sendNumber(cal, SCALC_SETORIGIN, 0, cells.real(0));
    sendNumber(cal, SCALC_SETORIGIN, 1, cells.real(1));
    record<SpatialCal>(formatText("SetOrigin(%g, %g)", cells.real(0), cells.real(1)));
}

template <class Cal>
void show(Document*, Cells cells)
{
    Kind<Cal>::window().show(cells.integer(0) != 0, Kind<Cal>::kPanel);
    record<Cal>(formatText("Show(%d)", cells.integer(0)));
}

template <class Cal>
void moveWindow(Document*, Cells cells)
{
    Kind<Cal>::window().shown().moveTo(makePoint(cells.integer(0), cells.integer(1)));
    record<Cal>(formatText("Move(%d, %d)", cells.integer(0), cells.integer(1)));
}

void showFormat(Document*, Cells cells)
{
    app().panels.intensity.shown().setDecimals(cells.integer(0));
    record<IntensityCal>(formatText("ShowFormat(%d)", cells.integer(0)));
}

/// Writes both calibrations of the active image, or the one that it has.
void saveCalibrations(Document* document, Cells cells)
{
    const ImageId image = document->image().id();
    CalibrationFile file;
    if (IntensityCal* cal = ICALGETHANDLE(image))
        file.intensity = settingsOf(cal);
    if (SpatialCal* cal = SCALGETHANDLE(image))
        file.spatial = settingsOf(cal);
    if (!file.intensity && !file.spatial)
        throw UserError("The image has no calibration.");
    saveText(cells.text(0), calibrationText(file), false);
    app().recorder.add(formatText(R"(QvCalSave("%s"))", cells.text(0)));
}

template <class Cal, class Settings>
void attachNew(Document& document, const Settings& settings)
{
    Cal* cal = Kind<Cal>::create();
    if (!cal)
        check(IMGERR_NOMEMORY);
    try {
        apply(cal, settings);
    } catch (const UserError&) {
        Kind<Cal>::destroy(cal);
        throw;
    }
    Kind<Cal>::attach(document.image().id(), cal);
}

/// Gives the active image new calibrations as the file describes them.
void loadCalibrations(Document* document, Cells cells)
{
    const std::optional<std::string> text = readWholeFile(cells.text(0));
    if (!text)
        throw UserError(formatText("Cannot open %s: %s", cells.text(0), lastFileError().c_str()));
    const CalibrationFile file = explaining(cells.text(0), [&] { return parseCalibrations(*text); });
    if (file.intensity)
        attachNew<IntensityCal>(*document, *file.intensity);
    if (file.spatial)
        attachNew<SpatialCal>(*document, *file.spatial);
    app().recorder.add(formatText(R"(QvCalLoad("%s"))", cells.text(0)));
}

constexpr HostStatement kStatements[] = {
    {MC_CAL_LOAD, true, loadCalibrations},
    {MC_CAL_SAVE, true, saveCalibrations},
    {MC_ICAL_SHOW, false, show<IntensityCal>},
    {MC_ICAL_MOVE, false, moveWindow<IntensityCal>},
    {MC_ICAL_SHOWFORMAT, false, showFormat},
    {MC_SCAL_SHOW, false, show<SpatialCal>},
    {MC_SCAL_MOVE, false, moveWindow<SpatialCal>},
    {MC_ICAL_CREATE, true, create<IntensityCal>},
    {MC_ICAL_DESTROY, true, destroy<IntensityCal>},
    {MC_ICAL_SELECT, true, select<IntensityCal>},
    {MC_ICAL_SETNAME, true, setName<IntensityCal>},
    {MC_ICAL_SETUNITNAME, true, setUnitName<IntensityCal>},
    {MC_ICAL_RESET, true, resetIntensity},
    {MC_ICAL_SETOPTDENS, true, setOpticalDensity},
    {MC_ICAL_SETPOINTS, true, setPoints},
    {MC_ICAL_SETSAMPLES, true, setSamples},
    {MC_SCAL_CREATE, true, create<SpatialCal>},
    {MC_SCAL_DESTROY, true, destroy<SpatialCal>},
    {MC_SCAL_SELECT, true, select<SpatialCal>},
    {MC_SCAL_SETNAME, true, setName<SpatialCal>},
    {MC_SCAL_SETUNITNAME, true, setUnitName<SpatialCal>},
    {MC_SCAL_RESET, true, resetSpatial},
    {MC_SCAL_SETUNIT, true, setUnit},
    {MC_SCAL_SETASPECT, true, setAspect},
    {MC_SCAL_SETANGLE, true, setAngle},
    {MC_SCAL_SETORIGIN, true, setOrigin},
};

template <class Cal>
void destroyAll()
{
    while (Cal* newest = next<Cal>(nullptr))
        Kind<Cal>::destroy(newest);
}

} // namespace

Calibrations::~Calibrations()
{
    destroyAll<IntensityCal>();
    destroyAll<SpatialCal>();
}

std::span<const HostStatement> calibrationStatements()
{
    return kStatements;
}

} // namespace qv::host
