// What the three dialogs choose: radio button ids, kept in the host's profile between uses.
#pragma once

#include "extensions/colour/chanmix/channels.h"
#include "extensions/kit/services.h"

namespace qv::chanmix {

enum class Destination : int16_t { CurrentImage = 303, NewImage = 304 };

struct Parameters {
    int16_t subCommand = 0;
    int16_t sourceButton = kFirstSourceButton;
    int16_t destinationButton = kFirstDestinationButton + CM_HSI;
    int16_t channelButton = 412;
    int16_t destination = static_cast<int16_t>(Destination::CurrentImage);
    InstanceId instance;
    ImageId result;
    HWND mergeTarget;

    int sourceModel() const { return sourceButton - kFirstSourceButton; }
    int destinationModel() const { return destinationButton - kFirstDestinationButton; }
    Channel channel() const { return *channelOfButton(channelButton); }
    bool intoNewImage() const { return destination == static_cast<int16_t>(Destination::NewImage); }
};

/// Ids that are no button of theirs take the defaults.
void readProfile(Parameters& parameters);
void writeProfile(const Parameters& parameters);

} // namespace qv::chanmix
