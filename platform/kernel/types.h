// The plain types of the binary interface, which every layer shares.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>

/// Marks an export of a module. Its name must be in upper case.
#define QV_EXPORT extern "C" __attribute__((visibility("default")))

/// Marks a function or class that a platform library offers to the modules.
#define QV_PLATFORM __attribute__((visibility("default")))

/// A 16-bit index into a table, 0 for none. It is passed and returned exactly as a `uint16_t` is.
template <class Tag>
struct Handle {
    uint16_t value = 0;

    constexpr explicit operator bool() const { return value != 0; }
    constexpr auto operator<=>(const Handle&) const = default;
};

using WPARAM = uint16_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

constexpr uint16_t LOWORD(intptr_t packed)
{
    return static_cast<uint16_t>(packed);
}

constexpr uint16_t HIWORD(intptr_t packed)
{
    return static_cast<uint16_t>(packed >> 16);
}

/// Packs two words into the low 32 bits.
constexpr intptr_t MAKELONG(int low, int high)
{
    return intptr_t{static_cast<uint16_t>(high)} << 16 | static_cast<uint16_t>(low);
}

struct POINT {
    int16_t x = 0;
    int16_t y = 0;

    constexpr bool operator==(const POINT&) const = default;
};

struct SIZE {
    int16_t width = 0;
    int16_t height = 0;

    constexpr bool operator==(const SIZE&) const = default;
};

/// In window coordinates `right` and `bottom` lie just outside; in image coordinates they are inclusive.
struct RECT {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;

    constexpr bool operator==(const RECT&) const = default;
};

namespace qv {

/// The nearest value that 16 signed bits can hold.
constexpr int16_t clampToShort(int64_t value)
{
    return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

constexpr POINT makePoint(int64_t x, int64_t y)
{
    return {clampToShort(x), clampToShort(y)};
}

constexpr RECT makeRect(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return {clampToShort(left), clampToShort(top), clampToShort(right), clampToShort(bottom)};
}

/// A pointer as a message parameter, message result or argument cell.
inline intptr_t toParam(const void* pointer)
{
    return reinterpret_cast<intptr_t>(pointer);
}

template <class T>
T* pointerFrom(intptr_t param)
{
    return reinterpret_cast<T*>(param);
}

/// The handle in the low word of a message parameter or result.
template <class H>
constexpr H handleFrom(intptr_t param)
{
    return H{static_cast<decltype(H::value)>(param)};
}

} // namespace qv
