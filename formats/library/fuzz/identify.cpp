/*
 * Hands each fuzzer input to TOVIFFIDENTIFY as a file in memory.
 */
#include "formats/fuzz/files.h"
#include "formats/library/toviff.h"

QV_EXPORT int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TOVIFFIDENTIFY(qv::fuzz::fileHolding({data, size}), 0);
    return 0;
}
