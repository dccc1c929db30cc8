#pragma once

#include "platform/kernel/types.h"

#include <cstddef>

namespace qv {

/// Asks the system to back a large block that is about to be filled, such as an image's pixels, with large
/// pages: filling it then costs a few page faults rather than one for every 4 KB. Small blocks, and systems
/// without large pages, are left as they are; the contents never change.
QV_PLATFORM void preferLargePages(void* block, size_t size);

} // namespace qv
