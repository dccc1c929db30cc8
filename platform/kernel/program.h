// Programs: modules that run as tasks of their own. A program module defines `WINMAIN`; each program
// also has an executable of its own in build/bin that starts just that task.
#pragma once

#include "platform/kernel/task.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The entry of a program module: it runs as a task of its own and answers the program's exit code.
/// `previous` is an instance of the same program that is running already, which then has static data of
/// its own; `show` is how the program's main window is meant to appear first.
QV_EXPORT int16_t WINMAIN(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int16_t show);

/// Starts the program that the first word names ("PELLWAY.EXE" finds pellway.so in the directory given,
/// or else among the modules) with the rest as its command line, and runs it until it first waits.
/// Answers the program's instance, none when it cannot be started.
QV_PLATFORM HINSTANCE WinExec(std::string_view commandLine, int16_t show);

namespace qv {

/// The names of a command line, separated by blanks; a name in double quotes may hold blanks.
QV_PLATFORM std::vector<std::string> commandLineNames(std::string_view commandLine);

/// As `WinExec`, answering the task; `exitCode` receives the program's answer when it has ended.
QV_PLATFORM HTASK startProgram(std::string_view commandLine, int16_t show,
                               const std::shared_ptr<int16_t>& exitCode = nullptr);

} // namespace qv
