// TPDLL, the board library of the TrueVision Targa+: a colour capture and display board whose frame memory
// holds 8-bit gray, 16-bit (5-5-5), 24-bit or 32-bit pixels and whose lines are numbered from the bottom.
// Every call takes the board number first, 0 for the first board.
#pragma once

#include "platform/kernel/types.h"

#include <array>
#include <cstdint>

/// What `TPGETVALUE` answers for its parameter.
enum TpValue : int16_t {
    TPV_WIDTH = 0,
    TPV_HEIGHT = 1,
    TPV_BYTESPERPIXEL = 4, ///< 1, 2, 3 or 4
    TPV_MEMORYPAGES = 9,
    TPV_DISPLAYSETTING = 37,
};

/// The display modes of `TPDISPLAYMODE`.
enum TpDisplay : int16_t { TPD_FROZEN = 0, TPD_SHOW = 2, TPD_LIVE = 3 };

/// The board's mode record, as `TPREADMODE` gives it: 16-bit words, little-endian, at even offsets.
using TpModeRecord = std::array<uint8_t, 256>;

inline uint16_t tpModeWord(const TpModeRecord& record, size_t offset)
{
    return static_cast<uint16_t>(record.at(offset) | record.at(offset + 1) << 8);
}

inline void setTpModeWord(TpModeRecord& record, size_t offset, uint16_t value)
{
    record.at(offset) = static_cast<uint8_t>(value);
    record.at(offset + 1) = static_cast<uint8_t>(value >> 8);
}

/// Opens the library and the board: 0, or -11, -4, -3 when its driver or set-up is missing, or another
/// negative number.
QV_EXPORT int16_t TPOPEN(int16_t board);
/// Non-zero when the board that is open cannot be used.
QV_EXPORT int16_t TPUNUSABLE();
QV_EXPORT void TPCLOSE();
QV_EXPORT void TPGETVALUE(int16_t board, int16_t parameter, int16_t* value);
QV_EXPORT void TPDISPLAYMODE(int16_t board, int16_t mode);
QV_EXPORT void TPREADMODE(int16_t board, TpModeRecord* record);
QV_EXPORT void TPWRITEMODE(int16_t board, const TpModeRecord* record);
/// Stops the acquisition: the memory keeps the last whole frame.
QV_EXPORT void TPSTOP(int16_t board);
/// Returns at the start of the next video field.
QV_EXPORT void TPWAITFIELD(int16_t board);
QV_EXPORT void TPGETLOCKSETTING(int16_t board, int16_t* value);
QV_EXPORT void TPSETLOCKSETTING(int16_t board, int16_t value);
QV_EXPORT void TPGETGENLOCK(int16_t board, int16_t* state);
QV_EXPORT void TPSETGENLOCK(int16_t board, int16_t state);
/// Input 0 composite, 1 RGB, 2 S-video.
QV_EXPORT void TPGETINPUT(int16_t board, int16_t* input);
QV_EXPORT void TPSETINPUT(int16_t board, int16_t input);
/// The rectangle of the next transfer, inclusive, in board lines.
QV_EXPORT void TPSETRECT(int16_t board, int16_t left, int16_t top, int16_t right, int16_t bottom);
/// Moves the rectangle's pixels, row after row, as many bytes as given.
QV_EXPORT void TPREAD(int16_t board, void* buffer, int32_t bytes);
QV_EXPORT void TPWRITE(int16_t board, const void* buffer, int32_t bytes);
/// Fills the inclusive rectangle with the value.
QV_EXPORT void TPCLEAR(int16_t board, int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t value,
                       int16_t page);
