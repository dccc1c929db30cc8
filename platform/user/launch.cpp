/*
 * Runs a program module from start to exit: joins its arguments into a command line, starts it as
 * a task and pumps messages until that task is gone.
 */
#include "platform/user/launch.h"

#include "platform/kernel/program.h"
#include "platform/user/console.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"

#include <cstdio>

namespace qv {

int runProgram(std::string_view module, std::span<char* const> arguments)
{
    std::string commandLine(module);
    for (const char* argument : arguments) {
        const std::string_view text(argument);
        // An argument with a space is quoted to stay in one piece: `a b` is appended as `"a b"`.
        commandLine += text.find(' ') == std::string_view::npos ? " " + std::string(text)
                                                                : " \"" + std::string(text) + "\"";
    }
    // A display that does not open does not stop the program from starting.
    const bool shown = !openDisplay();
    const auto exitCode = std::make_shared<int16_t>(0);
    const HTASK task = startProgram(commandLine, SW_SHOWNORMAL, exitCode);
    if (!task) {
        std::fprintf(stderr, "Cannot start %.*s.\n", static_cast<int>(module.size()), module.data());
        return 1;
    }
    runMessageLoop([task] { return !IsTask(task); });
    if (shown)
        closeDisplay();
    return *exitCode;
}

} // namespace qv
