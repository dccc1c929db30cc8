// The calibration response library, which scanning loads by name as "LUT.DLL" or "QVLUT.DLL".
#pragma once

#include "platform/kernel/types.h"

/// The table that `LUTGETRESPONSE` fills: plane p maps the scanned level v to the entry 256 p + v.
inline constexpr int kResponseTableBytes = 768;

/// Fills the first `planes` planes (1 to 3: red or gray, green, blue) of the table from a calibration
/// file, and answers how many it filled: fewer than asked when the file holds fewer, from the first on, and
/// 0 when it cannot be read. Planes that are not filled stay as they were. docs/stand-ins.md describes the
/// files.
QV_EXPORT int16_t LUTGETRESPONSE(const char* path, uint8_t* table, int16_t planes);
