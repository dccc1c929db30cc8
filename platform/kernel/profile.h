// Profile files: sections in brackets holding key=value lines. Sections and keys ignore case.
#pragma once

#include "platform/kernel/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The key's value without the blanks and quotes around it, or `fallback` when there is no such key.
QV_PLATFORM std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                                std::string_view fallback, std::string_view path);

/// The number that the value starts with, or `fallback` when there is none.
QV_PLATFORM int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t fallback,
                                         std::string_view path);

/// Sets a key, or removes it when there is no value. The file is replaced at once and keeps all its
/// other lines. False when it cannot be written, or a name or the value would not read back.
QV_PLATFORM bool WritePrivateProfileString(std::string_view section, std::string_view key,
                                           std::optional<std::string_view> value, std::string_view path);

/// Reads the desktop's own profile, "win.ini" in the configuration directory.
QV_PLATFORM std::string GetProfileString(std::string_view section, std::string_view key,
                                         std::string_view fallback);

namespace qv {

/// The section's keys in the order of the file.
QV_PLATFORM std::vector<std::string> profileKeys(std::string_view section, std::string_view path);

/// While on, what is written reads back but reaches no file; switching off forgets it.
QV_PLATFORM void keepProfilesInMemory(bool on);

} // namespace qv
