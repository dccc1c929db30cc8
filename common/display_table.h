#pragma once

#include "common/image.h"

namespace qv {

/// Treats all three channels alike.
constexpr DisplayLut displayLutOf(const GrayLut& table)
{
    return {table, table, table};
}

/// Makes the image show its pixels as they are.
inline void resetDisplayTable(const Instance& target)
{
    const auto channels = target.ask<int16_t>(IMC_LUTCOUNT);
    for (int16_t channel = 0; channel < channels; ++channel)
        target.send(IMC_LUTRESET, channel);
    target.send(IMC_LUTBUILD);
}

} // namespace qv
