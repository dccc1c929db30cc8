#include "testing/fuzz/input_file.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace qv::fuzz {
namespace {

/// Removed when the process ends normally; a finding leaves it, holding the input that caused it.
struct ScratchFile {
    std::string path =
        (std::filesystem::temp_directory_path() / ("quintavo-fuzz-" + std::to_string(getpid()) + ".input"))
            .string();
    ~ScratchFile()
    {
        std::error_code error;
        std::filesystem::remove(path, error);
    }
};

} // namespace

const std::string& inputFile(std::span<const uint8_t> bytes)
{
    static const ScratchFile file;
    std::ofstream(file.path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file.path;
}

} // namespace qv::fuzz
