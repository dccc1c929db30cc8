// The class "BUTTON": push buttons, check boxes, radio buttons and group boxes.
#pragma once

#include "platform/user/messages.h"

#include <vector>

inline constexpr uint32_t BS_PUSHBUTTON = 0;
inline constexpr uint32_t BS_DEFPUSHBUTTON = 1;
inline constexpr uint32_t BS_CHECKBOX = 2; ///< without AUTO, the parent does the checking
inline constexpr uint32_t BS_AUTOCHECKBOX = 3;
inline constexpr uint32_t BS_RADIOBUTTON = 4;
inline constexpr uint32_t BS_GROUPBOX = 7;
inline constexpr uint32_t BS_AUTORADIOBUTTON = 9;
inline constexpr uint32_t BS_OWNERDRAW = 11; ///< a push button that its parent draws
inline constexpr uint32_t BS_TYPEMASK = 0x0F;

inline constexpr uint16_t BM_GETCHECK = WM_USER;
inline constexpr uint16_t BM_SETCHECK = WM_USER + 1; ///< wParam: checked
inline constexpr uint16_t BM_SETSTATE = WM_USER + 3; ///< wParam: shown pressed
inline constexpr uint16_t BM_CLICK = WM_USER + 5;    ///< as if the user had

inline constexpr int BN_CLICKED = 0;

QV_PLATFORM void CheckDlgButton(HWND parent, int id, bool checked);
QV_PLATFORM bool IsDlgButtonChecked(HWND parent, int id);
/// Checks one of the buttons with ids from `first` to `last`, and clears the others.
QV_PLATFORM void CheckRadioButton(HWND parent, int first, int last, int checked);

namespace qv {

/// The siblings from the one with WS_GROUP at or before the control, up to the next that has it.
QV_PLATFORM std::vector<HWND> groupOf(HWND control);

} // namespace qv
