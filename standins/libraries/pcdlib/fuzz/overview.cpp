// Opens an overview and reads every image it names, both sizes, upright.

#include "common/pcdlib.h"

#include <string>
#include <sys/mman.h>
#include <unistd.h>

// The library opens overviews by path, so the input is put in a memory file that /proc/self/fd
// names.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int file = memfd_create("overview", 0);
    // The file is shared by all runs; without the truncation a shorter input would keep the tail
    // of the one before.
    if (ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) < 0)
        return -1;

    HPCDOVERVIEW overview;
    if (PHOTOCDOPENOVERVIEW(("/proc/self/fd/" + std::to_string(file)).c_str(), &overview) != PCD_OK)
        return 0;
    int16_t count = 0;
    PHOTOCDOVERVIEWCOUNT(overview, &count);
    PHOTOCDOVERVIEWSETORIENT(overview, PCDTURN_UPRIGHT);
    static uint8_t rows[192 * 3 * 192];
    char name[128];
    // The cap of 8 bounds the time that one input can take.
    for (int16_t number = 1; number <= std::min<int16_t>(count, 8); ++number) {
        PHOTOCDOVERVIEWSELECT(overview, number);
        PHOTOCDOVERVIEWNAME(overview, name, sizeof name);
        for (const int16_t step : {PCDOVERVIEW_SMALL, PCDOVERVIEW_LARGE}) {
            PHOTOCDOVERVIEWSETRES(overview, step);
            PHOTOCDOVERVIEWREAD(overview, rows, 192 * 3);
        }
    }
    PHOTOCDCLOSEOVERVIEW(overview);
    return 0;
}
