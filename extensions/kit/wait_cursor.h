#pragma once

#include "common/utility.h"

namespace qv::kit {

/// Shows the wait cursor until the end of the scope. Its user imports UTILITY.
class [[nodiscard]] WaitCursor {
public:
    WaitCursor() = default;
    ~WaitCursor() { UTLENDBUSY(token_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    uint16_t token_ = UTLBEGINBUSY();
};

} // namespace qv::kit
