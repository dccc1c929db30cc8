// MVWPCG, the board library of the Matrix PCgrab-G: an 8-bit gray frame grabber with one frame memory of
// 768 x 512 pixels and live video on its own monitor. The library hands out a board object whose record
// of procedures the driver calls, each with the object first.
#pragma once

#include "platform/kernel/types.h"

#include <cstdint>

struct PcgBoard;

/// The procedures of a board object, in the order of its record.
struct PcgProcedures {
    void (*afterLive)(PcgBoard* board, int16_t how);
    void (*snap)(PcgBoard* board, int16_t frames);
    void (*startLive)(PcgBoard* board);
    void (*stopLive)(PcgBoard* board);
    /// Loads entries `first` on of one channel (0 red, 1 green, 2 blue) of the output look-up table.
    void (*loadTable)(PcgBoard* board, int16_t channel, int16_t first, int16_t count, const uint16_t* table);
    /// Pixels x to x + count - 1 of line y, every `step`-th; `page` 0 is the frame memory.
    void (*readLine)(PcgBoard* board, int16_t page, int16_t x, int16_t y, int16_t count, int16_t step,
                     uint8_t* buffer);
    void (*writeLine)(PcgBoard* board, int16_t page, int16_t x, int16_t y, int16_t count, int16_t step,
                      const uint8_t* buffer);
    /// The pixels of line y, null for a line that the memory does not hold; released with `releaseLine`.
    uint8_t* (*linePointer)(PcgBoard* board, int16_t page, int16_t y);
    void (*releaseLine)(PcgBoard* board, int16_t page, int16_t y, uint8_t* pixels);
};

struct PcgBoard {
    const PcgProcedures* procedures;
};

/// The error words of `PCGOPEN`.
enum PcgError : int16_t {
    PCG_OK = 0,
    PCG_CREATEFILE = 2,
    PCG_INVALIDFILE = 3,
    PCG_WRITEFILE = 4,
    PCG_OPENFILE = 5,
    PCG_READFILE = 6,
    PCG_LOADLIBRARY = 7,
    PCG_NOCONFIG = 10,
    PCG_NOCAMERA = 100,
};

/// The library's notification entry, whose address the open takes.
QV_EXPORT void PCGNOTIFY();
/// Makes the board object from the settings file and writes the error word, `PCG_OK` when the board is
/// ready; null when no object could be made.
QV_EXPORT PcgBoard* PCGOPEN(const char* settings, int32_t reserved, int16_t* error, void (*notify)());
/// Releases the board and the object.
QV_EXPORT void PCGCLOSE(PcgBoard* board);
