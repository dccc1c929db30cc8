// MXBOARD, the board library of the Matrox IP-8: an 8-bit gray frame grabber with several frame buffers,
// live video in an overlay on the VGA screen, and registers that the library keeps images of.
#pragma once

#include "platform/kernel/types.h"

#include <cstdint>

/// What `MXSTATUS` answers.
enum MxStatus : uint8_t {
    MXS_READY = 0,
    MXS_NEEDSRESET = 250,
    MXS_NODRIVER = 254,
    MXS_NODRIVERATALL = 255,
};

/// The number of frame buffers, the PAL flag and the register images, as the last status left them.
QV_EXPORT uint8_t MXBUFFERCOUNT;
QV_EXPORT uint8_t MXPALFLAG;
/// The two images of the VGA keying registers, 0x200 bytes each.
QV_EXPORT uint8_t* MXREGISTERSA;
QV_EXPORT uint8_t* MXREGISTERSB;

QV_EXPORT uint8_t MXSTATUS();
QV_EXPORT void MXCLOSE();
/// 1 resets the board, 0 starts it after a ready status.
QV_EXPORT void MXRESET(int16_t reset);
/// 2 NTSC, 6 PAL.
QV_EXPORT void MXSETTIMING(int16_t timing);

// The set-up of the board's paths, in the order in which a driver makes them.
QV_EXPORT void MXSETDISPLAYSOURCE(int16_t source);
QV_EXPORT void MXSETSYNCSOURCE(int16_t source);
QV_EXPORT void MXSETTABLEROUTE(int16_t table, int16_t route);
QV_EXPORT void MXSETGRABMODE(int16_t mode);
QV_EXPORT void MXSETINPUTFILTER(int16_t filter);
QV_EXPORT void MXSETKEYMODE(int16_t mode);
QV_EXPORT void MXSETMIXMODE(int16_t mode);
QV_EXPORT void MXSETFADE(int16_t fade);
QV_EXPORT void MXSETZOOM(int16_t zoom);
QV_EXPORT void MXSETPAN(int16_t pan);
QV_EXPORT void MXSETSCROLL(int16_t scroll);

/// The overlay's position on the screen, its window, and its state: (0, 0) off, (1, 1) on at half size.
QV_EXPORT void MXSETOVERLAYPOSITION(int16_t x, int16_t y);
QV_EXPORT void MXSETOVERLAYWINDOW(int16_t x, int16_t y, int16_t width, int16_t height);
QV_EXPORT void MXGETOVERLAY(int16_t* shown, int16_t* half);
QV_EXPORT void MXSETOVERLAY(int16_t shown, int16_t half);

/// 1 while the vertical sync pulse lasts, else 0.
QV_EXPORT int16_t MXVSYNC();
/// 1 starts the continuous grab, 0 stops it at the end of its frame.
QV_EXPORT void MXGRABCONTINUOUS(int16_t on);
/// 1 while a grab runs.
QV_EXPORT int16_t MXGRABBING();
/// Grabs the next frame into the acquisition buffer.
QV_EXPORT void MXGRABFRAME();
/// Non-zero when live video can start.
QV_EXPORT int16_t MXLIVEREADY();
/// Fills the acquisition buffer with the value's low byte.
QV_EXPORT void MXFILL(const uint32_t* value);
/// Lines of the acquisition buffer, every `step`-th pixel.
QV_EXPORT void MXREADLINE(int16_t x, int16_t y, int16_t count, int16_t step, uint8_t* buffer);
QV_EXPORT void MXWRITELINE(int16_t x, int16_t y, int16_t count, int16_t step, const uint8_t* buffer);
/// Where line transfers start in the buffers.
QV_EXPORT void MXLINEORIGIN(int16_t* x, int16_t* y);
/// The output look-up table: 256 triplets of red, green and blue.
QV_EXPORT void MXLOADTABLE(int16_t first, const uint8_t* triplets, int16_t last, int16_t bank);

// Registers, each a byte.
QV_EXPORT uint8_t MXGETCONTRAST();
QV_EXPORT void MXSETCONTRAST(int16_t value);
QV_EXPORT uint8_t MXGETBRIGHTNESS();
QV_EXPORT void MXSETBRIGHTNESS(int16_t value);
QV_EXPORT uint8_t MXGETCHANNEL();
QV_EXPORT void MXSETCHANNEL(int16_t channel, int16_t bank);
/// 1 composite, 2 RGB.
QV_EXPORT uint8_t MXGETCAMERA();
QV_EXPORT void MXSETCAMERA(int16_t camera);
QV_EXPORT uint8_t MXGETSYNC();
QV_EXPORT void MXSETSYNC(int16_t sync);
/// The buffer shown, and the one that grabs land in.
QV_EXPORT uint8_t MXGETBUFFER();
QV_EXPORT void MXSHOWBUFFER(int16_t buffer);
QV_EXPORT void MXGRABBUFFER(int16_t buffer);
/// 1 when the screen shows live video only in software, else the board overlays it.
QV_EXPORT uint8_t MXDISPLAYKIND();
