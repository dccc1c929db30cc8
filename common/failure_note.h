#pragma once

#include "common/tovimmgr.h"

#include <utility>

namespace qv {

/// Remembers a library's latest failure for the host, since extensions do not pass it on.
class FailureNote {
public:
    /// Runs the body of an export as `guarded` does, and notes it if it fails.
    template <class Body>
    auto run(Body&& body) noexcept
    {
        const auto result = guarded(body);
        if (const Status status = statusOf(result); status < 0)
            latest_ = status;
        return result;
    }

    Status take() { return std::exchange(latest_, IMG_OK); }

private:
    static Status statusOf(Status status) { return status; }
    static Status statusOf(ImageId image) { return image.status(); }

    Status latest_ = IMG_OK;
};

} // namespace qv
