/*
 * Answers the address of the mark that the loader bound, which is its own 2 only when no earlier
 * definition took precedence.
 */
#include "platform/kernel/tests/probes/mark.h"
#include "platform/kernel/types.h"

extern "C" [[gnu::weak]] const int PROBEMARK = 2;

QV_EXPORT const int* SIDEMARK()
{
    return &PROBEMARK;
}
