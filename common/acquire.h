// ACQUIRE, the frame-grabber driver: one module name, one build per board, the same exports in each.
//
// A driver keeps one board, one set of settings and at most one time-lapse series. Every export but
// `ACQOPEN`, `ACQERRORMSG`, `ACQCONFIGDLGPROC` and `ACQTIMERCALLBACK` does nothing while the driver is not
// open, and answers its not-open value: -1 from `ACQCONTROL`, `ACQGETIMAGE` and `ACQADD`, 1 from the
// others that answer a status. An operation that the board part does not offer answers 5, a control code or
// value that the board does not support -1.
//
// Lines cross the interface as one byte a pixel for 8-bit gray, one 16-bit word a pixel for 10-, 12- and
// 16-bit gray, and three bytes a pixel (as `IMT_RGB` lines) for 24-bit colour. While the gray-8 state is on,
// a board that supports it delivers one byte a pixel whatever its depth.
#pragma once

#include "common/progress.h"
#include "platform/gdi/types.h"
#include "platform/user/messages.h"

#include <cstdint>

/// Bit of a control code: only answer the current setting, change nothing.
inline constexpr int16_t ACQC_QUERY = static_cast<int16_t>(0x8000);

/// The control codes in the newer numbering of 23 codes, the only one that front ends speak. Drivers of the
/// older numbering of 22 lack `ACQC_VOLTAGE` and number the codes after it one lower: `acqOlderCode`.
enum AcqControlCode : int16_t {
    ACQC_WIDTH = 0,
    ACQC_HEIGHT = 1,
    ACQC_COLOR = 2,    ///< 1 for a 24-bit colour board
    ACQC_PASSTHRU = 3, ///< the live display: 0 software, 1 hardware in a key-colour area, 2 overlay
    ACQC_CAPS = 4,     ///< `ACQCAP_` bits
    ACQC_NAME = 5,     ///< data receives the board's name unless queried; answers its length
    ACQC_VIDEOSTD = 6, ///< 0 NTSC, 1 PAL
    ACQC_CAMERA = 7,   ///< 0 composite, 1 RGB, 2 S-video, 3 digital
    ACQC_CHANNEL = 8,  ///< 0 to 3
    ACQC_CONTRAST = 9, ///< 0 to 100
    ACQC_BRIGHTNESS = 10,
    ACQC_GENLOCK = 11,
    ACQC_EXTTRIGGER = 12,
    ACQC_GRAY8 = 13,
    ACQC_BITS = 14, ///< 8, 10, 12, 16 or 24
    ACQC_HUE = 15,
    ACQC_SATURATION = 16,
    ACQC_RGBGAIN = 17, ///< data: three words, the new gains in, the previous ones out; answers 0
    ACQC_VOLTAGE = 18, ///< data: two words (lower, upper), as the gains
    ACQC_FRAMECOUNT = 19,
    ACQC_FRAMESELECT = 20, ///< answers the previous current buffer, -1 refused
    ACQC_CONFIGURE = 21,   ///< -1 in every driver
    ACQC_BOARDHANDLE = 22, ///< data receives the board part's handle; answers 0, or -1 without one
};

/// The code of the older numbering for a newer one, or -1 for `ACQC_VOLTAGE`, which it lacks.
constexpr int16_t acqOlderCode(int16_t newer)
{
    if (newer == ACQC_VOLTAGE)
        return -1;
    return newer > ACQC_VOLTAGE ? static_cast<int16_t>(newer - 1) : newer;
}

/// The bits of `ACQC_CAPS`: what the board offers.
enum AcqCapability : uint16_t {
    ACQCAP_COMPOSITE = 0x0001,
    ACQCAP_RGB = 0x0002,
    ACQCAP_SVIDEO = 0x0004,
    ACQCAP_VIDEOSTD = 0x0008,
    ACQCAP_CHANNEL = 0x0010,
    ACQCAP_CONTRAST = 0x0020,
    ACQCAP_BRIGHTNESS = 0x0040,
    ACQCAP_GENLOCK = 0x0080,
    ACQCAP_EXTTRIGGER = 0x0100,
    ACQCAP_CONFIGURE = 0x0200,
    ACQCAP_DIGITAL = 0x0400,
    ACQCAP_HUE = 0x0800,
    ACQCAP_SATURATION = 0x1000,
    ACQCAP_RGBGAIN = 0x2000,
    ACQCAP_TWOMONITOR = 0x4000, ///< live video on the board's own monitor
    ACQCAP_VOLTAGE = 0x8000,
};

