// Pushing the record's camera settings to the driver.

#include "acquisition/frontends/grabdesk/camera_settings.h"
#include "acquisition/frontends/grabdesk/board.h"

#include <algorithm>

namespace qv::grabdesk {

int16_t setOrTakeDriver(int16_t code, int16_t& field)
{
    // The value is read back only after a refusal (-1); an accepted one leaves the field alone and
    // costs a single call.
    if (setOption(code, field) == -1)
        field = current(code);
    return field;
}

void pushVoltages(const AcqSettings& settings)
{
    // Without the copy, the driver would write its previous voltages over the ones in the record.
    int16_t copy[2];
    std::ranges::copy(settings.voltages, copy);
    ACQCONTROL(ACQC_VOLTAGE, 0, copy);
}

void pushGains(const AcqSettings& settings)
{
    int16_t copy[3];
    std::ranges::copy(settings.gains, copy);
    ACQCONTROL(ACQC_RGBGAIN, 0, copy);
}

} // namespace qv::grabdesk

using namespace qv::grabdesk;

int16_t SETCAMERAOPTIONS(AcqSettings* settings)
{
    if (!settings)
        return 0;
    AcqSettings& record = *settings;
    for (const PlainSetting& setting : kPlainSettings)
        setOption(setting.code, record.*setting.field);
    setOrTakeDriver(ACQC_CONTRAST, record.gain);
    setOrTakeDriver(ACQC_BRIGHTNESS, record.offset);
    pushVoltages(record);
    // Hue and saturation go out only for composite and S-video, the gains only for RGB. A digital
    // camera (3) gets neither.
    switch (record.camera) {
    case kCompositeCamera:
    case kSVideoCamera:
        setOption(ACQC_HUE, record.hue);
        setOption(ACQC_SATURATION, record.saturation);
        break;
    case kRgbCamera:
        pushGains(record);
        break;
    default:
        break;
    }
    return 0;
}
