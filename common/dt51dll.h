// DT51DLL, the board library of the Data Translation DT3851 and DT3852: 8-bit monochrome frame grabbers
// whose frames live in board memory (reached through WIN_AI's memory copies), with a display output of
// their own and averaging on the board. A board opens from the configuration id that WIN_AI finds.
#pragma once

#include "platform/kernel/types.h"

#include <cstdint>

/// What a frame's mapping gives, from a record of 30 bytes. A line of the frame takes pitch x depth bytes
/// of board memory: the pitch counts groups of 8 pixels.
inline constexpr size_t kDtMappingBytes = 30;
inline constexpr size_t kDtMappingBase = 0;
inline constexpr size_t kDtMappingWidth = 8;
inline constexpr size_t kDtMappingHeight = 12;
inline constexpr size_t kDtMappingPitch = 16;
inline constexpr size_t kDtMappingDepth = 20;

/// The board information: 16-bit words at these byte offsets.
inline constexpr size_t kDtInformationBytes = 64;
inline constexpr size_t kDtDisplayFrame = 0x18;
inline constexpr size_t kDtFrameCount = 0x1C;
inline constexpr size_t kDtDisplayMode = 0x3A;

/// The geometry record: {first pixel, last pixel, pixel step, three, three, first line, last line, line
/// step}, twelve words.
inline constexpr size_t kDtGeometryWords = 12;
/// The gain record: word 1 the gain code 0 to 3, word 2 the offset 0 to 4095.
inline constexpr size_t kDtGainWords = 4;
/// The sync record, with its 32-bit genlock field at byte 20.
inline constexpr size_t kDtSyncBytes = 32;
inline constexpr size_t kDtGenlock = 20;

/// The frame lists of `DTFRAMELIST`.
enum DtFrameKind : int16_t { DTF_DISPLAY = 1, DTF_ALLOCATED = 3 };
inline constexpr int kDtMostFrames = 256;

/// The destination of one acquisition.
struct DtDestination {
    int16_t x, y, width, height, one, zero;
    const uint32_t* frame;
};

/// Rectangles are {left, top, right, bottom} words, exclusive at the right and bottom.
QV_EXPORT int16_t DTOPENBOARD(int16_t configuration, uint32_t* board);
QV_EXPORT int16_t DTCLOSEBOARD(uint32_t board);
QV_EXPORT int16_t DTRESETBOARD(uint32_t board);
/// 0 and the frame's id, or non-zero when board memory is used up.
QV_EXPORT int16_t DTALLOCFRAME(uint32_t board, int32_t height, int32_t width, int32_t bits, uint32_t* frame);
QV_EXPORT int16_t DTFREEFRAME(uint32_t board, uint32_t frame);
/// Fills the mapping record; 0 on success.
QV_EXPORT int16_t DTMAPFRAME(uint32_t board, uint32_t frame, uint8_t* mapping);
/// `DTF_DISPLAY` with the display frame's number: its id; `DTF_ALLOCATED`: the allocated frames' ids.
QV_EXPORT int16_t DTFRAMELIST(uint32_t board, int16_t kind, int16_t number, uint32_t* list);
QV_EXPORT int16_t DTCOPYFRAME(uint32_t board, uint32_t source, const int16_t* sourceArea,
                              uint32_t destination, const int16_t* destinationArea);
QV_EXPORT int16_t DTBOARDINFO(uint32_t board, uint8_t* information);
/// `write` 0 reads the record, 1 writes it: so for every record and table below.
QV_EXPORT int16_t DTGAIN(uint32_t board, int16_t write, int16_t* record);
QV_EXPORT int16_t DTGEOMETRY(uint32_t board, int16_t write, int16_t* record);
QV_EXPORT int16_t DTPIXELCLOCK(uint32_t board, int16_t write, float* megahertz);
QV_EXPORT int16_t DTFIELDRATE(uint32_t board, int16_t write, float* hertz);
QV_EXPORT int16_t DTLINEFREQUENCY(uint32_t board, int16_t write, float* kilohertz);
/// The display's set-up switches.
QV_EXPORT int16_t DTDISPLAYOVERLAY(uint32_t board, int16_t on);
QV_EXPORT int16_t DTDISPLAYLIVE(uint32_t board, int16_t on);
QV_EXPORT int16_t DTDISPLAYEXTERNAL(uint32_t board, int16_t on);
/// Starts the acquisition of one frame from the source area into the destination.
QV_EXPORT int16_t DTACQUIREFRAME(uint32_t board, const int16_t* sourceArea, const DtDestination* destination,
                                 const int16_t* area, int16_t zero, int16_t one);
/// Continuous acquisition into the display frame; `DTSTOP` ends it.
QV_EXPORT int16_t DTACQUIRECONTINUOUS(uint32_t board, const int16_t* sourceArea,
                                      const int16_t* destinationArea, int16_t zero, int16_t one);
QV_EXPORT int16_t DTSTOP(uint32_t board);
/// The multiplexer entry: the word 0 to 3.
QV_EXPORT int16_t DTSELECTINPUT(uint32_t board, const int16_t* entry);
QV_EXPORT int16_t DTCHANNEL(uint32_t board, int16_t write, int16_t* channel);
QV_EXPORT int16_t DTKEYINDEX(uint32_t board, int16_t write, const int16_t* index);
/// Sets the flag non-zero when the board is idle.
QV_EXPORT int16_t DTIDLE(uint32_t board, int16_t* idle);
QV_EXPORT int16_t DTTRIGGER(uint32_t board, int16_t on);
QV_EXPORT int16_t DTINPUTTABLE(uint32_t board, int16_t write, int16_t first, int16_t count, uint16_t* table);
QV_EXPORT int16_t DTSECONDTABLE(uint32_t board, int16_t write, int16_t first, int16_t count, uint16_t* table);
QV_EXPORT int16_t DTOUTPUTTABLE(uint32_t board, int16_t write, int16_t first, int16_t count,
                                const uint16_t* red, const uint16_t* green, const uint16_t* blue);
/// Three tables of 16 entries, one after the other.
QV_EXPORT int16_t DTCOLOURTABLE(uint32_t board, int16_t write, int16_t first, int16_t count,
                                uint16_t* tables);
/// Averages `count` frames from the source area, summed in the 16-bit frame, into the frame that `mode`
/// names: 1 the display frame, 0 the destination of the last acquisition.
QV_EXPORT int16_t DTAVERAGE(uint32_t board, int16_t zero1, int16_t zero2, const int16_t* sourceArea,
                            int16_t zero3, int16_t zero4, const int16_t* destinationArea, uint32_t sumFrame,
                            int16_t zero5, int16_t zero6, int32_t count, int32_t mode);
QV_EXPORT int16_t DTSYNC(uint32_t board, int16_t write, uint8_t* record);
