// Files and other programs, for tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

/// An empty directory that is removed, with all it holds, at the end of the scope.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const;

    /// Makes the file, and any directories that its name holds; answers its path.
    std::string write(std::string_view name, std::string_view contents) const;
    /// Empty when there is no such file.
    std::string read(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::string path_;
};

struct CommandResult {
    int exitCode;
    std::string output;
};

/// Runs a shell command and collects its standard output.
CommandResult runCommand(const std::string& command);

/// The path of a file of the project, such as "examples/cells.bmp".
std::string projectFile(std::string_view name);

} // namespace qv::test
