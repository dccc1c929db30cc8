// An input given to a reader as the file that it opens.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace qv::fuzz {

/// Writes the bytes into this process's one scratch file, replacing what it held, and answers its path.
const std::string& inputFile(std::span<const uint8_t> bytes);

} // namespace qv::fuzz
