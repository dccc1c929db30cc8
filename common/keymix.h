// KEYMIX: the bits of the Matrox IP-8's VGA keying registers, read and changed in the register images
// that MXBOARD keeps (image A, and image B, which mirrors what the board's VGA side reads). Values are
// bytes in 16-bit arguments; a set answers the byte that it wrote. Without register images, or for a key
// colour other than 0 and 1, nothing is touched and the answer is 0.
#pragma once

#include "platform/kernel/types.h"

#include <cstdint>

QV_EXPORT int16_t VG_GETVGAFADEST();
QV_EXPORT int16_t VG_SETVGAFADEST(int16_t state);
QV_EXPORT int16_t VG_GETVGAKEYCOLOR(int16_t n);
QV_EXPORT int16_t VG_SETVGAKEYCOLOR(int16_t n, int16_t colour);
/// 1 when key colour n is on.
QV_EXPORT int16_t VG_GETVGAKEYCOLORST(int16_t n);
QV_EXPORT int16_t VG_SETVGAKEYCOLORST(int16_t n, int16_t state);
QV_EXPORT int16_t VG_GETVGAKEYMASK();
QV_EXPORT int16_t VG_SETVGAKEYMASK(int16_t mask);
QV_EXPORT int16_t VG_GETVGAKEYOUT();
QV_EXPORT int16_t VG_SETVGAKEYOUT(int16_t state);
QV_EXPORT int16_t VG_GETVGAST();
