// The images opened last, which the File menu offers again. The list is kept in the profile.
#pragma once

#include "platform/user/messages.h"

#include <string>

namespace qv::host {

inline constexpr const char* kRecentFilesItem = "Recent &Files";

/// Puts the file first in the list.
void rememberRecentFile(const std::string& path);

/// Opens the file that the menu shows as number `number`, counting from 1. False when there is none.
bool openRecentFile(int number);

/// Lists the files in the File menu's pop-up of them.
void updateRecentFiles(HMENU bar);

} // namespace qv::host
