// The status codes of the imaging libraries.
#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <type_traits>

/// 0, or a count or id, for success; one of the negative codes below for failure.
using Status = int16_t;

inline constexpr Status IMG_OK = 0;
inline constexpr Status IMGERR_BADSHAPE = -981;   ///< the control code does not apply to this shape
inline constexpr Status IMGERR_CLIPPED = -983;    ///< a notice: the area was cut to the image
inline constexpr Status IMGERR_BADARG = -985;     ///< an invalid argument, empty handle or unknown code
inline constexpr Status IMGERR_BADTYPE = -987;    ///< the operation does not support the pixel type
inline constexpr Status IMGERR_BADIMAGE = -989;   ///< no image, or not one of the required kind
inline constexpr Status IMGERR_TOOSMALL = -993;   ///< the image is too small for the operation
inline constexpr Status IMGERR_BADSIZE = -995;    ///< the size is not usable
inline constexpr Status IMGERR_NOACCESS = -998;   ///< an instance did not open or a line did not come
inline constexpr Status IMGERR_NOMEMORY = -999;   ///< out of memory, or a new image was refused
inline constexpr Status IMGERR_CANCELLED = -1000; ///< the user cancelled

namespace qv {

/// Runs the body of an export and answers `failure` if an allocation fails, so that no exception leaves.
template <class Result, class Body>
Result guarded(Result failure, Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return failure;
    } catch (const std::length_error&) {
        return failure;
    }
}

/// The same for a body that answers a `Status` or an `ImageId`: the failure is `IMGERR_NOMEMORY`.
template <class Body>
auto guarded(Body&& body) noexcept
{
    return guarded(std::invoke_result_t<Body>{IMGERR_NOMEMORY}, body);
}

} // namespace qv
