// What control calls share.
#pragma once

#include "common/status.h"

namespace qv {

/// Stores the answer to a control code where the caller asked for it.
template <class T>
Status answer(void* data, const T& value)
{
    if (!data)
        return IMGERR_BADARG;
    *static_cast<T*>(data) = value;
    return IMG_OK;
}

} // namespace qv
