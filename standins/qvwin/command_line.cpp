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

} // namespace

const char* const kUsage = R"(Usage:
  qvwin [IMAGE...]                                 open the application
  qvwin --play SCRIPT [IMAGE...]                   and play a macro in it
  qvwin --batch SCRIPT [IMAGE...] [--output FILE]  no display; then save the active image
        --record FILE   write the recorded statements
        --profile FILE  instead of quintavo/qvwin.ini under the XDG configuration directory
        --help
)";

CommandLine::CommandLine(std::span<char* const> arguments)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string word = arguments[i];
        const FileOption* option = std::ranges::find(kFileOptions, word, &FileOption::name);
        if (word == "--help")
            help = true;
        else if (!word.starts_with('-'))
            images.push_back(word);
        else if (option == std::end(kFileOptions))
            throw UserError("Unknown option " + word + ".");
        else if (!(this->*option->field).empty())
            throw UserError(word + " is given twice.");
        else if (++i == arguments.size() || (this->*option->field = arguments[i]).empty())
            throw UserError(word + " needs a file name.");
    }
    if (!play.empty() && !batch.empty())
        throw UserError("--play and --batch exclude each other.");
    if (!output.empty() && batch.empty())
        throw UserError("--output needs --batch.");
}

} // namespace qv::host
