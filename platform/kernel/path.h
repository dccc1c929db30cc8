// Paths, directories and the environment. Every function takes paths as modules write them.
#pragma once

#include "platform/kernel/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The size of a buffer that can receive any path.
inline constexpr size_t kMaxPath = 4096;

/// The path as the operating system knows it. Both slashes separate, "C:" is the root, and a name
/// that does not exist as written matches one that differs only in case.
QV_PLATFORM std::string nativePath(std::string_view path);

/// The absolute native path, without "." and "..".
QV_PLATFORM std::string fullPath(std::string_view path);

/// What follows the last separator.
QV_PLATFORM std::string_view fileNameOf(std::string_view path);
/// What precedes the file name, with its final separator.
QV_PLATFORM std::string_view directoryOf(std::string_view path);
/// The file name's last dot and what follows; empty when it has none.
QV_PLATFORM std::string_view extensionOf(std::string_view path);
QV_PLATFORM std::string_view withoutExtension(std::string_view path);
/// `name` inside `directory`, or `name` alone when that is absolute.
QV_PLATFORM std::string joinPath(std::string_view directory, std::string_view name);

/// Whether the name fits a pattern with * and ?, ignoring case. "*.*" fits every name.
QV_PLATFORM bool matchesPattern(std::string_view name, std::string_view pattern);

/// A module's name such as "C:\WINDOWS\TWAIN.DLL" also exists when its file for the loader, twain.so, does.
QV_PLATFORM bool pathExists(std::string_view path);
QV_PLATFORM bool isDirectory(std::string_view path);

struct DirectoryEntry {
    std::string name;
    bool isDirectory = false;
};

/// Sorted by name ignoring case, without "." and ".."; empty when the directory cannot be read.
QV_PLATFORM std::vector<DirectoryEntry> listDirectory(std::string_view path);
/// Makes the directory and any missing above it.
QV_PLATFORM bool makeDirectory(std::string_view path);
QV_PLATFORM std::string currentDirectory();
QV_PLATFORM bool changeDirectory(std::string_view path);

QV_PLATFORM std::optional<std::string> environmentVariable(const char* name);

/// "quintavo" under the user's XDG configuration directory. It need not exist.
QV_PLATFORM std::string configurationDirectory();

} // namespace qv
