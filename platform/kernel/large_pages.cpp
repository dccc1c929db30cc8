/*
 * Hints to the system through madvise that a block of 2 MB or more should get large pages; a
 * refusal is ignored.
 */
#include "platform/kernel/large_pages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace qv {

void preferLargePages(void* block, size_t size)
{
    constexpr size_t kLargePage = size_t{2} << 20;
    if (!block || size < kLargePage)
        return;
    // The advice covers whole pages of the block.
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // With pages of 4,096 bytes, a block at 5,000 starts at 8,192.
    const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + page - 1) / page * page;
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + size) / page * page;
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

} // namespace qv
