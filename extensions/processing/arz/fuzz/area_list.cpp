// Whatever is read from a list file must be sound, and come back the same when it is written and read again.

#include "extensions/processing/arz/list_file.h"

#include <cstdlib>

using namespace qv::arz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<NamedArea> areas = parseList({reinterpret_cast<const char*>(data), size});
    for (const NamedArea& area : areas) {
        if (!canHave(area.shape, std::ssize(area.points)) ||
            defaultName(area.shape, areas).size() > kLongestName)
            std::abort();
    }
    if (parseList(formatList(areas)) != areas)
        std::abort();
    return 0;
}
