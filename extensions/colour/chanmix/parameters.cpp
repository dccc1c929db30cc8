/*
 * Keeps the dialogs' choices in one profile section, as radio button ids. Reading replaces an id
 * that fits no button by its default, and the accessors of Parameters depend on that: channel()
 * dereferences its lookup untested, and the model numbers index tables. The other fields, such as
 * the instance and the result, are neither read nor written.
 */
#include "extensions/colour/chanmix/parameters.h"

#include "extensions/kit/profile_section.h"

namespace qv::chanmix {
namespace {

constexpr const char* kSection = "COLOROP";

int16_t modelButton(const kit::ProfileSection& profile, const char* key, int first, int16_t fallback)
{
    const int16_t id = profile.number(key, fallback);
    // For `first` 200, a stored 203 is model 3 and is kept, while 204 would be model 4 and gives
    // the fallback.
    return isModel(id - first) ? id : fallback;
}

} // namespace

void readProfile(Parameters& parameters)
{
    const Parameters defaults;
    const kit::ProfileSection profile(kSection);
    parameters.sourceButton = modelButton(profile, "Src Model", kFirstSourceButton, defaults.sourceButton);
    parameters.destinationButton =
        modelButton(profile, "Dest Model", kFirstDestinationButton, defaults.destinationButton);
    const int16_t channel = profile.number("Channel", defaults.channelButton);
    parameters.channelButton = channelOfButton(channel) ? channel : defaults.channelButton;
    const int16_t destination = profile.number("New Image", defaults.destination);
    const bool known = destination == static_cast<int16_t>(Destination::CurrentImage) ||
                       destination == static_cast<int16_t>(Destination::NewImage);
    parameters.destination = known ? destination : defaults.destination;
}

void writeProfile(const Parameters& parameters)
{
    const kit::ProfileSection profile(kSection);
    profile.write("Src Model", parameters.sourceButton);
    profile.write("Dest Model", parameters.destinationButton);
    profile.write("Channel", parameters.channelButton);
    profile.write("New Image", parameters.destination);
}

} // namespace qv::chanmix
