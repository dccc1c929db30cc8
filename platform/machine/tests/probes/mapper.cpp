// A module that asks for a linear address, as a driver does, for the tests of what its unloading drops.
#include "platform/machine/addresses.h"

QV_EXPORT uint32_t MAPLINEAR(const void* pointer)
{
    return qv::machine::linearAddress(pointer).value_or(0);
}
