/*
 * Settles, for histograms and profiles alike, how many channels a pixel has and which colour model
 * a mode selects, with RGB for unlisted modes.
 */
#pragma once

#include "analysis/vexhst/vexhst.h"

namespace qv::hst {

inline constexpr size_t kChannels = 3;

constexpr size_t channelsOf(PixelType type)
{
    return type == IMT_RGB ? kChannels : 1;
}

constexpr ColorModel modelOf(int16_t rgbMode)
{
    switch (rgbMode) {
    case HSTRGB_HSI:
        return CM_HSI;
    case HSTRGB_HSV:
        return CM_HSV;
    case HSTRGB_YIQ:
        return CM_YIQ;
    default:
        return CM_RGB;
    }
}

} // namespace qv::hst
