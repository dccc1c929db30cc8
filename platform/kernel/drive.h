// Drives. C: is the root of the native file system. The letters D: to Z: may each stand for a directory,
// named by a key of the section [Drives] of the desktop's profile, "win.ini" in the configuration
// directory:
//
//     [Drives]
//     D=/media/cdrom
//     E=/home/pat/scans
//
// So "D:\photo_cd\overview.pcd" is "/media/cdrom/photo_cd/overview.pcd". A letter followed by no separator,
// as in "D:name", is relative to the drive's current directory: the program's current directory when it
// lies on that drive, or else the drive's root.
#pragma once

#include "platform/kernel/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int DRIVE_UNKNOWN = 0;
inline constexpr int DRIVE_NO_ROOT_DIR = 1; ///< no such drive, or its directory is missing
inline constexpr int DRIVE_REMOVABLE = 2;
inline constexpr int DRIVE_FIXED = 3;
inline constexpr int DRIVE_REMOTE = 4;
inline constexpr int DRIVE_CDROM = 5;

/// `drive` counts from 0 for A:.
QV_PLATFORM int GetDriveType(int drive);

/// The letter, in upper case, of the drive that holds the directory for temporary files. The argument,
/// a letter or 0, changes nothing.
QV_PLATFORM char GetTempDrive(char drive);

inline constexpr char TF_FORCEDRIVE = static_cast<char>(0x80);

/// Names a file in the directory for temporary files ($TMPDIR, else /tmp): "~", the first three
/// characters of `prefix` in upper case, `unique` as four hexadecimal digits and ".TMP". With `unique`
/// 0 it takes a number whose file did not exist and creates the file, empty. Answers the number, 0 when
/// no file could be made. `drive` changes nothing.
QV_PLATFORM uint16_t GetTempFileName(char drive, std::string_view prefix, uint16_t unique, std::string& path);

/// Where the desktop's shared modules lie, without a final slash: the directory of the modules.
QV_PLATFORM std::string GetWindowsDirectory();

namespace qv {

/// The native directory of a drive, with a final slash; empty when the letter names none.
QV_PLATFORM std::string driveRoot(char letter);
/// The letters of the drives in lower case, C first.
QV_PLATFORM std::vector<char> driveLetters();
/// The drive in lower case of a path as modules write it: its letter, or else the drive whose directory
/// holds the native path most closely.
QV_PLATFORM char driveOf(std::string_view path);
/// As "D:" would be taken: the drive's current directory, with a final slash. Empty for no drive.
QV_PLATFORM std::string driveCurrentDirectory(char letter);

/// The bytes that the program may still write on the file system that holds the path.
QV_PLATFORM std::optional<uint64_t> freeDiskSpace(std::string_view path);

} // namespace qv
