// TOVIFF: reads and writes image files through the plug-in that a descriptor names.
//
// At most four files are open at a time. A descriptor that is not open answers `IFFERR_BADHANDLE`.
#pragma once

#include "formats/plugin_interface.h"

/// Loads the plug-in and opens the file in an `IFFMODE_`. A `FileAccessBlock` without an open procedure
/// is given those of the memory files.
QV_EXPORT IffError TOVIFFOPEN(ImageFileDesc* desc, const void* nameOrBlock, uint16_t mode);
/// Writing is buffered, so a file is whole only if this succeeds too.
QV_EXPORT IffError TOVIFFCLOSE(ImageFileDesc* desc);

/// Lines come in the descriptor's line order and lie `IFFC_LINEBYTES` apart. A null buffer skips them.
QV_EXPORT IffError TOVIFFREAD(ImageFileDesc* desc, void* buffer, int16_t count);
QV_EXPORT IffError TOVIFFWRITE(ImageFileDesc* desc, const void* buffer, int16_t count);
/// Makes a line, counted in the order of transfer, the next one. Not every format can go back.
QV_EXPORT IffError TOVIFFSEEK(ImageFileDesc* desc, int16_t line);
QV_EXPORT IffError TOVIFFCONTROL(ImageFileDesc* desc, uint16_t code, int16_t value, int32_t number,
                                 void* data);

/// The name of the plug-in for a file, judged by its first bytes, or null; it is valid while the library
/// is loaded. Raw and Photo CD files are never recognised. With `isName` 0 the file is a `FileAccessBlock`.
QV_EXPORT const char* TOVIFFIDENTIFY(const void* nameOrBlock, int16_t isName);

// The procedures of memory files, four of which can be open. They answer -1 for any failure.

/// Opens the `memoryFile` of a `FileAccessBlock`: in a new block with `IFFOPEN_CREATE`, else in the caller's.
QV_EXPORT int16_t DM_OPEN(const void* block, uint16_t flags, uint16_t permission);
QV_EXPORT int16_t DM_READ(int16_t file, void* buffer, uint16_t count);
/// The block grows to fit, and a gap before the position reads as zeros.
QV_EXPORT int16_t DM_WRITE(int16_t file, const void* data, uint16_t count);
/// Leaves the block's handle in the descriptor.
QV_EXPORT int16_t DM_CLOSE(int16_t file);
QV_EXPORT int32_t DM_LSEEK(int16_t file, int32_t offset, int16_t origin);

// Reserved entry points, which do nothing.

QV_EXPORT int16_t TOVIFFINFO();
QV_EXPORT int16_t TOVIFFPACKOPEN();
QV_EXPORT void TOVIFFPACKLINE();
QV_EXPORT void TOVIFFPACKCLOSE();
