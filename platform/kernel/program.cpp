#include "platform/kernel/program.h"

#include "platform/kernel/text.h"

#include <vector>

using namespace qv;

namespace {

using ProgramEntry = decltype(WINMAIN);

struct RunningProgram {
    HTASK task;
    HINSTANCE instance;
    std::string file;
};

/// Never destroyed: programs may still run when the program ends.
std::vector<RunningProgram>& programs()
{
    static auto& running = *new std::vector<RunningProgram>;
    return running;
}

/// The program's name, which travels in double quotes when it holds a blank, and what follows it.
std::pair<std::string, std::string> splitCommand(std::string_view commandLine)
{
    commandLine = trimmed(commandLine);
    size_t end = commandLine.find(' ');
    std::string name(commandLine.substr(0, end));
    if (commandLine.starts_with('"')) {
        end = commandLine.find('"', 1);
        name = commandLine.substr(1, end == std::string_view::npos ? end : end - 1);
        end = end == std::string_view::npos ? end : end + 1;
    }
    const std::string_view rest = end == std::string_view::npos ? "" : commandLine.substr(end);
    return {name, std::string(trimmed(rest))};
}

HINSTANCE runningInstanceOf(const std::string& file)
{
    std::erase_if(programs(), [](const RunningProgram& program) { return !IsTask(program.task); });
    const auto found = std::ranges::find(programs(), file, &RunningProgram::file);
    return found == programs().end() ? HINSTANCE{} : found->instance;
}

struct Started {
    HTASK task;
    HINSTANCE instance;
};

Started start(std::string_view commandLine, int16_t show, const std::shared_ptr<int16_t>& exitCode)
{
    try {
        const auto [name, arguments] = splitCommand(commandLine);
        const Library probe(LoadLibrary(name));
        if (!probe)
            return {};
        const std::string file = GetModuleFileName(probe.get());
        const HINSTANCE previous = runningInstanceOf(file);
        Library instance(previous ? loadPrivateCopy(name) : LoadLibrary(name));
        const auto entry = findExport<ProgramEntry>(instance.get(), "WINMAIN");
        if (!entry)
            return {};

        programs().reserve(programs().size() + 1);
        const HINSTANCE handle = instance.get();
        const HTASK task = startTask(handle, [=, instance = instance.take(), arguments = arguments] {
            const int16_t answer = entry(instance, previous, arguments.c_str(), show);
            if (exitCode)
                *exitCode = answer;
            return answer;
        });
        if (!task) {
            FreeLibrary(handle);
            return {};
        }
        programs().push_back({task, handle, file});
        return {task, handle};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace

std::vector<std::string> qv::commandLineNames(std::string_view commandLine)
{
    std::vector<std::string> names;
    size_t at = 0;
    while ((at = commandLine.find_first_not_of(' ', at)) != std::string_view::npos) {
        const bool quoted = commandLine[at] == '"';
        const size_t start = at + (quoted ? 1 : 0);
        const size_t end = std::min(commandLine.find(quoted ? '"' : ' ', start), commandLine.size());
        names.emplace_back(commandLine.substr(start, end - start));
        at = end + 1;
    }
    return names;
}

HINSTANCE WinExec(std::string_view commandLine, int16_t show)
{
    return start(commandLine, show, nullptr).instance;
}

HTASK qv::startProgram(std::string_view commandLine, int16_t show, const std::shared_ptr<int16_t>& exitCode)
{
    return start(commandLine, show, exitCode).task;
}
