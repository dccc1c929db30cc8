/*
 * Fuzzes a plug-in's reader with each input as a file in memory, its size steering the choices.
 */
#include "formats/fuzz/exercise.h"
#include "formats/fuzz/files.h"

QV_EXPORT int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qv::fuzz::exerciseReader(qv::fuzz::fileHolding({data, size}), IFFMODE_READLARGE | IFFMODE_ACCESSBLOCK,
                             size);
    return 0;
}
