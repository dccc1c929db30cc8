// What Grabdesk asks of the open driver.
#pragma once

#include "common/acquire.h"
#include "common/pixel.h"

namespace qv::grabdesk {

/// A question without data, in the newer numbering.
inline int16_t ask(int16_t code)
{
    return ACQCONTROL(code, 0, nullptr);
}

inline int16_t setOption(int16_t code, int16_t value)
{
    return ACQCONTROL(code, value, nullptr);
}

inline int16_t current(int16_t code)
{
    return ACQCONTROL(static_cast<int16_t>(ACQC_QUERY | code), 0, nullptr);
}

inline bool boardIsColour()
{
    return ask(ACQC_COLOR) != 0;
}

inline bool offers(uint16_t capability)
{
    return (static_cast<uint16_t>(ask(ACQC_CAPS)) & capability) != 0;
}

/// Gray or RGB, as images and boards are compared; a palette image counts as gray.
enum class PixelClass { Gray, Rgb, Other };

PixelClass classOf(PixelType type);
PixelClass boardClass();

/// With the wait cursor: snaps, and moves the frame into the image, or into a new one for -1. The
/// driver's answer: the image that received the frame, negative on failure.
int16_t snapInto(int16_t image);

} // namespace qv::grabdesk
