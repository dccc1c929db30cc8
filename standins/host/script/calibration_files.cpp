#include "standins/host/script/calibration_files.h"

#include "platform/kernel/text.h"
#include "standins/host/failures.h"

#include <array>
#include <charconv>
#include <map>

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

/// The numbers of a value, which must be `count` of them unless that is 0.
std::vector<double> numbersIn(std::string_view value, size_t count, const std::string& key)
{
    std::vector<double> numbers;
    for (std::string_view rest = trimmed(value); !rest.empty(); rest = trimmed(rest)) {
        double number = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        if (error != std::errc{})
            throw UserError(key + " holds something that is no number.");
        rest.remove_prefix(static_cast<size_t>(end - rest.data()));
        numbers.push_back(number);
    }
    if (count ? numbers.size() != count : numbers.empty())
        throw UserError(formatText("%s holds %zu numbers.", key.c_str(), count));
    return numbers;
}

double numberIn(std::string_view value, const std::string& key)
{
    return numbersIn(value, 1, key)[0];
}

int16_t shortIn(std::string_view value, const std::string& key)
{
    const double number = numberIn(value, key);
    if (number != static_cast<int16_t>(number))
        throw UserError(key + " is a whole number.");
    return static_cast<int16_t>(number);
}

std::string numbers(std::initializer_list<double> values)
{
    std::string text;
    for (const double value : values)
        text += (text.empty() ? "" : " ") + formatText("%.17g", value);
    return text;
}

using Keys = std::map<std::string, std::string, std::less<>>;

/// Takes the key, which must be there.
std::string take(Keys& keys, const std::string& key)
{
    const auto found = keys.find(key);
    if (found == keys.end())
        throw UserError("The calibration file has no " + key + ".");
    std::string value = found->second;
    keys.erase(found);
    return value;
}

IntensitySettings intensityIn(Keys& keys)
{
    IntensitySettings settings;
    settings.name = take(keys, "IntensityName");
    settings.unit = take(keys, "IntensityUnit");
    settings.mode = shortIn(take(keys, "IntensityMode"), "IntensityMode");
    settings.order = shortIn(take(keys, "IntensityOrder"), "IntensityOrder");
    const std::vector<double> points = numbersIn(take(keys, "IntensityPoints"), 0, "IntensityPoints");
    if (points.size() % 2 != 0)
        throw UserError("IntensityPoints holds pairs of numbers.");
    for (size_t i = 0; i < points.size(); i += 2)
        settings.points.push_back({points[i], points[i + 1]});
    settings.black = numberIn(take(keys, "IntensityBlack"), "IntensityBlack");
    settings.white = numberIn(take(keys, "IntensityWhite"), "IntensityWhite");
    settings.samples = shortIn(take(keys, "IntensitySamples"), "IntensitySamples");
    return settings;
}

SpatialSettings spatialIn(Keys& keys)
{
    SpatialSettings settings;
    settings.name = take(keys, "SpatialName");
    settings.unit = take(keys, "SpatialUnit");
    const std::vector<double> scale = numbersIn(take(keys, "SpatialScale"), 2, "SpatialScale");
    const std::vector<double> origin = numbersIn(take(keys, "SpatialOrigin"), 2, "SpatialOrigin");
    std::ranges::copy(scale, settings.scale);
    std::ranges::copy(origin, settings.origin);
    settings.angle = numberIn(take(keys, "SpatialAngle"), "SpatialAngle");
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
            points += (points.empty() ? "" : " ") + numbers({point.x, point.y});
        line("IntensityPoints", points);
        line("IntensityBlack", numbers({i->black}));
        line("IntensityWhite", numbers({i->white}));
        line("IntensitySamples", std::to_string(i->samples));
    }
    if (const auto& s = file.spatial) {
        line("SpatialName", s->name);
        line("SpatialUnit", s->unit);
        line("SpatialScale", numbers({s->scale[0], s->scale[1]}));
        line("SpatialOrigin", numbers({s->origin[0], s->origin[1]}));
        line("SpatialAngle", numbers({s->angle}));
    }
    return text;
}

CalibrationFile parseCalibrations(std::string_view text)
{
    Keys keys;
    int number = 0;
    for (const std::string_view line : splitLines(text)) {
        ++number;
        if (trimmed(line).empty())
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos ||
            !keys.emplace(trimmed(line.substr(0, equals)), line.substr(equals + 1)).second)
            throw UserError(formatText("Line %d of the calibration file is no setting of its own.", number));
    }
    CalibrationFile file;
    if (keys.contains("IntensityName"))
        file.intensity = intensityIn(keys);
    if (keys.contains("SpatialName"))
        file.spatial = spatialIn(keys);
    if (!keys.empty())
        throw UserError("The calibration file has a setting " + keys.begin()->first +
                        " that it cannot hold.");
    if (!file.intensity && !file.spatial)
        throw UserError("The calibration file holds no calibration.");
    return file;
}

} // namespace qv::host
