/*
 * Holds the settings that the extension shares, keeps some of them in the profile between runs,
 * and finds the record that a display image carries as a property. Dropping a record also destroys
 * the spectrum it names.
 */
#include "extensions/processing/spectan/record.h"

#include "common/properties.h"
#include "extensions/kit/profile_section.h"

namespace qv::spectan {
namespace {

constexpr const char* kSection = "FFTLIB";
constexpr const char* kUsualName = "data";

} // namespace

FftDisplayRecord settings;
kit::FileChoice dataFile{.name = kUsualName};

void FftDisplayRecord::chooseFilter(Filter chosen)
{
    filter = chosen;
    boost = chosen == kSpikeBoost ? 1 : 0;
}

void FftDisplayRecord::chooseTransition(int percent)
{
    // Clamped before it is narrowed: 65546 gives 50, where the cast alone would wrap to 10.
    transition = static_cast<int16_t>(std::clamp<int>(percent, 0, kWidestTransition));
}

void readProfile()
{
    const kit::ProfileSection profile(kSection);
    settings.chooseDisplay(profile.number("Display", kMagnitude));
    settings.half = profile.number("Half", 1);
    dataFile = {profile.text("Path", "."), profile.text("Name", kUsualName)};
}

void writeProfile()
{
    const kit::ProfileSection profile(kSection);
    profile.write("Display", settings.displayKind);
    profile.write("Half", settings.half);
    profile.write("Path", dataFile.directory);
    profile.write("Name", dataFile.name);
}

FftDisplayRecord* recordOf(ImageId image)
{
    return Image(image).property<FftDisplayRecord*>(PROP_FFTDISPLAY).value_or(nullptr);
}

FftDisplayRecord* activeRecord()
{
    return recordOf(kit::activeImage());
}

void dropSpectrum(ImageId display)
{
    if (FftDisplayRecord* record = recordOf(display)) {
        // The spectrum's id is read from the record, so this precedes the freeing. Removing the
        // property keeps recordOf from returning the freed record.
        IMDESTROY(record->spectrum);
        IMFREE(record);
        IMREMOVEPROP(display, PROP_FFTDISPLAY);
    }
}

} // namespace qv::spectan
