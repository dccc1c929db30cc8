// A fuzzer's input as a file.
#pragma once

#include "formats/access/bytes.h"

namespace qv::fuzz {

/// The procedures of a file in memory that holds the bytes, and that cannot grow beyond a megabyte.
/// There is one such file at a time.
const FileAccessBlock* fileHolding(formats::ByteView bytes);

/// Writes an ordinary file in the current directory, and answers its name.
const char* storeOnDisk(const char* name, formats::ByteView bytes);

} // namespace qv::fuzz
