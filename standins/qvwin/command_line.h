#pragma once

#include <span>
#include <string>
#include <vector>

namespace qv::host {

extern const char* const kUsage;

/// What was not given is empty.
struct CommandLine {
    /// Throws `UserError` for bad usage.
    explicit CommandLine(std::span<char* const> arguments);

    bool help = false;
    std::string play;
    std::string batch;
    std::string output;
    std::string record;
    std::string profile;
    std::string run; ///< a program and its arguments, as one command line
    std::vector<std::string> images;
};

} // namespace qv::host
