// The editor's menu, keys and texts, and the messages made from them.
#pragma once

#include "platform/user/user.h"

#include <string_view>

namespace qv::macroedit {

enum Text : int {
    kCannotOpen = 1,
    kCannotRead = 2,
    kCannotCreate = 3,
    kCannotWrite = 4,
    kScriptExtension = 6,
    kChangedQuery = 7,
    kNotFound = 8,
    kUntitled = 17,
    kEditorTitle = 18,
    kJobPrefix = 24,
    kCannotPrint = 25,
};

inline constexpr int kMenuId = 1;
inline constexpr int kAcceleratorsId = 1;

const char* text(Text id);
/// The text with `%s` replaced by `name`, as a message box with the editor's title, owned by the frame.
int showMessage(HWND frame, Text id, std::string_view name, uint16_t style);

} // namespace qv::macroedit
