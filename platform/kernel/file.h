// Files. Paths go through `nativePath`; nothing here throws unless it answers a text.
#pragma once

#include "platform/kernel/scope.h"
#include "platform/kernel/types.h"

#include <optional>
#include <string>
#include <string_view>

using HFILE = Handle<struct FileTag>;

namespace qv {

enum class FileMode {
    Read,
    Update, ///< read and write a file that exists
    Create, ///< read and write, emptying the file or making it
    Append, ///< write at the end, making the file if need be
};

enum class SeekOrigin { Start = 0, Current = 1, End = 2 };

/// No handle on failure, and for a directory.
QV_PLATFORM HFILE openFile(std::string_view path, FileMode mode);
/// False when the handle is stale or written data was lost.
QV_PLATFORM bool closeFile(HFILE file);
/// The number of bytes transferred, which is short only at the end of the file or on failure.
QV_PLATFORM size_t readFile(HFILE file, void* buffer, size_t size);
QV_PLATFORM size_t writeFile(HFILE file, const void* data, size_t size);
/// The new position; negative on failure.
QV_PLATFORM int64_t seekFile(HFILE file, int64_t offset, SeekOrigin origin = SeekOrigin::Start);

/// A file that was written is closed with `closeFile(file.take())`, to learn whether that worked.
using File = Owned<HFILE, closeFile>;

/// A moment as DOS packs it, in local time: the date is (year - 1980) << 9 | month << 5 | day, the time
/// hour << 11 | minute << 5 | second / 2.
struct DosDateTime {
    uint16_t date = 0;
    uint16_t time = 0;

    bool operator==(const DosDateTime&) const = default;
};

/// A moment in seconds since 1970; years before 1980 or after 2107 are clamped to those.
QV_PLATFORM DosDateTime dosDateTimeOf(int64_t seconds);

/// When the file was last written.
QV_PLATFORM std::optional<DosDateTime> fileDateTime(HFILE file);
QV_PLATFORM bool setFileDateTime(HFILE file, DosDateTime written);

QV_PLATFORM bool removeFile(std::string_view path);
/// Replaces what is at `to`.
QV_PLATFORM bool renameFile(std::string_view from, std::string_view to);

/// The operating system's words for the latest failure here, such as "No space left on device".
QV_PLATFORM std::string lastFileError();
/// The same failure as a DOS error code: 2 no such file, 3 no such path, 4 too many open files,
/// 5 access denied (also for a directory where a file was meant), 6 a bad handle, 8 no memory,
/// 39 the disk is full, 80 the file exists; 0 for none and 31 for any other.
QV_PLATFORM int lastDosError();

/// Nothing when the file cannot be read or is longer than `limit` bytes.
QV_PLATFORM std::optional<std::string> readWholeFile(std::string_view path, size_t limit = size_t{64} << 20);

/// Gives the file new contents; after a failure it is as it was.
QV_PLATFORM bool writeWholeFile(std::string_view path, std::string_view contents);

/// Replaces a file all at once: write to `path()`, then `commit()`. Without a commit the target stays
/// as it was and the draft is removed. A link is followed, and a device is written in place.
class QV_PLATFORM FileReplacement {
public:
    explicit FileReplacement(std::string_view target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    /// A name beside the target, with the same extension.
    const std::string& path() const { return draft_; }
    bool commit();

private:
    std::string target_;
    std::string draft_;
};

} // namespace qv
