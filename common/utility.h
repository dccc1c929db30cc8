// UTILITY, the host's library of small services.
#pragma once

#include "platform/gdi/types.h"
#include "platform/user/messages.h"

/// A rectangle that may reach far beyond the screen. All four edges belong to it.
struct LongRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr bool operator==(const LongRect&) const = default;
};

/// Coordinates that do not fit their type saturate, here and below.
QV_EXPORT void UTLRECTTOLONG(LongRect* dst, const RECT* src);
QV_EXPORT void UTLRECTFROMLONG(RECT* dst, const LongRect* src);
QV_EXPORT void UTLOFFSETLRECT(LongRect* rect, int32_t dx, int32_t dy);
/// Grows it on every side; negative amounts shrink it.
QV_EXPORT void UTLINFLATELRECT(LongRect* rect, int32_t dx, int32_t dy);
/// Non-zero when the point lies inside or on an edge.
QV_EXPORT int16_t UTLPTINLRECT(const LongRect* rect, POINT point);

/// Shows the wait cursor until `UTLENDBUSY` is given the answer. Pairs may be nested.
QV_EXPORT uint16_t UTLBEGINBUSY();
QV_EXPORT void UTLENDBUSY(uint16_t token);

/// Makes a freshly filled combo box ready for use: one without a choice shows its first item.
QV_EXPORT void UTLCOMBOSETUP(HWND comboBox);
