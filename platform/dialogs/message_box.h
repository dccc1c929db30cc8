#pragma once

#include "platform/dialogs/dialog.h"

#include <functional>
#include <string_view>

inline constexpr uint16_t MB_OK = 0x0000;
inline constexpr uint16_t MB_OKCANCEL = 0x0001;
inline constexpr uint16_t MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr uint16_t MB_YESNOCANCEL = 0x0003;
inline constexpr uint16_t MB_YESNO = 0x0004;
inline constexpr uint16_t MB_RETRYCANCEL = 0x0005;
inline constexpr uint16_t MB_TYPEMASK = 0x000F;
inline constexpr uint16_t MB_ICONHAND = 0x0010;
inline constexpr uint16_t MB_ICONSTOP = MB_ICONHAND;
inline constexpr uint16_t MB_ICONQUESTION = 0x0020;
inline constexpr uint16_t MB_ICONEXCLAMATION = 0x0030;
inline constexpr uint16_t MB_ICONINFORMATION = 0x0040;
inline constexpr uint16_t MB_ICONMASK = 0x00F0;
inline constexpr uint16_t MB_DEFBUTTON2 = 0x0100;
inline constexpr uint16_t MB_DEFBUTTON3 = 0x0200;
/// A box disables the other windows of its task, or with MB_SYSTEMMODAL those of every task.
inline constexpr uint16_t MB_SYSTEMMODAL = 0x1000;
inline constexpr uint16_t MB_TASKMODAL = 0x2000;

/// Answers the id of the button; Esc, and the want of a display, give `cautiousAnswer`. An empty caption
/// reads "Error".
QV_PLATFORM int MessageBox(HWND owner, std::string_view text, std::string_view caption,
                           uint16_t style = MB_OK);

namespace qv {

/// The id of the control that holds a message box's text.
inline constexpr int kMessageTextId = 100;

/// The button that changes least: Cancel, No, Abort or a lone OK.
QV_PLATFORM int cautiousAnswer(uint16_t style);

/// While it exists and is the newest, it answers in place of every message box.
class QV_PLATFORM MessageBoxHook {
public:
    using Answer = std::function<int(std::string_view text, std::string_view caption, uint16_t style)>;

    explicit MessageBoxHook(Answer answer);
    ~MessageBoxHook();
    MessageBoxHook(const MessageBoxHook&) = delete;
    MessageBoxHook& operator=(const MessageBoxHook&) = delete;

private:
    Answer answer_;
    const Answer* outer_;
};

} // namespace qv
