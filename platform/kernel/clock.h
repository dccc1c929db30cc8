// The one clock behind ticks and timers.
#pragma once

#include "platform/kernel/types.h"

/// Milliseconds since the program started. Asking counts as polling.
QV_PLATFORM uint32_t GetTickCount();

namespace qv {

/// The same time as `GetTickCount`, wide and without the effects of polling.
QV_PLATFORM uint64_t milliseconds();

/// Names what happens on every poll: the screen uses it to present the frame of a busy loop.
QV_PLATFORM void setPollHook(void (*hook)());

/// From now on time stands still, apart from a millisecond for every poll and what `passTime` adds.
QV_PLATFORM void useVirtualClock();
QV_PLATFORM bool clockIsVirtual();

/// Sleeps, or moves a virtual clock on at once.
QV_PLATFORM void passTime(uint32_t duration);

} // namespace qv
