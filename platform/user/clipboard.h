// The clipboard. Its text is that of the desktop, when there is a display.
#pragma once

#include "platform/kernel/memory.h"
#include "platform/user/messages.h"

#include <string>
#include <string_view>

inline constexpr uint16_t CF_TEXT = 1; ///< zero-terminated, with lines that end in CR LF
inline constexpr uint16_t CF_DIB = 8;

/// The same number for the same name in any case, from 0xC000 on, for as long as the program runs; 0 for an
/// empty name.
QV_PLATFORM uint16_t RegisterClipboardFormat(std::string_view name);
/// Answers the length of the name copied, 0 for a format that was not registered.
QV_PLATFORM int GetClipboardFormatName(uint16_t format, char* buffer, int size);

/// False while it is open already.
QV_PLATFORM bool OpenClipboard(HWND window);
QV_PLATFORM bool CloseClipboard();
QV_PLATFORM bool EmptyClipboard();
/// Takes the block over, unless it fails and answers none.
QV_PLATFORM HGLOBAL SetClipboardData(uint16_t format, HGLOBAL block);
/// The block is the clipboard's, and lasts until that is closed.
QV_PLATFORM HGLOBAL GetClipboardData(uint16_t format);
QV_PLATFORM bool IsClipboardFormatAvailable(uint16_t format);

namespace qv {

/// These need no opening.
QV_PLATFORM std::string clipboardText();
QV_PLATFORM void setClipboardText(std::string_view text);

} // namespace qv
