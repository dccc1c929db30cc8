// Whatever is read from a pseudo-colour file must be shown without a fault, leave the levels outside its
// range gray, and come back the same when it is written and read again.

#include "extensions/colour/tintara/divisions.h"

#include <algorithm>
#include <cstdlib>

using namespace qv::tintara;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<Divisions> read = fromFileBytes({reinterpret_cast<const char*>(data), size});
    if (!read)
        return 0;
    const DisplayLut table = tableOf(*read);
    for (int level = 0; level < 256; ++level) {
        const bool outside = level < read->start || level > read->end;
        if (outside &&
            (table.red[level] != level || table.green[level] != level || table.blue[level] != level))
            std::abort();
    }
    if (fromFileBytes(fileBytes(*read)) != read)
        std::abort();
    return 0;
}
