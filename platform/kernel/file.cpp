/*
 * Keeps POSIX descriptors in a handle table and does the reading, writing, seeking and dating
 * through them. Work on paths runs inside withPaths, which turns running out of memory into an
 * ENOMEM failure. System calls that fail leave their errno in the one shared lastError, which
 * lastFileError and lastDosError translate; a later success does not clear it. Whole-file writes
 * go to a draft beside the target, and the order of write, close and commit decides whether the
 * draft takes the target's place.
 */
#include "platform/kernel/file.h"

#include "platform/kernel/handle_table.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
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

// An unknown handle gives -1, which the system calls refuse with EBADF, so callers pass the result
// on without a check of their own.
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
    // With O_APPEND the system moves to the end before each write, so a seek does not change where
    // data lands.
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
        // If 10,000 bytes are wanted and the first call moves 4,096, the next one starts at offset
        // 4,096 and asks for the other 5,904.
        const ssize_t count = transfer(done);
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 is the end of the file when reading. It stops the loop without touching
        // lastError, which lets readWholeFile tell the end from a failure.
        if (!noted(count >= 0) || count == 0)
            break;
        done += static_cast<size_t>(count);
    }
    return done;
}

std::string followingLinks(const std::string& path)
{
    char resolved[PATH_MAX];
    // realpath fails for a target that does not exist yet, and the path then stays as given.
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
    // The system lets a directory be opened for reading, so it has to be turned away here.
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
    // Fetched first, because the table forgets the descriptor on erase. A stale handle stops at
    // the erase, and close is not called.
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

int lastDosError()
{
    constexpr std::pair<int, int> kCodes[] = {
        {0, 0},       {ENOENT, 2}, {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {EMFILE, 4}, {ENFILE, 4}, {EACCES, 5},
        {EPERM, 5},   {EROFS, 5},  {EISDIR, 5},  {ENOTEMPTY, 5},    {EBUSY, 5},  {EBADF, 6},  {ENOMEM, 8},
        {ENOSPC, 39}, {EFBIG, 39}, {EDQUOT, 39}, {EEXIST, 80},      {EXDEV, 17}};
    for (const auto& [error, code] : kCodes) {
        if (error == lastError)
            return code;
    }
    return 31;
}

DosDateTime dosDateTimeOf(int64_t seconds)
{
    const time_t moment = seconds;
    tm local{};
    if (!localtime_r(&moment, &local))
        return {};
    // The year has seven bits, hence the range 0 to 127. 15 March 2024 at 14:30:20 packs as 44 <<
    // 9 | 3 << 5 | 15 = 22639 and 14 << 11 | 30 << 5 | 10 = 29642. Only the year is clamped; month
    // and day stay as they are.
    const int year = std::clamp(local.tm_year + 1900 - 1980, 0, 127);
    return {static_cast<uint16_t>(year << 9 | (local.tm_mon + 1) << 5 | local.tm_mday),
            static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2)};
}

std::optional<DosDateTime> fileDateTime(HFILE file)
{
    struct stat status {};
    if (!noted(fstat(descriptorOf(file), &status) == 0))
        return std::nullopt;
    return dosDateTimeOf(status.st_mtime);
}

bool setFileDateTime(HFILE file, DosDateTime written)
{
    // tm counts years from 1900 and months from 0, so the date 22639 unpacks to tm_year 124,
    // tm_mon 2 and tm_mday 15. A tm_isdst of -1 leaves it to mktime to find out whether summer
    // time applied.
    tm local{.tm_sec = (written.time & 0x1F) * 2,
             .tm_min = written.time >> 5 & 0x3F,
             .tm_hour = written.time >> 11,
             .tm_mday = written.date & 0x1F,
             .tm_mon = (written.date >> 5 & 0x0F) - 1,
             .tm_year = (written.date >> 9) + 80,
             .tm_isdst = -1};
    const time_t seconds = mktime(&local);
    // The first entry is the time of last access, which UTIME_OMIT leaves alone.
    const timespec times[] = {{.tv_sec = 0, .tv_nsec = UTIME_OMIT}, {.tv_sec = seconds, .tv_nsec = 0}};
    return seconds != -1 && noted(futimens(descriptorOf(file), times) == 0);
}

std::optional<std::string> readWholeFile(std::string_view path, size_t limit)
{
    const File file(openFile(path, FileMode::Read));
    if (!file)
        return std::nullopt;

    std::string contents;
    char chunk[16384];
    // Cleared after the open, so that a value other than 0 at the end can only come from this
    // loop.
    lastError = 0;
    while (const size_t count = readFile(file.get(), chunk, sizeof chunk)) {
        // The contents never outgrow the limit, so the subtraction cannot wrap. With a limit of
        // 20,000, a first chunk of 16,384 leaves room for 3,616, and a second one of 5,000 gives
        // EFBIG.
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
        // The close comes before the commit because it can still report lost data. Any step that
        // fails skips the rest, and the destructor of the replacement then removes the draft.
        return file && writeFile(file.get(), contents.data(), contents.size()) == contents.size() &&
               closeFile(file.take()) && replacement.commit();
    } catch (const std::bad_alloc&) {
        lastError = ENOMEM;
        return false;
    }
}

// The draft lies in the target's own directory because a rename cannot cross file systems. The
// process id and the counter keep drafts of different processes and of this one apart. For a
// target that exists but is no regular file, draft_ equals target_, which tells commit and the
// destructor to leave it alone.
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
    // After a commit the draft's name is gone already, so this finds nothing to remove.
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
        // The renamed draft brings its own mode along, so it first takes over the target's
        // permission bits.
        chmod(draft_.c_str(), status.st_mode & 0777);
    }
    return noted(rename(draft_.c_str(), target_.c_str()) == 0);
}

} // namespace qv
