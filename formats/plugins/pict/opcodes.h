// The way through a picture's opcodes.
#pragma once

#include "formats/plugins/pict/pict.h"

namespace qv::formats::pict {

/// Reads the version opcode and answers 1 or 2.
int readVersion(Input& in);

/// Passes over drawing to the next opcode of pixel data. Nothing at the end of the picture, or at an
/// image that needs a decompressor.
std::optional<Opcode> findPixelData(Input& in, int version);

/// Passes over a region or polygon.
void skipShape(Input& in);

} // namespace qv::formats::pict
