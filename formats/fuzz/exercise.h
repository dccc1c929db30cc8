// Drives the plug-in that the fuzzer is linked against. Every buffer has just the size that the plug-in
// asks for, so that the sanitizer sees an overrun.
#pragma once

#include "formats/plugin_interface.h"

namespace qv::fuzz {

/// Opens the file, asks for every item, reads, seeks and changes pages. `choice` picks the sample layout
/// and the page.
void exerciseReader(const void* nameOrBlock, uint16_t mode, size_t choice);

/// Does the same with the current page of an open file.
void exercisePage(int16_t handle, const ImageFileDesc& desc, size_t choice);

/// The distance between the lines of an open file.
size_t lineBytes(int16_t handle, const ImageFileDesc& desc);

} // namespace qv::fuzz
