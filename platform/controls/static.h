// The class "STATIC": texts, frames and pictures. The mouse passes through it.
#pragma once

#include "platform/kernel/types.h"

/// These three wrap their text if they are high enough; else a text that is too long ends in dots.
inline constexpr uint32_t SS_LEFT = 0x00;
inline constexpr uint32_t SS_CENTER = 0x01;
inline constexpr uint32_t SS_RIGHT = 0x02;
inline constexpr uint32_t SS_GRAYRECT = 0x05;
inline constexpr uint32_t SS_BLACKFRAME = 0x07; ///< a frame leaves its inside alone
inline constexpr uint32_t SS_GRAYFRAME = 0x08;
inline constexpr uint32_t SS_BITMAP = 0x0E; ///< the text names a bitmap of the window's module
inline constexpr uint32_t SS_TYPEMASK = 0x0F;
inline constexpr uint32_t SS_NOPREFIX = 0x80; ///< '&' is shown as it stands
