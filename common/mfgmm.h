// MFGMM, the board library of Imaging Technology's MFG frame grabbers, which carry one acquisition module:
// AMVS (monochrome, 8 bits), AMCLR (colour, three planes) or AMDIG (digital cameras of 8 to 16 bits).
// WIN_AI's register read tells which module sits in the board's slots.
#pragma once

#include "platform/kernel/types.h"

#include <cstdint>

/// The board's configuration record: 16-bit words at these byte offsets.
inline constexpr size_t kMfgModuleCode = 2; ///< 0xCB AMVS, 0xCA AMCLR, 0xCC AMDIG
inline constexpr size_t kMfgDisplayKind = 6;
inline constexpr size_t kMfgColour = 0x48;
inline constexpr size_t kMfgChannelSizes = 0x4C; ///< width and height of channel 0, then of 1 to 3
inline constexpr size_t kMfgConfigurationBytes = 0x60;

/// The bit planes that line transfers read and write: one of them, or all.
enum MfgPlanes : int16_t { MFGP_FIRST = 1, MFGP_SECOND = 2, MFGP_THIRD = 4, MFGP_ALL = 0x100 };

/// The register space of the digital module's camera interface.
inline constexpr uint16_t MFG_DIGITAL = 0xFA80;

/// The configuration record, which stays the library's.
QV_EXPORT const uint8_t* MFGCONFIG();
/// Switches the display to the module's output (2).
QV_EXPORT void MFGSETDISPLAY(int16_t output);
/// 0 the computer's display, 2 the board's live display on it.
QV_EXPORT void MFGSELECTDISPLAY(int16_t display);
QV_EXPORT void MFGACQUIREMODE(int16_t mode);
QV_EXPORT void MFGPLANES(int16_t planes);
QV_EXPORT void MFGINPUTMODE(int16_t mode);
QV_EXPORT void MFGCLEAR(int16_t value);
QV_EXPORT void MFGCONTINUOUS(int16_t mode, int16_t flags);
QV_EXPORT void MFGSTOPGRAB();
/// Returns when the continuous acquisition has stopped.
QV_EXPORT void MFGWAITSTOP();
/// Grabs one frame and returns when it is complete.
QV_EXPORT void MFGSNAP(int16_t mode, int16_t flags);
/// -1 answers the trigger mode (1 free running, 0 triggered); 0 or 1 sets it.
QV_EXPORT int16_t MFGTRIGGER(int16_t mode);
/// -1 answers the channel of the monochrome module; 0 to 3 sets it.
QV_EXPORT int16_t MFGMONOCHANNEL(int16_t channel);
/// The same for the colour module.
QV_EXPORT int16_t MFGCOLOURCHANNEL(int16_t channel);
/// The handle of the channel's input stage.
QV_EXPORT uint32_t MFGSTAGE(int16_t channel);
/// -1 answers the stage's gain code 0 to 3; a code sets it.
QV_EXPORT int16_t MFGGAIN(uint32_t stage, int16_t code);
/// Prepare a triggered grab on the monochrome module.
QV_EXPORT void MFGSTAGEMODE(uint32_t stage, int16_t mode);
QV_EXPORT void MFGSTAGETRIGGER(uint32_t stage, int16_t on);
/// The monochrome module's output table.
QV_EXPORT void MFGMONOTABLE(int16_t first, int16_t count, const uint8_t* table);
/// A bank (0, 0x100, 0x200) of the colour module's output tables.
QV_EXPORT void MFGCOLOURTABLE(int16_t bank, int16_t first, int16_t count, const uint8_t* table);
/// Lines of the selected planes: a byte a pixel, or a 16-bit word for all planes of a 12-bit module.
QV_EXPORT void MFGREADLINE(int16_t zero, int16_t x, int16_t y, int16_t count, void* buffer);
QV_EXPORT void MFGWRITELINE(int16_t zero, int16_t x, int16_t y, int16_t count, const void* buffer);
/// Writes one selected plane.
QV_EXPORT void MFGWRITEPLANE(int16_t zero, int16_t x, int16_t y, int16_t count, const uint8_t* buffer);
/// -1 answers the digital module's camera mode 0 to 3.
QV_EXPORT int16_t MFGCAMERAMODE(int16_t mode);
/// A field of `bits` bits of the digital interface's registers.
QV_EXPORT void MFGWRITEFIELD(uint16_t space, uint16_t field, int16_t bits, int16_t value);
QV_EXPORT int16_t MFGREADFIELD(uint16_t space, uint16_t field, int16_t bits);
