// Inside the format modules an error travels as an exception, up to the export that answers it.
#pragma once

#include "common/status.h"
#include "formats/plugin_interface.h"

namespace qv::formats {

struct Error {
    IffError code;
};

[[noreturn]] inline void fail(IffError code)
{
    throw Error{code};
}

inline void require(bool condition, IffError otherwise)
{
    if (!condition) [[unlikely]]
        fail(otherwise);
}

/// Runs an action and answers how it failed, if it did.
template <class Action>
IffError errorOf(Action&& action) noexcept
{
    return guarded(IFFERR_NOMEMORY, [&] {
        try {
            action();
            return IFF_OK;
        } catch (const Error& error) {
            return error.code;
        }
    });
}

} // namespace qv::formats
