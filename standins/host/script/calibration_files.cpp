#include "standins/host/script/calibration_files.h"

#include "platform/kernel/text.h"
#include "standins/host/failures.h"
#include "standins/host/files/setting_text.h"

#include <array>

namespace qv::host {
namespace {

std::string textOf(IntensityCal* cal, int16_t code)
{
    std::array<char, kCalTextSize> text{};
    ICALCONTROL(cal, code, 0, 0, text.data());
    return text.data();
}

std::string textOf(SpatialCal* cal, int16_t code)
{
    std::array<char, kCalTextSize> text{};
    SCALCONTROL(cal, code, 0, 0, text.data());
    return text.data();
}

double numberOf(IntensityCal* cal, int16_t code)
{
    double value = 0;
    ICALCONTROL(cal, code, 0, 0, &value);
    return value;
}

double numberOf(SpatialCal* cal, int16_t code, int16_t axis = 0)
{
    double value = 0;
    SCALCONTROL(cal, code, axis, 0, &value);
    return value;
}

template <class T>
T shortOf(IntensityCal* cal, int16_t code)
{
    T value{};
    ICALCONTROL(cal, code, 0, 0, &value);
    return value;
}

IntensitySettings intensityIn(SettingText& keys)
{
    IntensitySettings settings;
    settings.name = keys.take("IntensityName");
    settings.unit = keys.take("IntensityUnit");
    settings.mode = static_cast<int16_t>(keys.takeInteger("IntensityMode", ICAL_FIT, ICAL_OPTDENS));
    settings.order = static_cast<int16_t>(keys.takeInteger("IntensityOrder", 1, 10));
    const std::vector<double> points = keys.takeNumbers("IntensityPoints", 0);
    if (points.size() % 2 != 0)
        throw UserError("IntensityPoints holds pairs of numbers.");
    for (size_t i = 0; i < points.size(); i += 2)
        settings.points.push_back({points[i], points[i + 1]});
    settings.black = keys.takeNumber("IntensityBlack");
    settings.white = keys.takeNumber("IntensityWhite");
    settings.samples = static_cast<int16_t>(keys.takeInteger("IntensitySamples", 2, INT16_MAX));
    return settings;
}

SpatialSettings spatialIn(SettingText& keys)
{
    SpatialSettings settings;
    settings.name = keys.take("SpatialName");
    settings.unit = keys.take("SpatialUnit");
    std::ranges::copy(keys.takeNumbers("SpatialScale", 2), settings.scale);
    std::ranges::copy(keys.takeNumbers("SpatialOrigin", 2), settings.origin);
    settings.angle = keys.takeNumber("SpatialAngle");
    return settings;
}

} // namespace

IntensitySettings settingsOf(IntensityCal* cal)
{
    IntensitySettings settings{textOf(cal, ICALC_GETNAME), textOf(cal, ICALC_GETUNIT),
                               shortOf<int16_t>(cal, ICALC_GETMODE), shortOf<int16_t>(cal, ICALC_GETORDER)};
    settings.points.resize(static_cast<size_t>(shortOf<int16_t>(cal, ICALC_GETPOINTCOUNT)));
    ICALCONTROL(cal, ICALC_GETPOINTS, 0, 0, settings.points.data());
    settings.black = numberOf(cal, ICALC_GETBLACK);
    settings.white = numberOf(cal, ICALC_GETWHITE);
    settings.samples = shortOf<int16_t>(cal, ICALC_GETTABLESIZE);
    return settings;
}

SpatialSettings settingsOf(SpatialCal* cal)
{
    return {textOf(cal, SCALC_GETNAME),
            textOf(cal, SCALC_GETUNIT),
            {numberOf(cal, SCALC_GETSCALE, 0), numberOf(cal, SCALC_GETSCALE, 1)},
            {numberOf(cal, SCALC_GETORIGIN, 0), numberOf(cal, SCALC_GETORIGIN, 1)},
            numberOf(cal, SCALC_GETANGLE)};
}

void apply(IntensityCal* cal, const IntensitySettings& settings)
{
    // Everything is set before the one rebuild at the end.
    constexpr int32_t kLater = 1;
    check(ICALCONTROL(cal, ICALC_SETNAME, 0, 0, const_cast<char*>(settings.name.c_str())));
    check(ICALCONTROL(cal, ICALC_SETUNIT, 0, 0, const_cast<char*>(settings.unit.c_str())));
    check(ICALCONTROL(cal, ICALC_SETORDER, settings.order, kLater, nullptr));
    double black = settings.black;
    double white = settings.white;
    check(ICALCONTROL(cal, ICALC_SETBLACK, 0, kLater, &black));
    check(ICALCONTROL(cal, ICALC_SETWHITE, 0, kLater, &white));
    std::vector<CalPoint> points = settings.points;
    check(ICALCONTROL(cal, ICALC_SETPOINTS, clampToShort(points.size()), kLater, points.data()));
    check(ICALCONTROL(cal, ICALC_SETTABLESIZE, settings.samples, kLater, nullptr));
    check(ICALCONTROL(cal, ICALC_SETMODE, settings.mode, 0, nullptr));
}

void apply(SpatialCal* cal, const SpatialSettings& settings)
{
    const auto set = [&](int16_t code, int16_t axis, double value) {
        check(SCALCONTROL(cal, code, axis, 0, &value));
    };
    check(SCALCONTROL(cal, SCALC_SETNAME, 0, 0, const_cast<char*>(settings.name.c_str())));
    check(SCALCONTROL(cal, SCALC_SETUNIT, 0, 0, const_cast<char*>(settings.unit.c_str())));
    for (int16_t axis = 0; axis < 2; ++axis) {
        set(SCALC_SETSCALE, axis, settings.scale[axis]);
        set(SCALC_SETORIGIN, axis, settings.origin[axis]);
    }
    set(SCALC_SETANGLE, 0, settings.angle);
}

std::string calibrationText(const CalibrationFile& file)
{
    std::string text;
    const auto line = [&](const char* key, const std::string& value) {
        text += key + ("=" + value) + "\r\n";
    };
    if (const auto& i = file.intensity) {
        line("IntensityName", i->name);
        line("IntensityUnit", i->unit);
        line("IntensityMode", std::to_string(i->mode));
        line("IntensityOrder", std::to_string(i->order));
        std::string points;
        for (const CalPoint& point : i->points)
            points += (points.empty() ? "" : " ") + numberList({point.x, point.y});
        line("IntensityPoints", points);
        line("IntensityBlack", numberList({i->black}));
        line("IntensityWhite", numberList({i->white}));
        line("IntensitySamples", std::to_string(i->samples));
    }
    if (const auto& s = file.spatial) {
        line("SpatialName", s->name);
        line("SpatialUnit", s->unit);
        line("SpatialScale", numberList({s->scale[0], s->scale[1]}));
        line("SpatialOrigin", numberList({s->origin[0], s->origin[1]}));
        line("SpatialAngle", numberList({s->angle}));
    }
    return text;
}

CalibrationFile parseCalibrations(std::string_view text)
{
    SettingText keys(text, "calibration file");
    CalibrationFile file;
    if (keys.has("IntensityName"))
        file.intensity = intensityIn(keys);
    if (keys.has("SpatialName"))
        file.spatial = spatialIn(keys);
    keys.requireAllTaken();
    if (!file.intensity && !file.spatial)
        throw UserError("The calibration file holds no calibration.");
    return file;
}

} // namespace qv::host
