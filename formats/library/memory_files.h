#pragma once

#include "formats/library/toviff.h"

namespace qv::formats {

/// The block as it is if it has an open procedure; otherwise with the procedures of the memory files.
inline FileAccessBlock completed(const FileAccessBlock& block)
{
    return block.open ? block
                      : FileAccessBlock{DM_OPEN, DM_CLOSE, DM_READ, DM_WRITE, DM_LSEEK, block.memoryFile};
}

} // namespace qv::formats
