/*
 * Keeps one file in memory as contents and position, which the five procedures share; they ignore
 * the block and the handle. fileHolding replaces the contents, and open rewinds to their start.
 * storeOnDisk writes a real file instead.
 */
#include "formats/fuzz/files.h"

#include "platform/kernel/file.h"

#include <cstdlib>
#include <vector>

namespace qv::fuzz {
namespace {

constexpr int64_t kLargestFile = 1 << 20;

std::vector<uint8_t> contents;
int64_t position = 0;

// The flags are ignored, so opening the file to create it keeps its contents.
int16_t open(const void* /*block*/, uint16_t /*flags*/, uint16_t /*permission*/)
{
    position = 0;
    return 0;
}

int16_t close(int16_t /*file*/)
{
    return 0;
}

int16_t read(int16_t /*file*/, void* buffer, uint16_t wanted)
{
    // A position past the end gives 0, the sign for the end of the file: with 10 bytes and
    // position 12, the -2 is raised to 0.
    const int64_t count = std::clamp<int64_t>(std::ssize(contents) - position, 0, wanted);
    if (count > 0)
        std::copy_n(&contents[position], count, static_cast<uint8_t*>(buffer));
    position += count;
    return static_cast<int16_t>(count);
}

int16_t write(int16_t /*file*/, const void* data, uint16_t count)
{
    if (position + count > kLargestFile)
        return -1;
    // Growing also fills a gap left by a seek with zeros: a write at 12 in a file of 10 bytes
    // zeroes bytes 10 and 11.
    contents.resize(std::max(std::ssize(contents), position + count));
    std::copy_n(static_cast<const uint8_t*>(data), count, contents.data() + position);
    position += count;
    return static_cast<int16_t>(count);
}

int32_t seek(int16_t /*file*/, int32_t offset, int16_t origin)
{
    const int64_t bases[] = {0, position, std::ssize(contents)};
    position = bases[origin] + offset;
    return static_cast<int32_t>(position);
}

} // namespace

const FileAccessBlock* fileHolding(formats::ByteView bytes)
{
    static constexpr FileAccessBlock kProcedures{open, close, read, write, seek};
    contents.assign(bytes.begin(), bytes.end());
    return &kProcedures;
}

const char* storeOnDisk(const char* name, formats::ByteView bytes)
{
    removeFile(name);
    const File file(openFile(name, FileMode::Create));
    // A shortened file would no longer be the input under test, so the run ends here.
    if (writeFile(file.get(), bytes.data(), bytes.size()) != bytes.size())
        std::abort();
    return name;
}

} // namespace qv::fuzz
