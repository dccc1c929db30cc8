/*
 * Makes the settings record that a command starts with and moves it between memory and the host's
 * profile. The order matters: defaultSettings fills the record, readProfile replaces what the
 * section has and falls back on the values already there, and fillMissingVoltages then settles
 * voltages still negative. One table of keys and fields drives both reading and writing, so a
 * number put in it is handled in both directions.
 */
#include "acquisition/frontends/grabdesk/settings.h"

#include "common/acquire.h"
#include "extensions/kit/profile_section.h"

namespace qv::grabdesk {
namespace {

constexpr const char* kSection = "GRABDESKLIB";
constexpr int16_t kOp = 116;
// Lies below the range 0 to 255, so it can mark a voltage that the profile did not give.
constexpr int16_t kUnset = -1;
constexpr int16_t kHighestVoltage = 255;

using Option = kit::Option<AcqSettings>;

/// The numbers of the section, each read with the record's value as its default.
const Option kNumbers[] = {
    {"Dest", &AcqSettings::destination, 0},
    {"Hour", &AcqSettings::hours, 0},
    {"Minute", &AcqSettings::minutes, 0},
    {"Second", &AcqSettings::seconds, 0},
    {"Num Frames", &AcqSettings::frames, 0},
    {"Base Num", &AcqSettings::baseNumber, 0},
    {"Avg Num Frames", &AcqSettings::averageCount, 0},
    {"Div By", &AcqSettings::divisor, 0},
    {"Setup Sel", &AcqSettings::setupRow, 0},
    {"Grey", &AcqSettings::gray, 0},
    {"TwoMonLive", &AcqSettings::twoMonitorLive, 0},
    {"Camera", &AcqSettings::camera, 0},
    {"Video Std", &AcqSettings::videoStandard, 0},
    {"Gain", &AcqSettings::gain, 0},
    {"Offset", &AcqSettings::offset, 0},
    {"Hue", &AcqSettings::hue, 0},
    {"Sat", &AcqSettings::saturation, 0},
    {"Channel", &AcqSettings::channel, 0},
    {"Genlock", &AcqSettings::genlock, 0},
    {"ExTrig", &AcqSettings::externalTrigger, 0},
    {"Frame", &AcqSettings::frameBuffer, 0},
    {"MultiNFrames", &AcqSettings::framesPerSnap, 0},
};

// The order is that of the record's array: lower voltage first, then upper.
constexpr const char* kVoltageKeys[] = {"LowerVol", "UpperVol"};
constexpr const char* kGainKeys[] = {"r", "g", "b"};

// Both arrays share kCount, so a list of keys with another length than the values does not
// compile.
template <size_t kCount>
void readInto(const kit::ProfileSection& section, int16_t (&values)[kCount],
              const char* const (&keys)[kCount])
{
    for (size_t i = 0; i < kCount; ++i)
        values[i] = section.number(keys[i], values[i]);
}

template <size_t kCount>
void writeFrom(const kit::ProfileSection& section, const int16_t (&values)[kCount],
               const char* const (&keys)[kCount])
{
    for (size_t i = 0; i < kCount; ++i)
        section.write(keys[i], values[i]);
}

} // namespace

AcqSettings defaultSettings(int16_t command, int16_t image)
{
    // Fields not set below stay zero, such as camera 0, composite; prefix and directory stay empty
    // until readProfile.
    AcqSettings settings{};
    settings.command = command;
    settings.image = image;
    settings.destination = kNewImage;
    settings.seconds = 30;
    settings.frames = 5;
    settings.op = kOp;
    settings.averageCount = 5;
    settings.divisor = 1;
    settings.gain = settings.offset = settings.hue = settings.saturation = 50;
    settings.voltages[0] = settings.voltages[1] = kUnset;
    settings.gains[0] = settings.gains[1] = settings.gains[2] = 50;
    settings.framesPerSnap = 1;
    return settings;
}

void readProfile(AcqSettings& settings)
{
    const kit::ProfileSection section(kSection);
    for (const Option& option : kNumbers)
        settings.*option.field = section.number(option.key, settings.*option.field);
    // Falls back on the constant, not on the record's value as the table's numbers do.
    settings.op = section.number("Op", kOp);
    readInto(section, settings.voltages, kVoltageKeys);
    readInto(section, settings.gains, kGainKeys);
    copyText(settings.directory, section.text("Path", "."));
    copyText(settings.prefix, section.text("Base", "series"));
}

// The command, the image and the interval are not in the table and so are not kept in the profile.
void writeProfile(const AcqSettings& settings)
{
    const kit::ProfileSection section(kSection);
    for (const Option& option : kNumbers)
        section.write(option.key, settings.*option.field);
    section.write("Op", settings.op);
    writeFrom(section, settings.voltages, kVoltageKeys);
    writeFrom(section, settings.gains, kGainKeys);
    section.write("Path", std::string_view(settings.directory));
    section.write("Base", std::string_view(settings.prefix));
}

void fillMissingVoltages(AcqSettings& settings)
{
    if (settings.voltages[0] >= 0 && settings.voltages[1] >= 0)
        return;
    int16_t driver[2] = {0, kHighestVoltage};
    // A failed query may have changed the array, so both limits are set again.
    if (ACQCONTROL(ACQC_QUERY | ACQC_VOLTAGE, 0, driver) < 0) {
        driver[0] = 0;
        driver[1] = kHighestVoltage;
    }
    // Each voltage is filled on its own: a profile with only a lower one of 40 and a driver that
    // tells 10 and 200 give 40 and 200.
    for (size_t i = 0; i < 2; ++i) {
        if (settings.voltages[i] < 0)
            settings.voltages[i] = driver[i];
    }
}

} // namespace qv::grabdesk
