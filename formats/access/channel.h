// A file behind the five procedures of a `FileAccessBlock`.
#pragma once

#include "formats/access/error.h"

#include <span>

namespace qv::formats {

using ByteView = std::span<const uint8_t>;
using ByteSpan = std::span<uint8_t>;

/// The most that one call of a file procedure moves, since its answer has 16 signed bits.
inline constexpr size_t kTransferSize = 32000;

/// Where a file is, and how to reach it.
struct Location {
    const void* nameOrBlock;
    FileAccessBlock procedures;

    static Location onDisk(const char* name);
    static Location behind(const FileAccessBlock& block) { return {&block, block}; }

    /// Null unless the file is an ordinary one.
    const char* name() const;
};

enum class Access : uint16_t {
    Read = IFFOPEN_UNTRANSLATED,
    Update = IFFOPEN_UNTRANSLATED | IFFOPEN_READWRITE,
    Create = IFFOPEN_UNTRANSLATED | IFFOPEN_READWRITE | IFFOPEN_CREATE | IFFOPEN_TRUNCATE,
};

/// An open file without a buffer. Each operation fails with its own `IFFERR_` code.
class Channel {
public:
    Channel(const Location& location, Access access);
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    /// One call of the read procedure, or for a file on disk one read of the whole buffer; 0 at the end
    /// of the file.
    size_t readSome(ByteSpan buffer);
    bool isOnDisk() const { return onDisk_; }
    /// What a reader should ask for at a time: for a file on disk more than a file procedure can move.
    size_t readAhead() const { return onDisk_ ? kDiskReadAhead : kTransferSize; }
    /// Short only at the end of the file.
    size_t read(ByteSpan buffer);
    void write(ByteView data);
    void seek(int64_t position);
    /// Answers the file's size.
    int64_t seekToEnd();
    void close();

private:
    static constexpr size_t kDiskReadAhead = size_t{1} << 16;

    FileAccessBlock procedures_;
    bool onDisk_;
    int16_t handle_ = -1;
};

} // namespace qv::formats
