#include "extensions/processing/huemask/range_file.h"

#include <cstdlib>

/// Whatever is accepted must come back the same once it has been written.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qv::huemask;
    const std::optional<ColourTable> table = parseRanges({reinterpret_cast<const char*>(data), size});
    if (table && parseRanges(formatRanges(*table, CM_RGB)) != table)
        std::abort();
    return 0;
}
