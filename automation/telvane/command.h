// How a command function hands its arguments to the host.
#pragma once

#include "common/macro.h"

#include <initializer_list>

namespace qv::telvane {

/// A 16-bit argument travels sign-extended, a 32-bit one bit for bit, a real as its bits, a pointer whole.
constexpr intptr_t cell(int16_t value)
{
    return value;
}
constexpr intptr_t cell(int32_t value)
{
    return value;
}
constexpr intptr_t cell(float value)
{
    return realCell(value);
}
inline intptr_t cell(const void* pointer)
{
    return toParam(pointer);
}

/// Sends `WM_HOSTCOMMAND` with the cells in a `MacroArgBlock` of the caller's frame, and answers the host's
/// result; -1 while no host is registered.
int32_t runCommand(uint16_t code, std::initializer_list<intptr_t> cells);

} // namespace qv::telvane
