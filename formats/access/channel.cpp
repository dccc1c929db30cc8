/*
 * Opens, moves through and closes a file by the procedures of its location, and turns each failure
 * into an Error with the code of the operation. For a file on disk those procedures are the
 * adapters here, which fit platform handles and counts into 16 bits. Bulk transfers on disk go
 * past them to the platform's file calls, while seeking uses the seek procedure in both cases. A
 * Channel copies the procedures, opens in its constructor and holds the handle until close or the
 * destructor gives it back.
 */
#include "formats/access/channel.h"

#include "platform/kernel/file.h"

namespace qv::formats {
namespace {

constexpr uint16_t kPermission = 0666;

int16_t openOnDisk(const void* name, uint16_t flags, uint16_t /*permission*/)
{
    // The create flag counts only together with IFFOPEN_READWRITE; without that the file is opened
    // for reading.
    const FileMode writing = flags & IFFOPEN_CREATE ? FileMode::Create : FileMode::Update;
    const HFILE file =
        openFile(static_cast<const char*>(name), flags & IFFOPEN_READWRITE ? writing : FileMode::Read);
    return file ? static_cast<int16_t>(file.value) : int16_t{-1};
}

int16_t closeOnDisk(int16_t file)
{
    return closeFile(handleFrom<HFILE>(file)) ? 0 : -1;
}

int16_t readOnDisk(int16_t file, void* buffer, uint16_t count)
{
    return static_cast<int16_t>(readFile(handleFrom<HFILE>(file), buffer, count));
}

int16_t writeOnDisk(int16_t file, const void* data, uint16_t count)
{
    return static_cast<int16_t>(writeFile(handleFrom<HFILE>(file), data, count));
}

int32_t seekOnDisk(int16_t file, int32_t offset, int16_t origin)
{
    const int64_t position = seekFile(handleFrom<HFILE>(file), offset, static_cast<SeekOrigin>(origin));
    // A position that does not fit the 32-bit answer is reported as a failure instead of wrapping.
    return position <= INT32_MAX ? static_cast<int32_t>(position) : -1;
}

} // namespace

Location Location::onDisk(const char* name)
{
    return {name, {openOnDisk, closeOnDisk, readOnDisk, writeOnDisk, seekOnDisk}};
}

const char* Location::name() const
{
    // The open procedure serves as the tag: openOnDisk is visible only in this file, and so any
    // other procedure means that nameOrBlock is a block.
    return procedures.open == openOnDisk ? static_cast<const char*>(nameOrBlock) : nullptr;
}

Channel::Channel(const Location& location, Access access)
    : procedures_(location.procedures), onDisk_(location.name() != nullptr)
{
    // Reading, writing and seeking may be missing and are tested when used. The close procedure is
    // called without a test later, so it must be there from the start.
    require(location.nameOrBlock && procedures_.open && procedures_.close, IFFERR_OPEN);
    handle_ = procedures_.open(location.nameOrBlock, static_cast<uint16_t>(access), kPermission);
    require(handle_ >= 0, IFFERR_OPEN);
}

Channel::~Channel()
{
    // The handle is -1 once close has taken it. A failure is dropped here, since a destructor must
    // not throw.
    if (handle_ >= 0)
        procedures_.close(handle_);
}

size_t Channel::readSome(ByteSpan buffer)
{
    if (onDisk_) // the file procedures' 16-bit counts would only split the transfer
        return readFile(handleFrom<HFILE>(handle_), buffer.data(), buffer.size());
    const auto wanted = static_cast<uint16_t>(std::min(buffer.size(), kTransferSize));
    const int count = procedures_.read ? procedures_.read(handle_, buffer.data(), wanted) : -1;
    // A count above what was asked for would carry the callers' offsets past the end of their
    // buffer.
    require(count >= 0 && count <= wanted, IFFERR_READ);
    return count;
}

size_t Channel::read(ByteSpan buffer)
{
    size_t done = 0;
    // The count starts at 1 only to enter the loop. A short answer does not end it, since a
    // procedure may deliver less than it was asked for; only 0 does.
    for (size_t count = 1; count > 0 && done < buffer.size(); done += count)
        count = readSome(buffer.subspan(done));
    return done;
}

void Channel::write(ByteView data)
{
    if (onDisk_) {
        require(writeFile(handleFrom<HFILE>(handle_), data.data(), data.size()) == data.size(), IFFERR_WRITE);
        return;
    }
    while (!data.empty()) {
        const auto count = static_cast<uint16_t>(std::min(data.size(), kTransferSize));
        // Unlike a short read, a short write is not continued but fails at once.
        require(procedures_.write && procedures_.write(handle_, data.data(), count) == count, IFFERR_WRITE);
        data = data.subspan(count);
    }
}

void Channel::seek(int64_t position)
{
    require(position >= 0 && position <= INT32_MAX && procedures_.seek, IFFERR_SEEK);
    const int32_t reached =
        procedures_.seek(handle_, static_cast<int32_t>(position), static_cast<int16_t>(SeekOrigin::Start));
    require(reached == position, IFFERR_SEEK);
}

int64_t Channel::seekToEnd()
{
    const int32_t size =
        procedures_.seek ? procedures_.seek(handle_, 0, static_cast<int16_t>(SeekOrigin::End)) : -1;
    require(size >= 0, IFFERR_SEEK);
    return size;
}

void Channel::close()
{
    // The handle is given up before the answer is tested, so that the destructor does not close it
    // again when this throws.
    require(procedures_.close(std::exchange(handle_, -1)) >= 0, IFFERR_CLOSE);
}

} // namespace qv::formats
