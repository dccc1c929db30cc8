// WIN_AI, the support library that the acquisition boards of Data Translation and Imaging Technology share:
// the library's start and shut-down, the board's configuration file, queries of the board's set-up, copies
// into and out of board memory, and the board's registers. It takes its arguments in the C order; its
// requests (`AIQUERY`, `AIVALUE`, `AICONTROL`) take a request code and the arguments that the code names.
#pragma once

#include "platform/kernel/types.h"

#include <cstdint>

/// `AILIBRARY`'s requests.
enum AiLibraryRequest : int16_t { AI_SHUTDOWN = 0, AI_STATUS = 1, AI_VERSION = 2 };

/// The query of the board's acquisition set-up: (AIQ_ACQUISITION, 2, 0, 2, 0x20, 0x81, 0x40, far block of
/// 0x40 words). Word 0x7A of the block (a byte offset) is 1 when the board's display runs on the VGA.
inline constexpr uint16_t AIQ_ACQUISITION = 0x7E33;
/// The query of the board's display: (AIQ_DISPLAY, 1, 0x81, 0x6E, far block of 0x6E words). Word 0x3E is
/// the display's depth, 8 for the VGA's palette display.
inline constexpr uint16_t AIQ_DISPLAY = 0x7E04;
inline constexpr size_t kAiAcquisitionWords = 0x40;
inline constexpr size_t kAiDisplayWords = 0x6E;

/// `AIVALUE` (AIV_SERIAL, 0): the board's serial number; (AIV_RELEASE, 1, 0, 2, configuration) releases the
/// configuration at shut-down.
inline constexpr uint16_t AIV_SERIAL = 0x7E06;
inline constexpr uint16_t AIV_RELEASE = 0x7E63;
/// `AICONTROL` (AIC_CHANNEL, 1, 0, 2, 1 or 2): parks a DMA channel of the board at shut-down.
inline constexpr uint16_t AIC_CHANNEL = 0x7E01;

/// The register space of the acquisition modules: (0, AI_MODULES, 16) answers the slot of the module in
/// bits 3 to 7.
inline constexpr uint16_t AI_MODULES = 0xFA80;

/// AI_STATUS: negative when the library cannot be used; AI_VERSION: its version; AI_SHUTDOWN: 0.
QV_EXPORT int32_t AILIBRARY(int16_t request);
/// The kind of driver that the library runs under: 7 for the enhanced one.
QV_EXPORT int16_t AIDRIVERKIND();
/// Non-zero when the library's driver started.
QV_EXPORT int16_t AISTARTDRIVER(int16_t device, int16_t mode);
/// The id of the board's configuration that the file names; negative when the file or the board is
/// missing.
QV_EXPORT int16_t AICONFIGURATION(const char* file);
QV_EXPORT int32_t AIQUERY(uint16_t request, ...);
QV_EXPORT int32_t AIVALUE(uint16_t request, ...);
QV_EXPORT int32_t AICONTROL(uint16_t request, ...);
/// Copies `count` bytes into board memory at `address`.
QV_EXPORT int16_t AIWRITEMEMORY(const void* source, uint32_t address, uint32_t count, int16_t flags);
/// Copies `count` bytes out of board memory at `address`.
QV_EXPORT int16_t AIREADMEMORY(uint32_t address, void* destination, uint32_t count, int16_t flags);
/// The procedure that the board library calls between the frames that it averages; its answer 1 goes on.
QV_EXPORT void AISETCALLBACK(int16_t (*procedure)());
/// A register of `bits` bits at the address of the space.
QV_EXPORT uint16_t AIREADREGISTER(int16_t space, uint16_t address, int16_t bits);
