#include "platform/kernel/types.h"

#include <cstdint>

QV_EXPORT int16_t BASESTARTED();
QV_EXPORT const int* SIDEMARK();

/// Links against probebase before probeside, so that probeside's mark binds to probebase's.
QV_EXPORT int16_t PAIRSTARTED()
{
    return BASESTARTED() != 0 && SIDEMARK() != nullptr ? 1 : 0;
}
