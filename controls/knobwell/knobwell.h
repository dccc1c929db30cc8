// Knobwell: a button of two bitmaps, a slider with one thumb and a range slider with two. They are worked
// with the mouse alone, and notify their parent with WM_COMMAND: wParam the id, a `KNBN_` code in the high
// word of lParam. The creating calls answer no handle on failure.
#pragma once

#include "platform/gdi/types.h"
#include "platform/user/messages.h"

/// A button that shows its first bitmap in state 1 and its second in state 0, and is as large as the first.
/// A bitmap that is not given is loaded by name from `module`. The bitmaps are the button's from this call
/// on, even if it fails. A click leaves the state flipped.
QV_EXPORT HWND NEWBUTTONCNTL(HINSTANCE module, HWND parent, uint16_t id, int16_t x, int16_t y, int16_t state,
                             const char* firstName, const char* secondName, HBITMAP first, HBITMAP second);

inline constexpr uint16_t KNBM_ENABLE = 4; ///< wParam: enabled
inline constexpr uint16_t KNBM_GETSTATE = 0x400;
inline constexpr uint16_t KNBM_SETSTATE = 0x401; ///< wParam: the state
inline constexpr uint16_t KNBM_SETID = 0x402;    ///< wParam: the id; answers the old one

/// The low word is the button.
inline constexpr int KNBN_CLICK = 0;
inline constexpr int KNBN_RIGHTCLICK = 1;
inline constexpr int KNBN_DOUBLECLICK = 2;
inline constexpr int KNBN_MOUSEOVER = 3;

/// A slider, vertical with `lower` at the top when it is higher than wide. Its window is a pixel wider on
/// either side. An empty range disables it for good. When `reversed`, values are exchanged as upper - value.
QV_EXPORT HWND NEWSLIDECNTL(HWND parent, uint16_t id, int16_t x, int16_t y, int16_t width, int16_t height,
                            int16_t lower, int16_t upper, int16_t position, int16_t reversed,
                            int16_t enabled);

/// The same with two thumbs, each with step buttons and a label, and a scale that grows upward when it is
/// vertical. The first thumb is the top or left one; a horizontal slider starts with the larger value in it.
QV_EXPORT HWND NEW1DSLIDECNTL(HWND parent, uint16_t id, int16_t x, int16_t y, int16_t width, int16_t height,
                              int16_t mayCross, int16_t lower, int16_t upper, int16_t first, int16_t second,
                              int16_t reversed, int16_t enabled);

/// For the one and the other, with a `KNBC_` command in wParam and values in the low word.
inline constexpr uint16_t KNBM_SLIDER = 0x2628;
inline constexpr uint16_t KNBM_RANGESLIDER = 0x262A;

inline constexpr uint16_t KNBC_GETPOS = 1024; ///< a range slider's position is (second, first)
inline constexpr uint16_t KNBC_SETPOS = 1025;
inline constexpr uint16_t KNBC_GETMAX = 1026;
inline constexpr uint16_t KNBC_SETMAX = 1027;
inline constexpr uint16_t KNBC_GETMIN = 1028;
inline constexpr uint16_t KNBC_SETMIN = 1029;
/// Sent to the parent in `KNBM_SLIDER` before each `KNBN_TRACK`, with (id, value).
inline constexpr uint16_t KNBC_TRACKING = 5;

/// From a slider; the low word is the value.
inline constexpr int KNBN_PRESS = 0;
inline constexpr int KNBN_TRACK = 1;
inline constexpr int KNBN_RELEASE = 2;

/// From a range slider; the low word is that thumb's value.
inline constexpr int KNBN_FIRSTPRESS = 10;
inline constexpr int KNBN_FIRSTTRACK = 11;
inline constexpr int KNBN_FIRSTRELEASE = 12;
inline constexpr int KNBN_SECONDPRESS = 13;
inline constexpr int KNBN_SECONDTRACK = 14;
inline constexpr int KNBN_SECONDRELEASE = 15;
inline constexpr int KNBN_FIRSTUP = 16;
inline constexpr int KNBN_FIRSTDOWN = 17;
inline constexpr int KNBN_SECONDUP = 18;
inline constexpr int KNBN_SECONDDOWN = 19;

/// From either, for a move without a drag; the low word is the slider.
inline constexpr int KNBN_HOVER = 0x200;

QV_EXPORT LRESULT BUTTONCNTLWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT SLIDCNTLWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT SLIDCNTL1DWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
