// The camera settings of the record as the driver takes them.
#pragma once

#include "acquisition/frontends/grabdesk/grabdesk.h"

namespace qv::grabdesk {

enum Camera : int16_t { kCompositeCamera = 0, kRgbCamera = 1, kSVideoCamera = 2, kDigitalCamera = 3 };

/// Sets contrast or brightness; when the driver refuses the value, the field becomes the driver's own.
int16_t setOrTakeDriver(int16_t code, int16_t& field);
/// Hand the driver copies, which it overwrites with its previous values.
void pushVoltages(const AcqSettings& settings);
void pushGains(const AcqSettings& settings);

} // namespace qv::grabdesk
