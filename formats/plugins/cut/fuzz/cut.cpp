// An input is an image file, followed from the first "AH" on by its palette file.
#include "formats/fuzz/exercise.h"
#include "formats/fuzz/files.h"

QV_EXPORT int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qv::fuzz;
    const qv::formats::ByteView input(data, size);
    const size_t split = std::min(qv::formats::asText(input).find("AH"), size);
    storeOnDisk("image.pal", input.subspan(split));
    exerciseReader(storeOnDisk("image.cut", input.first(split)), IFFMODE_READLARGE, size);
    return 0;
}
