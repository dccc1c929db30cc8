// Hooks: procedures that see input before the windows do.
#pragma once

#include "platform/kernel/task.h"
#include "platform/user/messages.h"

using HHOOK = Handle<struct HookTag>;

/// `code` below 0 is to be passed on at once; the answer of a keyboard hook is non-zero to swallow the key.
using HOOKPROC = LRESULT (*)(int16_t code, WPARAM wParam, LPARAM lParam);

/// Sees each key press and release once, where a loop of the hooked task fetches it: wParam is the
/// virtual key and lParam its key data (`KF_` bits in the high word, the repeat count in the low word).
inline constexpr int16_t WH_KEYBOARD = 2;

inline constexpr int16_t HC_ACTION = 0;   ///< the key is being removed from the queue
inline constexpr int16_t HC_NOREMOVE = 3; ///< the key is looked at and stays queued

/// Bits of the key data's high word.
inline constexpr uint16_t KF_EXTENDED = 0x0100;
inline constexpr uint16_t KF_DONTCARE = 0x0200; ///< for `GetKeyNameText`: left and right are alike
inline constexpr uint16_t KF_ALTDOWN = 0x2000;
inline constexpr uint16_t KF_REPEAT = 0x4000; ///< the key was down before
inline constexpr uint16_t KF_UP = 0x8000;

/// Puts the procedure in front of the hooks of its kind, for the task or, with none, for every task. It
/// lasts until it is removed, or until its task ends or its module is freed.
QV_PLATFORM HHOOK SetWindowsHookEx(int16_t kind, HOOKPROC procedure, HINSTANCE module, HTASK task);
QV_PLATFORM bool UnhookWindowsHookEx(HHOOK hook);
/// Calls the hook after `hook`; 0 when there is none.
QV_PLATFORM LRESULT CallNextHookEx(HHOOK hook, int16_t code, WPARAM wParam, LPARAM lParam);

/// The name of the key whose scan code and extended bit the key data holds, such as "F7" or "Num Enter";
/// answers its length. With KF_DONTCARE, "Ctrl" and "Shift" stand for either side.
QV_PLATFORM int GetKeyNameText(LPARAM keyData, char* buffer, int size);

namespace qv {

/// The key data of a press of that virtual key: its scan code and extended bit, as `GetKeyNameText` reads
/// them; 0 for a key that the keyboard does not have.
QV_PLATFORM LPARAM keyDataOf(uint16_t virtualKey);

} // namespace qv
