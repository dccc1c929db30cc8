// What the executable of a program does.
#pragma once

#include "platform/kernel/types.h"

#include <span>
#include <string_view>

namespace qv {

/// Opens the display when there is one, starts the program module with the arguments as its command line
/// and runs until it has ended. Answers its exit code, or 1 when it cannot be started.
QV_PLATFORM int runProgram(std::string_view module, std::span<char* const> arguments);

} // namespace qv