/// The answers of `ACQOPEN`.
enum AcqOpenResult : int16_t {
    ACQOPEN_OK = 0,
    ACQOPEN_NOINIT = 1,     ///< the board or its library could not be initialised
    ACQOPEN_NOSETTINGS = 2, ///< the board's settings could not be applied
    ACQOPEN_NOFILE = 3,     ///< the board's driver or initialisation file is missing
    ACQOPEN_NOMEMORY = 4,
    ACQOPEN_UNUSABLE = 6, ///< the board or its configuration cannot be used by this driver
    ACQOPEN_NOBOARD = -1, ///< no board: the driver opens nothing
};

/// The answers of `ACQTIMELAPSE`.
enum AcqTimeLapseResult : int16_t {
    ACQTL_DONE = 0,
    ACQTL_NOTOPEN = 1,
    ACQTL_FILEERROR = 3,
    ACQTL_NOTIMER = 4,
    ACQTL_BADARGUMENT = 6, ///< an interval below 2 seconds, a name too long, no frame or no area
    ACQTL_KILLED = 7,
};

inline constexpr int16_t ACQ_NOTSUPPORTED = 5;

/// Called for every frame of a series: phase 0 once it is snapped, 1 once its file is written.
using TimeLapseProc = int16_t (*)(int16_t frameNumber, int16_t phase, intptr_t user);

/// The frame into an image, or into a new one for -1: the id of the image that received it. An existing
/// image must have the frame's pixel type (palette images count as gray): else `IMGERR_BADTYPE`. A larger
/// frame is cropped about its centre, a smaller one fills the image's top left.
QV_EXPORT int16_t ACQGETIMAGE(int16_t image);
/// The sum of `count` frames divided by `divisor`, as a new image: its id, -1 when cancelled, -6 for a
/// count above the limit (16 for 12 bits, else 256), `IMGERR_BADARG` for a count or divisor below 1.
QV_EXPORT int16_t ACQADD(int16_t count, int16_t divisor, const ProgressBlock* progress);
QV_EXPORT int16_t ACQCLEARSCREEN();
/// Also closes the software live display.
QV_EXPORT int16_t ACQCLOSE();
/// 5 in every driver: none has a configuration dialog.
QV_EXPORT int16_t ACQCONFIGDLGPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT int16_t ACQCONTROL(int16_t code, int16_t value, void* data);
/// Copies the driver's error text into the 256 bytes at `buffer`, unless it is null; answers its length.
QV_EXPORT int16_t ACQERRORMSG(char* buffer);
QV_EXPORT void ACQFREEZE();
/// Reads `count` pixels of line y from column x of the current buffer; what lies outside the frame is
/// left out.
QV_EXPORT void ACQGETLINE(int16_t x, int16_t y, int16_t count, void* buffer);
QV_EXPORT void ACQPUTLINE(int16_t x, int16_t y, int16_t count, const void* buffer);
/// An `AcqOpenResult`. A second open closes the first.
QV_EXPORT int16_t ACQOPEN();
/// Loads the output look-up table from 3 x 256 words (red, green, blue): 0, 1 not open, 5 none.
QV_EXPORT int16_t ACQSETPALETTE(const uint16_t* table);
/// Grabs one frame into the current buffer and returns when it is complete.
QV_EXPORT void ACQSNAP();
/// 0 opened (the board part may write the live area's size), 1 not open, 5 not supported.
QV_EXPORT int16_t ACQHARDPASSTHRUOPEN(int16_t* width, int16_t* height);
QV_EXPORT void ACQHARDPASSTHRUCLOSE();
/// Fills the live area with the board's key colour.
QV_EXPORT void ACQHARDPASSTHRUPAINT(HDC dc, int16_t x, int16_t y, int16_t width, int16_t height);
QV_EXPORT void ACQHARDPASSTHRUSETWINDOW(int16_t x, int16_t y);
/// 0 ready, 1 not open, 4 no memory; writes the live area's size.
QV_EXPORT int16_t ACQSOFTPASSTHRUOPEN(int16_t x, int16_t y, int16_t* width, int16_t* height);
/// Paints the current buffer, decimated, at the position given to the open.
QV_EXPORT void ACQSOFTPASSTHRU(HDC dc);
QV_EXPORT void ACQSOFTPASSTHRUCLOSE();
QV_EXPORT void ACQSTART();
/// Writes `frames` TIFF files named prefix, number and ".TIF", `interval` seconds apart, the first at once,
/// and returns when the series has ended: an `AcqTimeLapseResult`. Meanwhile it dispatches the task's
/// messages. `area` (inclusive, null for the whole frame) is cut to the frame.
QV_EXPORT int16_t ACQTIMELAPSE(const char* prefix, int16_t frames, int16_t first, int32_t interval,
                               const RECT* area, TimeLapseProc callback, intptr_t user);
/// The series' timer procedure; callers do not call it.
QV_EXPORT int16_t ACQTIMERCALLBACK(HWND window, uint16_t message, uint16_t id, uint32_t time);
/// Ends a running series, which then answers 7.
QV_EXPORT void ACQTIMELAPSEKILL();
