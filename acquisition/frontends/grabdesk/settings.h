// The settings record of a menu command, its defaults and its section of the host's profile.
#pragma once

#include "acquisition/frontends/grabdesk/grabdesk.h"

namespace qv::grabdesk {

inline constexpr int16_t kCurrentImage = 605;
inline constexpr int16_t kNewImage = 606;

/// The record as a command starts it, before the profile is read.
AcqSettings defaultSettings(int16_t command, int16_t image);

/// Takes every key that the section has, leaving the rest. Voltages that the section lacks are negative.
void readProfile(AcqSettings& settings);
void writeProfile(const AcqSettings& settings);

/// Gives voltages that the profile did not have the driver's own, or 0 and 255 when it tells none.
void fillMissingVoltages(AcqSettings& settings);

} // namespace qv::grabdesk
