/*
 * Holds one load option, which goes back to STDLOAD_NORMAL once it is taken.
 */
#include "common/qvstdfil.h"

#include <utility>

namespace {

int16_t nextLoad = STDLOAD_NORMAL;

} // namespace

void STDSETLOADOPTION(int16_t option)
{
    nextLoad = option;
}

int16_t STDTAKELOADOPTION()
{
    return std::exchange(nextLoad, int16_t{STDLOAD_NORMAL});
}
