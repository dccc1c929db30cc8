// STB_DLL, the board library of the Univision Scorpion: an 8-bit gray frame grabber of 640 x 480 pixels
// with one frame buffer, four input channels and a digitiser whose black and white levels are set as two
// voltages of 0 to 255.
#pragma once

#include "platform/kernel/types.h"

#include <cstdint>

inline constexpr int16_t STB_CONTINUOUS = 192; ///< the acquisition mode while live video runs
inline constexpr int16_t STB_SINGLE = 128;

/// Readies the library; the three values set up the board's timing. Answers 0.
QV_EXPORT int16_t STBINIT(int16_t hsync, int16_t vstart, int16_t vend);
/// 0 before an access to the board's memory, 1 after it.
QV_EXPORT void STBMEMORYACCESS(int16_t done);
/// `STB_CONTINUOUS` starts live video, `STB_SINGLE` one grab, which also ends live video.
QV_EXPORT void STBACQUIRE(int16_t mode, int16_t field);
/// Returns when the grab that was started is complete.
QV_EXPORT void STBWAITGRAB();
/// `STB_CONTINUOUS` while live video runs.
QV_EXPORT int16_t STBACQMODE();
/// The video settings: `standard` non-zero for PAL; the other two are the sync and gain settings.
QV_EXPORT void STBGETVIDEO(uint8_t* standard, uint8_t* sync, uint8_t* gain);
/// 0 NTSC, 1 PAL.
QV_EXPORT void STBSETSTANDARD(int16_t standard, int16_t sync, int16_t gain);
/// Fills `count` kilobytes of the frame memory from `first` on with `value`.
QV_EXPORT void STBCLEAR(int16_t value, int16_t first, int16_t count);
QV_EXPORT int16_t STBGETCHANNEL();
/// 0 to 3; others are refused.
QV_EXPORT void STBSETCHANNEL(int16_t channel);
QV_EXPORT void STBGETVOLTAGE(uint8_t* lower, uint8_t* upper);
QV_EXPORT void STBSETVOLTAGE(int16_t lower, int16_t upper);
/// Reads `count` pixels of line y from column x of the frame memory; needs the memory access.
QV_EXPORT void STBREADLINE(int16_t x, int16_t y, int16_t count, uint8_t* buffer);
