// Searching a directory as DOS does, by a pattern and by the kinds of entries that are wanted.
#pragma once

#include "platform/kernel/file.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The attributes of an entry, and the kinds that a search asks for besides normal and read-only files.
enum FileAttribute : uint8_t {
    kFileReadOnly = 0x01, ///< the program may not write it
    kFileHidden = 0x02,   ///< its name begins with a dot
    kFileSystem = 0x04,   ///< none is
    kVolumeLabel = 0x08,  ///< the name of a drive, found in its root
    kDirectory = 0x10,
    kFileArchive = 0x20, ///< every file is
    kEveryEntry = kFileHidden | kFileSystem | kVolumeLabel | kDirectory,
};

struct FoundEntry {
    std::string name;
    uint8_t attributes = 0;
    uint64_t size = 0;
    DosDateTime written;
};

/// The entries whose names fit the pattern after the path's last separator, with * and ? in any case.
/// Hidden entries and directories come only when `kinds` asks for them, with "." and ".." first unless the
/// directory is the root of a drive. With `kVolumeLabel`, the root of a drive other than C: first gives its
/// label: the name of its directory in upper case, at most 11 characters. The rest are sorted by name.
QV_PLATFORM std::vector<FoundEntry> findEntries(std::string_view pattern, uint8_t kinds);

} // namespace qv
