#include "formats/plugins/skeleton/image_file.h"

#include <array>
#include <utility>

using namespace qv::formats;

namespace {

/// Each is owned from `IFFOPEN` to `IFFCLOSE`. One that is left open is not closed at exit, when the
/// caller's file procedures may be gone.
constinit std::array<ImageFile*, 4> files{};

ImageFile* find(int16_t handle)
{
    return handle >= 0 && handle < std::ssize(files) ? files[handle] : nullptr;
}

std::unique_ptr<ImageFile> openIn(const void* nameOrBlock, uint16_t mode, ImageFileDesc& desc)
{
    require(nameOrBlock, IFFERR_OPEN);
    const Location location = mode & IFFMODE_ACCESSBLOCK
                                  ? Location::behind(*static_cast<const FileAccessBlock*>(nameOrBlock))
                                  : Location::onDisk(static_cast<const char*>(nameOrBlock));
    desc.lineOrder = IFFORDER_TOPDOWN;

    const int direction = mode & ~(IFFMODE_ACCESSBLOCK | IFFMODE_PRIVATE);
    if (direction == IFFMODE_READ || direction == IFFMODE_READLARGE)
        return openReader(location, desc);
    require(direction == IFFMODE_WRITE || direction == IFFMODE_APPEND, IFFERR_BADARG);
    return openWriter(location, desc, direction == IFFMODE_APPEND);
}

std::unique_ptr<ImageFile> open(const void* nameOrBlock, uint16_t mode, ImageFileDesc& desc)
{
    std::unique_ptr<ImageFile> file = openIn(nameOrBlock, mode, desc);
    file->noteMode(mode & ~(IFFMODE_ACCESSBLOCK | IFFMODE_PRIVATE));
    return file;
}

/// Moves lines or the place among them, and notes a failure as the file's last error.
template <class Action>
IffError transfer(int16_t handle, Action action)
{
    ImageFile* file = find(handle);
    if (!file)
        return IFFERR_BADHANDLE;
    const IffError error = errorOf([&] { action(*file); });
    if (error != IFF_OK)
        file->noteError(error);
    return error;
}

} // namespace

int16_t IFFOPEN(const void* nameOrBlock, uint16_t mode, ImageFileDesc* desc)
{
    const auto slot = std::ranges::find(files, nullptr);
    const IffError error = errorOf([&] {
        require(slot != files.end(), IFFERR_NOSLOT);
        require(desc, IFFERR_BADARG);
        *slot = open(nameOrBlock, mode, *desc).release();
    });
    return static_cast<int16_t>(error == IFF_OK ? slot - files.begin() : -error);
}

IffError IFFCLOSE(int16_t handle)
{
    if (!find(handle))
        return IFFERR_BADHANDLE;
    const std::unique_ptr<ImageFile> file(std::exchange(files[handle], nullptr));
    return errorOf([&] { file->close(); });
}

IffError IFFGETLINE(int16_t handle, int16_t count, void* buffer, uint16_t /*bufferSize*/)
{
    return transfer(handle, [&](ImageFile& file) { file.readLines(static_cast<uint8_t*>(buffer), count); });
}

IffError IFFPUTLINE(int16_t handle, int16_t count, const void* buffer, uint16_t /*bufferSize*/)
{
    return transfer(handle,
                    [&](ImageFile& file) { file.writeLines(static_cast<const uint8_t*>(buffer), count); });
}

IffError IFFSEEK(int16_t handle, int16_t line)
{
    return transfer(handle, [&](ImageFile& file) { file.seek(line); });
}

IffError IFFCONTROL(int16_t handle, uint16_t code, int16_t value, int32_t number, void* data)
{
    ImageFile* file = find(handle);
    if (!file)
        return IFFERR_BADHANDLE;

    // A request that is merely refused changes nothing, not even the last error.
    const IffError error = errorOf([&] { file->control({code, value, number, data}); });
    if (error > IFFERR_BADARG)
        file->noteError(error);
    return error;
}
