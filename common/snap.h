// SNAP, the board library of the Cardinal SNAPplus, a colour video overlay board whose frame memory is
// also the overlay shown on the screen. The library sets the board up; pixels move through its ports:
//
//     0xAD6  register index      0xAD7  register data      0xAD4  16-bit memory data, moving on 16 bits
//
// Register 0xFF is the host access (0xFF on, 0 off); registers 0x2A to 0x2C are the low, middle and high
// byte of the address, in 32-bit units, where the next memory access starts. Line y of the memory starts
// at byte y x 4096.
#pragma once

#include "platform/kernel/types.h"

#include <cstdint>

inline constexpr uint16_t SNAP_DATAPORT = 0xAD4;
inline constexpr uint16_t SNAP_INDEXPORT = 0xAD6;
inline constexpr uint16_t SNAP_REGISTERPORT = 0xAD7;
inline constexpr uint8_t SNAP_HOSTACCESS = 0xFF;
inline constexpr uint8_t SNAP_ADDRESSLOW = 0x2A;
inline constexpr uint8_t SNAP_ADDRESSMIDDLE = 0x2B;
inline constexpr uint8_t SNAP_ADDRESSHIGH = 0x2C;
inline constexpr int16_t SNAP_RUN = 0x41;
inline constexpr int16_t SNAP_FREEZE = 0x40;
inline constexpr int16_t SNAP_15BIT = 1;
inline constexpr int16_t SNAP_24BIT = 3;

/// 0 when the board cannot be used.
QV_EXPORT int16_t SNAPUSABLE();
/// 0 when the board does not open.
QV_EXPORT int16_t SNAPOPEN(int16_t board);
QV_EXPORT void SNAPSOURCE(int16_t source);
/// `SNAP_RUN` starts continuous acquisition, `SNAP_FREEZE` stops it once the frame that runs is whole.
QV_EXPORT void SNAPACQUIRE(int16_t mode);
QV_EXPORT void SNAPGETSETUP(int16_t* record);
QV_EXPORT void SNAPPUTSETUP(const int16_t* record);
/// The overlay window's position {x, y} in the memory and on the screen.
QV_EXPORT void SNAPGETWINDOW(int16_t* position);
QV_EXPORT void SNAPSETWINDOW(const int16_t* position);
/// Word 1: the display's width.
QV_EXPORT void SNAPDISPLAYINFO(int16_t* info);
QV_EXPORT void SNAPSETPIXELMODE(int16_t mode);
QV_EXPORT int16_t SNAPPIXELMODE(int16_t* mode);
/// {x per cent, y per cent} of the live video: 100 full size, 50 half.
QV_EXPORT void SNAPGETSCALE(int16_t* scale);
QV_EXPORT void SNAPSETSCALE(const int16_t* scale);
/// Non-zero when the overlay keying is set up.
QV_EXPORT int16_t SNAPKEYING(const int16_t* setup);
QV_EXPORT void SNAPOVERLAY(int16_t mode);
/// Clears memory line `line[1]`.
QV_EXPORT void SNAPCLEARLINE(int16_t plane, int16_t value, const int16_t* line);
/// {brightness, contrast, saturation, hue}.
QV_EXPORT void SNAPGETPICTURE(int16_t* record);
QV_EXPORT void SNAPSETPICTURE(const int16_t* record);
QV_EXPORT void SNAPGETGAINS(int16_t* gains);
QV_EXPORT void SNAPSETGAINS(const int16_t* gains);
/// Inputs 3 composite, 2 RGB, 4 S-video; standards 5 NTSC, 6 PAL.
QV_EXPORT void SNAPGETVIDEO(int16_t* input, int16_t* standard);
QV_EXPORT void SNAPSETVIDEO(int16_t input, int16_t standard);
/// Gray acquisition on (1) or off (0).
QV_EXPORT void SNAPGRAY(int16_t on);
