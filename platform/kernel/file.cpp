#include "platform/kernel/file.h"

#include "platform/kernel/handle_table.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

HandleTable<HFILE, int> descriptors{"open file"};
int lastError = 0;

/// Passes on whether a system call worked, noting the reason when it did not.
bool noted(bool worked)
{
    if (!worked)
        lastError = errno;
    return worked;
}

/// Runs an action on native paths, whose making may run out of memory.
template <class Action>
bool withPaths(Action action)
{
    try {
        return noted(action());
    } catch (const std::bad_alloc&) {
        lastError = ENOMEM;
        return false;
    }
}

int descriptorOf(HFILE file)
{
    const int* descriptor = descriptors.find(file);
    return descriptor ? *descriptor : -1;
}

int flagsOf(FileMode mode)
{
    switch (mode) {
    case FileMode::Read:
        return O_RDONLY;
    case FileMode::Update:
        return O_RDWR;
    case FileMode::Create:
        return O_RDWR | O_CREAT | O_TRUNC;
    case FileMode::Append:
        return O_WRONLY | O_CREAT | O_APPEND;
    }
    return O_RDONLY;
}

/// Repeats a read or write that was interrupted or did only a part.
template <class Transfer>
size_t transferAll(size_t size, Transfer transfer)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t count = transfer(done);
        if (count < 0 && errno == EINTR)
            continue;
        if (!noted(count >= 0) || count == 0)
            break;
        done += static_cast<size_t>(count);
    }
    return done;
}

std::string followingLinks(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? resolved : path;
}

} // namespace

HFILE openFile(std::string_view path, FileMode mode)
{
    int descriptor = -1;
    if (!withPaths([&] {
            descriptor = open(nativePath(path).c_str(), flagsOf(mode) | O_CLOEXEC, 0666);
            return descriptor >= 0;
        }))
        return {};

    struct stat status {};
    const bool directory = fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
    const HFILE file = directory ? HFILE{} : descriptors.emplace(descriptor);
    if (!file) {
        lastError = directory ? EISDIR : ENOMEM;
        close(descriptor);
    }
    return file;
}

bool closeFile(HFILE file)
{
    const int descriptor = descriptorOf(file);
    return descriptors.erase(file) && noted(close(descriptor) == 0);
}

size_t readFile(HFILE file, void* buffer, size_t size)
{
    return transferAll(size, [&](size_t done) {
        return read(descriptorOf(file), static_cast<char*>(buffer) + done, size - done);
    });
}

size_t writeFile(HFILE file, const void* data, size_t size)
{
    return transferAll(size, [&](size_t done) {
        return write(descriptorOf(file), static_cast<const char*>(data) + done, size - done);
    });
}

int64_t seekFile(HFILE file, int64_t offset, SeekOrigin origin)
{
    const int whence = origin == SeekOrigin::Start     ? SEEK_SET
                       : origin == SeekOrigin::Current ? SEEK_CUR
                                                       : SEEK_END;
    const off_t position = lseek(descriptorOf(file), offset, whence);
    noted(position >= 0);
    return position;
}

bool removeFile(std::string_view path)
{
    return withPaths([&] { return unlink(nativePath(path).c_str()) == 0; });
}

bool renameFile(std::string_view from, std::string_view to)
{
    return withPaths([&] { return rename(nativePath(from).c_str(), nativePath(to).c_str()) == 0; });
}

std::string lastFileError()
{
    return std::strerror(lastError);
}

std::optional<std::string> readWholeFile(std::string_view path, size_t limit)
{
    const File file(openFile(path, FileMode::Read));
    if (!file)
        return std::nullopt;

    std::string contents;
    char chunk[16384];
    lastError = 0;
    while (const size_t count = readFile(file.get(), chunk, sizeof chunk)) {
        if (count > limit - contents.size()) {
            lastError = EFBIG;
            break;
        }
        contents.append(chunk, count);
    }
    return lastError == 0 ? std::optional(std::move(contents)) : std::nullopt;
}

bool writeWholeFile(std::string_view path, std::string_view contents)
{
    try {
        FileReplacement replacement(path);
        File file(openFile(replacement.path(), FileMode::Create));
        return file && writeFile(file.get(), contents.data(), contents.size()) == contents.size() &&
               closeFile(file.take()) && replacement.commit();
    } catch (const std::bad_alloc&) {
        lastError = ENOMEM;
        return false;
    }
}

FileReplacement::FileReplacement(std::string_view target) : target_(followingLinks(nativePath(target)))
{
    static int drafts = 0;
    struct stat status {};
    if (stat(target_.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        draft_ = target_;
    else
        draft_ = joinPath(directoryOf(target_), formatText(".draft-%d-%d", getpid(), ++drafts))
                     .append(extensionOf(target_));
}

FileReplacement::~FileReplacement()
{
    if (draft_ != target_)
        unlink(draft_.c_str());
}

bool FileReplacement::commit()
{
    if (draft_ == target_)
        return true;

    // A rename asks only the directory, so it would replace a file that its owner has protected.
    struct stat status {};
    if (stat(target_.c_str(), &status) == 0) {
        if (!noted(access(target_.c_str(), W_OK) == 0))
            return false;
        chmod(draft_.c_str(), status.st_mode & 0777);
    }
    return noted(rename(draft_.c_str(), target_.c_str()) == 0);
}

} // namespace qv
