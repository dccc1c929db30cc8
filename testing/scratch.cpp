/*
 * Gives tests a temporary directory that lives as long as its object, a way to run shell commands,
 * and paths into the project's source tree. Names passed to the directory's methods are joined to
 * its path.
 */
#include "testing/scratch.h"

#include "platform/kernel/file.h"
#include "platform/kernel/path.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace qv::test {

ScratchDirectory::ScratchDirectory() : path_(std::filesystem::temp_directory_path() / "quintavo-XXXXXX")
{
    // Replaces the X's in path_ itself, so the member then holds the real name.
    if (!mkdtemp(path_.data()))
        throw std::runtime_error("Cannot make a scratch directory.");
}

ScratchDirectory::~ScratchDirectory()
{
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

std::string ScratchDirectory::operator/(std::string_view name) const
{
    return joinPath(path_, name);
}

std::string ScratchDirectory::write(std::string_view name, std::string_view contents) const
{
    const std::filesystem::path file = *this / name;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the contents are written out
    // before the path is returned.
    std::ofstream(file, std::ios::binary) << contents;
    return file;
}

std::string ScratchDirectory::read(std::string_view name) const
{
    return readWholeFile(*this / name, SIZE_MAX).value_or("");
}

std::vector<std::string> ScratchDirectory::names() const
{
    std::vector<std::string> names;
    for (const DirectoryEntry& entry : listDirectory(path_))
        names.push_back(entry.name);
    return names;
}

CommandResult runCommand(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {-1, ""};

    std::string output;
    char chunk[4096];
    // Reads to the end of the output before pclose waits; standard error is not collected.
    while (const size_t count = std::fread(chunk, 1, sizeof chunk, pipe))
        output.append(chunk, count);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string projectFile(std::string_view name)
{
    return joinPath(QV_SOURCE_DIRECTORY, name);
}

} // namespace qv::test
