// The camera settings of the record as the driver takes them.
#pragma once

#include "acquisition/frontends/grabdesk/grabdesk.h"
#include "common/acquire.h"

namespace qv::grabdesk {

enum Camera : int16_t { kCompositeCamera = 0, kRgbCamera = 1, kSVideoCamera = 2, kDigitalCamera = 3 };

/// A setting that the driver takes and answers as it stands in the record.
struct PlainSetting {
    int16_t code;
    int16_t AcqSettings::*field;
};

/// In the order in which they are pushed: the camera and standard before what depends on them.
inline constexpr PlainSetting kPlainSettings[] = {
    {ACQC_CAMERA, &AcqSettings::camera},   {ACQC_VIDEOSTD, &AcqSettings::videoStandard},
    {ACQC_GRAY8, &AcqSettings::gray},      {ACQC_GENLOCK, &AcqSettings::genlock},
    {ACQC_CHANNEL, &AcqSettings::channel},
};

/// Sets contrast or brightness; when the driver refuses the value, the field becomes the driver's own.
int16_t setOrTakeDriver(int16_t code, int16_t& field);
/// Hand the driver copies, which it overwrites with its previous values.
void pushVoltages(const AcqSettings& settings);
void pushGains(const AcqSettings& settings);

} // namespace qv::grabdesk
