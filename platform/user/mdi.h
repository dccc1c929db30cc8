// Document windows inside a frame. The frame creates a child of class "MDICLIENT" with a
// CLIENTCREATESTRUCT as its parameter, and sends it the messages below.
#pragma once

#include "platform/user/messages.h"

inline constexpr int kMostListedDocuments = 20;

struct CLIENTCREATESTRUCT {
    HMENU hWindowMenu;     ///< the pop-up at whose end the documents are listed, if any
    uint16_t idFirstChild; ///< the command of the first in that list; the others follow
};

/// The document's WM_CREATE finds it in `lpCreateParams`. Position and size may be CW_USEDEFAULT.
struct MDICREATESTRUCT {
    const char* szClass;
    const char* szTitle;
    HINSTANCE hOwner;
    int16_t x;
    int16_t y;
    int16_t cx;
    int16_t cy;
    uint32_t style; ///< beyond those of a visible child with WS_OVERLAPPEDWINDOW
    LPARAM lParam;
};

inline constexpr uint16_t WM_MDICREATE = 0x0220;  ///< lParam: MDICREATESTRUCT*; answers the window
inline constexpr uint16_t WM_MDIDESTROY = 0x0221; ///< wParam: the window, as for the next four
/// The documents get this one too, first the one that loses the activation. For them wParam is non-zero
/// when activated, and lParam is (activated window, deactivated window).
inline constexpr uint16_t WM_MDIACTIVATE = 0x0222;
inline constexpr uint16_t WM_MDIRESTORE = 0x0223;
inline constexpr uint16_t WM_MDINEXT = 0x0224; ///< lParam non-zero: the previous one
inline constexpr uint16_t WM_MDIMAXIMIZE = 0x0225;
inline constexpr uint16_t WM_MDITILE = 0x0226;
inline constexpr uint16_t WM_MDICASCADE = 0x0227;
inline constexpr uint16_t WM_MDIICONARRANGE = 0x0228;
inline constexpr uint16_t WM_MDIGETACTIVE = 0x0229; ///< answers (window, maximised)

/// Passes the focus and the commands of the document list on, and on WM_SIZE makes the client fill the
/// frame: a frame with a tool bar keeps WM_SIZE to itself.
QV_PLATFORM LRESULT DefFrameProc(HWND frame, HWND client, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_PLATFORM LRESULT DefMDIChildProc(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
/// Ctrl+F4 closes the active document; Ctrl+F6 and Ctrl+Tab go to the next, with Shift the previous.
QV_PLATFORM bool TranslateMDISysAccel(HWND client, const MSG* message);
