// Telvane: the library through which outside programs drive the host. The host registers its main
// window; every function of an outside program then becomes one message to that window. A program of
// another task waits for the host's answer in a loop of its own, and then sees only 16 bits of it.
#pragma once

#include "automation/telvane/command_functions.h"
#include "platform/user/messages.h"

/// Registers the host's main window for the task that calls it; `value` is kept for `QVGETTRACK`. Answers
/// 1, or 0 and changes nothing while a window is registered already.
QV_EXPORT uint16_t INITTELVANE(HWND window, uint32_t value);
/// Ends every wait for the host that is in progress, closes the tracked windows and withdraws the
/// registration. Answers 0.
QV_EXPORT uint16_t CLOSETELVANE();

// The host's main window. Each answers 0, or -1 while no host is registered.

/// 0 cascades the image windows, 1 tiles them, 2 arranges their icons; other values do nothing.
QV_EXPORT int32_t QVAPPARRANGE(uint16_t how);
QV_EXPORT int32_t QVAPPCLOSEALL();
/// Asks the host to end, without waiting for it.
QV_EXPORT int32_t QVAPPEXIT();
QV_EXPORT int32_t QVAPPMAXIMIZE();
QV_EXPORT int32_t QVAPPMINIMIZE();
QV_EXPORT int32_t QVAPPRESTORE();
/// Places the window's top left corner without changing its size, order or activation.
QV_EXPORT int32_t QVAPPMOVE(int16_t x, int16_t y);
QV_EXPORT int32_t QVAPPSIZE(int16_t width, int16_t height);
/// The host is hidden while its window overhangs the screen by more than 10 pixels both ways; this
/// toggles that state only when it differs from `hide`.
QV_EXPORT int32_t QVAPPHIDE(uint16_t hide);

// The image windows, found by their image number, or the active one.

/// -1 the next window, -2 the previous one; otherwise gives the window of image number `number` the focus.
QV_EXPORT int32_t QVAPPSELECTDOC(int16_t number);
/// Repaints the window of image number `number`, or with -3 the active one, at once.
QV_EXPORT int32_t QVAPPUPDATEDOC(int16_t number);
QV_EXPORT int32_t QVDOCCLOSE();
QV_EXPORT int32_t QVDOCMAXIMIZE();
QV_EXPORT int32_t QVDOCMINIMIZE();
QV_EXPORT int32_t QVDOCRESTORE();
QV_EXPORT int32_t QVDOCMOVE(int16_t x, int16_t y);
QV_EXPORT int32_t QVDOCSIZE(int16_t width, int16_t height);

/// `how` 1 chooses command `a`; 2 the first item of the bar's pop-ups whose text is exactly `text`, with its
/// '&'; 4 the item at position `b` of the pop-up at bar position `a`. Other values do nothing.
QV_EXPORT int32_t QVAPPMENUSELECT(int16_t a, int16_t b, const char* text, uint16_t how);

/// Stores at `out`: with `what` 1 the active image's number, 2 its window, 3 its image, 4 the host's main
/// window; 0 while no host is registered. Answers 0.
QV_EXPORT int32_t QVAPPGET(uint16_t what, uint16_t ignored, uint16_t* out);
/// out[0] receives the value given to `INITTELVANE`, out[1] `x`. Answers 0, or -1 without `out`.
QV_EXPORT int32_t QVGETTRACK(uint32_t* out, uint32_t x);

/// Plays the macro file or text `name`. Answers 0, or -1 when it failed.
QV_EXPORT int32_t QVMACROLOAD(const char* name);
/// Plays `second`, then `first`; each may be a file or a text, and empty. Answers 0, or -1.
QV_EXPORT int32_t QVMACRORUN(const char* first, const char* second);
/// Sends `WM_HOSTINTERACTIVE` with `wParam` and `lParam`, as an interactive step does, and answers the host.
QV_EXPORT int32_t QVMACROSTOP(intptr_t lParam, uint16_t wParam);

/// Starts a program as `WinExec` does and answers its instance, 0 when it cannot be started. When it
/// shows a window: with `flags` 2 handles the caller's messages, with the caller's active window and the
/// host's disabled, until that window is gone; with 1 keeps track of the window, which `CLOSETELVANE` then
/// closes unless it was retitled. Needs no host.
QV_EXPORT int32_t QVAPPRUN(const char* commandLine, int16_t show, uint16_t flags);

// File names for outside programs, which need no host. Texts are shorter than 256 bytes and `out` holds
// 256; an answer that would not fit leaves `out` untouched.

/// The size of every text that the file-name functions take and give.
inline constexpr size_t kTelvaneNameSize = 256;

/// `out` receives the pattern with `n` in place of its last run of '#', zero-padded to the run's length up
/// to 8; without '#', before its last '.' (unless a '\' follows it); else at its end. Answers 0.
QV_EXPORT int32_t QVSTAUTONAME(const char* pattern, int16_t n, char* out);
/// The entry of `directory` that fits `pattern` ("*.*" when empty) at index `n` (-1: the last), of every
/// kind. `out` receives the directory, a '\' and its name. Answers 1 for a file, 2 for a directory, 3 for
/// the volume label, or 0 when there is none.
QV_EXPORT int32_t QVSTSEARCHDIR(const char* directory, const char* pattern, int16_t n, char* out);
/// Asks the user for a file, which need not exist, with `filter` offered beside all files. Answers 1 with
/// the full path in `out`, or 0 when the user cancelled.
QV_EXPORT int32_t QVSTGETNAME(const char* title, const char* initialDirectory, const char* filter, char* out);

// Images and files through the host.

/// Shows an image that the caller made in a new window of the host: with `type` 1 a copy of it, with 2
/// the image marked with `PROP_VRIMARK`, else the image itself. Answers the window, -6 for a negative
/// image or one that cannot be copied, 0 when the host refused it, -1 while no host is registered.
QV_EXPORT int32_t QVWSCREATEFROMVRI(int16_t image, const char* name, int16_t type);
/// Opens the recent file `n` of the File menu, or with a negative `n` asks for a file. Answers 0.
QV_EXPORT int32_t QVWSLOADNUMBER(int16_t n);
/// Saves the active image as its file. Answers 0.
QV_EXPORT int32_t QVWSSAVE();
