/*
 * Turns the words after the program's name into one object in a single pass from left to right,
 * then rejects options that contradict each other. Options with a file name go through a table of
 * member pointers, so one chain of checks serves them all. An empty string means that an option
 * was not given, which is why an empty value is refused. Bad usage leaves the constructor as an
 * exception, so no half-filled object reaches the caller.
 */
#include "standins/qvwin/command_line.h"

#include "standins/host/user_error.h"

#include <algorithm>

namespace qv::host {
namespace {

struct FileOption {
    std::string_view name;
    std::string CommandLine::*field;
};

constexpr FileOption kFileOptions[] = {
    {"--play", &CommandLine::play},       {"--batch", &CommandLine::batch},
    {"--output", &CommandLine::output},   {"--record", &CommandLine::record},
    {"--profile", &CommandLine::profile},
};

/// The words after --run; a word that holds a blank travels in double quotes.
std::string programCommand(std::span<char* const> words)
{
    if (words.empty() || std::string_view(words[0]).empty())
        throw UserError("--run needs a program.");
    std::string command;
    for (const std::string_view word : words) {
        // The words "a b" and "c" become the command line "a b" c, with quotes around the first
        // word only.
        const bool quoted = word.find(' ') != std::string_view::npos;
        command += (command.empty() ? "" : " ") + std::string(quoted ? "\"" : "") + std::string(word) +
                   (quoted ? "\"" : "");
    }
    return command;
}

} // namespace

const char* const kUsage = R"(Usage:
  qvwin [IMAGE...]                                 open the application
  qvwin --play SCRIPT [IMAGE...]                   and play a macro in it
  qvwin --batch SCRIPT [IMAGE...] [--output FILE]  no display; then save the active image
  qvwin [IMAGE...] --run PROGRAM [ARGUMENT...]     and start a program beside it
        --record FILE   write the recorded statements
        --profile FILE  instead of quintavo/qvwin.ini under the XDG configuration directory
        --help
)";

CommandLine::CommandLine(std::span<char* const> arguments)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string word = arguments[i];
        const FileOption* option = std::ranges::find(kFileOptions, word, &FileOption::name);
        // --run takes everything after it, options included, and ends the loop by moving i to the
        // end. A file option takes the next word as its value even if that begins with a dash.
        if (word == "--help")
            help = true;
        else if (word == "--run")
            run = programCommand(arguments.subspan(i + 1)), i = arguments.size();
        else if (!word.starts_with('-'))
            images.push_back(word);
        else if (option == std::end(kFileOptions))
            throw UserError("Unknown option " + word + ".");
        else if (!(this->*option->field).empty())
            throw UserError(word + " is given twice.");
        else if (++i == arguments.size() || (this->*option->field = arguments[i]).empty())
            throw UserError(word + " needs a file name.");
    }
    // Checked after the loop, so the order of the options does not matter.
    if (!play.empty() && !batch.empty())
        throw UserError("--play and --batch exclude each other.");
    if (!run.empty() && !batch.empty())
        throw UserError("--run and --batch exclude each other.");
    if (!output.empty() && batch.empty())
        throw UserError("--output needs --batch.");
}

} // namespace qv::host
